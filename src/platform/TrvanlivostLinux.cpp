// The durable stores' file-system calls on Linux: POSIX calls on descriptors.

#include "Trvanlivost.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velorin::trvanlivost {

namespace {

QByteArray Nazev(const QString& cesta)
{
    return QFile::encodeName(cesta);
}

int Vysledek(int navrat)
{
    // The argument is evaluated first, so errno is read straight after the system call, and only
    // when that call failed; after a success it could hold an older error.
    return navrat == 0 ? 0 : errno;
}

} // namespace

TPravaNoveho PravaNoveho(TPristup pristup, const QString& nahrazuje)
{
    TPravaNoveho prava;
    prava.pristup = pristup;
    if (pristup == TPristup::Vlastnik)
        return prava;
    struct stat stary;
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits: 0100640
    // gives 0640. With no regular file to replace, 0666 leaves the mode to the umask in
    // VytvorNovy.
    prava.rezim =
        ::stat(Nazev(nahrazuje).constData(), &stary) == 0 && S_ISREG(stary.st_mode) ? (stary.st_mode & 07777) : 0666;
    return prava;
}

int VytvorNovy(const QString& cesta, const TPravaNoveho& prava, int& fd)
{
    const QByteArray nazev = Nazev(cesta);
    // O_EXCL makes any existing name fail with EEXIST, a dangling link too. The umask still cuts
    // the mode given here: 0666 under 022 gives 0644.
    fd = ::open(nazev.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                prava.pristup == TPristup::Vlastnik ? 0600 : 0666);
    if (fd < 0)
        return Zaznamenej(errno, TUkon::Vytvoreni, cesta, {}, fd);
    // The mode of a replaced file is kept whatever the umask says (as the ordinary replace did).
    if (prava.pristup == TPristup::Vsichni && prava.rezim != 0666 && ::fchmod(fd, prava.rezim) != 0) {
        // Kept before close and unlink, which may change errno. The half-made file is removed, as
        // its name would make the next O_EXCL attempt fail.
        const int cislo = errno;
        ::close(fd);
        fd = -1;
        ::unlink(nazev.constData());
        return Zaznamenej(cislo, TUkon::Vytvoreni, cesta, {}, fd);
    }
    return Zaznamenej(0, TUkon::Vytvoreni, cesta, {}, fd);
}

int SynchronizujSoubor(int fd)
{
    // This covers the file itself, not its name in the folder; a new or renamed entry needs a sync
    // of the folder as well.
    return Zaznamenej(Vysledek(::fsync(fd)), TUkon::SynchronizaceSouboru, {}, {}, fd);
}

int ZavriSoubor(int fd)
{
    // Linux releases the descriptor even when close reports an error, so a failed call must not be
    // repeated: the number may already belong to another file.
    return Vysledek(::close(fd));
}

int SynchronizujCestu(const QString& cesta, bool slozka)
{
    const int fd = ::open(Nazev(cesta).constData(), O_RDONLY | O_CLOEXEC | (slozka ? O_DIRECTORY : 0));
    // A failed open skips the sync, so errno comes from whichever call failed. For a file,
    // fdatasync leaves out metadata that reading the data back does not need, such as the
    // modification time.
    if (fd < 0 || (slozka ? ::fsync(fd) : ::fdatasync(fd)) != 0) {
        const int cislo = errno;
        if (fd >= 0)
            ::close(fd);
        return Zaznamenej(cislo, slozka ? TUkon::SynchronizaceSlozky : TUkon::SynchronizaceSouboru, cesta);
    }
    ::close(fd);
    return Zaznamenej(0, slozka ? TUkon::SynchronizaceSlozky : TUkon::SynchronizaceSouboru, cesta);
}

TSynchronizaceSlozky SynchronizujSlozku(const QString& slozka)
{
    TSynchronizaceSlozky vysledek;
    const int fd = ::open(Nazev(slozka).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        vysledek.otevreni = errno;
        return vysledek;
    }
    const int navrat = ::fsync(fd);
    // Saved before close can change it. After a successful fsync the value means nothing, so both
    // uses below test navrat first.
    const int cislo = errno;
    ::close(fd);
    if (navrat != 0)
        vysledek.synchronizace = cislo;
    // A file system that syncs no folder needs no sync of their entries.
    const bool synchronizovano = navrat == 0 || cislo == EINVAL || cislo == ENOTSUP;
    // An EINVAL is recorded as 0 here, yet the caller still finds it in synchronizace.
    Zaznamenej(synchronizovano ? 0 : cislo, TUkon::SynchronizaceSlozky, slozka);
    return vysledek;
}

