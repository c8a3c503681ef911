#pragma once
// The printer of all printing in the program. "Výběr tiskárny" changes it; every printout uses it. It starts as
// the default printer of the print service (platform/Tisk.h).

class QPrinter;

namespace velorin {

QPrinter& Tiskarna();
// Forgets the printer chosen: the next Tiskarna() starts again from the default of the print service in use (after
// another print service has been put in).
void ZapomenTiskarnu();

} // namespace velorin
