/*
 * Keeps "NAME=value" lines in memory and reads or writes them as a UTF-8 file, looking names up
 * line by line from the top, so the first of several equal names wins.
 */
#include "JmenaHodnoty.h"

#include "common/Soubory.h"

namespace velorin {

void TJmenaHodnoty::Pridej(const QString& jmeno, const QString& hodnota)
{
    // A line break inside a value would split the line when the file is read back.
    QString h = hodnota;
    h.replace(u'\r', u' ').replace(u'\n', u' ');
    m_radky << jmeno + u'=' + h;
}

int TJmenaHodnoty::IndexJmena(const QString& jmeno) const
{
    for (int i = 0; i < m_radky.size(); ++i) {
        const QString& r = m_radky[i];
        const qsizetype rovnase = r.indexOf(u'=');
        // A line without "=" has no name and never matches. The name ends at the first "=", so
        // "A=b=c" has the name "A" and the value "b=c".
        if (rovnase >= 0 && QStringView(r).left(rovnase).compare(jmeno, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TJmenaHodnoty::Hodnota(const QString& jmeno) const
{
    return HodnotaNa(IndexJmena(jmeno));
}

QString TJmenaHodnoty::HodnotaNa(int i) const
{
    if (i < 0 || i >= m_radky.size())
        return QString();
    const QString& r = m_radky[i];
    const qsizetype rovnase = r.indexOf(u'=');
    return rovnase < 0 ? QString() : r.mid(rovnase + 1);
}

void TJmenaHodnoty::Nacti(const QString& cesta)
{
    QString text = QString::fromUtf8(CtiSoubor(NajdiCestu(cesta)));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_radky = text.split(u'\n');
    // The line break that Uloz puts after the last line leaves an empty piece here, which would
    // otherwise count as a line.
    if (!m_radky.isEmpty() && m_radky.last().isEmpty())
        m_radky.removeLast();
}

void TJmenaHodnoty::Uloz(const QString& cesta) const
{
    QString text;
    for (const QString& r : m_radky)
        text += r + u'\n';
    ZapisSouborAtomicky(NajdiCestu(cesta), text.toUtf8());
}

} // namespace velorin
