// The durable stores' file-system calls on Windows: the wide Win32 calls. A new file is created with CREATE_NEW
// and shared with no one, flushed with FlushFileBuffers and renamed over the old one with MoveFileExW
// (MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), which replaces the old file in one step and returns only
// once the rename is on the disk.

#include "Trvanlivost.h"

#include "PravaWindows.h"
#include "RukojetWindows.h"

#include <QRandomGenerator>

#include <windows.h>

#include <aclapi.h>

#include <cerrno>
#include <fcntl.h>
#include <io.h>

namespace velorin::trvanlivost {

using windows::ChybaNaErrno;
using windows::NativniCesta;
using windows::TRukojet;

namespace {

int PosledniChyba()
{
    return ChybaNaErrno(::GetLastError());
}

int Vysledek(BOOL ok)
{
    return ok ? 0 : PosledniChyba();
}

constexpr DWORD kSdileniVse = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Flushes a folder through a handle opened for writing. Where the user may not open the folder so, or the file
// system cannot flush a folder, the result is ENOTSUP: its entries then reach the disk as the file system
// writes them (a rename made with MOVEFILE_WRITE_THROUGH is on the disk already).
TSynchronizaceSlozky ZapisSlozku(const QString& slozka)
{
    TSynchronizaceSlozky vysledek;
    const std::wstring w = NativniCesta(slozka);
    TRukojet h(::CreateFileW(w.c_str(), GENERIC_READ | GENERIC_WRITE, kSdileniVse, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.platna()) {
        const DWORD chyba = ::GetLastError();
        if (chyba != ERROR_ACCESS_DENIED) {
            vysledek.otevreni = ChybaNaErrno(chyba);
            return vysledek;
        }
        TRukojet cteni(::CreateFileW(w.c_str(), FILE_LIST_DIRECTORY, kSdileniVse, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!cteni.platna())
            vysledek.otevreni = PosledniChyba();
        else
            vysledek.synchronizace = ENOTSUP;
        return vysledek;
    }
    if (!::FlushFileBuffers(h.h())) {
        const DWORD chyba = ::GetLastError();
        vysledek.synchronizace =
            chyba == ERROR_INVALID_FUNCTION || chyba == ERROR_ACCESS_DENIED || chyba == ERROR_NOT_SUPPORTED
                ? ENOTSUP
                : ChybaNaErrno(chyba);
    }
    return vysledek;
}

} // namespace

TPravaNoveho PravaNoveho(TPristup pristup, const QString&)
{
    TPravaNoveho prava;
    prava.pristup = pristup;
    return prava;
}

int VytvorNovy(const QString& cesta, const TPravaNoveho& prava, int& fd)
{
    fd = -1;
    windows::TPravaVlastnika vlastnik(false);
    SECURITY_ATTRIBUTES* atributy = nullptr;
    if (prava.pristup == TPristup::Vlastnik) {
        atributy = vlastnik.atributy();
        if (!atributy)
            return Zaznamenej(ChybaNaErrno(vlastnik.chyba()), TUkon::Vytvoreni, cesta, {}, fd);
    }
    const std::wstring w = NativniCesta(cesta);
    // CREATE_NEW fails on any existing name, a link too: nothing is replaced and no link is followed.
    const HANDLE h = ::CreateFileW(w.c_str(), GENERIC_WRITE, 0, atributy, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Zaznamenej(PosledniChyba(), TUkon::Vytvoreni, cesta, {}, fd);
    fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(h);
        ::DeleteFileW(w.c_str());
        return Zaznamenej(EMFILE, TUkon::Vytvoreni, cesta, {}, fd);
    }
    return Zaznamenej(0, TUkon::Vytvoreni, cesta, {}, fd);
}

int SynchronizujSoubor(int fd)
{
    const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE)
        return Zaznamenej(EBADF, TUkon::SynchronizaceSouboru, {}, {}, fd);
    return Zaznamenej(Vysledek(::FlushFileBuffers(h)), TUkon::SynchronizaceSouboru, {}, {}, fd);
}

int ZavriSoubor(int fd)
{
    return ::_close(fd) == 0 ? 0 : errno;
}

int SynchronizujCestu(const QString& cesta, bool slozka)
{
    if (slozka) {
        const TSynchronizaceSlozky vysledek = ZapisSlozku(cesta);
        if (vysledek.otevreni != 0)
            return Zaznamenej(vysledek.otevreni, TUkon::SynchronizaceSlozky, cesta);
        return Zaznamenej(vysledek.synchronizace == ENOTSUP ? 0 : vysledek.synchronizace, TUkon::SynchronizaceSlozky,
                          cesta);
    }
    // A file's data: FlushFileBuffers needs a handle open for writing, which a read-only file does not give
    // until its read-only attribute is off; it is put back after the flush.
    const std::wstring w = NativniCesta(cesta);
    TRukojet h(::CreateFileW(w.c_str(), GENERIC_WRITE, kSdileniVse, nullptr, OPEN_EXISTING, 0, nullptr));
    if (h.platna())
        return Zaznamenej(Vysledek(::FlushFileBuffers(h.h())), TUkon::SynchronizaceSouboru, cesta);
    const DWORD chyba = ::GetLastError();
    const DWORD atributy = ::GetFileAttributesW(w.c_str());
    if (chyba != ERROR_ACCESS_DENIED || atributy == INVALID_FILE_ATTRIBUTES || !(atributy & FILE_ATTRIBUTE_READONLY) ||
        (atributy & FILE_ATTRIBUTE_REPARSE_POINT))
        return Zaznamenej(ChybaNaErrno(chyba), TUkon::SynchronizaceSouboru, cesta);
    if (!::SetFileAttributesW(w.c_str(), atributy & ~DWORD(FILE_ATTRIBUTE_READONLY)))
        return Zaznamenej(PosledniChyba(), TUkon::SynchronizaceSouboru, cesta);
    int vysledek = 0;
    {
        TRukojet zapis(::CreateFileW(w.c_str(), GENERIC_WRITE, kSdileniVse, nullptr, OPEN_EXISTING, 0, nullptr));
        vysledek = !zapis.platna() ? PosledniChyba() : Vysledek(::FlushFileBuffers(zapis.h()));
    }
    ::SetFileAttributesW(w.c_str(), atributy);
    return Zaznamenej(vysledek, TUkon::SynchronizaceSouboru, cesta);
}

TSynchronizaceSlozky SynchronizujSlozku(const QString& slozka)
{
    const TSynchronizaceSlozky vysledek = ZapisSlozku(slozka);
    const int cislo = vysledek.otevreni ? vysledek.otevreni : vysledek.synchronizace;
    // A file system that syncs no folder needs no sync of their entries.
    Zaznamenej(cislo == EINVAL || cislo == ENOTSUP ? 0 : cislo, TUkon::SynchronizaceSlozky, slozka);
    return vysledek;
}

int Nahrad(const QString& z, const QString& na)
{
    return Zaznamenej(Vysledek(::MoveFileExW(NativniCesta(z).c_str(), NativniCesta(na).c_str(),
                                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)),
                      TUkon::Nahrazeni, z, na);
}

int PrejmenujBezNahrazeni(const QString& z, const QString& na)
{
    return Zaznamenej(
        Vysledek(::MoveFileExW(NativniCesta(z).c_str(), NativniCesta(na).c_str(), MOVEFILE_WRITE_THROUGH)),
        TUkon::Prejmenovani, z, na);
}

int VymenJmena(const QString&, const QString&)
{
    // Windows has no call that swaps two names in one step.
    return EINVAL;
}

int VytvorPevnyOdkaz(const QString& z, const QString& na)
{
    return Zaznamenej(Vysledek(::CreateHardLinkW(NativniCesta(na).c_str(), NativniCesta(z).c_str(), nullptr)),
                      TUkon::PevnyOdkaz, z, na);
}

bool StejnySoubor(const QString& z, const QString& na)
{
    TRukojet a(::CreateFileW(NativniCesta(z).c_str(), FILE_READ_ATTRIBUTES, kSdileniVse, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    TRukojet b(::CreateFileW(NativniCesta(na).c_str(), FILE_READ_ATTRIBUTES, kSdileniVse, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return a.platna() && b.platna() && ::GetFileInformationByHandle(a.h(), &ia) &&
           ::GetFileInformationByHandle(b.h(), &ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

bool JeOdkazSouboroveSoustavy(const QFileInfo& info)
{
    if (info.isSymbolicLink() || info.isJunction())
        return true;
    const DWORD atributy = ::GetFileAttributesW(NativniCesta(info.absoluteFilePath()).c_str());
    return atributy != INVALID_FILE_ATTRIBUTES && (atributy & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool JeOdkaz(const QFileInfo& info)
{
    return info.isShortcut() || JeOdkazSouboroveSoustavy(info);
}

bool ExistujeTakto(const QString& cesta)
{
    const QString jmeno = cesta.mid(cesta.lastIndexOf(u'/') + 1);
    if (cesta.size() == 2 && cesta[1] == u':')
        return true; // a drive
    if (jmeno.isEmpty() || jmeno.contains(u'*') || jmeno.contains(u'?'))
        return false;
    WIN32_FIND_DATAW data;
    const HANDLE h = ::FindFirstFileW(NativniCesta(cesta).c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(h);
    return QString::fromWCharArray(data.cFileName) == jmeno;
}

bool CestaExistujeTakto(const QString&)
{
    return false;
}

bool Existuje(const QString& cesta)
{
    // The attributes of a link are its own: a link whose target is missing exists too.
    return ::GetFileAttributesW(NativniCesta(cesta).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int SmazSoubor(const QString& cesta)
{
    const std::wstring w = NativniCesta(cesta);
    const DWORD atributy = ::GetFileAttributesW(w.c_str());
    if (atributy == INVALID_FILE_ATTRIBUTES)
        return Zaznamenej(PosledniChyba(), TUkon::SmazaniSouboru, cesta);
    if (atributy & FILE_ATTRIBUTE_DIRECTORY) {
        // A link to a folder (a junction or a symbolic link) is removed as a folder; the folder it points to stays.
        if (atributy & FILE_ATTRIBUTE_REPARSE_POINT)
            return Zaznamenej(Vysledek(::RemoveDirectoryW(w.c_str())), TUkon::SmazaniSouboru, cesta);
        return Zaznamenej(EISDIR, TUkon::SmazaniSouboru, cesta);
    }
    if (::DeleteFileW(w.c_str()))
        return Zaznamenej(0, TUkon::SmazaniSouboru, cesta);
    const DWORD chyba = ::GetLastError();
    // The read-only attribute does not keep a file from being deleted on Linux, so it does not here either.
    if (chyba != ERROR_ACCESS_DENIED || !(atributy & FILE_ATTRIBUTE_READONLY) ||
        (atributy & FILE_ATTRIBUTE_REPARSE_POINT))
        return Zaznamenej(ChybaNaErrno(chyba), TUkon::SmazaniSouboru, cesta);
    if (!::SetFileAttributesW(w.c_str(), atributy & ~DWORD(FILE_ATTRIBUTE_READONLY)))
        return Zaznamenej(PosledniChyba(), TUkon::SmazaniSouboru, cesta);
    if (::DeleteFileW(w.c_str()))
        return Zaznamenej(0, TUkon::SmazaniSouboru, cesta);
    const int cislo = PosledniChyba();
    ::SetFileAttributesW(w.c_str(), atributy);
    return Zaznamenej(cislo, TUkon::SmazaniSouboru, cesta);
}

int DejJenVlastnikovi(const QString& cesta)
{
    windows::TPravaVlastnika vlastnik(false);
    if (!vlastnik.atributy())
        return ChybaNaErrno(vlastnik.chyba());
    BOOL maDacl = FALSE, vychozi = FALSE;
    PACL dacl = nullptr;
    if (!::GetSecurityDescriptorDacl(vlastnik.atributy()->lpSecurityDescriptor, &maDacl, &dacl, &vychozi))
        return PosledniChyba();
    std::wstring w = NativniCesta(cesta);
    // PROTECTED: the entries inherited from the folder go, only the user's, SYSTEM's and the Administrators' stay.
    return ChybaNaErrno(::SetNamedSecurityInfoW(w.data(), SE_FILE_OBJECT,
                                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                                nullptr, nullptr, dacl, nullptr));
}

int VytvorSlozku(const QString& cesta)
{
    windows::TPravaVlastnika vlastnik(true);
    if (!vlastnik.atributy())
        return Zaznamenej(ChybaNaErrno(vlastnik.chyba()), TUkon::VytvoreniSlozky, cesta);
    return Zaznamenej(Vysledek(::CreateDirectoryW(NativniCesta(cesta).c_str(), vlastnik.atributy())),
                      TUkon::VytvoreniSlozky, cesta);
}

int VytvorDocasnouSlozku(const QString& predpona, QString& cesta)
{
    windows::TPravaVlastnika vlastnik(true);
    if (!vlastnik.atributy())
        return Zaznamenej(ChybaNaErrno(vlastnik.chyba()), TUkon::VytvoreniSlozky, cesta);
    static const QString znaky = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    for (int pokus = 0; pokus < 100; ++pokus) {
        QString jmeno = predpona;
        for (int i = 0; i < 6; ++i)
            jmeno += znaky[QRandomGenerator::system()->bounded(int(znaky.size()))];
        if (::CreateDirectoryW(NativniCesta(jmeno).c_str(), vlastnik.atributy())) {
            cesta = jmeno;
            return Zaznamenej(0, TUkon::VytvoreniSlozky, cesta);
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            return Zaznamenej(PosledniChyba(), TUkon::VytvoreniSlozky, cesta);
    }
    return Zaznamenej(EEXIST, TUkon::VytvoreniSlozky, cesta);
}

int SmazPrazdnouSlozku(const QString& cesta)
{
    return Zaznamenej(Vysledek(::RemoveDirectoryW(NativniCesta(cesta).c_str())), TUkon::SmazaniSlozky, cesta);
}

void UkonciIhned(int kod)
{
    // As a power loss: no handler runs, nothing more is written.
    ::TerminateProcess(::GetCurrentProcess(), UINT(kod));
    ::ExitProcess(UINT(kod));
}

} // namespace velorin::trvanlivost
