#pragma once
// The text side of a program: its arguments, whether it can open windows, and typing a password on a terminal
// (a console on Windows) without showing it.

#include <QByteArray>
#include <QStringList>

namespace velorin {

// The descriptor of the standard input (0 on both systems).
inline constexpr int kStandardniVstup = 0;

// The program's arguments without the program itself: on Linux argv decoded from the locale's encoding, on
// Windows the wide command line split by the system's rules (argv would lose what the code page lacks).
QStringList ArgumentyProgramu(int argc, char* argv[]);

// Whether windows can be shown: a platform is chosen (QT_QPA_PLATFORM) or, on Linux, an X11 or Wayland display
// is named; Windows always has its desktop.
bool MaGrafickyDisplej();

// Standard output and standard error write the bytes they are given, as on Linux, so that a tool's output is the
// same on both systems; without this the C library of Windows writes every "\n" as "\r\n". Nothing to do on Linux.
void BinarniStandardniVystup();

// A window program run from a command prompt without redirection writes to and reads from the prompt's console:
// on Windows a window program (GUI subsystem) has no console of its own, so the standard streams that lead
// nowhere are reopened on the console of the process that started it (run as `start /wait`, so that the prompt
// waits and does not read the same keys). Nothing happens on Linux, where the streams are the terminal's already.
void PripojKonzoliRodice();

// The Qt platform of a run that shows no window but draws (the installer's batch mode, the tool's printouts), for
// QT_QPA_PLATFORM: on Linux "offscreen", whose fonts are fontconfig's; on Windows "minimal:enable_fonts", whose
// fonts are the system's own (Qt's offscreen platform of Windows knows only fonts that lie beside Qt, so the font
// check would fail and a printout would have no text).
QByteArray PlatformaBezOken();

// While it lives, a terminal behind the file descriptor does not echo what is typed (a line break still shows,
// so that the next output starts on a new line); nothing happens when the descriptor is no terminal. Its end
// restores the terminal's setting, and so does an end by a signal (Ctrl+C, hang-up, kill, abort), which then
// goes on as it would have. On Windows the descriptor's console input loses ENABLE_ECHO_INPUT, and its mode comes
// back at the end and on Ctrl+C, Ctrl+Break or a closed console window. One at a time.
class TSkrytyVstup
{
public:
    explicit TSkrytyVstup(int fd);
    ~TSkrytyVstup();
    TSkrytyVstup(const TSkrytyVstup&) = delete;
    TSkrytyVstup& operator=(const TSkrytyVstup&) = delete;

    // The echo was turned off (the descriptor is a terminal).
    bool Skryto() const { return m_skryto; }

private:
    bool m_skryto = false;
};

} // namespace velorin
