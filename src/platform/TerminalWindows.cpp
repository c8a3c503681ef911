// The console of a Windows program: the wide command line, and the echo of the console input turned off while a
// password is typed.

#include "Terminal.h"

#include <atomic>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace velorin {

namespace {

// The console input and its mode before the echo was turned off, for the control handler too (which runs on a
// thread of its own).
std::atomic<HANDLE> sVstup{nullptr};
DWORD sPuvodni = 0;

void Obnov()
{
    if (const HANDLE h = sVstup.load())
        ::SetConsoleMode(h, sPuvodni);
}

// Ctrl+C, Ctrl+Break, a closed console window, logoff, shutdown: the mode comes back, and the next handler (in the
// end the system's, which ends the program) acts as it would have.
BOOL WINAPI PriUdalosti(DWORD udalost)
{
    Q_UNUSED(udalost)
    Obnov();
    return FALSE;
}

} // namespace

QStringList ArgumentyProgramu(int argc, char* argv[])
{
    int pocet = 0;
    LPWSTR* slova = ::CommandLineToArgvW(::GetCommandLineW(), &pocet);
    QStringList argumenty;
    if (!slova) {
        // Without the wide command line, the run-time library's argv.
        for (int i = 1; i < argc; ++i)
            argumenty << QString::fromLocal8Bit(argv[i]);
        return argumenty;
    }
    for (int i = 1; i < pocet; ++i)
        argumenty << QString::fromWCharArray(slova[i]);
    ::LocalFree(slova);
    return argumenty;
}

bool MaGrafickyDisplej()
{
    return true;
}

void BinarniStandardniVystup()
{
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

void PripojKonzoliRodice()
{
    const auto nikam = [](DWORD proud) {
        const HANDLE h = ::GetStdHandle(proud);
        return h == nullptr || h == INVALID_HANDLE_VALUE;
    };
    const bool vstup = nikam(STD_INPUT_HANDLE), vystup = nikam(STD_OUTPUT_HANDLE), chyby = nikam(STD_ERROR_HANDLE);
    // Redirected streams (pipes, files) stay as they are; without a console of the parent nothing changes.
    if (!(vstup || vystup || chyby) || !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (vstup)
        std::freopen("CONIN$", "r", stdin);
    if (vystup)
        std::freopen("CONOUT$", "w", stdout);
    if (chyby)
        std::freopen("CONOUT$", "w", stderr);
}

QByteArray PlatformaBezOken()
{
    return QByteArrayLiteral("minimal:enable_fonts");
}

TSkrytyVstup::TSkrytyVstup(int fd)
{
    if (sVstup.load())
        return;
    const intptr_t handle = ::_get_osfhandle(fd);
    if (handle == -1 || handle == -2)
        return;
    const HANDLE h = reinterpret_cast<HANDLE>(handle);
    DWORD rezim = 0;
    // A pipe or a file is no console: GetConsoleMode fails on it.
    if (!::GetConsoleMode(h, &rezim))
        return;
    sPuvodni = rezim;
    sVstup = h;
    if (!::SetConsoleCtrlHandler(&PriUdalosti, TRUE) || !::SetConsoleMode(h, rezim & ~DWORD(ENABLE_ECHO_INPUT))) {
        ::SetConsoleCtrlHandler(&PriUdalosti, FALSE);
        sVstup = nullptr;
        return;
    }
    m_skryto = true;
}

TSkrytyVstup::~TSkrytyVstup()
{
    if (!m_skryto)
        return;
    Obnov();
    ::SetConsoleCtrlHandler(&PriUdalosti, FALSE);
    sVstup = nullptr;
}

} // namespace velorin
