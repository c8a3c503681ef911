#pragma once
// The three printed documents: the record T/5, the control protocol and the test page. Each command starts a
// print run on the preview, draws its document and either shows it in the preview or sends it straight to
// the printer.

#include "Nahled.h"

#include <QString>

namespace velorin {

// ---- Record T/5 -------------------------------------------------------------------------------------------
// With `nahled` one copy goes to the preview; otherwise `kopie` copies (at least one) go straight to the
// printer and, with `nahledPotom`, one more is shown in the preview.
void TiskZapisu(TNahledTisku& okno, bool nahled, bool nahledPotom, int kopie);
// One copy of the record.
void TiskDokumentuT5();
// The footer of the current page: page `strana` of `pocet`; the first footer of a copy lists the numbers of
// the passable errors and warnings of the last check run.
void PatickaZapisu(int strana, int pocet, bool prvni);

// ---- Control protocol -------------------------------------------------------------------------------------
void TiskProtokolu(TNahledTisku& okno, bool nahled, int kopie);
void KresliProtokol();
void HlavickaProtokolu();
void KontrolaListu();
void PatickaProtokolu();

// ---- Test page --------------------------------------------------------------------------------------------
void TiskZkusebniStrany(TNahledTisku& okno, bool nahled);
void KresliZkusebniStranu();
// The name of the Windows version of a station code ("neidentifikovaná verze" for any other code).
QString NazevVerzeWindows(const QString& kod);
// "Arial, ", "Arial CE, ", "Courier New, ", "Courier New CE" for the fonts that the font database has (Arial
// and Courier New also through their metric-compatible substitutes).
QString SeznamPisemTisku();

} // namespace velorin
