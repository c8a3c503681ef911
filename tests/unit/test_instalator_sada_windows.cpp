// Whether a file is the owner's alone, as Windows says it: its DACL, read with GetNamedSecurityInfoW, grants
// rights only to the user, to SYSTEM and to the Administrators group (as the owner-only DACL of the platform layer
// does, PravaWindows.h), and the user is among them.

#include "platform/PravaWindows.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <vector>

namespace {

std::string TextSid(PSID sid)
{
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text))
        return "(unreadable SID)";
    const std::string out = QString::fromWCharArray(text).toStdString();
    ::LocalFree(text);
    return out;
}

} // namespace

::testing::AssertionResult JenVlastnika(const QString& soubor)
{
    const std::wstring w = QDir::toNativeSeparators(soubor).toStdWString();
    PSECURITY_DESCRIPTOR popisovac = nullptr;
    PACL dacl = nullptr;
    const DWORD chyba = ::GetNamedSecurityInfoW(w.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                                &dacl, nullptr, &popisovac);
    if (chyba != ERROR_SUCCESS)
        return ::testing::AssertionFailure() << soubor.toStdString() << ": DACL not read, error " << chyba;
    std::vector<BYTE> uzivatel = velorin::windows::SidUzivatele();
    bool uzivatelMaPrava = false;
    QStringList cizi;
    if (!dacl)
        cizi << QStringLiteral("(no DACL: everyone)");
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(dacl, i, &ace)) {
            cizi << QStringLiteral("(unreadable entry %1)").arg(i);
            continue;
        }
        const BYTE typ = static_cast<ACE_HEADER*>(ace)->AceType;
        if (typ == ACCESS_DENIED_ACE_TYPE)
            continue;
        if (typ != ACCESS_ALLOWED_ACE_TYPE) {
            cizi << QStringLiteral("(entry of type %1)").arg(typ);
            continue;
        }
        const PSID sid = &static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
        if (!uzivatel.empty() && ::EqualSid(sid, uzivatel.data()))
            uzivatelMaPrava = true;
        else if (!::IsWellKnownSid(sid, WinLocalSystemSid) && !::IsWellKnownSid(sid, WinBuiltinAdministratorsSid))
            cizi << QString::fromStdString(TextSid(sid));
    }
    ::LocalFree(popisovac);
    if (cizi.isEmpty() && uzivatelMaPrava)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << soubor.toStdString() << ": the DACL grants rights to "
                                         << (cizi.isEmpty() ? std::string("nobody else")
                                                            : cizi.join(", ").toStdString())
                                         << (uzivatelMaPrava ? "" : ", and none to the user");
}
