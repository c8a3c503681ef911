#include "SouboryInstalace.h"

#include "common/Soubory.h"
#include "common/Vyjimky.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace velorin {

void VytvorSlozku(const QString& slozka)
{
    errno = 0;
    if (!QDir().mkpath(slozka))
        throw EInOutError(slozka, errno ? PopisSystemoveChyby(errno) : QStringLiteral("složku nelze vytvořit"));
}

void SmazStrom(const QString& slozka)
{
    const QString cesta = NajdiCestu(slozka);
    const QFileInfo info(cesta);
    if (info.isSymLink()) {
        SmazSoubor(cesta);
        return;
    }
    if (!info.exists())
        return;
    if (!QDir(cesta).removeRecursively() || QFileInfo::exists(cesta))
        throw EInOutError(cesta, QStringLiteral("složku nelze smazat"));
}

void KopirujSoubor(const QString& zdroj, const QString& cil, bool prepsat)
{
    const QString odkud = NajdiCestu(zdroj);
    const QString kam = NajdiCestu(cil);
    if (!prepsat && QFileInfo::exists(kam))
        throw EInOutError(kam, QStringLiteral("soubor již existuje"));
    const QByteArray obsah = CtiSoubor(odkud);
    ZapisSouborAtomicky(kam, obsah);
    QFile::setPermissions(kam, QFile::permissions(odkud));
}

QStringList KopirujStrom(const QString& zdroj, const QString& cil)
{
    QStringList preskocene;
    const QDir dir(zdroj);
    const QFileInfoList polozky =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& p : polozky) {
        if (p.isSymLink())
            continue;
        if (p.isDir()) {
            const QString podslozka = NajdiSoubor(cil, p.fileName()) + u'/';
            VytvorSlozku(podslozka);
            preskocene += KopirujStrom(p.filePath() + u'/', podslozka);
            continue;
        }
        try {
            KopirujSoubor(p.filePath(), NajdiSoubor(cil, p.fileName()), true);
        } catch (const EVelorin&) {
            preskocene << p.filePath();
        }
    }
    return preskocene;
}

QStringList SouboryPodleMasky(const QString& slozka, const QString& maska)
{
    if (maska.isEmpty() || maska.contains(u'/') || maska.contains(u'\\') || maska.contains(QStringLiteral("..")))
        return {};
    const QRegularExpression vzor(QRegularExpression::wildcardToRegularExpression(maska),
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    const QDir dir(slozka);
    for (const QFileInfo& p : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!p.isSymLink() && vzor.match(p.fileName()).hasMatch())
            out << p.fileName();
    }
    return out;
}

QString PrvniSoubor(const QString& slozka, const QString& maska)
{
    const QStringList soubory = SouboryPodleMasky(slozka, maska);
    return soubory.isEmpty() ? QString() : soubory.first();
}

QString Md5Souboru(const QString& cesta)
{
    return QString::fromLatin1(QCryptographicHash::hash(CtiSoubor(cesta), QCryptographicHash::Md5).toHex());
}

} // namespace velorin
