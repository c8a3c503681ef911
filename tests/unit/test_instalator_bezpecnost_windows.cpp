// The installation root on Windows: one the installer created is the user's alone; one that grants others a
// right to write, or that lies in a folder where others may delete or rename, is refused.

#include "test_instalator_bezpecnost.h"

#include "SouboryInstalace.h"
#include "platform/Opravneni.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

using namespace velorin;
using namespace velorin::test;

namespace {

// Gives Everyone `prava` on the folder, beside what its DACL holds.
void DejVsem(const QString& slozka, DWORD prava)
{
    const std::wstring w = QDir::toNativeSeparators(slozka).toStdWString();
    PSECURITY_DESCRIPTOR popisovac = nullptr;
    PACL dacl = nullptr;
    ASSERT_EQ(::GetNamedSecurityInfoW(w.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                      nullptr, &popisovac),
              DWORD(ERROR_SUCCESS));
    PSID vsichni = nullptr;
    ASSERT_TRUE(::ConvertStringSidToSidW(L"S-1-1-0", &vsichni));
    EXPLICIT_ACCESSW pristup{};
    pristup.grfAccessPermissions = prava;
    pristup.grfAccessMode = GRANT_ACCESS;
    pristup.grfInheritance = NO_INHERITANCE;
    pristup.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    pristup.Trustee.ptstrName = static_cast<LPWSTR>(vsichni);
    PACL nova = nullptr;
    ASSERT_EQ(::SetEntriesInAclW(1, &pristup, dacl, &nova), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(::SetNamedSecurityInfoW(const_cast<LPWSTR>(w.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                      nullptr, nova, nullptr),
              DWORD(ERROR_SUCCESS));
    ::LocalFree(nova);
    ::LocalFree(vsichni);
    ::LocalFree(popisovac);
}

} // namespace

void velorin::test::DejZapisVsem(const QString& slozka)
{
    DejVsem(slozka, FILE_GENERIC_WRITE);
}

namespace {

TEST(KorenWindows, ARootTheInstallerCreatedIsSafeAndOneOthersMayWriteIntoIsRefused)
{
    QTemporaryDir tmp;
    const QString nad = tmp.path() + "/nad";
    const QString koren = nad + "/Veroz";
    VytvorSlozku(nad);
    // Judged by the folder it will be created in, then by itself.
    EXPECT_EQ(NebezpecnyKoren(koren, tmp.path()), QString());
    VytvorSlozku(koren);
    EXPECT_EQ(NebezpecnyKoren(koren, tmp.path()), QString());

    DejVsem(koren, FILE_GENERIC_WRITE);
    const QString duvod = NebezpecnyKoren(koren, tmp.path());
    EXPECT_TRUE(duvod.contains(S("mohou zapisovat i jiní uživatelé"))) << duvod.toStdString();
    EXPECT_TRUE(duvod.contains(QFileInfo(koren).canonicalFilePath())) << duvod.toStdString();
}

TEST(KorenWindows, AFolderAboveTheRootWhereOthersMayDeleteIsRefused)
{
    QTemporaryDir tmp;
    const QString nad = tmp.path() + "/nad";
    const QString koren = nad + "/Veroz";
    VytvorSlozku(koren);
    ASSERT_EQ(NebezpecnyKoren(koren, tmp.path()), QString());
    DejVsem(nad, FILE_GENERIC_WRITE | FILE_DELETE_CHILD | DELETE);
    const QString duvod = NebezpecnyKoren(koren, tmp.path());
    EXPECT_TRUE(duvod.contains(S("mohou zapisovat i jiní uživatelé"))) << duvod.toStdString();
    EXPECT_TRUE(duvod.contains(QFileInfo(nad).canonicalFilePath())) << duvod.toStdString();
}

} // namespace
