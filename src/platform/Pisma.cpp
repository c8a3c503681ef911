/*
 * Fills Qt's substitution table, which is consulted only when the requested family itself is
 * absent.
 */
#include "Pisma.h"

#include <QFont>
#include <QString>

namespace velorin {

void NastavNahradniPisma()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

} // namespace velorin
