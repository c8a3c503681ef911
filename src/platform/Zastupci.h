#pragma once
// Shortcuts of the installed programs. On Linux freedesktop desktop entries (".desktop" files): the group folder
// in the user's applications folder and the desktop folder, both found through the XDG variables. On Windows
// shell links (".lnk" files) written and read through IShellLinkW: the group folder in the Start menu's
// "Programs" folder and the desktop folder, both known folders of the user.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velorin {

// The fields of a shortcut as the installer and the removal read them back.
struct TShellLinkInfo
{
    QString PathName;         // the program (first word of Exec; the link's target), "/" as separator
    QString Arguments;        // the arguments as one text, each quoted when it holds a blank or a quote
    QString Description;      // Comment; the link's description
    QString WorkingDirectory; // Path; the link's working folder; with a trailing "/"
    QString IconLocation;     // Icon; the file that holds the link's icon
    int IconIndex = 0;
    int ShowCmd = 1;
    std::uint16_t HotKey = 0;
    QStringList PrikazovyRadek; // the program and its arguments split, ready for QProcess
};

// The extension of a shortcut on this platform: ".desktop" on Linux, ".lnk" on Windows.
extern const QString PriponaZastupce;

// The user's desktop folder and applications folder ($XDG_DATA_HOME/applications; on Windows the Start menu's
// "Programs"), each ending with "/". EVelorin on Windows when the system does not name them.
QString SlozkaPlochy();
QString SlozkaAplikaci();

// Writes the shortcut `zastupce` that starts `cil` with `argumenty` in the folder of `cil`. Returns false and
// writes nothing unless the name ends in PriponaZastupce (any letter case). EInOutError when it cannot be
// written; the folder must exist. An existing shortcut is replaced whole or not at all.
bool VytvorZastupce(const QString& cil, const QStringList& argumenty, const QString& zastupce, const QString& popis);

// The desktop entry carries a Comment (`popis`, or a description of the program), Categories and an Icon:
// "velorin.svg" or "velorin.png" beside `cil`, else an icon of the desktop's theme. It is made executable and,
// where `gio` is installed, marked trusted, so that a GNOME desktop starts it without asking. The shell link
// carries the description, the icon of the program file and the normal window.

// The icon of a shortcut that starts `cil` (the uninstaller when `odinstalace`); on Windows the program itself.
QString IkonaProgramu(const QString& cil, bool odinstalace);
// Marks a desktop entry trusted through `gio set ... metadata::trusted true`; false when gio is missing or the
// desktop keeps no metadata (a warning names any other failure). On Windows there is nothing to mark: true.
bool OznacDuveryhodny(const QString& zastupce);

// Reads a shortcut. EInOutError when the file cannot be read, EVelorin naming the file when it is no application
// entry (no shell link) or its Exec line cannot be split.
void NactiZastupce(const QString& soubor, TShellLinkInfo& info);

// The description of a shortcut for which none is given: the program's, or the uninstaller's.
QString VychoziPopisZastupce(bool odinstalace);
// Whether `cil` is the uninstaller copy (its name begins with "Zeridav", any letter case).
bool JeOdinstalator(const QString& cil);

// The argument text of a Windows command line for the arguments, each quoted and escaped so that the program's
// run-time library (CommandLineToArgvW) gives them back as they were; and the text split by those rules.
QString SlozArgumentyWindows(const QStringList& argumenty);
QStringList RozeberArgumentyWindows(const QString& text);

// Linux: the Exec value for a program and its arguments (quoted and escaped as the desktop entry rules ask), and
// back.
QString SlozExec(const QStringList& prikaz);
// Splits an Exec value into words; false when a quote is left open or a field code other than "%%" occurs.
bool RozeberExec(const QString& exec, QStringList& prikaz);

} // namespace velorin
