#include "SouboryInstalace.h"

#include "common/Soubory.h"
#include "common/Vyjimky.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace velorin {

namespace {

void Synchronizuj(const QString& cesta, bool slozka)
{
    const int fd = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_CLOEXEC | (slozka ? O_DIRECTORY : 0));
    if (fd < 0 || (slozka ? ::fsync(fd) : ::fdatasync(fd)) != 0) {
        const int cislo = errno;
        if (fd >= 0)
            ::close(fd);
        throw EInOutError(cesta, PopisSystemoveChyby(cislo));
    }
    ::close(fd);
}

} // namespace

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

void KopirujSoubor(const QString& zdroj, const QString& cil, bool prepsat, bool trvala)
{
    const QString odkud = NajdiCestu(zdroj);
    const QString kam = NajdiCestu(cil);
    if (!prepsat && QFileInfo::exists(kam))
        throw EInOutError(kam, QStringLiteral("soubor již existuje"));
    if (!QFileInfo(odkud).isFile())
        throw EInOutError(odkud, PopisSystemoveChyby(ENOENT));
    // The kernel copies the bytes into a temporary name beside the target, which then replaces it at once.
    QString docasny;
    {
        QTemporaryFile t(kam + QStringLiteral(".XXXXXX"));
        if (!t.open())
            throw EInOutError(kam, t.errorString());
        docasny = t.fileName();
    }
    QFile zdrojSoubor(odkud);
    if (!zdrojSoubor.copy(docasny)) {
        const QString duvod = zdrojSoubor.errorString();
        QFile::remove(docasny);
        throw EInOutError(kam, duvod);
    }
    if (trvala) {
        try {
            Synchronizuj(docasny, false);
        } catch (...) {
            QFile::remove(docasny);
            throw;
        }
    }
    errno = 0;
    if (std::rename(QFile::encodeName(docasny).constData(), QFile::encodeName(kam).constData()) != 0) {
        const int cislo = errno;
        QFile::remove(docasny);
        throw EInOutError(kam, PopisSystemoveChyby(cislo));
    }
}

namespace {

// A second name `cil` for the data of `zdroj`, replacing `cil`; false when the file system cannot do it.
bool Sdilej(const QString& zdroj, const QString& cil)
{
    const QByteArray z = QFile::encodeName(zdroj);
    for (int pokus = 0; pokus < 100; ++pokus) {
        const QByteArray docasny = QFile::encodeName(cil) + ".sdil" + QByteArray::number(pokus);
        if (::link(z.constData(), docasny.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (std::rename(docasny.constData(), QFile::encodeName(cil).constData()) != 0) {
            ::unlink(docasny.constData());
            return false;
        }
        return true;
    }
    return false;
}

} // namespace

void SynchronizujSlozky(const QString& slozka, const QStringList& vynechat)
{
    for (const QFileInfo& p : QDir(slozka).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (p.isSymLink())
            continue;
        if (vynechat.contains(p.fileName(), Qt::CaseInsensitive))
            Synchronizuj(p.filePath(), true);
        else
            SynchronizujSlozky(p.filePath(), {});
    }
    Synchronizuj(slozka, true);
}

QStringList KopirujStrom(const QString& zdroj, const QString& cil, bool sdilet)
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
            preskocene += KopirujStrom(p.filePath() + u'/', podslozka, sdilet);
            continue;
        }
        if (sdilet && Sdilej(p.filePath(), NajdiSoubor(cil, p.fileName())))
            continue;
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
