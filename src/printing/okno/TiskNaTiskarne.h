#pragma once
// Printing a document of the page model on a printer of the system: the printer is checked here, the pages go to
// the print system through the platform layer (platform/Tisk.h), every refusal coming back as a message.

#include "printing/Stranky.h"

#include <QString>

class QPrinter;

namespace velorin {

// Name of the printer a document goes to: the one chosen in the printer set-up, else the system's default;
// empty when there is none.
QString JmenoTiskarny(const QPrinter& tiskarna);

// What the status line says after a successful print: "Uloženo do" and the file of a printer set to print into
// a file, else "Odesláno na tiskárnu" and the printer's name (with the copies when more than one).
QString KamTisk(const QPrinter& tiskarna, int kopie);

// Prints pages `od`..`doStrany` (from 1) of the document `kopie` times. A printer set to print into a file
// gets the PDF in that file. Returns an empty text on success, otherwise the Czech reason of the failure.
QString VytiskniNaTiskarne(const QPrinter& tiskarna, const TDokument& dokument, int od, int doStrany, int kopie);

} // namespace velorin
