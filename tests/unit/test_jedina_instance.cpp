// The lock against a second running instance: what no running process holds is taken over; a lock that
// cannot be made is an error, not a second instance.

#include "TestPomoc.h"

#include "platform/JedinaInstance.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velorin;
using namespace velorin::test;

namespace {

const QString kTitulek = QStringLiteral("VEROZ do SENÁTU Parlamentu ČR");

} // namespace

TEST(JedinaInstance, ALockThatNoRunningProcessHoldsIsTakenOver)
{
    struct Pripad
    {
        const char* popis;
        QByteArray obsah;
    };
    const QByteArray tentoProces =
        QByteArray::number(::getpid()) + "\nVelorin\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    for (const Pripad& p : {Pripad{"empty", ""}, Pripad{"garbled", "\x01\xff garbage without lines"},
                            Pripad{"another machine", "4242\nVelorin\njiny-pocitac.example.cz\n"},
                            Pripad{"ended process", "4194305\nVelorin\n\n"},
                            // A process number in use (ours) that does not hold the lock: reused since.
                            Pripad{"reused process number", tentoProces}}) {
        QTemporaryDir tmp;
        TJedinaInstance instance(kTitulek, tmp.path());
        ZapisBajty(instance.CestaZamku(), p.obsah);
        EXPECT_TRUE(instance.Zamkni()) << p.popis;
        // Now held: a second instance is refused.
        TJedinaInstance druha(kTitulek, tmp.path());
        EXPECT_FALSE(druha.Zamkni()) << p.popis;
    }
}

TEST(JedinaInstance, ALockThatCannotBeMadeIsAnErrorNotASecondInstance)
{
    // A folder that cannot be created.
    TJedinaInstance bezSlozky(kTitulek, "/proc/velorin-neni");
    try {
        bezSlozky.Zamkni();
        FAIL() << "no error";
    } catch (const EVelorin& e) {
        EXPECT_TRUE(e.zprava().contains(S("nelze vytvořit"))) << e.zprava().toStdString();
    }

    // Another user's file in the lock's place, in a shared folder whose sticky bit keeps it there (as /tmp
    // when XDG_RUNTIME_DIR is unset). The attempt runs as an ordinary user in a child process.
    if (::geteuid() != 0)
        GTEST_SKIP() << "changing to another user needs root";
    QTemporaryDir tmp;
    const QString sdilena = tmp.path() + "/tmp";
    QDir().mkpath(sdilena);
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
    ::chmod(QFile::encodeName(sdilena).constData(), 01777);
    TJedinaInstance cizi(kTitulek, sdilena);
    ZapisBajty(cizi.CestaZamku(), "1\nVelorin\n\n"); // root's file
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        TJedinaInstance instance(kTitulek, sdilena);
        try {
            instance.Zamkni();
            ::_exit(1); // taken or refused as a second instance
        } catch (const EVelorin& e) {
            ::_exit(e.zprava().contains(S("jinému uživateli")) ? 0 : 2);
        }
    }
    int stav = 0;
    ASSERT_EQ(::waitpid(pid, &stav, 0), pid);
    ASSERT_TRUE(WIFEXITED(stav));
    EXPECT_EQ(WEXITSTATUS(stav), 0) << "1: no error, 2: another message, 3: no ordinary user";
    EXPECT_EQ(Obsah(cizi.CestaZamku()), QByteArray("1\nVelorin\n\n"));
}
