#include "VerzeSystemu.h"

namespace velorin {

QString KodVerzeSystemu()
{
    // No Windows: the code of any other system.
    return QStringLiteral("99");
}

} // namespace velorin
