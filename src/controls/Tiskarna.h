#pragma once
// The printer of all printing in the program. "Výběr tiskárny" changes it; every printout uses it.

class QPrinter;

namespace velorin {

QPrinter& Tiskarna();

} // namespace velorin
