// The durable store on Windows: a process ended at any step, the DACLs of stored files and new folders, a file
// that another program holds open.

#include "MalyDisk.h"
#include "TestPomoc.h"

#include "common/Soubory.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

using namespace velorin;
using namespace velorin::test;

namespace {

// Wine keeps the rights of a file as its Unix mode: it reads back who may do what, but no protection flag.
bool VeWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

QString TextSid(PSID sid)
{
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text))
        return QStringLiteral("?");
    const QString out = QString::fromWCharArray(text);
    ::LocalFree(text);
    return out;
}

QString SidUzivatele()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    std::vector<BYTE> data(512);
    DWORD delka = 0;
    const bool ok = ::GetTokenInformation(token, TokenUser, data.data(), DWORD(data.size()), &delka);
    ::CloseHandle(token);
    return ok ? TextSid(reinterpret_cast<TOKEN_USER*>(data.data())->User.Sid) : QString();
}

// The accounts that the DACL of `cesta` gives any right, other than the user, SYSTEM and Administrators.
struct TDacl
{
    QStringList cizi;
    bool chraneny = false;
    bool precteno = false;
};

TDacl Dacl(const QString& cesta)
{
    TDacl out;
    PSECURITY_DESCRIPTOR popisovac = nullptr;
    PACL dacl = nullptr;
    const std::wstring w = QDir::toNativeSeparators(cesta).toStdWString();
    if (::GetNamedSecurityInfoW(w.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                                &popisovac) != ERROR_SUCCESS)
        return out;
    out.precteno = true;
    SECURITY_DESCRIPTOR_CONTROL rizeni = 0;
    DWORD revize = 0;
    if (::GetSecurityDescriptorControl(popisovac, &rizeni, &revize))
        out.chraneny = (rizeni & SE_DACL_PROTECTED) != 0;
    const QStringList vlastni = {SidUzivatele(), QStringLiteral("S-1-5-18"), QStringLiteral("S-1-5-32-544")};
    if (!dacl)
        out.cizi << QStringLiteral("(bez DACL: všichni)");
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(dacl, i, &ace) || static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        const QString sid = TextSid(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart);
        if (!vlastni.contains(sid))
            out.cizi << sid;
    }
    ::LocalFree(popisovac);
    return out;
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
