#include "DiskyLinux.h"

#include "common/Vyjimky.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace velorin {

namespace {

// A field of the mount table with its octal escapes ("\040" for a blank) decoded.
QString Pole(const QByteArray& pole)
{
    QByteArray out;
    out.reserve(pole.size());
    for (qsizetype i = 0; i < pole.size(); ++i) {
        if (pole[i] == '\\' && i + 3 < pole.size()) {
            bool ok = false;
            const int znak = pole.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && znak < 256) {
                out += char(znak);
                i += 3;
                continue;
            }
        }
        out += pole[i];
    }
    return QFile::decodeName(out);
}

QString PrvniRadek(const QString& cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readLine()).trimmed();
}

// Whether a path inside sysfs passes through a USB host controller ("usb1", "usb2", ...).
bool NaUsb(const QString& relativniCesta)
{
    static const QRegularExpression usb(QStringLiteral("^usb\\d+$"));
    const QStringList casti = relativniCesta.split(u'/');
    return std::any_of(casti.begin(), casti.end(), [](const QString& c) { return usb.match(c).hasMatch(); });
}

// Removable media are mounted under these folders (udisks uses /media/USER/LABEL or /run/media/USER/LABEL);
// a removable disk mounted elsewhere carries part of the system (a USB-booted /boot/efi, say) and is no
// place for an export.
bool JeMistoMedii(const QString& pripojeni)
{
    for (const char* koren : {"/media/", "/run/media/", "/mnt/"}) {
        const QString k = QString::fromLatin1(koren);
        if (pripojeni.startsWith(k) && pripojeni.size() > k.size())
            return true;
    }
    return pripojeni == QLatin1String("/mnt");
}

TBehProcesu SpustProgram(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert(QStringLiteral("LC_ALL"), QStringLiteral("C")); // the replies are read for "busy"
    p.setProcessEnvironment(prostredi);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, argumenty);
    TBehProcesu beh;
    if (!p.waitForStarted(10000))
        return beh;
    beh.Spusten = true;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        beh.Vystup = QString::fromLocal8Bit(p.readAll());
        return beh;
    }
    beh.Kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    beh.Vystup = QString::fromLocal8Bit(p.readAll());
    return beh;
}

qint64 Bajty(unsigned long long bloky, unsigned long velikost)
{
    return qint64(bloky * velikost);
}

// The device id of the volume when its mount point really lies on it: a folder left behind by a volume that is
// gone lies on the file system beneath, whose id is another.
std::optional<quint64> IdNaMiste(const TSvazek& svazek)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(svazek.Pripojeni).constData(), &st) != 0 || quint64(st.st_dev) != svazek.Cislo)
        return std::nullopt;
    return svazek.Cislo;
}

// Flushes an open file or folder; the flush of a folder is optional on some file systems (EINVAL).
void Flush(const QString& cesta, int priznaky, bool slozka)
{
    const int fd = ::open(QFile::encodeName(cesta).constData(), priznaky | O_CLOEXEC);
    if (fd < 0)
        throw EInOutError(cesta, PopisSystemoveChyby(errno));
    int chyba = 0;
    if (::fsync(fd) != 0 && !(slozka && errno == EINVAL))
        chyba = errno;
    // The cached pages go, so that the next read of the file comes from the medium.
    if (!chyba && !slozka)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    if (::close(fd) != 0 && !chyba)
        chyba = errno;
    if (chyba)
        throw EInOutError(cesta, PopisSystemoveChyby(chyba));
}

} // namespace

TDisky& SystemoveDisky()
{
    static TDiskyLinux vychozi;
    return vychozi;
}

void SynchronizujSoubor(const QString& soubor)
{
    Flush(soubor, O_RDONLY, false);
    Flush(QFileInfo(soubor).absolutePath(), O_RDONLY | O_DIRECTORY, true);
}

QList<TSvazek> CtiSvazky(const QByteArray& mountinfo, const QString& sysfs)
{
    const QString koren = QFileInfo(sysfs).canonicalFilePath();
    QList<TSvazek> svazky;
    for (const QByteArray& radek : mountinfo.split('\n')) {
        // id parent major:minor root mount-point options [optional fields] - type source super-options
        const QList<QByteArray> p = radek.simplified().split(' ');
        const qsizetype pomlcka = p.indexOf("-");
        if (p.size() < 6 || pomlcka < 6)
            continue;
        if (Pole(p[3]) != QLatin1String("/"))
            continue; // a folder inside a volume mounted once more elsewhere
        const QString pripojeni = Pole(p[4]);
        // A later mount on the same mount point hides the earlier one.
        svazky.removeIf([&](const TSvazek& s) { return s.Pripojeni == pripojeni; });

        // The device numbers name the link in sysfs: anything but "major:minor" is no device.
        static const QRegularExpression cisla(QStringLiteral("^\\d+:\\d+$"));
        if (!cisla.match(QString::fromLatin1(p[2])).hasMatch())
            continue;

        const QFileInfo odkaz(sysfs + QStringLiteral("/dev/block/") + QString::fromLatin1(p[2]));
        const QString zarizeni = odkaz.canonicalFilePath();
        if (koren.isEmpty() || zarizeni.isEmpty() || !zarizeni.startsWith(koren + u'/'))
            continue; // not a block device
        QString disk = zarizeni;
        if (QFileInfo::exists(zarizeni + QStringLiteral("/partition")))
            disk = QFileInfo(zarizeni).path();

        TSvazek s;
        s.Pripojeni = pripojeni;
        const QList<QByteArray> cislo = p[2].split(':');
        s.Cislo = quint64(makedev(cislo[0].toUInt(), cislo[1].toUInt()));
        s.Zarizeni = QFileInfo(zarizeni).fileName();
        s.Disk = QFileInfo(disk).fileName();
        s.Vymenny = PrvniRadek(disk + QStringLiteral("/removable")) == QLatin1String("1") ||
                    NaUsb(QDir(koren).relativeFilePath(zarizeni));
        QList<QByteArray> volby = p[5].split(',');
        if (pomlcka + 3 < p.size())
            volby += p[pomlcka + 3].split(',');
        s.JenCteni = volby.contains("ro");
        svazky.append(s);
    }
    return svazky;
}

