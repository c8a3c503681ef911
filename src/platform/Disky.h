#pragma once
// Removable drives for the export: the mounted volumes a commission can hand its data over on, their sizes,
// flushing a written file to its medium, and the safe removal of a volume. The program reaches the drives only
// through TDisky; on Linux that is TDiskyLinux (sysfs and the mount table), on Windows TDiskyPismena over the
// Windows calls (drive letters), in tests a double backed by folders.
//
// A drive is identified by its position: on Linux its mount point, which the texts show where a drive letter
// stood; on Windows its letter and a colon ("E:"). Its root folder is the position followed by "/".

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velorin {

// An outside program that removes a drive: the program and its arguments, started without a shell.
struct TNastrojOdebrani
{
    QString Program;
    QStringList Argumenty;
};

// One removable drive: its position, total and free bytes (-1 when the system cannot tell), and the device id
// of the volume mounted there when it was listed (none when the system cannot tell), by which a later write
// knows that the mount point still holds that volume.
struct TZarExp
{
    QString Pozice;
    qint64 Size = -1;
    qint64 Free = -1;
    std::optional<quint64> IdSvazku;
};

class TDisky
{
public:
    virtual ~TDisky() = default;

    // The mounted writable removable volumes, ordered by mount point, each with its size and free space.
    virtual QList<TZarExp> VymenneDisky() = 0;
    // Makes a file just written durable: the file and its folder are flushed to the medium and the file's cached
    // pages are dropped, so that reading it next time reads the medium (Windows flushes the file alone and keeps
    // its pages: see SynchronizujSoubor). EInOutError when the medium refuses.
    virtual void ZapisNaMedium(const QString& soubor) = 0;
    // Unmounts the volume at `pozice` and powers its drive off (Windows: locks, dismounts and ejects it). True
    // only once the volume is no longer mounted.
    virtual bool Odpoj(const QString& pozice) = 0;
    // The device id of the removable volume mounted at `pozice` at this moment; none when no volume the layer
    // lists is mounted there (pulled out, unmounted: the folder left behind belongs to another file system).
    virtual std::optional<quint64> IdSvazku(const QString& pozice) = 0;
    // The position of a drive as a person types it (the diagnostic panel); the text itself unless the platform
    // has shorter spellings of a position (a bare drive letter on Windows).
    virtual QString PoziceZeZadani(const QString& zadani) { return zadani; }
    // The outside tool with which the diagnostic panel removes the listed drive at `pozice`, when the platform
    // has one in the program folder `programDir`; none when the panel removes the drive through this layer.
    virtual std::optional<TNastrojOdebrani> NastrojOdebrani(const QString& programDir, const QString& pozice)
    {
        Q_UNUSED(programDir);
        Q_UNUSED(pozice);
        return std::nullopt;
    }
};

// The drive layer of the program: the system's (SystemoveDisky) unless another has been put in.
TDisky& Disky();
// Puts in another drive layer (not owned; a test double); nullptr returns to the system's.
void NastavDisky(TDisky* disky);
// The layer of the system the program was built for (DiskyLinux.cpp or DiskyWindows.cpp).
TDisky& SystemoveDisky();

// The root folder of the drive at `pozice`, for file operations: "E:/", "/media/komise/USB/".
QString KorenDisku(const QString& pozice);
// The same folder as the texts show it to the user, with the system's separators: "E:\" on Windows.
QString KorenDiskuProUzivatele(const QString& pozice);

// What the drive layer keeps for the whole program run, in the one instance `Mechaniky`.
struct TMechanikyStav
{
    // The drives found by the last SeznamVymennychDisku or NactiZarizeni, indexed from 0.
    QList<TZarExp> ZarExp;
};
extern TMechanikyStav Mechaniky;

// Mount points of the removable drives, in order; ZarExp gets one entry per drive with its mount point only.
QStringList SeznamVymennychDisku();
// The same, with ZarExp filled with each drive's size and free space.
QStringList NactiZarizeni();
// Safe removal of the drive at `pozice`: only a drive the layer lists at this moment is touched. True once its
// volume is unmounted; false when it is not listed or could not be unmounted.
bool BezpecneVysun(const QString& pozice);

// Whether the mount point of the listed drive `disk` still holds the volume that was listed there.
bool TentyzSvazek(const TZarExp& disk);

// The flush of TDisky::ZapisNaMedium as the system does it: on Linux fsync of the file and its folder; on Windows
// FlushFileBuffers of the file (a folder cannot be flushed there).
void SynchronizujSoubor(const QString& soubor);

} // namespace velorin
