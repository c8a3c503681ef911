#pragma once
// Shortcuts of the installed programs as freedesktop desktop entries (".desktop" files): the group folder in
// the user's applications folder and the desktop folder, both found through the XDG variables.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velorin {

// The fields of a shortcut as the installer and the removal read them back.
struct TShellLinkInfo
{
    QString PathName;         // the program (first word of Exec)
    QString Arguments;        // the arguments as one text, each quoted when it holds a blank or a quote
    QString Description;      // Comment
    QString WorkingDirectory; // Path, with a trailing "/"
    QString IconLocation;     // Icon
    int IconIndex = 0;
    int ShowCmd = 1;
    std::uint16_t HotKey = 0;
    QStringList PrikazovyRadek; // Exec split into the program and its arguments, ready for QProcess
};

// The extension that stands for ".lnk" on this platform.
inline const QString PriponaZastupce = QStringLiteral(".desktop");

// The user's desktop folder and applications folder ($XDG_DATA_HOME/applications), each ending with "/".
QString SlozkaPlochy();
QString SlozkaAplikaci();

// Writes the desktop entry `zastupce` that starts `cil` with `argumenty` in the folder of `cil`. Returns false
// and writes nothing unless the name ends in ".desktop" (any letter case). EInOutError when it cannot be
// written; the folder must exist.
bool VytvorZastupce(const QString& cil, const QStringList& argumenty, const QString& zastupce, const QString& popis);

// The entry carries a Comment (`popis`, or a description of the program), Categories and an Icon: "velorin.svg" or
// "velorin.png" beside `cil`, else an icon of the desktop's theme. It is made executable and, where `gio` is
// installed, marked trusted, so that a GNOME desktop starts it without asking.

// The Icon of an entry that starts `cil` (the uninstaller when `odinstalace`).
QString IkonaProgramu(const QString& cil, bool odinstalace);
// Marks a desktop entry trusted through `gio set ... metadata::trusted true`; false when gio is missing or the
// desktop keeps no metadata (a warning names any other failure).
bool OznacDuveryhodny(const QString& zastupce);

// Reads a desktop entry. EInOutError when the file cannot be read, EVelorin naming the file when it is no
// application entry or its Exec line cannot be split.
void NactiZastupce(const QString& soubor, TShellLinkInfo& info);

// The Exec value for a program and its arguments (quoted and escaped as the desktop entry rules ask), and back.
QString SlozExec(const QStringList& prikaz);
// Splits an Exec value into words; false when a quote is left open or a field code other than "%%" occurs.
bool RozeberExec(const QString& exec, QStringList& prikaz);

} // namespace velorin
