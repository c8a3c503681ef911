/*
 * Maps a version to its code by letting later matches overwrite earlier ones: the default, old
 * major versions, the exact table, then 10.0 by build.
 */
#include "VerzeSystemu.h"

namespace velorin {

QString KodVerzeWindows(const TVerzeWindows& verze)
{
    QString kod = QStringLiteral("99");
    // Version 4.0 matches no table row and keeps this value, while 5.1 is overwritten with "10".
    if (verze.hlavni <= 5)
        kod = QStringLiteral("00");
    struct TKod
    {
        unsigned long hlavni, vedlejsi;
        const char* kod;
    };
    static constexpr TKod kKody[] = {{5, 0, "08"}, {5, 1, "10"}, {5, 2, "11"}, {6, 0, "12"},
                                     {6, 1, "14"}, {6, 2, "16"}, {6, 3, "17"}};
    for (const TKod& k : kKody)
        if (verze.hlavni == k.hlavni && verze.vedlejsi == k.vedlejsi)
            kod = QString::fromLatin1(k.kod);
    if (verze.hlavni == 10 && verze.vedlejsi == 0)
        kod = verze.sestaveni >= 22000 ? QStringLiteral("19") : QStringLiteral("18");
    return kod;
}

} // namespace velorin
