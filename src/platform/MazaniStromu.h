#pragma once
// Deleting inside a folder without ever leaving it. Every step goes through handles of the folders on the way,
// none opened through a symbolic link, and each folder is checked to be still the one that was listed before
// anything in it is deleted: renaming a folder during the deletion and putting a link in its place cannot lead
// the deletion elsewhere.

#include <QString>
#include <QStringList>

#include <functional>

namespace velorin {

enum class TRozsahMazani {
    Strom,         // the entry with everything in it
    PrazdnaSlozka, // a file or a link; a folder only when it is empty (one that is not stays, without an error)
};

struct TVolbyMazani
{
    TRozsahMazani rozsah = TRozsahMazani::Strom;
    // In every folder the entry of this name is deleted last.
    QString posledni;
    // Called before each change on the disk with the path about to be changed (a test stops or disturbs the
    // deletion there).
    std::function<void(const QString& cesta)> predKrokem;
};

// Deletes `cesta`, a path relative to the folder `slozka` made of plain names (none empty, "." or ".."). The
// folder `slozka` is taken as given; below it nothing is reached through a link: a link is removed itself, never
// followed, and the deletion does not descend into another file system mounted in the tree. A missing entry is
// no error. What could not be deleted, or was changed while it was being deleted, is appended to `zbylo` as a
// path under `slozka`.
void SmazVeSlozce(const QString& slozka, const QString& cesta, const TVolbyMazani& volby, QStringList& zbylo);

} // namespace velorin
