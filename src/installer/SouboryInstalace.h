#pragma once
// File and folder operations of the installation: copies, folder trees, masks, digests.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace velorin {

// Every change the installation makes on the disk (a file written, linked, renamed or deleted, a folder created
// or removed) first passes through OperaceInstalace, which calls the watcher when one is set. A test sets one
// that throws at a chosen operation, to stop the installation there as a crash would.
void NastavHlidaceOperaci(std::function<void()> hlidac);
void OperaceInstalace();

// Creates the folder with all missing parents, each for the user alone (0700); EInOutError when it cannot be
// created.
void VytvorSlozku(const QString& slozka);

// The list of what the installations put into the installation root, by which a complete removal deletes
// exactly that and nothing the user put there. It is the file kSeznamInstalace in the root: the line
// kHlavickaSeznamu, then one path relative to the root per line (percent-encoded UTF-8). Every folder that
// VytvorSlozku creates and every file that KopirujSoubor, KopirujStrom and ZapisSouborTrvale write inside the
// root of the list being kept is added to it; a folder built under a hidden replacement name (NovaSlozka) is
// listed under the name it gets.
inline const QString kSeznamInstalace = QStringLiteral("Velorinst.seznam");
inline const QByteArray kHlavickaSeznamu = QByteArrayLiteral("# Velorinst: soubory a slozky instalace");
// Keeps the list of the root `koren` from now on, starting from the list already there.
void VedSeznamInstalace(const QString& koren);
// Adds a path that the installation made (ignored outside the root of the list being kept).
void ZapisDoSeznamu(const QString& cesta);
// Writes the list into its root durably, without the entries that no longer exist. EInOutError on failure.
void UlozSeznamInstalace();
// The entries of the list in `koren` (empty when there is none), each a plain relative path.
QStringList NactiSeznamInstalace(const QString& koren);
// The root holds a list of an installation.
bool MaSeznamInstalace(const QString& koren);
// Deletes what the list in `koren` names, deepest first: files and links, and folders that are left empty;
// a folder that still holds something stays with it. Then deletes the list itself.
void OdeberPodleSeznamu(const QString& koren);

// Deletes a folder with everything in it; a missing folder is no error. A symbolic link is removed itself, never
// what it points to, also when `slozka` itself is one. Refuses (EInOutError) a `slozka` that is empty, "/",
// the home folder or not inside `koren` (the folders compared with their links resolved, except a link at the
// last component of `slozka`, which is what gets removed). EInOutError naming what stays when something does.
void SmazStrom(const QString& slozka, const QString& koren);
// Deletes a file or a link inside `koren`, or a folder there only when it is empty, refusing what SmazStrom
// refuses; true when nothing is left at `cesta`.
bool SmazPrazdne(const QString& cesta, const QString& koren);

// The installer's work folder is one it created itself: it carries the mark file kZnackaPracovni with the text
// kTextZnacky, and only a folder with that mark is ever emptied or deleted as a work folder.
inline const QString kZnackaPracovni = QStringLiteral(".velorinst-pracovni");
inline const QByteArray kTextZnacky = QByteArrayLiteral("Velorinst: pracovni slozka instalace\n");
// A real folder (not a link) that holds the mark.
bool JePracovniSlozka(const QString& slozka);
// Creates the work folder, marked, under a temporary name beside it that it then gets at once, so that no
// unmarked folder of this name is ever left behind. EInOutError when something of this name exists already.
void VytvorPracovniSlozku(const QString& slozka);
// Deletes the files directly in the work folder except the mark (subfolders stay). EInOutError, touching
// nothing, when the folder does not carry the mark.
void VyprazdniPracovniSlozku(const QString& slozka);
// Deletes the work folder inside `koren` (SmazStrom); a missing folder is no error. EInOutError, touching
// nothing, when the folder does not carry the mark.
void SmazPracovniSlozku(const QString& slozka, const QString& koren);

// Removes what a crash left of creating a work folder of this name in `koren`: a marked folder under the
// temporary name is deleted, an empty one removed; anything else there stays.
void UklidZbytkyPracovniSlozky(const QString& koren, const QString& jmeno);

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
// Files directly in `zdroj` whose names are in `vynechat` are not copied.
QStringList KopirujStrom(const QString& zdroj, const QString& cil, bool sdilet = false,
                         const QStringList& vynechat = {});

// Replacing a folder whole. The new content is built in NovaSlozka(cil), a hidden folder beside `cil`, and
// VymenSlozku puts it in the place of `cil` in one rename, so that a failure or a crash at any moment leaves at
// `cil` the old folder or the new one, each complete; the old one is then deleted. Where the file system cannot
// swap two folders in one step, the old folder is first renamed to StaraSlozka(cil) and DokonciVymenu brings
// it back after a crash between the two renames.
QString NovaSlozka(const QString& cil);
QString StaraSlozka(const QString& cil);
// `cil` and the new folder are inside `koren`; `cil` may be missing (a first installation).
void VymenSlozku(const QString& cil, const QString& koren);
// For tests: takes the two-rename way even where the file system can swap in one step.
void NastavVymenuDvemaPrejmenovanimi(bool ano);
// Completes or undoes an interrupted replacement of `cil`: the old folder returns when `cil` is missing, and the
// hidden folders of a replacement are deleted.
void DokonciVymenu(const QString& cil, const QString& koren);
// DokonciVymenu for every replacement interrupted in `slozka` (every hidden ".name.nova" or ".name.stara").
void DokonciVymenyVeSlozce(const QString& slozka, const QString& koren);

// Writes the file durably through the common store (ZapisSouborAtomicky: the old file stays when anything
// fails), readable by all, as one step of the installation's file layer before and after. EInOutError on failure.
void ZapisSouborTrvale(const QString& cesta, const QByteArray& obsah);

// The regular files directly in `slozka` whose names match the mask ("*" and "?", ignoring case), sorted by
// name. A mask that holds a folder separator or ".." matches nothing, so no name leads out of the folder.
QStringList SouboryPodleMasky(const QString& slozka, const QString& maska);
// The first of them, or an empty string.
QString PrvniSoubor(const QString& slozka, const QString& maska);

// MD5 of the file's bytes as 32 lower-case hexadecimal digits; EInOutError when it cannot be read.
QString Md5Souboru(const QString& cesta);

} // namespace velorin
