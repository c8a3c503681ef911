// Deleting inside a folder on Windows. Each folder on the way is opened in the one above it through its handle
// (NtCreateFile relative to the parent's handle) with FILE_OPEN_REPARSE_POINT, so that a junction or a symbolic
// link is opened as itself and never followed; the folders are opened without FILE_SHARE_DELETE, so that while
// the deletion holds them nobody can rename, move or delete them and put something else in their place. An
// entry is opened as it was listed (its file id is compared with the listing's) and deleted through its own
// handle (SetFileInformationByHandle with a disposition), never by its name.

#include "MazaniStromu.h"
#include "RukojetWindows.h"

#include <QDir>

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE slozka, HANDLE udalost, PVOID rutina, PVOID kontext,
                                               IO_STATUS_BLOCK* stav, PVOID data, ULONG delka,
                                               FILE_INFORMATION_CLASS trida, BOOLEAN jedna, UNICODE_STRING* maska,
                                               BOOLEAN znovu);

namespace velorin {

using windows::TRukojet;

namespace {

constexpr NTSTATUS kNenalezeno = NTSTATUS(0xC0000034L);      // STATUS_OBJECT_NAME_NOT_FOUND
constexpr NTSTATUS kCestaNenalezena = NTSTATUS(0xC000003AL); // STATUS_OBJECT_PATH_NOT_FOUND
constexpr NTSTATUS kZadnySoubor = NTSTATUS(0xC000000FL);     // STATUS_NO_SUCH_FILE
constexpr NTSTATUS kZadneDalsi = NTSTATUS(0x80000006L);      // STATUS_NO_MORE_FILES
// FileDispositionInfoEx (Windows 10 1709 and later; older headers leave it out).
constexpr auto kDispoziceEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kSmazatIhned = 0x1 | 0x2 | 0x10; // DELETE | POSIX_SEMANTICS | IGNORE_READONLY_ATTRIBUTE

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
};

// Looks the entry `jmeno` up in the listing of the open folder `slozka` (a handle that is listed no other way:
// Windows keeps the first name given for a handle's listing). False with `chybi` when there is none.
bool NajdiVeSlozce(HANDLE slozka, const QString& jmeno, TPolozka& polozka, bool& chybi)
{
    chybi = false;
    std::wstring w = jmeno.toStdWString();
    UNICODE_STRING maska;
    maska.Length = USHORT(w.size() * sizeof(wchar_t));
    maska.MaximumLength = maska.Length;
    maska.Buffer = w.data();
    std::vector<LONGLONG> buffer(16 * 1024 / sizeof(LONGLONG));
    IO_STATUS_BLOCK io;
    const NTSTATUS stav = ::NtQueryDirectoryFile(slozka, nullptr, nullptr, nullptr, &io, buffer.data(),
                                                 ULONG(buffer.size() * sizeof(LONGLONG)),
                                                 FileIdBothDirectoryInformation, FALSE, &maska, TRUE);
    if (stav == kZadnySoubor || stav == kZadneDalsi || Nenalezeno(stav)) {
        chybi = true;
        return false;
    }
    if (!NT_SUCCESS(stav))
        return false;
    const char* misto = reinterpret_cast<const char*>(buffer.data());
    for (;;) {
        const auto* e = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(misto);
        const QString nalezene = QString::fromWCharArray(e->FileName, e->FileNameLength / sizeof(wchar_t));
        if (nalezene.compare(jmeno, Qt::CaseInsensitive) == 0) {
            polozka = {nalezene, e->FileAttributes, e->FileId.QuadPart};
            return true;
        }
        if (e->NextEntryOffset == 0)
            break;
        misto += e->NextEntryOffset;
    }
    chybi = true;
    return false;
}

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
        if (Id(info) != p.id || ((p.atributy & FILE_ATTRIBUTE_REPARSE_POINT) && !odkaz)) {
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
                    polozky.push_back({jmeno, e->FileAttributes, e->FileId.QuadPart});
                if (e->NextEntryOffset == 0)
                    break;
                misto += e->NextEntryOffset;
            }
        }
    }

    const TVolbyMazani& m_volby;
    QStringList& m_zbylo;
};

// A name the deletion may take: not empty, not "." or "..", and nothing that Windows would read as a path (a
// separator, a drive, a stream) or as a pattern of names.
bool PlatneJmeno(const QString& c)
{
    static const QString zakazane = QStringLiteral("\\:*?<>\"|");
    return !c.isEmpty() && c != QStringLiteral(".") && c != QStringLiteral("..") &&
           std::none_of(c.cbegin(), c.cend(), [](QChar z) { return zakazane.contains(z); });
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
    if (!cesty.back()->platna()) {
        const DWORD d = ::GetLastError();
        if (d != ERROR_FILE_NOT_FOUND && d != ERROR_PATH_NOT_FOUND)
            zbylo << cestaSlozky;
        return;
    }
    QString kde = cestaSlozky;
    BY_HANDLE_FILE_INFORMATION info;
    for (qsizetype i = 0; i + 1 < casti.size(); ++i) {
        kde += u'/' + casti[i];
        // A folder on the way is looked up in its parent's listing first: a link there (listed as a reparse point,
        // which Wine opens as its target whatever it is asked) is not entered.
        TPolozka polozka;
        bool chybi = false;
        if (!NajdiVeSlozce(cesty.back()->h(), casti[i], polozka, chybi)) {
            if (!chybi)
                zbylo << kde;
            return; // a folder on the way that is missing holds nothing to delete
        }
        if (polozka.atributy & FILE_ATTRIBUTE_REPARSE_POINT) {
            zbylo << kde;
            return;
        }
        auto dalsi = std::make_unique<TRukojet>();
        const NTSTATUS stav =
            OtevriVeSlozce(cesty.back()->h(), polozka.jmeno, FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                           FILE_DIRECTORY_FILE, *dalsi);
        if (!NT_SUCCESS(stav)) {
            if (!Nenalezeno(stav))
                zbylo << kde;
            return;
        }
        // It must be what was listed, and not a link opened as itself.
        if (!::GetFileInformationByHandle(dalsi->h(), &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || Id(info) != polozka.id) {
            zbylo << kde;
            return;
        }
        cesty.push_back(std::move(dalsi));
    }
    if (!::GetFileInformationByHandle(cesty.back()->h(), &info)) {
        zbylo << kde;
        return;
    }
    TPolozka polozka;
    bool chybi = false;
    if (!NajdiVeSlozce(cesty.back()->h(), casti.last(), polozka, chybi)) {
        if (!chybi)
            zbylo << kde + u'/' + casti.last();
        return;
    }
    TMazac(volby, zbylo).SmazPolozku(cesty.back()->h(), kde, polozka, info.dwVolumeSerialNumber);
}

} // namespace velorin
