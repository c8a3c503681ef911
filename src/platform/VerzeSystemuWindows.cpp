#include "VerzeSystemu.h"

#include <windows.h>

namespace velorin {

QString KodVerzeSystemu()
{
    // RtlGetVersion of ntdll tells the real version; GetVersionEx would tell what the program's manifest claims.
    using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    const FARPROC adresa = ntdll ? ::GetProcAddress(ntdll, "RtlGetVersion") : nullptr;
    if (!adresa)
        return QStringLiteral("99");
    const auto rtlGetVersion = reinterpret_cast<TRtlGetVersion>(reinterpret_cast<void (*)()>(adresa));
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (rtlGetVersion(&info) != 0) // STATUS_SUCCESS
        return QStringLiteral("99");
    return KodVerzeWindows({info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber});
}

} // namespace velorin
