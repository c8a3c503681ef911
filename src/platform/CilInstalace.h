#pragma once
// Where and under which names the installer puts the programs on this system: the program files' extension, the
// installation root offered first, the fixed disks of the wizard's disk panel and their free space. Linux: no
// extension, the home folder + "/Veroz", the writable local file systems by their mount points. Windows: ".exe",
// "C:\Veroz", the fixed drives by their letters.

#include <QString>
#include <QStringList>

namespace velorin {

// The extension of a program file: "" on Linux, ".exe" on Windows.
QString PriponaProgramu();
// The file name of the program `zaklad` ("Velorin", "Zeridav2024") on this system.
inline QString SouborProgramu(const QString& zaklad)
{
    return zaklad + PriponaProgramu();
}

// The installation root offered when nothing else is known, with "/" as separator and no trailing one.
QString VychoziKorenInstalace();

// Whether the disks of the installer are drive letters (Windows), which the disk panel then shows as the kit's
// texts describe them; otherwise mount points.
bool DiskyJsouPismena();
// The fixed disks the installer offers, each as the folder at its top ("/", "/home", "C:/"), in order (Linux:
// the file system that holds the home folder first; Windows: the letters A to Z of the fixed drives).
QStringList PevneDisky();

// Bytes available to the user on the file system that holds `slozka` (or its nearest existing parent); -1 when
// the system cannot tell.
qint64 VolneMistoInstalace(const QString& slozka);

} // namespace velorin
