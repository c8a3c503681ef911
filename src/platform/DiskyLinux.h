#pragma once
// The drive layer on Linux. Volumes come from the mount table (/proc/self/mountinfo); whether one is removable
// comes from sysfs: its disk reports removable media or sits on a USB bus. Removal unmounts through udisks2
// (`udisksctl`, or `umount` where udisks is missing), retrying while the volume is busy, and then powers the
// drive off. Programs are started with an argument list, never through a shell.

#include "Disky.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace velorin {

// A mounted block-device volume.
struct TSvazek
{
    QString Pripojeni;     // mount point
    QString Zarizeni;      // kernel name of the mounted block device ("sdb1")
    QString Disk;          // kernel name of its whole disk ("sdb")
    bool Vymenny = false;  // the disk reports removable media or sits on USB
    bool JenCteni = false; // mounted read-only
    quint64 Cislo = 0;     // device id of the mounted file system (major:minor of the table, as st_dev gives it)
};

// The volumes of a mount table in the format of /proc/self/mountinfo, looked up in the sysfs tree at `sysfs`.
// Mounts of something other than a block device, and bind mounts of a folder inside a volume, are left out; of
// several mounts on one mount point the last one, which hides the others, counts.
QList<TSvazek> CtiSvazky(const QByteArray& mountinfo, const QString& sysfs);

// One run of an outside program.
struct TBehProcesu
{
    bool Spusten = false; // the program could be started
    int Kod = -1;         // its exit status (-1 after a crash or a time-out)
    QString Vystup;       // standard output and error together
};

// Bytes available to the user on the file system that holds the folder `slozka`, or its nearest existing parent
// folder when it does not exist yet; -1 when the system cannot tell. Read from the folder itself (statvfs), so
// that it works where the mount table has no entry for the folder (a chroot, some containers).
qint64 VolneMistoSlozky(const QString& slozka);

class TDiskyLinux : public TDisky
{
public:
    using Spoustec = std::function<TBehProcesu(const QString& program, const QStringList& argumenty)>;
    using Cekani = std::function<void(int ms)>;

    // Unmount attempts while the volume is busy, and the pause between them.
    static constexpr int PokusuOdpojeni = 20;
    static constexpr int PauzaOdpojeni = 500;

    // Where the mount table and sysfs are read, how programs are run and how the layer waits; the defaults are
    // the system's (a test gives sample trees and its own runner).
    struct Nastaveni
    {
        QString mountinfo = QStringLiteral("/proc/self/mountinfo");
        QString sysfs = QStringLiteral("/sys");
        Spoustec spust;
        Cekani cekej;
    };

    TDiskyLinux();
    explicit TDiskyLinux(Nastaveni nastaveni);

    QList<TZarExp> VymenneDisky() override;
    void ZapisNaMedium(const QString& soubor) override;
    bool Odpoj(const QString& pozice) override;
    // The offered volume at `pozice` when the folder itself lies on it (its st_dev is the table's device id).
    std::optional<quint64> IdSvazku(const QString& pozice) override;

    // The volumes offered for the export: removable, writable, not the root file system.
    QList<TSvazek> VymenneSvazky();
    // The offered volume mounted at `pozice`, if there is one.
    std::optional<TSvazek> NajdiSvazek(const QString& pozice);
    // Unmounts the volume: up to PokusuOdpojeni attempts PauzaOdpojeni ms apart while it is busy; any other
    // refusal ends the attempts. True once the mount table no longer lists the volume at its mount point.
    bool OdpojSvazek(const TSvazek& svazek);
    // Powers the volume's drive off (the medium may be pulled out); true when udisks did so.
    bool VysunMedium(const TSvazek& svazek);

private:
    bool JePripojen(const TSvazek& svazek);
    Nastaveni m_n;
};

} // namespace velorin
