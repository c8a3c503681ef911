#include "Pisma.h"

namespace velorin {

void NastavNahradniPisma()
{
    // Windows has Arial and Courier New itself; a missing font is reported, never replaced.
}

QString NahradniPismo(const QString&)
{
    return QString();
}

QString RadaChybejicihoPisma()
{
    return QStringLiteral("Písmo Courier New patří k systému Windows, v tomto počítači však chybí nebo je "
                          "poškozené.\nPřeinstalujte ho (soubory cour.ttf, courbd.ttf, couri.ttf a courbi.ttf do "
                          "složky C:\\Windows\\Fonts) nebo se obraťte na správce počítače.");
}

} // namespace velorin
