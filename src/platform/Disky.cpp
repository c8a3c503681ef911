#include "Disky.h"

#include "DiskyLinux.h"
#include "common/Vyjimky.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace velorin {

TMechanikyStav Mechaniky;

namespace {

TDisky* g_disky = nullptr;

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

TDisky& Disky()
{
    if (g_disky)
        return *g_disky;
    static TDiskyLinux vychozi;
    return vychozi;
}

void NastavDisky(TDisky* disky)
{
    g_disky = disky;
}

void SynchronizujSoubor(const QString& soubor)
{
    Flush(soubor, O_RDONLY, false);
    Flush(QFileInfo(soubor).absolutePath(), O_RDONLY | O_DIRECTORY, true);
}

QStringList SeznamVymennychDisku()
{
    QStringList pozice;
    Mechaniky.ZarExp.clear();
    for (const TZarExp& z : Disky().VymenneDisky()) {
        pozice << z.Pozice;
        Mechaniky.ZarExp.append(TZarExp{z.Pozice, -1, -1, std::nullopt});
    }
    return pozice;
}

QStringList NactiZarizeni()
{
    Mechaniky.ZarExp = Disky().VymenneDisky();
    QStringList pozice;
    for (const TZarExp& z : Mechaniky.ZarExp)
        pozice << z.Pozice;
    return pozice;
}

bool TentyzSvazek(const TZarExp& disk)
{
    if (!disk.IdSvazku)
        return false;
    return Disky().IdSvazku(disk.Pozice) == disk.IdSvazku;
}

bool BezpecneVysun(const QString& pozice)
{
    bool uveden = false;
    for (const TZarExp& z : Disky().VymenneDisky())
        uveden = uveden || z.Pozice == pozice;
    return uveden && Disky().Odpoj(pozice);
}

} // namespace velorin
