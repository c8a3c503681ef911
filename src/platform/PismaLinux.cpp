#include "Pisma.h"

#include <QFont>

namespace velorin {

void NastavNahradniPisma()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

QString NahradniPismo(const QString& rodina)
{
    if (rodina.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (rodina.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return QString();
}

QString RadaChybejicihoPisma()
{
    // Linux has no Courier New: its metric twin Liberation Mono stands in, and the message names the package
    // that brings it (Debian 12 and 13).
    return QStringLiteral("Nainstalujte písma Liberation: balíček fonts-liberation2 (apt install fonts-liberation2)");
}

} // namespace velorin
