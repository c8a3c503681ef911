// The lock against a second running instance: a second instance is refused while the first runs, in another
// process or in this one; what no running process holds is taken over; a lock that cannot be made is an error,
// not a second instance.

#include "TestPomoc.h"

#include "platform/JedinaInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace velorin;
using namespace velorin::test;

namespace {

const QString kTitulek = QStringLiteral("VEROZ do SENÁTU Parlamentu ČR");

} // namespace

// Run only by the next test, in a process of its own: holds the lock of the folder it is given until it is
// killed.
TEST(JedinaInstance, DISABLED_HoldsTheLockUntilKilled)
{
    TJedinaInstance instance(kTitulek, qEnvironmentVariable("VELORIN_SLOZKA_ZAMKU"));
    ASSERT_TRUE(instance.Zamkni());
    std::printf("ZAMCENO\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

TEST(JedinaInstance, ASecondInstanceIsRefusedWhileTheFirstRunsAndNotAfterItIsKilled)
{
    QTemporaryDir tmp;
    QProcess prvni;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert("VELORIN_SLOZKA_ZAMKU", tmp.path());
    prvni.setProcessEnvironment(prostredi);
    prvni.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=JedinaInstance.DISABLED_HoldsTheLockUntilKilled", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(prvni.waitForStarted());
    QByteArray vystup;
    while (!vystup.contains("ZAMCENO") && prvni.state() == QProcess::Running)
        if (prvni.waitForReadyRead(60000))
            vystup += prvni.readAllStandardOutput();
    ASSERT_TRUE(vystup.contains("ZAMCENO")) << vystup.constData();

    TJedinaInstance druha(kTitulek, tmp.path());
    EXPECT_TRUE(druha.DrziJinyProces());
    EXPECT_FALSE(druha.Zamkni());
    // Another title, or the same title in another folder, is another lock.
    QTemporaryDir jinde;
    EXPECT_TRUE(TJedinaInstance(S("SE - okrskový program"), tmp.path()).Zamkni());
    EXPECT_TRUE(TJedinaInstance(kTitulek, jinde.path()).Zamkni());

    // The first instance ends without releasing anything, as a crash does.
    prvni.kill();
    ASSERT_TRUE(prvni.waitForFinished(60000));
    EXPECT_FALSE(druha.DrziJinyProces());
    EXPECT_TRUE(druha.Zamkni());
    EXPECT_FALSE(druha.DrziJinyProces()); // its own lock is no other process's

    // A third instance in this process is refused as well, until the second ends.
    {
        TJedinaInstance treti(kTitulek, tmp.path());
        EXPECT_TRUE(treti.DrziJinyProces());
        EXPECT_FALSE(treti.Zamkni());
    }
    EXPECT_TRUE(druha.Zamkni()); // still held
}

#ifdef Q_OS_WIN
// Another kind of object under the mutex's name (here an event) makes the lock impossible: an error, not a
// second instance.
TEST(JedinaInstance, ANameTakenByAnotherKindOfObjectIsAnErrorNotASecondInstance)
{
    QTemporaryDir tmp;
    TJedinaInstance instance(kTitulek, tmp.path());
    EXPECT_TRUE(instance.CestaZamku().startsWith("Local\\")) << instance.CestaZamku().toStdString();
    const HANDLE udalost =
        ::CreateEventW(nullptr, FALSE, FALSE, reinterpret_cast<const wchar_t*>(instance.CestaZamku().utf16()));
    ASSERT_NE(udalost, nullptr);
    for (const bool zamknout : {true, false}) {
        try {
            if (zamknout)
                instance.Zamkni();
            else
                instance.DrziJinyProces();
            ADD_FAILURE() << "no error";
        } catch (const EVelorin& e) {
            EXPECT_TRUE(e.zprava().contains(S("nelze vytvořit"))) << e.zprava().toStdString();
        }
    }
    ::CloseHandle(udalost);
    EXPECT_TRUE(instance.Zamkni());
}
#else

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
#endif
