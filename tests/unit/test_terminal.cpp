// Passwords typed on a terminal: the echo is off while they are read and comes back afterwards, also when the
// program is ended by a signal. The program's arguments.

#include "TestPomoc.h"

#include "platform/Terminal.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

using namespace velorin;
using velorin::test::S;

namespace {

// The console of the test (one is made when the test runs without), opened as a descriptor as standard input is.
TEST(SkrytyVstup, AConsoleEchoesNothingWhileThePasswordIsReadAndEverythingAfterwards)
{
    HANDLE konzole = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
    if (konzole == INVALID_HANDLE_VALUE) {
        // Attached to a console without input (Wine started without a terminal): a console of its own.
        ::FreeConsole();
        ASSERT_TRUE(::AllocConsole()) << ::GetLastError();
        konzole = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    }
    ASSERT_NE(konzole, INVALID_HANDLE_VALUE) << ::GetLastError();
    DWORD puvodni = 0;
    if (!::GetConsoleMode(konzole, &puvodni))
        GTEST_SKIP() << "the console has no input modes (Wine started without a display or terminal)";
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(konzole), _O_RDONLY);
    ASSERT_GE(fd, 0);
    auto rezim = [&] {
        DWORD r = 0;
        EXPECT_TRUE(::GetConsoleMode(konzole, &r));
        return r;
    };
    ASSERT_TRUE(::SetConsoleMode(konzole, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT));
    {
        const TSkrytyVstup skryty(fd);
        EXPECT_TRUE(skryty.Skryto());
        EXPECT_FALSE(rezim() & ENABLE_ECHO_INPUT);
        EXPECT_TRUE(rezim() & ENABLE_LINE_INPUT); // the password is still read as a line
    }
    EXPECT_EQ(rezim(), DWORD(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT));
    ::_close(fd);

    // Standard input from a pipe is no console: nothing to turn off.
    int roura[2];
    ASSERT_EQ(::_pipe(roura, 256, _O_BINARY), 0);
    {
        const TSkrytyVstup skryty(roura[0]);
        EXPECT_FALSE(skryty.Skryto());
    }
    ::_close(roura[0]);
    ::_close(roura[1]);
}

} // namespace
#else
#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace velorin;
using velorin::test::S;

namespace {

// A pseudo-terminal: the side the program reads (`druha`) and the side a person types into (`prvni`).
struct TPseudoterminal
{
    int prvni = -1, druha = -1;
    TPseudoterminal()
    {
        prvni = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (prvni >= 0 && ::grantpt(prvni) == 0 && ::unlockpt(prvni) == 0)
            druha = ::open(::ptsname(prvni), O_RDWR | O_NOCTTY);
    }
    ~TPseudoterminal()
    {
        if (druha >= 0)
            ::close(druha);
        if (prvni >= 0)
            ::close(prvni);
    }
    tcflag_t Priznaky() const
    {
        struct termios t;
        return ::tcgetattr(druha, &t) == 0 ? t.c_lflag : 0;
    }
};

TEST(SkrytyVstup, ATerminalEchoesNothingWhileThePasswordIsReadAndEverythingAfterwards)
{
    TPseudoterminal pty;
    ASSERT_GE(pty.druha, 0) << "no pseudo-terminal";
    ASSERT_TRUE(pty.Priznaky() & ECHO);
    {
        const TSkrytyVstup skryty(pty.druha);
        EXPECT_TRUE(skryty.Skryto());
        EXPECT_FALSE(pty.Priznaky() & ECHO);
        EXPECT_TRUE(pty.Priznaky() & ECHONL); // the Enter still moves to a new line
    }
    EXPECT_TRUE(pty.Priznaky() & ECHO);

    // Standard input from a pipe is no terminal: nothing to turn off.
    int roura[2];
    ASSERT_EQ(::pipe(roura), 0);
    {
        const TSkrytyVstup skryty(roura[0]);
        EXPECT_FALSE(skryty.Skryto());
    }
    ::close(roura[0]);
    ::close(roura[1]);
}

TEST(SkrytyVstup, AProgramEndedByASignalGivesTheEchoBack)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TPseudoterminal pty;
        ASSERT_GE(pty.druha, 0) << "no pseudo-terminal";
        const pid_t dite = ::fork();
        ASSERT_GE(dite, 0);
        if (dite == 0) {
            const TSkrytyVstup skryty(pty.druha);
            if (!skryty.Skryto() || (pty.Priznaky() & ECHO))
                ::_exit(3);
            ::raise(signal); // Ctrl+C, kill, a closed terminal window
            ::_exit(4);
        }
        int stav = 0;
        ASSERT_EQ(::waitpid(dite, &stav, 0), dite);
        // The signal ended the program as it would have without the handler.
        ASSERT_TRUE(WIFSIGNALED(stav)) << "exit status " << WEXITSTATUS(stav);
        EXPECT_EQ(WTERMSIG(stav), signal);
        EXPECT_TRUE(pty.Priznaky() & ECHO);
    }
}

} // namespace
#endif

// The arguments come back whole, with blanks and Czech letters (on Windows from the wide command line, which the
// code page cannot spoil).
TEST(ArgumentyProgramu, ArgumentsComeBackWhole)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=ArgumentyProgramu.DISABLED_PrintsItsArguments", "--gtest_also_run_disabled_tests", "--",
             S("Řehoř Nováková"), "a\"b", ""});
    ASSERT_TRUE(p.waitForFinished(60000)) << p.errorString().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QString vystup = QString::fromUtf8(p.readAllStandardOutput()).remove(u'\r');
    EXPECT_TRUE(vystup.contains(S("ARG[Řehoř Nováková]\nARG[a\"b]\nARG[]\n"))) << vystup.toStdString();
}

// Run only by the test above: prints the arguments after "--".
TEST(ArgumentyProgramu, DISABLED_PrintsItsArguments)
{
    // argv as main receives it, what the test framework left of it (on Windows ArgumentyProgramu reads the
    // whole wide command line instead).
    QList<QByteArray> bajty;
    for (const QString& a : QCoreApplication::arguments())
        bajty << a.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& b : bajty)
        argv.push_back(b.data());
    const QStringList argumenty = ArgumentyProgramu(int(argv.size()), argv.data());
    const qsizetype zacatek = argumenty.indexOf("--");
    ASSERT_GE(zacatek, 0);
    for (const QString& a : argumenty.mid(zacatek + 1))
        std::printf("ARG[%s]\n", a.toUtf8().constData());
    std::fflush(stdout);
}