int Nahrad(const QString& z, const QString& na)
{
    // Within one file system, rename switches the name in one step, so a reader finds the old file
    // or the new one; across file systems it fails with EXDEV.
    return Zaznamenej(Vysledek(std::rename(Nazev(z).constData(), Nazev(na).constData())), TUkon::Nahrazeni, z, na);
}

int PrejmenujBezNahrazeni(const QString& z, const QString& na)
{
    // The kernel checks for an existing target and renames in one step, giving EEXIST if the name
    // is taken; a separate check beforehand would leave a gap.
    return Zaznamenej(
        Vysledek(::renameat2(AT_FDCWD, Nazev(z).constData(), AT_FDCWD, Nazev(na).constData(), RENAME_NOREPLACE)),
        TUkon::Prejmenovani, z, na);
}

int VymenJmena(const QString& a, const QString& b)
{
    return Zaznamenej(
        Vysledek(::renameat2(AT_FDCWD, Nazev(a).constData(), AT_FDCWD, Nazev(b).constData(), RENAME_EXCHANGE)),
        TUkon::Vymena, a, b);
}

int VytvorPevnyOdkaz(const QString& z, const QString& na)
{
    return Zaznamenej(Vysledek(::link(Nazev(z).constData(), Nazev(na).constData())), TUkon::PevnyOdkaz, z, na);
}

bool StejnySoubor(const QString& z, const QString& na)
{
    struct stat puvodni, cilovy;
    // A link at `z` is followed but one at `na` is not, so a symbolic link to `z` does not count
    // as the same file, while a hard link does. Inode numbers are unique only within a device,
    // hence both comparisons.
    return ::stat(Nazev(z).constData(), &puvodni) == 0 && ::lstat(Nazev(na).constData(), &cilovy) == 0 &&
           puvodni.st_dev == cilovy.st_dev && puvodni.st_ino == cilovy.st_ino;
}

bool JeOdkaz(const QFileInfo& info)
{
    return info.isSymLink();
}

bool JeOdkazSouboroveSoustavy(const QFileInfo& info)
{
    return info.isSymLink();
}

bool ExistujeTakto(const QString& cesta)
{
    return QFileInfo::exists(cesta);
}

bool CestaExistujeTakto(const QString& cesta)
{
    return QFileInfo::exists(cesta);
}

bool Existuje(const QString& cesta)
{
    struct stat info;
    // Unlike QFileInfo::exists, lstat does not follow a link, so a link whose target is missing
    // counts as existing.
    return ::lstat(Nazev(cesta).constData(), &info) == 0;
}

int SmazSoubor(const QString& cesta)
{
    return Zaznamenej(Vysledek(::unlink(Nazev(cesta).constData())), TUkon::SmazaniSouboru, cesta);
}

int DejJenVlastnikovi(const QString& cesta)
{
    return Vysledek(::chmod(Nazev(cesta).constData(), 0600));
}

int VytvorSlozku(const QString& cesta)
{
    return Zaznamenej(Vysledek(::mkdir(Nazev(cesta).constData(), 0700)), TUkon::VytvoreniSlozky, cesta);
}

int VytvorDocasnouSlozku(const QString& predpona, QString& cesta)
{
    // mkdtemp overwrites the six X in place, so it needs a writable buffer; `cesta` changes only
    // on success.
    QByteArray vzor = Nazev(predpona + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(vzor.data()))
        return Zaznamenej(errno, TUkon::VytvoreniSlozky, cesta);
    cesta = QFile::decodeName(vzor);
    return Zaznamenej(0, TUkon::VytvoreniSlozky, cesta);
}

int SmazPrazdnouSlozku(const QString& cesta)
{
    return Zaznamenej(Vysledek(::rmdir(Nazev(cesta).constData())), TUkon::SmazaniSlozky, cesta);
}

void UkonciIhned(int kod)
{
    ::_exit(kod);
}

} // namespace velorin::trvanlivost
