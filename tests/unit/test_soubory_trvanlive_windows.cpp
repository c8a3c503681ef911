// The durable store on Windows: a process ended at any step, the DACLs of stored files and new folders, a file
// that another program holds open.

#include "DaclWindows.h"
#include "MalyDisk.h"
#include "TestPomoc.h"

#include "common/Soubory.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <windows.h>

using namespace velorin;
using namespace velorin::test;

namespace {

// Wine keeps the rights of a file as its Unix mode: it reads back who may do what, but no protection flag.
bool VeWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

QString TentoProgram()
{
    wchar_t cesta[MAX_PATH * 4];
    const DWORD delka = ::GetModuleFileNameW(nullptr, cesta, DWORD(std::size(cesta)));
    return QString::fromWCharArray(cesta, int(delka));
}

} // namespace

TEST(UlozeniSouboruWindows, StoredFilesAndNewFoldersAreTheUsersAlone)
{
    QTemporaryDir tmp;
    const QString tajny = tmp.path() + "/STANICE.RCD";
    ZapisSouborAtomicky(tajny, QByteArray("x"));
    ZapisSouborAtomicky(tajny, QByteArray("y")); // a replaced file too
    VytvorSlozky(tmp.path() + "/a/b");
    for (const QString& cesta : {tajny, tmp.path() + "/a", tmp.path() + "/a/b"}) {
        SCOPED_TRACE(cesta.toStdString());
        const TDacl d = Dacl(cesta);
        ASSERT_TRUE(d.precteno);
        EXPECT_EQ(d.cizi, QStringList()) << d.cizi.join(", ").toStdString();
        // Not what the folder above would give by inheritance (Wine shows no protection flag).
        if (!VeWine()) {
            EXPECT_TRUE(d.chraneny);
        }
    }
    EXPECT_EQ(Obsah(tajny), "y");
}

// Started by the test below as a process of its own: saves with the crash seam armed at the given step, which
// ends the process there.
TEST(UlozeniSouboruWindows, HelperSavingUntilTheArmedStep)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString cesta = env.value("VELORIN_ZKOUSKA_CESTA");
    if (cesta.isEmpty())
        GTEST_SKIP() << "runs only as the process of AProcessEndedAtAnyStepLeavesTheOldOrTheNewFileWhole";
    ZkouskaPadu::Nastav(env.value("VELORIN_ZKOUSKA_KROK").toInt(), ZkouskaPadu::Zpusob::Konec, 86);
    ZapisSouborAtomicky(cesta, QByteArray(7000, 'n'));
    ZkouskaPadu::Vypni();
}

TEST(UlozeniSouboruWindows, AProcessEndedAtAnyStepLeavesTheOldOrTheNewFileWhole)
{
    QTemporaryDir tmp;
    const QString cesta = tmp.path() + "/KOMISE.RCD";
    const QByteArray stary(5000, 's');
    const QByteArray novy(7000, 'n');
    for (int krok = 1; krok <= 5; ++krok) {
        ZapisBajty(cesta, stary);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELORIN_ZKOUSKA_CESTA", cesta);
        env.insert("VELORIN_ZKOUSKA_KROK", QString::number(krok));
        p.setProcessEnvironment(env);
        p.start(TentoProgram(), {"--gtest_filter=UlozeniSouboruWindows.HelperSavingUntilTheArmedStep"});
        ASSERT_TRUE(p.waitForFinished(60000)) << krok;
        EXPECT_EQ(p.exitCode(), 86) << krok << p.readAll().toStdString();
        const QByteArray po = Obsah(cesta);
        EXPECT_TRUE(po == stary || po == novy) << krok;
        EXPECT_EQ(po == novy, krok >= 5) << krok;
    }
    // A temporary file left by an ended save is replaced by the next save, never piles up.
    ZapisSouborAtomicky(cesta, novy);
    EXPECT_EQ(VsechnySoubory(tmp.path()), QStringList{"KOMISE.RCD"});
}

TEST(UlozeniSouboruWindows, AFileHeldOpenByAnotherProgramStaysAsItWasAndNoTemporaryFileIsLeft)
{
    QTemporaryDir tmp;
    const QString cesta = tmp.path() + "/HLASO.RCD";
    ZapisBajty(cesta, "stary");
    // A viewer that opened the file without letting it be deleted or renamed.
    const HANDLE h = ::CreateFileW(QDir::toNativeSeparators(cesta).toStdWString().c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_THROW(ZapisSouborAtomicky(cesta, QByteArray("novy")), EInOutError);
    ::CloseHandle(h);
    EXPECT_EQ(Obsah(cesta), "stary");
    EXPECT_EQ(VsechnySoubory(tmp.path()), QStringList{"HLASO.RCD"});
    ZapisSouborAtomicky(cesta, QByteArray("novy"));
    EXPECT_EQ(Obsah(cesta), "novy");
}
