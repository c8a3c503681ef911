#pragma once
// The file-system calls behind the durable stores of the library and the installer: creating a file that never
// replaces anything, syncing files and folders to the disk, renaming with and without replacing, creating
// folders for the user alone, deleting. One file per platform implements them (Linux: the POSIX calls;
// Windows: the wide Win32 calls with security descriptors of the user alone).
//
// Every function that can fail returns 0 or the cause as an errno code (ENOENT, EACCES, ENOSPC, EEXIST, ...;
// a Windows error is mapped onto the nearest one), so that PopisSystemoveChyby words the message alike on both
// platforms.

#include <QFileInfo>
#include <QString>

#include <functional>

namespace velorin::trvanlivost {

// Who may read a file that is created.
enum class TPristup {
    Vlastnik, // the user alone (Linux 0600; Windows a protected DACL: the user, SYSTEM, Administrators)
    Vsichni,  // as the folder gives new files (Linux 0666 less the umask; Windows the inherited ACL)
};

// The rights a new file gets, worked out before it is created.
struct TPravaNoveho
{
    TPristup pristup = TPristup::Vlastnik;
    // Linux: the mode of the file being replaced (kept whatever the umask says), or 0666 when there is none.
    unsigned rezim = 0600;
};
// Vsichni keeps on Linux the mode of the regular file `nahrazuje` when there is one; Windows keeps nothing of the
// file being replaced (the new one gets the folder's inherited ACL).
TPravaNoveho PravaNoveho(TPristup pristup, const QString& nahrazuje);

// Creates the file `cesta`, which must not exist (not even as a link, which is never followed), open for
// writing; `fd` is a C runtime descriptor (QFile opens it), closed by ZavriSoubor.
int VytvorNovy(const QString& cesta, const TPravaNoveho& prava, int& fd);
// Syncs the data and size of the open file to the disk (fsync; FlushFileBuffers).
int SynchronizujSoubor(int fd);
int ZavriSoubor(int fd);

// Syncs the file or folder at `cesta` to the disk: a file's data (fdatasync; FlushFileBuffers), a folder's
// entries (fsync of the folder; Windows flushes a folder through a handle opened for writing where the file
// system allows it, and has written renames through already, see Nahrad).
int SynchronizujCestu(const QString& cesta, bool slozka);
// Syncs the folder's entries; `otevreni` is the cause when the folder could not be opened, `synchronizace`
// when the sync failed (EINVAL or ENOTSUP: the file system syncs no folders; their entries need no sync).
struct TSynchronizaceSlozky
{
    int otevreni = 0;
    int synchronizace = 0;
};
TSynchronizaceSlozky SynchronizujSlozku(const QString& slozka);

// Renames `z` to `na`, replacing a file at `na` in one step: there is never a moment without the old or the new
// file (rename; MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which returns only once the
// rename is on the disk).
int Nahrad(const QString& z, const QString& na);
// Renames `z` to `na` only when nothing is at `na` (EEXIST when something is).
int PrejmenujBezNahrazeni(const QString& z, const QString& na);
// Swaps the two names in one step; EINVAL, ENOSYS or EOPNOTSUPP where the file system cannot (always on
// Windows), and the caller renames twice.
int VymenJmena(const QString& a, const QString& b);
// A second name `na` for the file `z` (a hard link); EEXIST when `na` exists.
int VytvorPevnyOdkaz(const QString& z, const QString& na);
// `z` (links followed) and `na` (a link at the last component taken as itself) are one file.
bool StejnySoubor(const QString& z, const QString& na);

// Something is at `cesta` under exactly this spelling of its last component (QFileInfo::exists; Windows, whose
// file systems ignore case, compares the name as it is stored, and takes a drive "X:" as it is).
bool ExistujeTakto(const QString& cesta);
// The whole path may be taken as it is spelled: on Linux when something is there (QFileInfo::exists); never on
// Windows, where each component is compared by ExistujeTakto.
bool CestaExistujeTakto(const QString& cesta);

// The entry is a link that would lead elsewhere: a symbolic link (Linux); on Windows also a junction, any other
// reparse point (a mounted volume, a link Wine shows for a Unix one) and a shell link (.lnk), which Qt counts
// with links too.
bool JeOdkaz(const QFileInfo& info);
// The entry is a link of the file system itself: JeOdkaz without the shell links (.lnk), which are ordinary files
// on disk (the installer's own entries among them) and lead nowhere when listed, read or deleted as files.
bool JeOdkazSouboroveSoustavy(const QFileInfo& info);

// Something (a file, a folder or a link, not followed) is at `cesta`.
bool Existuje(const QString& cesta);
// Deletes a file or a link (never what it points to).
int SmazSoubor(const QString& cesta);
// Makes the existing file `cesta` the user's alone, whatever rights it came with (Linux the mode 0600; Windows the
// protected DACL of TPristup::Vlastnik in place of its own).
int DejJenVlastnikovi(const QString& cesta);
// Creates one folder for the user alone (Linux 0700; Windows the protected DACL of TPristup::Vlastnik, which its
// files and folders inherit).
int VytvorSlozku(const QString& cesta);
// Creates a new folder for the user alone named `predpona` and six random letters or digits; `cesta` is its
// name.
int VytvorDocasnouSlozku(const QString& predpona, QString& cesta);
// Deletes an empty folder (ENOTEMPTY or EEXIST when it is not empty).
int SmazPrazdnouSlozku(const QString& cesta);

// ---- What the stores did, in order, for the tests of the order in which changes reach the disk ----

enum class TUkon {
    Vytvoreni,            // a new file (cesta, fd)
    SynchronizaceSouboru, // a file's data on the disk (fd, or cesta by SynchronizujCestu)
    SynchronizaceSlozky,  // a folder's entries on the disk (cesta)
    Nahrazeni,            // a rename replacing what is at the target (cesta -> cil)
    Prejmenovani,         // a rename to a free name (cesta -> cil)
    Vymena,               // two names swapped (cesta <-> cil)
    PevnyOdkaz,           // a second name cil for the file cesta
    SmazaniSouboru,       // cesta
    VytvoreniSlozky,      // cesta
    SmazaniSlozky,        // cesta
};
struct TZaznamUkonu
{
    TUkon ukon;
    QString cesta;
    QString cil;
    int fd = -1;
};
// Puts in a recorder that hears of every call of this layer that changed or synced something, once it succeeded
// (a test's); an empty function takes it out.
void NastavZapisovac(std::function<void(const TZaznamUkonu&)> zapisovac);
// Tells the recorder of a call whose result is `vysledek` (0: it succeeded); returns `vysledek`.
int Zaznamenej(int vysledek, TUkon ukon, const QString& cesta, const QString& cil = {}, int fd = -1);

// Ends the process at once, without unwinding or flushing anything, as a power loss would (the crash tests).
[[noreturn]] void UkonciIhned(int kod);

} // namespace velorin::trvanlivost
