// Passwords typed on a terminal: the echo is off while they are read and comes back afterwards, also when the
// program is ended by a signal.

#include "TestPomoc.h"

#include "platform/Terminal.h"

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace velorin;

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
