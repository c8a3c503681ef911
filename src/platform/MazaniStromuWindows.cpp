// Deleting inside a folder on Windows. Each folder on the way is opened in the one above it through its handle
// (NtCreateFile relative to the parent's handle) with FILE_OPEN_REPARSE_POINT, so that a junction or a symbolic
// link is opened as itself and never followed; the folders are opened without FILE_SHARE_DELETE, so that while
// the deletion holds them nobody can rename, move or delete them and put something else in their place. An
// entry is opened as it was listed (its file id is compared with the listing's) and deleted through its own
// handle (SetFileInformationByHandle with a disposition), never by its name.

#include "MazaniStromu.h"

#include <QDir>

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace velorin {
namespace {

constexpr NTSTATUS kNenalezeno = NTSTATUS(0xC0000034L);      // STATUS_OBJECT_NAME_NOT_FOUND
constexpr NTSTATUS kCestaNenalezena = NTSTATUS(0xC000003AL); // STATUS_OBJECT_PATH_NOT_FOUND
// FileDispositionInfoEx (Windows 10 1709 and later; older headers leave it out).
constexpr auto kDispoziceEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kSmazatIhned = 0x1 | 0x2 | 0x10; // DELETE | POSIX_SEMANTICS | IGNORE_READONLY_ATTRIBUTE

// A handle closed when it goes out of scope.
class TRukojet
{
public:
    explicit TRukojet(HANDLE h = INVALID_HANDLE_VALUE) : m_h(h) {}
    ~TRukojet()
    {
        if (platna())
            ::CloseHandle(m_h);
    }
    TRukojet(const TRukojet&) = delete;
    TRukojet& operator=(const TRukojet&) = delete;
    bool platna() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }
    HANDLE h() const { return m_h; }
    HANDLE* adresa() { return &m_h; }

private:
    HANDLE m_h;
};

// Opens the entry `jmeno` of the open folder `rodic` as itself (a link is not followed).
NTSTATUS OtevriVeSlozce(HANDLE rodic, const QString& jmeno, ACCESS_MASK pristup, ULONG volby, TRukojet& vysledek)
{
    std::wstring w = jmeno.toStdWString();
    UNICODE_STRING nazev;
    nazev.Length = USHORT(w.size() * sizeof(wchar_t));
    nazev.MaximumLength = nazev.Length;
    nazev.Buffer = w.data();
    OBJECT_ATTRIBUTES atributy;
    InitializeObjectAttributes(&atributy, &nazev, OBJ_CASE_INSENSITIVE, rodic, nullptr);
    IO_STATUS_BLOCK stav;
    return ::NtCreateFile(vysledek.adresa(), pristup | SYNCHRONIZE, &atributy, &stav, nullptr, 0,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_OPEN,
                          volby | FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT | FILE_SYNCHRONOUS_IO_NONALERT,
                          nullptr, 0);
}

bool Nenalezeno(NTSTATUS stav)
{
    return stav == kNenalezeno || stav == kCestaNenalezena;
}

// An entry of a folder as it was listed.
struct TPolozka
{
    QString jmeno;
    DWORD atributy = 0;
    LONGLONG id = 0;
    bool vypsana = false; // false: the entry named by the caller, not listed
};

LONGLONG Id(const BY_HANDLE_FILE_INFORMATION& info)
{
    return LONGLONG((ULONGLONG(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

// Deletes the open entry through its handle. With POSIX semantics the name goes at once (else when the last
// handle closes), and the read-only attribute does not stop it, as it does not on Linux.
DWORD SmazRukojeti(HANDLE h, DWORD atributy)
{
    FILE_DISPOSITION_INFO_EX ex{kSmazatIhned};
    if (::SetFileInformationByHandle(h, kDispoziceEx, &ex, sizeof(ex)))
        return ERROR_SUCCESS;
    DWORD chyba = ::GetLastError();
    if (chyba != ERROR_INVALID_PARAMETER && chyba != ERROR_NOT_SUPPORTED && chyba != ERROR_INVALID_FUNCTION)
        return chyba;
    // A file system (or Windows) without the extended disposition.
    const bool jenProCteni = (atributy & FILE_ATTRIBUTE_READONLY) != 0;
    constexpr DWORD kNastavitelne = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY |
                                    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (jenProCteni) {
        FILE_BASIC_INFO zakladni{};
        zakladni.FileAttributes = atributy & kNastavitelne & ~DWORD(FILE_ATTRIBUTE_READONLY);
        if (zakladni.FileAttributes == 0)
            zakladni.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        if (!::SetFileInformationByHandle(h, FileBasicInfo, &zakladni, sizeof(zakladni)))
            return ::GetLastError();
    }
    FILE_DISPOSITION_INFO dispozice{TRUE};
    if (::SetFileInformationByHandle(h, FileDispositionInfo, &dispozice, sizeof(dispozice)))
        return ERROR_SUCCESS;
    chyba = ::GetLastError();
    if (jenProCteni) {
        FILE_BASIC_INFO zpet{};
        zpet.FileAttributes = atributy & kNastavitelne;
        ::SetFileInformationByHandle(h, FileBasicInfo, &zpet, sizeof(zpet));
    }
    return chyba;
}

class TMazac
{
public:
    TMazac(const TVolbyMazani& volby, QStringList& zbylo) : m_volby(volby), m_zbylo(zbylo) {}

    // Deletes the entry `p` of the open folder `rodic`, which lies at `cestaRodice` on the volume `svazek`.
    void SmazPolozku(HANDLE rodic, const QString& cestaRodice, const TPolozka& p, DWORD svazek)
    {
        const QString cesta = cestaRodice + u'/' + p.jmeno;
        TRukojet h;
        const NTSTATUS stav = OtevriVeSlozce(
            rodic, p.jmeno, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | FILE_LIST_DIRECTORY, 0, h);
        if (!NT_SUCCESS(stav)) {
            if (!Nenalezeno(stav))
                m_zbylo << cesta;
            return;
        }
        BY_HANDLE_FILE_INFORMATION info;
        if (!::GetFileInformationByHandle(h.h(), &info)) {
            m_zbylo << cesta;
            return;
        }
        // The name must still be what was listed. A link listed as one must have been opened as itself (Wine
        // opens a Unix symbolic link as its target whatever it is asked): else it stays.
        const bool odkaz = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (p.vypsana && (Id(info) != p.id || ((p.atributy & FILE_ATTRIBUTE_REPARSE_POINT) && !odkaz))) {
            m_zbylo << cesta;
            return;
        }
        if (odkaz || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            Krok(cesta);
            if (SmazRukojeti(h.h(), info.dwFileAttributes) != ERROR_SUCCESS)
                m_zbylo << cesta;
            return;
        }
        if (info.dwVolumeSerialNumber != svazek) {
            m_zbylo << cesta;
            return;
        }
        if (m_volby.rozsah == TRozsahMazani::Strom && !SmazObsah(h.h(), cesta, svazek))
            return;
        Krok(cesta);
        // The folder was held open without FILE_SHARE_DELETE since it was opened: it is the one that was emptied.
        const DWORD chyba = SmazRukojeti(h.h(), info.dwFileAttributes);
        if (chyba == ERROR_SUCCESS)
            return;
        if (m_volby.rozsah == TRozsahMazani::PrazdnaSlozka && chyba == ERROR_DIR_NOT_EMPTY)
            return;
        m_zbylo << cesta;
    }

private:
    void Krok(const QString& cesta) const
    {
        if (m_volby.predKrokem)
            m_volby.predKrokem(cesta);
    }

    // Deletes everything in the open folder `slozka`; false when it cannot be listed.
    bool SmazObsah(HANDLE slozka, const QString& cesta, DWORD svazek)
    {
        std::vector<TPolozka> polozky;
        if (!Vypis(slozka, polozky)) {
            m_zbylo << cesta;
            return false;
        }
        // The file system ignores case, and so does the entry to be deleted last.
        std::stable_partition(polozky.begin(), polozky.end(), [&](const TPolozka& p) {
            return m_volby.posledni.isEmpty() || p.jmeno.compare(m_volby.posledni, Qt::CaseInsensitive) != 0;
        });
        for (const TPolozka& p : polozky)
            SmazPolozku(slozka, cesta, p, svazek);
        return true;
    }

    // The entries of the open folder, without "." and "..".
    static bool Vypis(HANDLE slozka, std::vector<TPolozka>& polozky)
    {
        std::vector<LONGLONG> buffer(64 * 1024 / sizeof(LONGLONG));
        FILE_INFO_BY_HANDLE_CLASS trida = FileIdBothDirectoryRestartInfo;
        for (;;) {
            if (!::GetFileInformationByHandleEx(slozka, trida, buffer.data(), DWORD(buffer.size() * sizeof(LONGLONG))))
                return ::GetLastError() == ERROR_NO_MORE_FILES;
            trida = FileIdBothDirectoryInfo;
            const char* misto = reinterpret_cast<const char*>(buffer.data());
            for (;;) {
                const auto* e = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(misto);
                const QString jmeno = QString::fromWCharArray(e->FileName, e->FileNameLength / sizeof(wchar_t));
                if (jmeno != QStringLiteral(".") && jmeno != QStringLiteral(".."))
                    polozky.push_back({jmeno, e->FileAttributes, e->FileId.QuadPart, true});
                if (e->NextEntryOffset == 0)
                    break;
                misto += e->NextEntryOffset;
            }
        }
    }

    const TVolbyMazani& m_volby;
    QStringList& m_zbylo;
};

// A name the deletion may take: not empty, not "." or "..", and nothing that Windows would read as a path
// (separators, a drive, a stream).
bool PlatneJmeno(const QString& c)
{
    return !c.isEmpty() && c != QStringLiteral(".") && c != QStringLiteral("..") && !c.contains(u'\\') &&
           !c.contains(u':');
}

} // namespace

void SmazVeSlozce(const QString& slozka, const QString& cesta, const TVolbyMazani& volby, QStringList& zbylo)
{
    QString cestaSlozky = slozka;
    while (cestaSlozky.size() > 1 && cestaSlozky.endsWith(u'/'))
        cestaSlozky.chop(1);
    const QStringList casti = cesta.split(u'/', Qt::SkipEmptyParts);
    if (casti.isEmpty() || !std::all_of(casti.cbegin(), casti.cend(), PlatneJmeno)) {
        zbylo << cestaSlozky + u'/' + cesta;
        return;
    }
    // The handles of the folders on the way, each opened in the one above it; `slozka` itself is taken as given.
    std::vector<std::unique_ptr<TRukojet>> cesty;
    cesty.push_back(std::make_unique<TRukojet>(::CreateFileW(
        QDir::toNativeSeparators(cestaSlozky).toStdWString().c_str(),
        FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    bool chybi = false;
    bool chyba = false;
    if (!cesty.back()->platna()) {
        const DWORD d = ::GetLastError();
        chybi = d == ERROR_FILE_NOT_FOUND || d == ERROR_PATH_NOT_FOUND;
        chyba = !chybi;
    }
    QString kde = cestaSlozky;
    BY_HANDLE_FILE_INFORMATION info;
    for (qsizetype i = 0; !chybi && !chyba && i + 1 < casti.size(); ++i) {
        kde += u'/' + casti[i];
        auto dalsi = std::make_unique<TRukojet>();
        const NTSTATUS stav =
            OtevriVeSlozce(cesty.back()->h(), casti[i], FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                           FILE_DIRECTORY_FILE, *dalsi);
        if (!NT_SUCCESS(stav)) {
            chybi = Nenalezeno(stav);
            chyba = !chybi;
            break;
        }
        // A link on the way (opened as itself) is not entered.
        if (!::GetFileInformationByHandle(dalsi->h(), &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            chyba = true;
            break;
        }
        cesty.push_back(std::move(dalsi));
    }
    if (!chybi && !chyba && !::GetFileInformationByHandle(cesty.back()->h(), &info))
        chyba = true;
    if (chybi)
        return; // a folder on the way that is missing holds nothing to delete
    if (chyba) {
        zbylo << kde;
        return;
    }
    TMazac(volby, zbylo)
        .SmazPolozku(cesty.back()->h(), kde, TPolozka{casti.last(), 0, 0, false}, info.dwVolumeSerialNumber);
}

} // namespace velorin
