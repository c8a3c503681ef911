#pragma once
// Fonts. The forms and printouts name Arial and Courier New; on Linux their metric-compatible substitutes
// Liberation Sans and Liberation Mono (Debian package fonts-liberation2) stand in for them, so texts keep their widths.

namespace velorin {

// Registers the substitutes with the font database; call once after the application object exists.
void NastavNahradniPisma();

} // namespace velorin
