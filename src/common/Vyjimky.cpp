/*
 * Builds the Czech messages of the error types and translates system error numbers for them. Each
 * derived constructor composes the full sentence for EVelorin and keeps its parts for callers that
 * need them alone.
 */
#include "Vyjimky.h"

#include <cerrno>
#include <cstring>

namespace velorin {

// what() returns the message as UTF-8, zprava() the QString itself.
EVelorin::EVelorin(const QString& zprava) : std::runtime_error(zprava.toStdString()), m_zprava(zprava) {}

// Both values go into one arg call, so a "%2" inside a file name is not taken for a placeholder.
EInOutError::EInOutError(const QString& soubor, const QString& duvod)
    : EVelorin(QStringLiteral("Chyba při práci se souborem „%1“: %2").arg(soubor, duvod)), m_soubor(soubor),
      m_duvod(duvod)
{
}

EConvertError::EConvertError(const QString& text)
    : EVelorin(QStringLiteral("„%1“ není platné celé číslo.").arg(text)), m_text(text)
{
}

QString PopisSystemoveChyby(int cislo)
{
    switch (cislo) {
    case ENOENT:
        return QStringLiteral("soubor nebo složka neexistuje");
    case EACCES:
    case EPERM:
        return QStringLiteral("přístup odepřen");
    case ENOSPC:
        return QStringLiteral("na disku není dost místa");
    case EROFS:
        return QStringLiteral("disk je chráněn proti zápisu");
    case EIO:
        return QStringLiteral("chyba vstupu/výstupu zařízení");
    case EISDIR:
        return QStringLiteral("jde o složku, ne o soubor");
    case ENOTDIR:
        return QStringLiteral("část cesty není složka");
    case EEXIST:
        return QStringLiteral("soubor již existuje");
    case EBUSY:
        return QStringLiteral("zařízení je používáno");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("zařízení není připojeno");
    // The system's text for 0 would report success inside an error message.
    case 0:
        return QStringLiteral("neznámá chyba");
    default:
        return QString::fromLocal8Bit(std::strerror(cislo));
    }
}

} // namespace velorin
