#pragma once
// The drive layer of Windows: drives named by their letters. Which drives are offered, in which order, and the
// safe removal of a volume (lock, dismount, allow removal, eject) are decided here over TWinApiDisku, the few
// Windows calls the layer makes; the real calls live in DiskyWindows.cpp, tests put in a double. This file
// itself uses no Windows header, so that its logic is tested on every platform.
//
// A drive is identified by its letter and a colon ("E:"), as Windows names it; its root folder is "E:/".

#include "Disky.h"

#include <QChar>

#include <optional>

namespace velorin {

// The Windows calls of the drive layer, one virtual per call.
class TWinApiDisku
{
public:
    // The kinds of drive of GetDriveTypeW, with the values of its DRIVE_... constants.
    enum class TTyp {
        Neznamy = 0,   // DRIVE_UNKNOWN
        BezKorene = 1, // DRIVE_NO_ROOT_DIR
        Vymenny = 2,   // DRIVE_REMOVABLE
        Pevny = 3,     // DRIVE_FIXED
        Vzdaleny = 4,  // DRIVE_REMOTE
        CdRom = 5,     // DRIVE_CDROM
        RamDisk = 6,   // DRIVE_RAMDISK
    };
    // How a volume is opened: for a question about its device only, or for the control requests of its removal.
    enum class TPristup {
        Dotaz,
        CteniZapis,
    };
    // The control requests of the removal (DeviceIoControl), in the order in which they are issued.
    enum class TPozadavek {
        Zamknout,        // FSCTL_LOCK_VOLUME
        Odpojit,         // FSCTL_DISMOUNT_VOLUME
        PovolitVysunuti, // IOCTL_STORAGE_MEDIA_REMOVAL with PreventMediaRemoval = FALSE
        Vysunout,        // IOCTL_STORAGE_EJECT_MEDIA
    };
    // What GetVolumeInformationW tells of the volume in a drive.
    struct TInfo
    {
        quint32 SeriovCislo = 0;
        bool JenCteni = false; // FILE_READ_ONLY_VOLUME
    };
    // An open volume; kNeplatny when the open failed.
    using TSvazek = quintptr;
    static constexpr TSvazek kNeplatny = ~TSvazek(0);

    virtual ~TWinApiDisku() = default;

    // GetLogicalDrives: bit 0 for A, bit 25 for Z.
    virtual quint32 LogickeDisky() = 0;
    // GetDriveTypeW of the root "E:\".
    virtual TTyp TypDisku(QChar pismeno) = 0;
    // GetDiskFreeSpaceExW of the root: total bytes and bytes available to the user; false when unknown (no
    // medium in the drive, say).
    virtual bool Velikost(QChar pismeno, qint64& celkem, qint64& volno) = 0;
    // GetVolumeInformationW of the root; none without a readable volume.
    virtual std::optional<TInfo> InfoSvazku(QChar pismeno) = 0;
    // The letter of the drive that holds Windows itself (GetWindowsDirectoryW).
    virtual QChar SystemovyDisk() = 0;
    // Opens the volume "\\.\E:" (CreateFileW), sharing reading and writing with others.
    virtual TSvazek Otevri(QChar pismeno, TPristup pristup) = 0;
    // Whether the volume's disk sits on a USB bus (IOCTL_STORAGE_QUERY_PROPERTY, BusType == BusTypeUsb); none
    // when the device does not say.
    virtual std::optional<bool> NaUsb(TSvazek svazek) = 0;
    // Issues one control request; false on failure, with the reason in PosledniChyba.
    virtual bool Pozadavek(TSvazek svazek, TPozadavek pozadavek) = 0;
    // GetLastError after a failed call.
    virtual quint32 PosledniChyba() = 0;
    virtual void Zavri(TSvazek svazek) = 0;
    virtual void Cekej(int ms) = 0;
};

// The system error numbers the removal tells apart (winerror.h); a busy volume refuses its lock with one of them.
namespace chyba_windows {
constexpr quint32 PristupOdepren = 5;   // ERROR_ACCESS_DENIED
constexpr quint32 PoruseniSdileni = 32; // ERROR_SHARING_VIOLATION
constexpr quint32 PoruseniZamku = 33;   // ERROR_LOCK_VIOLATION
constexpr quint32 Obsazeno = 170;       // ERROR_BUSY
} // namespace chyba_windows

class TDiskyPismena : public TDisky
{
public:
    // Lock attempts while the volume is busy (a program holds a file on it open), and the pause between them.
    static constexpr int PokusuZamceni = 20;
    static constexpr int PauzaZamceni = 500;
    // The outside tool of the diagnostic panel's drive removal, looked for in the program folder.
    static constexpr const char* NastrojOdebraniJmeno = "removedrive.exe";

    explicit TDiskyPismena(TWinApiDisku& api) : m_api(api) {}

    // The drives "A:" to "Z:" of the logical-drive mask, in letter order, that are removable (drive type
    // removable, or a fixed disk on USB) and hold no read-only volume, leaving out the drive of Windows itself.
    // A drive without a medium (a card reader without a card) is listed with size and free space -1 and no id.
    QList<TZarExp> VymenneDisky() override;
    // FlushFileBuffers of the file (SynchronizujSoubor).
    void ZapisNaMedium(const QString& soubor) override;
    // Safe removal of a listed drive: BezpecneVysun of its letter.
    bool Odpoj(const QString& pozice) override;
    // The serial number of the volume in the listed drive at `pozice`; none without a volume.
    std::optional<quint64> IdSvazku(const QString& pozice) override;
    // "e", "E", "e:", "E:\" and "E:/" all name the drive "E:".
    QString PoziceZeZadani(const QString& zadani) override;
    // `programDir` + "removedrive.exe" with the argument "E:", when the tool lies there.
    std::optional<TNastrojOdebrani> NastrojOdebrani(const QString& programDir, const QString& pozice) override;

    // Whether the drive of `pismeno` is one of those VymenneDisky lists.
    bool JeVymenny(QChar pismeno);
    // Open the volume, lock it (up to PokusuZamceni attempts PauzaZamceni ms apart while it is busy), dismount
    // it, allow the removal of its medium and eject it, each step only after the one before succeeded; the volume
    // is closed on every path. True when every step succeeded.
    bool BezpecneVysun(QChar pismeno);

private:
    bool Zamkni(TWinApiDisku::TSvazek svazek);
    TWinApiDisku& m_api;
};

} // namespace velorin
