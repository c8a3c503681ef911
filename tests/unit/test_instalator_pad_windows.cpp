// The rights of an entry copied for the crash tests: on Windows its owner and its DACL, protected from inheritance
// where the original's is (as the folders the installer creates are).

#include <QByteArray>
#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>

#include <set>
#include <vector>

void KopirujPrava(const QString& zdroj, const QString& cil)
{
    const std::wstring z = QDir::toNativeSeparators(zdroj).toStdWString();
    std::wstring c = QDir::toNativeSeparators(cil).toStdWString();
    PSECURITY_DESCRIPTOR popisovac = nullptr;
    PSID vlastnik = nullptr;
    PACL dacl = nullptr;
    ASSERT_EQ(::GetNamedSecurityInfoW(z.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                      &vlastnik, nullptr, &dacl, nullptr, &popisovac),
              DWORD(ERROR_SUCCESS))
        << zdroj.toStdString();
    SECURITY_DESCRIPTOR_CONTROL rizeni = 0;
    DWORD revize = 0;
    ASSERT_TRUE(::GetSecurityDescriptorControl(popisovac, &rizeni, &revize));
    const SECURITY_INFORMATION co =
        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
        ((rizeni & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    const DWORD vysledek = ::SetNamedSecurityInfoW(c.data(), SE_FILE_OBJECT, co, vlastnik, nullptr, dacl, nullptr);
    ::LocalFree(popisovac);
    ASSERT_EQ(vysledek, DWORD(ERROR_SUCCESS)) << cil.toStdString();
}

// Under Wine a reinstallation run in-process takes about two seconds, and each tried change runs it twice: all of
// the hundred-odd changes of each of the four variants would take about half an hour. Tried are the first and the
// last change, both sides of every change that alters what the target folders show (the renames that replace
// them, the folder moved aside and brought back), and changes spread evenly between them.
std::vector<int> KrokyPadu(const std::vector<QByteArray>& pohled)
{
    const int n = int(pohled.size());
    std::set<int> kroky{1, n};
    for (int i = 1; i < n; ++i) {
        if (pohled[i] != pohled[i - 1]) {
            // Change i (1-based) altered what is shown: stop before it and just after it.
            kroky.insert(i);
            kroky.insert(i + 1);
        }
    }
    constexpr int kRozlozenych = 6;
    for (int k = 1; k <= kRozlozenych; ++k)
        kroky.insert(1 + (n - 1) * k / (kRozlozenych + 1));
    return {kroky.begin(), kroky.end()};
}
