#pragma once
// The precinct program's start: one instance per user, the application title, the windows created once in
// their fixed order and kept for the program's life.

#include "Shell.h"

#include <QString>
#include <QStringList>

#include <memory>

class QApplication;

namespace velorin {

class TSE_menu;

// The title by which a running instance is recognised.
inline constexpr char16_t TitulekProgramu[] = u"SE - okrskový program";
// Shown instead of "Aplikace již spuštěna !!!" when an installer or uninstaller holds the lock.
inline const QString TextBeziInstalace =
    QStringLiteral("Právě probíhá instalace nebo odebrání programu.\nProgram spusťte až po jejím skončení.");

class TProgram
{
public:
    TProgram();
    ~TProgram();

    // Creates the windows: the main window first (its create handler finds the folders), then the about dialog,
    // the message window, the copies dialog and the date and time dialog. False when the create handler ended
    // the program; no other window is created then.
    bool VytvorOkna(const QString& cestaProgramu, const QStringList& parametry);
    // The same in two steps, as the program starts: the main window alone (false when its create handler ended
    // the program), and the other windows once it has been painted for the first time.
    bool VytvorHlavniOkno(const QString& cestaProgramu, const QStringList& parametry);
    void VytvorDialogyPoVykresleni();
    TSE_menu* HlavniOkno() const { return m_hlavni.get(); }

private:
    // The windows after the main one, in their fixed order; once.
    void VytvorDialogy();

    std::unique_ptr<TSE_menu> m_hlavni; // parent of every other window
    bool m_dialogy = false;
};

// The program entry: refuses a second instance ("Aplikace již spuštěna !!!") and a start during an installation
// (TextBeziInstalace), sets the title, creates the windows and runs the message loop until the main window
// closes. `slozkaZamku` is where the instance lock lies (the user's runtime folder when empty). Returns the exit
// status.
int SpustProgram(QApplication& aplikace, const QString& slozkaZamku = QString());

} // namespace velorin
