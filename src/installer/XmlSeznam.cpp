#include "XmlSeznam.h"

#include "common/Cp1250.h"
#include "common/Soubory.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>
#include <mutex>

namespace velorin {
namespace {

struct TZnamySeznam
{
    QByteArray obsah;
    std::shared_ptr<const TXmlRadky> radky;
};

std::mutex zamekCache;
std::map<QString, TZnamySeznam>& Cache()
{
    static std::map<QString, TZnamySeznam> cache;
    return cache;
}

// Whether the XML declaration names windows-1250, the encoding of the code lists.
bool JeCp1250(const QByteArray& obsah)
{
    if (!obsah.startsWith("<?xml"))
        return false;
    const qsizetype konec = obsah.indexOf("?>");
    if (konec < 0)
        return false;
    static const QRegularExpression kodovani(QStringLiteral(R"(\sencoding\s*=\s*["']([^"']*)["'])"));
    const QString nazev = kodovani.match(QString::fromLatin1(obsah.left(konec))).captured(1);
    return nazev.compare(QStringLiteral("windows-1250"), Qt::CaseInsensitive) == 0 ||
           nazev.compare(QStringLiteral("cp1250"), Qt::CaseInsensitive) == 0;
}

std::shared_ptr<const TXmlRadky> Rozeber(const QByteArray& obsah, const QString& cesta)
{
    auto radky = std::make_shared<TXmlRadky>();
    // The XML reader knows windows-1250 only where Qt is built with ICU (not in the Windows build): such a
    // document is decoded with the program's own table and given to the reader as text, whose declared encoding
    // the reader then leaves aside.
    QXmlStreamReader xml;
    if (JeCp1250(obsah))
        xml.addData(ZCp1250(obsah));
    else
        xml.addData(obsah);
    int hloubka = 0; // 1 = document element, 2 = row, 3 = field
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++hloubka;
            if (hloubka == 2) {
                radky->emplace_back();
            } else if (hloubka == 3) {
                QString jmeno = xml.name().toString();
                QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                --hloubka; // readElementText consumed the end of the field
                if (xml.hasError())
                    break;
                radky->back().pole.emplace_back(std::move(jmeno), std::move(text));
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --hloubka;
        }
    }
    if (xml.hasError())
        throw EXml(cesta, xml.lineNumber(), xml.errorString());
    return radky;
}

} // namespace

EXml::EXml(const QString& soubor, qint64 radek, const QString& duvod)
    : EVelorin(QStringLiteral("Soubor „%1“ nelze načíst: chyba na řádku %2: %3").arg(soubor).arg(radek).arg(duvod)),
      m_soubor(soubor), m_radek(radek)
{
}

QString TXmlRadek::text(const QString& jmeno) const
{
    for (const auto& [n, t] : pole) {
        if (n == jmeno)
            return t;
    }
    return QString();
}

std::shared_ptr<const TXmlRadky> NactiXmlSeznam(const QString& cesta)
{
    const QString skutecna = NajdiCestu(cesta);
    QByteArray obsah = CtiSoubor(skutecna);
    const QString klic = QFileInfo(skutecna).fileName().toLower();
    {
        std::lock_guard zamek(zamekCache);
        const auto it = Cache().find(klic);
        if (it != Cache().end() && it->second.obsah == obsah)
            return it->second.radky;
    }
    auto radky = Rozeber(obsah, skutecna);
    std::lock_guard zamek(zamekCache);
    Cache()[klic] = {std::move(obsah), radky};
    return radky;
}

void ZapomenXmlSeznamy()
{
    std::lock_guard zamek(zamekCache);
    Cache().clear();
}

} // namespace velorin
