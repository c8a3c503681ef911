// The drive layer of Linux: the parser on sample sysfs and mount-table trees, the unmount and power-off steps with a
// scripted udisks, the device ids of mounted volumes and the free space of a folder.

#include "TestPomoc.h"

#include "platform/Disky.h"
#include "platform/DiskyDvojnik.h"
#include "platform/DiskyLinux.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <vector>

using namespace velorin;
using namespace velorin::test;

namespace {

const QString kUkazky = QStringLiteral(VELORIN_SOURCE_DIR "/tests/fixtures/disky/");

QByteArray Tabulka(const char* jmeno = "mountinfo")
{
    return Obsah(kUkazky + jmeno);
}

struct OcekavanySvazek
{
    const char* pripojeni;
    const char* zarizeni;
    const char* disk;
    bool vymenny;
    bool jenCteni;
};

TEST(DiskyLinux, SampleTreeGivesEveryBlockVolumeWithItsDiskAndKind)
{
    const OcekavanySvazek ocekavane[] = {
        {"/", "sda1", "sda", false, false},
        {"/home", "sda2", "sda", false, false},
        {"/snap/nastroj/12", "loop0", "loop0", false, true},
        {"/boot/efi", "sde1", "sde", true, false},                // on USB, reports fixed media
        {"/media/komise/VOLBY 2024", "sdb1", "sdb", true, false}, // "\040" in the table
        {"/media/komise/DISK", "sdc", "sdc", true, false},        // whole disk, on the second USB bus
        {"/media/komise/CHRANENY", "sdd1", "sdd", true, true},    // mounted read-only
        {"/mnt/karta", "mmcblk0p1", "mmcblk0", true, false},      // card reader reporting removable media
    };
    // Left out: sysfs, proc and tmpfs (no block device), the bind mount of a folder of sdb1 on /srv/zalohy,
    // and /media/komise/STARY, where a tmpfs hides the disk mounted before it.
    const QList<TSvazek> svazky = CtiSvazky(Tabulka(), kUkazky + "sys");
    ASSERT_EQ(svazky.size(), std::size(ocekavane));
    for (qsizetype i = 0; i < svazky.size(); ++i) {
        const OcekavanySvazek& o = ocekavane[i];
        SCOPED_TRACE(o.pripojeni);
        EXPECT_EQ(svazky[i].Pripojeni, S(o.pripojeni));
        EXPECT_EQ(svazky[i].Zarizeni, o.zarizeni);
        EXPECT_EQ(svazky[i].Disk, o.disk);
        EXPECT_EQ(svazky[i].Vymenny, o.vymenny);
        EXPECT_EQ(svazky[i].JenCteni, o.jenCteni);
    }
}

TEST(DiskyLinux, ADeviceFieldThatIsNotMajorMinorIsNoVolume)
{
    // A path leading to a device through the sysfs tree, and a field with a NUL byte and a trailing slash.
    const QByteArray tabulka = QByteArray("40 25 ../block/8:17 / /media/komise/A rw - vfat /dev/sdb1 rw\n") +
                               "41 25 \x01" + QByteArray(3, '\0') + "/ / /media/komise/B rw - vfat /dev/sdb1 rw\n";
    EXPECT_TRUE(CtiSvazky(tabulka, kUkazky + "sys").isEmpty());
}

TEST(DiskyLinux, OffersOnlyWritableRemovableMediaInOrderOfMountPoint)
{
    TDiskyLinux::Nastaveni n;
    n.mountinfo = kUkazky + "mountinfo";
    n.sysfs = kUkazky + "sys";
    TDiskyLinux disky(n);
    QStringList pozice;
    for (const TZarExp& z : disky.VymenneDisky()) {
        pozice << z.Pozice;
        // The sample mount points do not exist here: the system cannot tell their sizes.
        EXPECT_EQ(z.Size, -1);
        EXPECT_EQ(z.Free, -1);
    }
    // Not offered: the read-only medium and a removable disk holding part of the system (/boot/efi).
    EXPECT_EQ(pozice, QStringList({"/media/komise/DISK", "/media/komise/VOLBY 2024", "/mnt/karta"}));
}

TEST(DiskyLinux, ListsNoRemovableDriveWhereThereIsNone)
{
    TDiskyLinux::Nastaveni n;
    n.mountinfo = kUkazky + "mountinfo-bez-usb";
    n.sysfs = kUkazky + "sys";
    EXPECT_TRUE(TDiskyLinux(n).VymenneDisky().isEmpty());

    // This machine: the build machines have no USB storage and no removable medium.
    if (!QDir("/sys/bus/usb/drivers/usb-storage").entryList({"*:*"}, QDir::Dirs).isEmpty())
        GTEST_SKIP() << "a USB storage device is attached";
    NastavDisky(nullptr);
    EXPECT_TRUE(SeznamVymennychDisku().isEmpty());
    EXPECT_TRUE(Mechaniky.ZarExp.isEmpty());
}

// udisks played by the test: answers from a script, the mount table changed when an unmount succeeds.
class Odpojovani : public ::testing::Test
{
protected:
    struct Odpoved
    {
        int kod;
        const char* vystup = "";
        bool odpojit = false; // the volume leaves the mount table
    };

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        tabulka = tmp.path() + "/mountinfo";
        ZapisBajty(tabulka, Tabulka());
    }

