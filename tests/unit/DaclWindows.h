#pragma once
// Reading the DACL of a file or folder in the Windows tests: who besides the user, SYSTEM and Administrators is
// given a right to it.

#include <QDir>
#include <QString>
#include <QStringList>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <vector>

namespace velorin::test {

inline QString TextSid(PSID sid)
{
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text))
        return QStringLiteral("?");
    const QString out = QString::fromWCharArray(text);
    ::LocalFree(text);
    return out;
}

inline QString SidUzivatele()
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

// What the DACL of a file or folder allows: the accounts given any right other than the user, SYSTEM and
// Administrators; whether the user is given one; whether the DACL is protected from inheritance.
struct TDacl
{
    QStringList cizi;
    bool uzivatel = false;
    bool chraneny = false;
    bool precteno = false;
};

inline TDacl Dacl(const QString& cesta)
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
        if (sid == vlastni.first())
            out.uzivatel = true;
        else if (!vlastni.contains(sid))
            out.cizi << sid;
    }
    ::LocalFree(popisovac);
    return out;
}

} // namespace velorin::test