qint64 VolneMistoSlozky(const QString& slozka)
{
    QString cesta = QDir::cleanPath(QDir(slozka).absolutePath());
    for (;;) {
        struct statvfs st
        {
        };
        if (::statvfs(QFile::encodeName(cesta).constData(), &st) == 0)
            return Bajty(st.f_bavail, st.f_frsize);
        // Only a folder that does not exist (yet) sends the question to its parent; any other failure is an
        // answer: the free space cannot be told.
        if (errno != ENOENT && errno != ENOTDIR)
            return -1;
        const QString rodic = QFileInfo(cesta).path();
        if (rodic == cesta)
            return -1;
        cesta = rodic;
    }
}

TDiskyLinux::TDiskyLinux() : TDiskyLinux(Nastaveni{}) {}

TDiskyLinux::TDiskyLinux(Nastaveni nastaveni) : m_n(std::move(nastaveni))
{
    if (!m_n.spust)
        m_n.spust = SpustProgram;
    if (!m_n.cekej)
        m_n.cekej = [](int ms) { QThread::msleep(ulong(ms)); };
}

QList<TSvazek> TDiskyLinux::VymenneSvazky()
{
    QFile f(m_n.mountinfo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<TSvazek> svazky = CtiSvazky(f.readAll(), m_n.sysfs);
    svazky.removeIf([](const TSvazek& s) { return !s.Vymenny || s.JenCteni || !JeMistoMedii(s.Pripojeni); });
    std::sort(svazky.begin(), svazky.end(),
              [](const TSvazek& a, const TSvazek& b) { return a.Pripojeni < b.Pripojeni; });
    return svazky;
}

QList<TZarExp> TDiskyLinux::VymenneDisky()
{
    QList<TZarExp> disky;
    for (const TSvazek& s : VymenneSvazky()) {
        TZarExp z;
        z.Pozice = s.Pripojeni;
        z.IdSvazku = IdNaMiste(s);
        struct statvfs st
        {
        };
        if (::statvfs(QFile::encodeName(s.Pripojeni).constData(), &st) == 0) {
            z.Size = Bajty(st.f_blocks, st.f_frsize);
            z.Free = Bajty(st.f_bavail, st.f_frsize);
        }
        disky.append(z);
    }
    return disky;
}

void TDiskyLinux::ZapisNaMedium(const QString& soubor)
{
    SynchronizujSoubor(soubor);
}

std::optional<quint64> TDiskyLinux::IdSvazku(const QString& pozice)
{
    const std::optional<TSvazek> svazek = NajdiSvazek(pozice);
    if (!svazek)
        return std::nullopt;
    return IdNaMiste(*svazek);
}

std::optional<TSvazek> TDiskyLinux::NajdiSvazek(const QString& pozice)
{
    for (const TSvazek& s : VymenneSvazky()) {
        if (s.Pripojeni == pozice)
            return s;
    }
    return std::nullopt;
}

bool TDiskyLinux::JePripojen(const TSvazek& svazek)
{
    QFile f(m_n.mountinfo);
    if (!f.open(QIODevice::ReadOnly))
        return true; // unknown: not reported as unmounted
    const QList<TSvazek> svazky = CtiSvazky(f.readAll(), m_n.sysfs);
    return std::any_of(svazky.begin(), svazky.end(), [&](const TSvazek& s) {
        return s.Pripojeni == svazek.Pripojeni && s.Zarizeni == svazek.Zarizeni;
    });
}

bool TDiskyLinux::OdpojSvazek(const TSvazek& svazek)
{
    for (int pokus = 1;; ++pokus) {
        TBehProcesu beh = m_n.spust(QStringLiteral("udisksctl"), {QStringLiteral("unmount"), QStringLiteral("-b"),
                                                                  QStringLiteral("/dev/") + svazek.Zarizeni,
                                                                  QStringLiteral("--no-user-interaction")});
        if (!beh.Spusten)
            beh = m_n.spust(QStringLiteral("umount"), {svazek.Pripojeni});
        if (beh.Spusten && beh.Kod == 0)
            break;
        if (!JePripojen(svazek))
            return true;
        if (!beh.Vystup.contains(QLatin1String("busy"), Qt::CaseInsensitive) || pokus >= PokusuOdpojeni)
            return false;
        m_n.cekej(PauzaOdpojeni);
    }
    return !JePripojen(svazek);
}

bool TDiskyLinux::VysunMedium(const TSvazek& svazek)
{
    const TBehProcesu beh = m_n.spust(QStringLiteral("udisksctl"),
                                      {QStringLiteral("power-off"), QStringLiteral("-b"),
                                       QStringLiteral("/dev/") + svazek.Disk, QStringLiteral("--no-user-interaction")});
    return beh.Spusten && beh.Kod == 0;
}

bool TDiskyLinux::Odpoj(const QString& pozice)
{
    const std::optional<TSvazek> svazek = NajdiSvazek(pozice);
    if (!svazek || !OdpojSvazek(*svazek))
        return false;
    // Once unmounted, everything written is on the medium; a drive that cannot be powered off (a card reader,
    // say) may still be pulled out safely.
    VysunMedium(*svazek);
    return true;
}

} // namespace velorin
