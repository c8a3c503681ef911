/*
 * Answers the installer's questions about programs and disks on Linux. PevneDisky does most of the
 * work: it collects the mount points of removable volumes from the kernel's mount table, then
 * drops from Qt's list of volumes those mount points, unsuitable file system types and system
 * paths. Free space is left to VolneMistoSlozky.
 */
#include "CilInstalace.h"

#include "DiskyLinux.h"

#include "common/Soubory.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <algorithm>

namespace velorin {

QString PriponaProgramu()
{
    return QString();
}

QString VychoziKorenInstalace()
{
    return SeLomitkem(QDir::homePath()) + QStringLiteral("Veroz");
}

bool DiskyJsouPismena()
{
    return false;
}

QStringList PevneDisky()
{
    // File systems that live in memory, come from the kernel or lie on another computer.
    static const QStringList kVynechane = {
        "tmpfs",       "devtmpfs", "ramfs",     "proc",      "sysfs",      "devpts",      "cgroup",
        "cgroup2",     "mqueue",   "debugfs",   "tracefs",   "securityfs", "pstore",      "bpf",
        "configfs",    "fusectl",  "autofs",    "hugetlbfs", "efivarfs",   "binfmt_misc", "squashfs",
        "iso9660",     "udf",      "nfs",       "nfs4",      "cifs",       "smb3",        "smbfs",
        "fuse.sshfs",  "sshfs",    "9p",        "ceph",      "glusterfs",  "davfs",       "fuse.gvfsd-fuse",
        "fuse.portal", "nsfs",     "rpc_pipefs"};
    QStringList vymenne;
    QFile mountinfo(QStringLiteral("/proc/self/mountinfo"));
    if (mountinfo.open(QIODevice::ReadOnly)) {
        for (const TSvazek& s : CtiSvazky(mountinfo.readAll(), QStringLiteral("/sys")))
            if (s.Vymenny)
                vymenne << s.Pripojeni;
    }
    const QString domov = QStorageInfo(QDir::homePath()).rootPath();
    QStringList disky;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        const QString m = s.rootPath();
        // The last test keeps a mount point that the system reports twice, as when one volume is
        // mounted over another, from being offered twice.
        if (!s.isValid() || !s.isReady() || s.isReadOnly() || vymenne.contains(m) ||
            kVynechane.contains(QString::fromLatin1(s.fileSystemType())) || m.startsWith(QStringLiteral("/proc")) ||
            m.startsWith(QStringLiteral("/sys")) || m.startsWith(QStringLiteral("/dev")) ||
            m.startsWith(QStringLiteral("/run")) || disky.contains(m))
            continue;
        disky << m;
    }
    std::sort(disky.begin(), disky.end());
    // With the home folder on "/home", the sorted "/", "/data", "/home" becomes "/home", "/",
    // "/data". A home file system filtered out above, such as an NFS one, is not in the list and
    // is not added back.
    if (disky.removeOne(domov))
        disky.prepend(domov);
    return disky;
}

qint64 VolneMistoInstalace(const QString& slozka)
{
    return VolneMistoSlozky(slozka);
}

} // namespace velorin
