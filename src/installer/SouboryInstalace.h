#pragma once
// File and folder operations of the installation: copies, folder trees, masks, digests.

#include <QString>
#include <QStringList>

namespace velorin {

// Creates the folder with all missing parents; EInOutError when it cannot be created.
void VytvorSlozku(const QString& slozka);

// Deletes a folder with everything in it; a missing folder is no error. Links inside are removed, never
// followed. EInOutError when something stays.
void SmazStrom(const QString& slozka);
// The same, refused (EInOutError) unless `slozka` lies inside `koren`, and for an empty root, "/" or the home
// folder.
void SmazStrom(const QString& slozka, const QString& koren);

// Copies a file, keeping its permissions. Without `prepsat` an existing target is an error (EInOutError);
// with it the target is replaced atomically. A `trvala` copy is on the disk before it gets its name; a copy
// into the work folder need not be.
void KopirujSoubor(const QString& zdroj, const QString& cil, bool prepsat, bool trvala = true);

// Flushes the folder entries of the folder tree to the disk (the files' data are flushed when they are
// written); of the subfolders named in `vynechat` only their own entry. EInOutError on failure.
void SynchronizujSlozky(const QString& slozka, const QStringList& vynechat = {});

// Copies the files and subfolders of `zdroj` into `cil` (both end with "/"), replacing files of the same name;
// a file that cannot be copied is skipped and named in the returned list. Symbolic links are not followed.
// With `sdilet` a file is entered into `cil` as a second name of the same data (a hard link) where the file
// system allows it, else copied: for files that are only ever replaced, never changed in place, and whose
// data are on the disk already.
QStringList KopirujStrom(const QString& zdroj, const QString& cil, bool sdilet = false);

// The regular files directly in `slozka` whose names match the mask ("*" and "?", ignoring case), sorted by
// name. A mask that holds a folder separator or ".." matches nothing, so no name leads out of the folder.
QStringList SouboryPodleMasky(const QString& slozka, const QString& maska);
// The first of them, or an empty string.
QString PrvniSoubor(const QString& slozka, const QString& maska);

// MD5 of the file's bytes as 32 lower-case hexadecimal digits; EInOutError when it cannot be read.
QString Md5Souboru(const QString& cesta);

} // namespace velorin
