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
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

namespace {

// In a child of an ordinary user: a user namespace in which the user is root and a mount namespace in which the
// file `cizi` (a file of the real root, whom the namespace does not map: its owner shows as nobody) is bound
// onto the existing file `misto`; then every capability is dropped again. False when the kernel refuses.
bool VlastniSvetSCizimSouborem(uid_t uzivatel, gid_t skupina, const char* cizi, const QByteArray& misto)
{
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    auto zapis = [](const char* soubor, const QByteArray& text) {
        const int fd = ::open(soubor, O_WRONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
        if (fd >= 0)
            ::close(fd);
        return ok;
    };
    if (!zapis("/proc/self/setgroups", "deny") ||
        !zapis("/proc/self/uid_map", "0 " + QByteArray::number(uzivatel) + " 1") ||
        !zapis("/proc/self/gid_map", "0 " + QByteArray::number(skupina) + " 1"))
        return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(cizi, misto.constData(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    __user_cap_header_struct hlavicka{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct schopnosti[2] = {};
    return ::syscall(SYS_capset, &hlavicka, schopnosti) == 0;
}

} // namespace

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
    // when XDG_RUNTIME_DIR is unset). The attempt runs as an ordinary user in a child process. The superuser
    // writes the file as root's and the child becomes nobody; an ordinary user's child gets a user and mount
    // namespace of its own, where a file of root's (/etc/passwd, read-only to it) is bound onto the lock's name.
    QTemporaryDir tmp;
    const QString sdilena = tmp.path() + "/tmp";
    QDir().mkpath(sdilena);
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
    ::chmod(QFile::encodeName(sdilena).constData(), 01777);
    TJedinaInstance cizi(kTitulek, sdilena);
    const bool spravce = ::geteuid() == 0;
    const QByteArray obsah = spravce ? QByteArray("1\nVelorin\n\n") : QByteArray();
    ZapisBajty(cizi.CestaZamku(), obsah);
    const QByteArray zamek = QFile::encodeName(cizi.CestaZamku());
    const uid_t uzivatel = ::geteuid();
    const gid_t skupina = ::getegid();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (spravce) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
        } else if (!VlastniSvetSCizimSouborem(uzivatel, skupina, "/etc/passwd", zamek)) {
            ::_exit(4);
        }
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
    EXPECT_EQ(WEXITSTATUS(stav), 0) << "1: no error, 2: another message, 3: no ordinary user, 4: no namespace of "
                                       "its own (unprivileged user namespaces disabled in the kernel?)";
    EXPECT_EQ(Obsah(cizi.CestaZamku()), obsah);
}
#endif
