#pragma once
// Fonts. The forms and printouts name Arial and Courier New. On Linux their metric-compatible substitutes
// Liberation Sans and Liberation Mono (Debian package fonts-liberation2) stand in for them, so texts keep their
// widths; Windows has both fonts itself and nothing is substituted there: fonts count as found or not.

#include <QString>

namespace velorin {

// Registers the substitutes with the font database; call once after the application object exists.
void NastavNahradniPisma();

// The font family that stands in for `rodina` when the system lacks it ("Liberation Mono" for "Courier New" on
// Linux); empty when nothing stands in (always on Windows, and for "Courier New CE" everywhere).
QString NahradniPismo(const QString& rodina);

// What the installer tells the user when no "Courier New" is found: what to do on this system.
QString RadaChybejicihoPisma();

} // namespace velorin
