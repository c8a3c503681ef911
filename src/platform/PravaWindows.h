#pragma once
// What the Windows files of the platform layer share: paths for the wide calls, Windows errors as errno codes,
// and the security descriptor of what belongs to the user alone.

#include <QString>

#include <windows.h>

#include <string>
#include <vector>

namespace velorin::windows {

// The path in Windows spelling for the wide (W) calls.
std::wstring NativniCesta(const QString& cesta);

// The errno code nearest to a Windows error (GetLastError), for PopisSystemoveChyby.
int ChybaNaErrno(DWORD chyba);

// The SID of the user the process runs as (the user of its token); empty when it cannot be read.
std::vector<BYTE> SidUzivatele();

// A security descriptor that gives the user alone what 0700 (a folder) or 0600 (a file) give on Linux: a DACL
// protected from inheritance, with full control for the user, for SYSTEM and for the Administrators group, and
// for nobody else. On a folder its entries are inherited by everything created in it.
//
// SYSTEM and Administrators are in it as root is above 0700 on Linux: an administrator can take the ownership of
// any file and then read it, so leaving them out would protect nothing from them, while it would break what runs
// as SYSTEM for the user (backup, the virus scanner, the installer of an update run elevated) and would leave
// the user's own elevated installer (whose new files belong to the Administrators group) unable to change what
// it installed.
class TPravaVlastnika
{
public:
    explicit TPravaVlastnika(bool slozka);
    ~TPravaVlastnika();
    TPravaVlastnika(const TPravaVlastnika&) = delete;
    TPravaVlastnika& operator=(const TPravaVlastnika&) = delete;

    // nullptr when the descriptor could not be built; chyba() then says why.
    SECURITY_ATTRIBUTES* atributy() { return m_popisovac ? &m_atributy : nullptr; }
    DWORD chyba() const { return m_chyba; }

private:
    PSECURITY_DESCRIPTOR m_popisovac = nullptr;
    SECURITY_ATTRIBUTES m_atributy{};
    DWORD m_chyba = 0;
};

} // namespace velorin::windows
