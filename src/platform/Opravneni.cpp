/*
 * Climbs from a requested path to the nearest existing folder and resolves its links.
 */
#include "Opravneni.h"

#include "common/Vyjimky.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace velorin {

TSlozkaKorene SlozkaKorene(const QString& koren)
{
    TSlozkaKorene vysledek;
    QFileInfo info(QDir::cleanPath(QFileInfo(koren).absoluteFilePath()));
    // A dangling link also ends the climb: canonicalFilePath() then returns an empty string and
    // `chyba` is filled, instead of the link's parent being judged.
    while (!info.exists() && !info.isSymLink()) {
        vysledek.korenExistuje = false;
        const QString rodic = info.absolutePath();
        if (rodic == info.absoluteFilePath())
            break;
        info = QFileInfo(rodic);
    }
    vysledek.slozka = info.canonicalFilePath();
    if (vysledek.slozka.isEmpty())
        vysledek.chyba = QStringLiteral("adresář „%1“ nelze prověřit (%2)")
                             .arg(info.absoluteFilePath(), PopisSystemoveChyby(ENOENT));
    return vysledek;
}

} // namespace velorin
