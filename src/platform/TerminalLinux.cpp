#include "Terminal.h"

#include <csignal>
#include <cstddef>

#include <termios.h>
#include <unistd.h>

namespace velorin {

namespace {

// The terminal's setting before the echo was turned off, for the signal handler too.
int sFd = -1;
struct termios sPuvodni;

constexpr int kSignaly[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr std::size_t kPocet = sizeof(kSignaly) / sizeof(kSignaly[0]);
struct sigaction sStareAkce[kPocet];
bool sNasHandler[kPocet] = {};

void Obnov()
{
    if (sFd >= 0)
        ::tcsetattr(sFd, TCSANOW, &sPuvodni);
}

void VratHandlery()
{
    for (std::size_t i = 0; i < kPocet; ++i) {
        if (sNasHandler[i])
            ::sigaction(kSignaly[i], &sStareAkce[i], nullptr);
        sNasHandler[i] = false;
    }
}

// Restores the terminal, puts back the handlers the signals had before and lets the signal act as it would have.
void PriSignalu(int signal)
{
    Obnov();
    VratHandlery();
    ::raise(signal);
}

} // namespace

QStringList ArgumentyProgramu(int argc, char* argv[])
{
    QStringList argumenty;
    for (int i = 1; i < argc; ++i)
        argumenty << QString::fromLocal8Bit(argv[i]);
    return argumenty;
}

bool MaGrafickyDisplej()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void BinarniStandardniVystup() {}

void PripojKonzoliRodice() {}

QByteArray PlatformaBezOken()
{
    return QByteArrayLiteral("offscreen");
}

TSkrytyVstup::TSkrytyVstup(int fd)
{
    if (sFd >= 0 || !::isatty(fd) || ::tcgetattr(fd, &sPuvodni) != 0)
        return;
    struct termios bezOzveny = sPuvodni;
    bezOzveny.c_lflag &= ~tcflag_t(ECHO);
    bezOzveny.c_lflag |= ECHONL;
    sFd = fd;
    struct sigaction akce = {};
    akce.sa_handler = &PriSignalu;
    sigemptyset(&akce.sa_mask);
    for (std::size_t i = 0; i < kPocet; ++i) {
        // A signal the program ignores stays ignored.
        if (::sigaction(kSignaly[i], nullptr, &sStareAkce[i]) == 0 && sStareAkce[i].sa_handler != SIG_IGN)
            sNasHandler[i] = ::sigaction(kSignaly[i], &akce, nullptr) == 0;
    }
    if (::tcsetattr(fd, TCSANOW, &bezOzveny) != 0) {
        VratHandlery();
        sFd = -1;
        return;
    }
    m_skryto = true;
}

TSkrytyVstup::~TSkrytyVstup()
{
    if (!m_skryto)
        return;
    Obnov();
    VratHandlery();
    sFd = -1;
}

} // namespace velorin
