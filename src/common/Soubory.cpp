#include "Soubory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace velorin {
namespace {

// The entry of `slozka` whose name equals `jmeno` ignoring case, or an empty string.
QString NajdiPolozku(const QString& slozka, const QString& jmeno)
{
    const QDir dir(slozka.isEmpty() ? QStringLiteral(".") : slozka);
    const QStringList polozky =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& p : polozky) {
        if (p.compare(jmeno, Qt::CaseInsensitive) == 0)
            return p;
    }
    return {};
}

QString DuvodZErrno(int cislo)
{
    return PopisSystemoveChyby(cislo);
}

} // namespace

QString NajdiCestu(const QString& cesta)
{
    if (cesta.isEmpty() || QFileInfo::exists(cesta))
        return cesta;
    const bool absolutni = cesta.startsWith(u'/');
    const QStringList casti = cesta.split(u'/');
    QString hotovo = absolutni ? QStringLiteral("/") : QString();
    for (qsizetype i = absolutni ? 1 : 0; i < casti.size(); ++i) {
        const QString& cast = casti[i];
        const bool posledni = i == casti.size() - 1;
        if (cast.isEmpty() || cast == u'.' || cast == QStringLiteral("..")) {
            hotovo += cast + (posledni ? QString() : QStringLiteral("/"));
            continue;
        }
        QString jmeno = cast;
        if (!QFileInfo::exists(hotovo + cast)) {
            const QString nalezeno = NajdiPolozku(hotovo, cast);
            if (nalezeno.isEmpty()) {
                // Nothing further can exist below a missing component: keep the rest as given.
                return hotovo + casti.mid(i).join(u'/');
            }
            jmeno = nalezeno;
        }
        hotovo += jmeno + (posledni ? QString() : QStringLiteral("/"));
    }
    return hotovo;
}

QString NajdiSoubor(const QString& slozka, const QString& jmeno)
{
    return NajdiCestu(slozka + jmeno);
}

bool SouborExistuje(const QString& slozka, const QString& jmeno)
{
    const QFileInfo info(NajdiSoubor(slozka, jmeno));
    return info.exists() && info.isFile();
}

QByteArray CtiSoubor(const QString& cesta)
{
    QFile f(cesta);
    errno = 0;
    if (QFileInfo(cesta).isDir())
        throw EInOutError(cesta, DuvodZErrno(EISDIR));
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(cesta, DuvodZErrno(errno));
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(cesta, f.errorString());
    return data;
}

void ZapisSouborAtomicky(const QString& cesta, const std::function<void(QIODevice&)>& zapisovac)
{
    QSaveFile f(cesta);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        throw EInOutError(cesta, DuvodZErrno(errno));
    // QSaveFile removes its temporary file when it is destroyed without a commit, also during unwinding.
    zapisovac(f);
    if (f.error() != QFileDevice::NoError) {
        const int cislo = errno;
        f.cancelWriting();
        throw EInOutError(cesta, DuvodZErrno(cislo));
    }
    errno = 0;
    if (!f.commit())
        throw EInOutError(cesta, errno ? DuvodZErrno(errno) : f.errorString());
}

void ZapisSouborAtomicky(const QString& cesta, const QByteArray& obsah)
{
    ZapisSouborAtomicky(cesta, [&](QIODevice& f) {
        if (f.write(obsah) != obsah.size())
            throw EInOutError(cesta, DuvodZErrno(errno));
    });
}

void SmazSoubor(const QString& cesta)
{
    QFile f(cesta);
    if (!f.exists())
        return;
    errno = 0;
    if (!f.remove())
        throw EInOutError(cesta, DuvodZErrno(errno));
}

} // namespace velorin