    TDiskyLinux Disky(bool sUdisks = true)
    {
        TDiskyLinux::Nastaveni n;
        n.mountinfo = tabulka;
        n.sysfs = kUkazky + "sys";
        n.spust = [this, sUdisks](const QString& program, const QStringList& argumenty) {
            volani << (QStringList{program} + argumenty).join(' ');
            TBehProcesu beh;
            if (program == "udisksctl" && !sUdisks)
                return beh;
            beh.Spusten = true;
            const Odpoved o = odpovedi.isEmpty() ? Odpoved{0} : odpovedi.takeFirst();
            beh.Kod = o.kod;
            beh.Vystup = S(o.vystup);
            if (o.odpojit)
                Odpoj();
            return beh;
        };
        n.cekej = [this](int ms) { cekani << ms; };
        return TDiskyLinux(n);
    }

    // Takes the USB stick's line out of the mount table.
    void Odpoj()
    {
        QByteArray t = Obsah(tabulka);
        const qsizetype od = t.indexOf("40 25 8:17");
        t.remove(od, t.indexOf('\n', od) + 1 - od);
        ZapisBajty(tabulka, t);
    }

    QTemporaryDir tmp;
    QString tabulka;
    QList<Odpoved> odpovedi;
    QStringList volani;
    QList<int> cekani;
};

const char* const kBusy = "Error unmounting /dev/sdb1: GDBus.Error:org.freedesktop.UDisks2.Error.DeviceBusy: "
                          "Error unmounting /dev/sdb1: target is busy";
const char* const kUnmount = "udisksctl unmount -b /dev/sdb1 --no-user-interaction";
const char* const kPowerOff = "udisksctl power-off -b /dev/sdb --no-user-interaction";

TEST_F(Odpojovani, UnmountRetriesWhileBusyThenPowersTheDriveOff)
{
    struct Pripad
    {
        const char* jak;
        QList<Odpoved> odpovedi;
        bool vysledek;
        int pokusu;   // unmount attempts
        bool vypnuto; // power-off requested
    };
    const QList<Odpoved> busy19(19, Odpoved{1, kBusy});
    const QList<Odpoved> busy20(20, Odpoved{1, kBusy});
    const Pripad pripady[] = {
        {"at once", {{0, "Unmounted /dev/sdb1.", true}}, true, 1, true},
        {"busy three times", {{1, kBusy}, {1, kBusy}, {1, kBusy}, {0, "", true}}, true, 4, true},
        {"busy 19 times, the 20th attempt succeeds", busy19 + QList<Odpoved>{{0, "", true}}, true, 20, true},
        {"busy 20 times", busy20, false, 20, false},
        {"refused for another reason", {{1, "Error: Not authorized to perform operation"}}, false, 1, false},
        {"reported done but still mounted", {{0, ""}}, false, 1, false},
        {"unmounted by someone else meanwhile", {{1, "Error: not mounted", true}}, true, 1, true},
        {"the power-off fails: the volume is unmounted all the same", {{0, "", true}, {1, "Error"}}, true, 1, true},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        SetUp();
        odpovedi = p.odpovedi;
        volani.clear();
        cekani.clear();
        TDiskyLinux disky = Disky();
        EXPECT_EQ(disky.Odpoj("/media/komise/VOLBY 2024"), p.vysledek);
        EXPECT_EQ(volani.count(kUnmount), p.pokusu);
        EXPECT_EQ(volani.contains(kPowerOff), p.vypnuto);
        // Compared as std::vector: Qt 6.4's QList comparison hands memcmp a null pointer for empty lists.
        EXPECT_EQ(std::vector<int>(cekani.begin(), cekani.end()), std::vector<int>(std::size_t(p.pokusu - 1), 500));
        // Nothing is powered off before the unmount is over.
        if (p.vypnuto) {
            EXPECT_EQ(volani.last(), kPowerOff);
        }
    }
}

TEST_F(Odpojovani, WithoutUdisksTheMountPointIsUnmounted)
{
    odpovedi = {{0, "", true}};
    TDiskyLinux disky = Disky(false);
    EXPECT_TRUE(disky.Odpoj("/media/komise/VOLBY 2024"));
    EXPECT_TRUE(volani.contains("umount /media/komise/VOLBY 2024")) << volani.join('\n').toStdString();
}

