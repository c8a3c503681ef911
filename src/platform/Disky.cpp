/*
 * Passes drive questions to the layer set by NastavDisky, or to the system's own when none is set.
 * SeznamVymennychDisku and NactiZarizeni both overwrite the shared Mechaniky.ZarExp, the first
 * with bare positions, the second with the layer's full records.
 */
#include "Disky.h"

#include <QDir>

namespace velorin {

TMechanikyStav Mechaniky;

namespace {

TDisky* g_disky = nullptr;

} // namespace

TDisky& Disky()
{
    return g_disky ? *g_disky : SystemoveDisky();
}

void NastavDisky(TDisky* disky)
{
    g_disky = disky;
}

QString KorenDisku(const QString& pozice)
{
    return pozice + u'/';
}

QString KorenDiskuProUzivatele(const QString& pozice)
{
    return QDir::toNativeSeparators(KorenDisku(pozice));
}

QStringList SeznamVymennychDisku()
{
    QStringList pozice;
    Mechaniky.ZarExp.clear();
    for (const TZarExp& z : Disky().VymenneDisky()) {
        pozice << z.Pozice;
        // Without a volume id, TentyzSvazek answers false for these entries.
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
    // Two missing ids would compare as equal, so an unidentified volume is ruled out first.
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
