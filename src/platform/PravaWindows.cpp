/*
 * Builds the security attributes for files and folders of a single user and translates Win32
 * errors for the shared message code. The constructor takes the user's SID from the process token,
 * writes it as text into an SDDL string and has Windows convert that into a descriptor. The object
 * owns the descriptor until its destructor frees it, so a pointer from atributy() must not outlive
 * the object. A failure on the way leaves the descriptor null and the Windows error in m_chyba.
 */
#include "PravaWindows.h"

#include <QDir>

#include <sddl.h>

#include <cerrno>

namespace velorin::windows {

std::wstring NativniCesta(const QString& cesta)
{
    return QDir::toNativeSeparators(cesta).toStdWString();
}

int ChybaNaErrno(DWORD chyba)
{
    switch (chyba) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_INVALID_OWNER:
    case ERROR_CANNOT_MAKE:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
    case ERROR_DRIVE_LOCKED:
        return EBUSY;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_NOT_CONNECTED:
        return ENODEV;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
        return ENOTSUP;
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_NAME:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    // Any unlisted error still comes back nonzero, so a failure is never taken for success.
    default:
        return EIO;
    }
}

std::vector<BYTE> SidUzivatele()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    // The first call has no buffer and only reports the size needed; if that stays 0, the result
    // is empty.
    DWORD delka = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &delka);
    std::vector<BYTE> data(delka);
    std::vector<BYTE> sid;
    if (delka && ::GetTokenInformation(token, TokenUser, data.data(), delka, &delka)) {
        const PSID uzivatel = reinterpret_cast<TOKEN_USER*>(data.data())->User.Sid;
        if (::IsValidSid(uzivatel)) {
            const BYTE* zacatek = static_cast<const BYTE*>(uzivatel);
            // TOKEN_USER merely points into data, so the SID's bytes are copied out before that
            // buffer is gone.
            sid.assign(zacatek, zacatek + ::GetLengthSid(uzivatel));
        }
    }
    ::CloseHandle(token);
    return sid;
}

TPravaVlastnika::TPravaVlastnika(bool slozka)
{
    std::vector<BYTE> sid = SidUzivatele();
    LPWSTR text = nullptr;
    if (sid.empty() || !::ConvertSidToStringSidW(sid.data(), &text)) {
        m_chyba = sid.empty() ? ERROR_NO_TOKEN : ::GetLastError();
        return;
    }
    // P: protected, nothing inherited from the folders above. OICI: inherited by files and folders in a folder.
    const QString dedicnost = slozka ? QStringLiteral("OICI") : QString();
    // A folder's entry for SYSTEM becomes (A;OICI;FA;;;SY), a file's (A;;FA;;;SY): the flags field
    // may be empty, but its semicolons must stay.
    const QString sddl =
        QStringLiteral("D:P(A;%1;FA;;;%2)(A;%1;FA;;;SY)(A;%1;FA;;;BA)").arg(dedicnost, QString::fromWCharArray(text));
    ::LocalFree(text);
    const std::wstring w = sddl.toStdWString();
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(w.c_str(), SDDL_REVISION_1, &m_popisovac, nullptr)) {
        m_chyba = ::GetLastError();
        m_popisovac = nullptr;
        return;
    }
    m_atributy.nLength = sizeof(m_atributy);
    m_atributy.lpSecurityDescriptor = m_popisovac;
    // Handles opened with these attributes are not inherited by child processes.
    m_atributy.bInheritHandle = FALSE;
}

TPravaVlastnika::~TPravaVlastnika()
{
    if (m_popisovac)
        ::LocalFree(m_popisovac);
}

} // namespace velorin::windows
