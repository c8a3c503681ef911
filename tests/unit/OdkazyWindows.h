#pragma once
// Links for the Windows tests: a junction where the file system makes one, else (under Wine, which makes no
// junction) a Unix symbolic link, which Wine lists as a reparse point.

#include <QDir>
#include <QProcess>
#include <QString>

#include <windows.h>

#include <winioctl.h>

#include <cstring>
#include <string>
#include <vector>

namespace velorin::test {

inline std::wstring W(const QString& cesta)
{
    return QDir::toNativeSeparators(cesta).toStdWString();
}

// A junction `odkaz` (a new folder) that leads to the folder `cil`; false where the file system or Wine cannot
// make one.
inline bool Spojeni(const QString& cil, const QString& odkaz)
{
    if (!::CreateDirectoryW(W(odkaz).c_str(), nullptr))
        return false;
    const HANDLE h = ::CreateFileW(W(odkaz).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    const std::wstring nt = L"\\??\\" + W(cil);
    const std::wstring tisk = W(cil);
    std::vector<BYTE> data(8 + 8 + (nt.size() + tisk.size() + 2) * sizeof(wchar_t));
    auto zapis16 = [&](std::size_t kde, WORD v) { std::memcpy(&data[kde], &v, 2); };
    const DWORD znacka = IO_REPARSE_TAG_MOUNT_POINT;
    std::memcpy(&data[0], &znacka, 4);
    zapis16(4, WORD(data.size() - 8));
    zapis16(8, 0);
    zapis16(10, WORD(nt.size() * sizeof(wchar_t)));
    zapis16(12, WORD((nt.size() + 1) * sizeof(wchar_t)));
    zapis16(14, WORD(tisk.size() * sizeof(wchar_t)));
    std::memcpy(&data[16], nt.c_str(), nt.size() * sizeof(wchar_t));
    std::memcpy(&data[16 + (nt.size() + 1) * sizeof(wchar_t)], tisk.c_str(), tisk.size() * sizeof(wchar_t));
    DWORD vraceno = 0;
    const bool ok = h != INVALID_HANDLE_VALUE && ::DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, data.data(),
                                                                   DWORD(data.size()), nullptr, 0, &vraceno, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        ::CloseHandle(h);
    if (!ok)
        ::RemoveDirectoryW(W(odkaz).c_str());
    return ok;
}

// Under Wine, which makes no junction: a Unix symbolic link made by the Unix "ln" (Wine starts Unix programs),
// which Wine lists as a reparse point but opens as its target.
inline bool UnixOdkaz(const QString& cil, const QString& odkaz)
{
    using UnixJmeno = char*(CDECL*)(LPCWSTR);
    // Through void*, as a function found by its name is cast to its real type.
    const auto jmeno = reinterpret_cast<UnixJmeno>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!jmeno)
        return false;
    char* c = jmeno(W(cil).c_str());
    const QString unixCil = QString::fromUtf8(c);
    ::HeapFree(::GetProcessHeap(), 0, c);
    char* o = jmeno(W(odkaz).c_str());
    const QString unixOdkaz = QString::fromUtf8(o);
    ::HeapFree(::GetProcessHeap(), 0, o);
    QProcess ln;
    ln.start("/bin/ln", {"-s", unixCil, unixOdkaz});
    ln.waitForFinished(30000);
    for (int i = 0; i < 50 && ::GetFileAttributesW(W(odkaz).c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        ::Sleep(100);
    return ::GetFileAttributesW(W(odkaz).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A link `odkaz` to the folder `cil` of either kind; false when neither can be made.
inline bool OdkazNaSlozku(const QString& cil, const QString& odkaz, bool* spojeni = nullptr)
{
    const bool j = Spojeni(cil, odkaz);
    if (spojeni)
        *spojeni = j;
    return j || UnixOdkaz(cil, odkaz);
}

} // namespace velorin::test
