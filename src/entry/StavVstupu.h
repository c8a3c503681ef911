#pragma once
// The program-wide state of the data entry: its two windows, created once at start, and what the checks and the
// page changes need to know of the window's work.

namespace velorin {

class THlaskaF;
class TR_Vstupni_Form;

struct TStavVstupu
{
    // The window is closing without saving: a page change stores nothing.
    bool KonecVstupu = false;
    // The last candidate position of the district that has a candidate.
    int maxCKAND = 0;
    // The data-entry window of the program, created once at start.
    TR_Vstupni_Form* R_Vstupni_Form = nullptr;
    // The message window of the program, created once at start.
    THlaskaF* HlaskaF = nullptr;
};

// The one state of the data entry of the program.
extern TStavVstupu StavVstupu;

} // namespace velorin
