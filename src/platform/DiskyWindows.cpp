#include "DiskyWindows.h"

#include "Trvanlivost.h"
#include "common/Vyjimky.h"

#include <windows.h>
#include <winioctl.h>

#include <cstddef>

namespace velorin {

static_assert(chyba_windows::PristupOdepren == ERROR_ACCESS_DENIED);
static_assert(chyba_windows::PoruseniSdileni == ERROR_SHARING_VIOLATION);
static_assert(chyba_windows::PoruseniZamku == ERROR_LOCK_VIOLATION);
static_assert(chyba_windows::Obsazeno == ERROR_BUSY);
static_assert(int(TWinApiDisku::TTyp::Vymenny) == DRIVE_REMOVABLE && int(TWinApiDisku::TTyp::Pevny) == DRIVE_FIXED &&
              int(TWinApiDisku::TTyp::CdRom) == DRIVE_CDROM && int(TWinApiDisku::TTyp::RamDisk) == DRIVE_RAMDISK);

namespace {

const wchar_t* W(const QString& s)
{
    return reinterpret_cast<const wchar_t*>(s.utf16());
}

QString Koren(QChar pismeno)
{
    return QString(pismeno) + QStringLiteral(":\\");
}

HANDLE Handle(TWinApiDisku::TSvazek svazek)
{
    return reinterpret_cast<HANDLE>(svazek);
}

// While it lives, a drive without a medium answers with an error instead of the system's "no disk in the drive"
// box (a card reader without a card, an empty floppy drive).
class TBezDotazuSystemu
{
public:
    TBezDotazuSystemu() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &m_puvodni); }
    ~TBezDotazuSystemu() { SetThreadErrorMode(m_puvodni, nullptr); }
    TBezDotazuSystemu(const TBezDotazuSystemu&) = delete;
    TBezDotazuSystemu& operator=(const TBezDotazuSystemu&) = delete;

private:
    DWORD m_puvodni = 0;
};

} // namespace

TDisky& SystemoveDisky()
{
    static TWinApiDiskuSystem api;
    static TDiskyPismena disky(api);
    return disky;
}

void SynchronizujSoubor(const QString& soubor)
{
    // FlushFileBuffers writes the file's data and its own entry (size, times) to the medium. Its folder is not
    // flushed: a folder of a removable medium (FAT) cannot be opened for writing, so Windows offers no flush of
    // it; the dismount of the safe removal writes everything that is left. Nor can a file's cached pages be
    // dropped as on Linux: the read-back after the flush may come from the cache.
    const TBezDotazuSystemu bezDotazu;
    if (const int chyba = trvanlivost::SynchronizujCestu(soubor, false))
        throw EInOutError(soubor, PopisSystemoveChyby(chyba));
}

quint32 TWinApiDiskuSystem::LogickeDisky()
{
    return GetLogicalDrives();
}

TWinApiDisku::TTyp TWinApiDiskuSystem::TypDisku(QChar pismeno)
{
    const UINT typ = GetDriveTypeW(W(Koren(pismeno)));
    return typ <= DRIVE_RAMDISK ? TTyp(typ) : TTyp::Neznamy;
}

bool TWinApiDiskuSystem::Velikost(QChar pismeno, qint64& celkem, qint64& volno)
{
    const TBezDotazuSystemu bezDotazu;
    ULARGE_INTEGER proUzivatele{}, vsech{};
    if (!GetDiskFreeSpaceExW(W(Koren(pismeno)), &proUzivatele, &vsech, nullptr))
        return false;
    celkem = qint64(vsech.QuadPart);
    volno = qint64(proUzivatele.QuadPart);
    return true;
}

std::optional<TWinApiDisku::TInfo> TWinApiDiskuSystem::InfoSvazku(QChar pismeno)
{
    const TBezDotazuSystemu bezDotazu;
    DWORD seriove = 0, priznaky = 0;
    if (!GetVolumeInformationW(W(Koren(pismeno)), nullptr, 0, &seriove, nullptr, &priznaky, nullptr, 0))
        return std::nullopt;
    return TInfo{quint32(seriove), (priznaky & FILE_READ_ONLY_VOLUME) != 0};
}

QChar TWinApiDiskuSystem::SystemovyDisk()
{
    wchar_t slozka[MAX_PATH + 1] = {};
    const UINT delka = GetWindowsDirectoryW(slozka, MAX_PATH + 1);
    if (delka == 0 || delka > MAX_PATH)
        return QChar(u'C');
    return QChar(char16_t(slozka[0])).toUpper();
}

TWinApiDisku::TSvazek TWinApiDiskuSystem::Otevri(QChar pismeno, TPristup pristup)
{
    const QString zarizeni = QStringLiteral("\\\\.\\") + pismeno + u':';
    const DWORD prava = pristup == TPristup::CteniZapis ? GENERIC_READ | GENERIC_WRITE : 0;
    const TBezDotazuSystemu bezDotazu;
    const HANDLE h =
        CreateFileW(W(zarizeni), prava, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_chyba = GetLastError();
        return kNeplatny;
    }
    return reinterpret_cast<TSvazek>(h);
}

std::optional<bool> TWinApiDiskuSystem::NaUsb(TSvazek svazek)
{
    STORAGE_PROPERTY_QUERY dotaz{};
    dotaz.PropertyId = StorageDeviceProperty;
    dotaz.QueryType = PropertyStandardQuery;
    alignas(STORAGE_DEVICE_DESCRIPTOR) unsigned char odpoved[1024] = {};
    DWORD delka = 0;
    if (!DeviceIoControl(Handle(svazek), IOCTL_STORAGE_QUERY_PROPERTY, &dotaz, sizeof dotaz, odpoved, sizeof odpoved,
                         &delka, nullptr)) {
        m_chyba = GetLastError();
        return std::nullopt;
    }
    if (delka < offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType) + sizeof(STORAGE_BUS_TYPE))
        return std::nullopt;
    return reinterpret_cast<const STORAGE_DEVICE_DESCRIPTOR*>(odpoved)->BusType == BusTypeUsb;
}

bool TWinApiDiskuSystem::Pozadavek(TSvazek svazek, TPozadavek pozadavek)
{
    DWORD kod = 0;
    PREVENT_MEDIA_REMOVAL povolit{};
    povolit.PreventMediaRemoval = FALSE;
    void* vstup = nullptr;
    DWORD delkaVstupu = 0;
    switch (pozadavek) {
    case TPozadavek::Zamknout:
        kod = FSCTL_LOCK_VOLUME;
        break;
    case TPozadavek::Odpojit:
        kod = FSCTL_DISMOUNT_VOLUME;
        break;
    case TPozadavek::PovolitVysunuti:
        kod = IOCTL_STORAGE_MEDIA_REMOVAL;
        vstup = &povolit;
        delkaVstupu = sizeof povolit;
        break;
    case TPozadavek::Vysunout:
        kod = IOCTL_STORAGE_EJECT_MEDIA;
        break;
    }
    DWORD vraceno = 0;
    if (DeviceIoControl(Handle(svazek), kod, vstup, delkaVstupu, nullptr, 0, &vraceno, nullptr))
        return true;
    m_chyba = GetLastError();
    return false;
}

void TWinApiDiskuSystem::Zavri(TSvazek svazek)
{
    CloseHandle(Handle(svazek));
}

void TWinApiDiskuSystem::Cekej(int ms)
{
    Sleep(DWORD(ms));
}

} // namespace velorin