TEST_F(Odpojovani, OnlyAListedDriveIsTouched)
{
    TDiskyLinux disky = Disky();
    NastavDisky(&disky);
    for (const char* pozice : {"/", "/home", "/boot/efi", "/media/komise/CHRANENY", "/media/komise/STARY",
                               "/srv/zalohy", "/media/komise", "/media/komise/VOLBY 2024/"}) {
        EXPECT_FALSE(BezpecneVysun(pozice)) << pozice;
        EXPECT_FALSE(disky.Odpoj(pozice)) << pozice;
    }
    EXPECT_TRUE(volani.isEmpty()) << volani.join('\n').toStdString();
    odpovedi = {{0, "", true}};
    EXPECT_TRUE(BezpecneVysun("/media/komise/VOLBY 2024"));
    EXPECT_EQ(volani, QStringList({kUnmount, kPowerOff}));
    NastavDisky(nullptr);
}

// The device id of a mounted volume comes from its line in the mount table; the mount point counts as that
// volume only while the folder itself lies on a file system of that id.
TEST(DiskyLinux, MountPointHoldsTheListedVolumeOnlyWhileItLiesOnIt)
{
    const QList<TSvazek> svazky = CtiSvazky(Tabulka(), kUkazky + "sys");
    ASSERT_EQ(svazky.size(), 8);
    EXPECT_EQ(svazky[4].Pripojeni, S("/media/komise/VOLBY 2024"));
    EXPECT_EQ(svazky[4].Cislo, quint64(makedev(8, 17)));
    EXPECT_EQ(svazky[7].Cislo, quint64(makedev(179, 1)));

    // The sample mount points do not exist here: no volume is there.
    TDiskyLinux::Nastaveni n;
    n.mountinfo = kUkazky + "mountinfo";
    n.sysfs = kUkazky + "sys";
    TDiskyLinux ukazka(n);
    for (const TZarExp& z : ukazka.VymenneDisky())
        EXPECT_FALSE(z.IdSvazku) << z.Pozice.toStdString();
    EXPECT_FALSE(ukazka.IdSvazku("/media/komise/DISK"));
    EXPECT_FALSE(ukazka.IdSvazku("/"));

    // /mnt of this machine as a removable volume: its own device id in the table, then another one (the folder
    // left behind by a volume that is gone lies on the file system beneath).
    struct stat st
    {
    };
    if (::stat("/mnt", &st) != 0)
        GTEST_SKIP() << "no /mnt here";
    QTemporaryDir tmp;
    const QString cislo = QString("%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev));
    QDir().mkpath(tmp.path() + "/sys/dev/block");
    QDir().mkpath(tmp.path() + "/sys/devices/usb1/1-1/block/sdz");
    ZapisBajty(tmp.path() + "/sys/devices/usb1/1-1/block/sdz/removable", "0\n");
    ASSERT_TRUE(QFile::link("../../devices/usb1/1-1/block/sdz", tmp.path() + "/sys/dev/block/" + cislo));
    ASSERT_TRUE(QFile::link("../../devices/usb1/1-1/block/sdz", tmp.path() + "/sys/dev/block/250:99"));
    n.mountinfo = tmp.path() + "/mountinfo";
    n.sysfs = tmp.path() + "/sys";
    TDiskyLinux disky(n);
    ZapisBajty(n.mountinfo, "50 1 " + cislo.toLatin1() + " / /mnt rw - vfat /dev/sdz rw\n");
    const QList<TZarExp> vypsane = disky.VymenneDisky();
    ASSERT_EQ(vypsane.size(), 1);
    EXPECT_EQ(vypsane[0].IdSvazku, quint64(st.st_dev));
    EXPECT_EQ(disky.IdSvazku("/mnt"), quint64(st.st_dev));
    NastavDisky(&disky);
    EXPECT_TRUE(TentyzSvazek(vypsane[0]));
    ZapisBajty(n.mountinfo, "50 1 250:99 / /mnt rw - vfat /dev/sdz rw\n");
    EXPECT_FALSE(disky.IdSvazku("/mnt"));
    EXPECT_FALSE(TentyzSvazek(vypsane[0]));
    ZapisBajty(n.mountinfo, "");
    EXPECT_FALSE(disky.IdSvazku("/mnt"));
    EXPECT_FALSE(TentyzSvazek(vypsane[0]));
    NastavDisky(nullptr);
}

// The installer's free space: from the folder itself (or its nearest existing parent), not the mount table.
TEST(DiskyLinux, FreeSpaceIsReadFromTheFolderOrItsNearestExistingParent)
{
    QTemporaryDir tmp;
    ZapisBajty(tmp.path() + "/soubor", "x");
    struct statvfs st
    {
    };
    ASSERT_EQ(::statvfs(QFile::encodeName(tmp.path()).constData(), &st), 0);
    const qint64 ocekavane = qint64(st.f_bavail) * qint64(st.f_frsize);
    const qint64 tolerance = qint64(512) * 1024 * 1024; // other programs write meanwhile
    for (const QString& slozka : {tmp.path(), tmp.path() + "/", tmp.path() + "/Veroz", tmp.path() + "/a/b/c/Veroz",
                                  tmp.path() + "/soubor/Veroz"}) {
        const qint64 volne = VolneMistoSlozky(slozka);
        EXPECT_GT(volne, 0) << slozka.toStdString();
        EXPECT_LE(std::abs(volne - ocekavane), tolerance) << slozka.toStdString();
    }
}

} // namespace
