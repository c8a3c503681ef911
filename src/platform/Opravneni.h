#pragma once
// Who may change a folder: the checks that keep the installed programs out of other users' reach.

#include <QString>

namespace velorin {

// The program runs with the rights of the system's administrator (root; on Windows an elevated administrator).
bool JeSpravceSystemu();

// The sentence the installer adds to a refused installation root when it runs with the administrator's rights:
// why such a run installs only into a folder of the administrator's own. Named as this system names its
// administrator and folders.
QString ProcJenKorenSpravce();

// The batch mode's refusal of a run with the administrator's rights that names no installation root (--koren).
QString SpravceBezKorene();

// Why `koren` is not safe as an installation root, as a Czech clause naming the folder concerned; empty when it
// is safe. Safe means that no other user can replace what is installed there:
// - the root itself (when it exists) belongs to the running user and only the user can write into it (a group
//   write right counts only for the user's own private group); no entry directly in it belongs to anyone else;
// - every folder above it, up to the home folder `domov` when the root lies in it, else up to "/", belongs to
//   the user or to root, and one that others can write into has the sticky bit (as /tmp has), so that no one
//   else can rename or delete what lies in it.
// A root that does not exist yet is judged by the folder it will be created in. Symbolic links are resolved:
// the folders checked are the real ones.
// On Windows the same is read from the owners and DACLs (OpravneniWindows.cpp says how): the root belongs to the
// user (or to the Administrators group) and grants no other user any right to write; a folder above it, up to
// the home folder or the root of the drive, grants no other user the right to delete, rename or re-permit what
// lies in it, and belongs to the user or to the system.
QString NebezpecnyKoren(const QString& koren, const QString& domov);

// The folder by which NebezpecnyKoren judges `koren`: the root itself when it exists, else the nearest folder above
// it that exists (the one it will be created in), with its links resolved. When it cannot be resolved, `slozka`
// is empty and `chyba` says why as a clause naming the folder.
struct TSlozkaKorene
{
    QString slozka;
    bool korenExistuje = true;
    QString chyba;
};
TSlozkaKorene SlozkaKorene(const QString& koren);

} // namespace velorin
