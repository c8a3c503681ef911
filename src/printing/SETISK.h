#pragma once
// Layout routines shared by every printout: layout variables in page units of 0.1 mm, text measuring, the
// font rule, three text-drawing routines with a one-letter style code, dotted placeholders and line breaks.
//
// One print run at a time: PripravTisk binds the run to a preview and resets its state BehTisku; the documents
// draw through the preview's pages; KonecBehuTisku ends the run.

#include "Nahled.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace velorin {

// ---- Print-run state -------------------------------------------------------------------------------------
// The layout variables and counters of one print run; PripravTisk resets them as a whole.
struct TBehTisku
{
    int LevyOkraj = 200;     // x of the start of every line
    int PravyOkraj = 1900;   // x where lines end and right-aligned texts end
    int HorniOkraj = 0;      // top reference
    int DolniOkraj = 2800;   // y of the footer line
    int RezervaPaticky = 35; // reserve above the footer
    int Radkovani = 50;      // line pitch
    int AktY = 0;            // y of the current line
    int VelikostZakladni = 26, VelikostNadpisu = 32, VelikostTextu = 24, VelikostMala = 16;
    int CisloListu = 1, PosledniList = 1;             // sheet counters of the control protocol
    bool HlidatKonec = false;                         // a line advance past the text area increments CisloListu
    QString DatumTisku;                               // "dd.mm.yyyy" of the start of the run
    QString CasTisku;                                 // "hh:mm" of the start of the run
    QString ZnackaPaticky = QStringLiteral("SE");     // mark of the footers
    QString VerzeTisku = QStringLiteral("5.1208.20"); // version shown on the test page
    QString PismoCE;                                  // font-name suffix of the station, " CE" or empty

    bool operator==(const TBehTisku&) const = default;
};

// The state of the current print run.
extern TBehTisku BehTisku;

// The preview of the run and the canvas of the page being drawn.
TNahledTisku& Nahled();
TStranka& Platno();
// Begins a new page of the preview and draws on it from now on.
TStranka& NovaStranka();

// The clock of the print date and time (tests set a fixed one; nullptr restores the system clock).
void NastavHodinyTisku(std::function<QDateTime()> hodiny);
QDateTime TedTisk();

// ---- Routines ---------------------------------------------------------------------------------------------
// Starts a print run on the preview: A4 portrait, BehTisku reset to the values above with the print date and
// time and the station's font suffix.
void PripravTisk(TNahledTisku& nahled);
// Ends the run (frees the measuring surface of the run).
void KonecBehuTisku();

int SirkaTextu(const QString& text, const TPismo& pismo);
// Width in the font of the current canvas.
int SirkaTextu(const QString& text);
// Black; "Arial" stays Arial, "Courier New" or "Courier" give Courier New, any other name gives Arial; the
// station's suffix PismoCE is appended.
void NastavPismo(const QString& jmeno);
void NastavVelikost(int velikost);
void NastavTucne(bool tucne);

// Line advance by `radky` pitches, then the text at (x, y): y = 0 is AktY, y < 0 is AktY + y, y > 0 absolute.
void TiskTextu(int radky, int x, int y, const QString& text);
// The same with a style code (" " normal, "-" struck through, "B" bold, "I" italic, "U" underlined); any
// y != 0 is relative to AktY. The style is normal again afterwards.
void TiskSeStylem(int radky, int x, int y, const QString& text, const QString& styl);
// Centred between x1 and x2; y != 0 relative to AktY, a result below 1 falls back to AktY.
void TiskNaStred(int radky, int x1, int x2, const QString& text, const QString& styl, int y);
// Shrinks (or enlarges) the font for the next text only: the next drawing routine restores the size.
void DocasnaVelikost(int velikost);

QString Opakuj(const QString& text, int n);
QString CisloVpravo(long long hodnota, int n);
QString BezMezerNaKonci(const QString& text);
int PocetTecek(int x1, int x2);
QString TeckyDo(int x1, int x2);
int MistoZlomu(const QString& text, int x1, int x2);
// How many leading characters of `text` (trailing blanks removed) fit between x1 and x2 in the font `pismo`,
// broken only between words: the whole text when it fits, else the longest start that ends before a blank or
// after a hyphen and fits; 0 when not even the first word fits. With `lamatSlovo`, a first word wider than the
// gap is cut where it fills it (at least one character): a word wider than a whole line has no other place.
// Unlike MistoZlomu, nothing drawn this way passes x2.
int ZlomMeziSlovy(const QString& text, int x1, int x2, const TPismo& pismo, bool lamatSlovo = false);

// Dots that fill the gap from x1 to x2 in the current font, as many as end nearest to x2 (the placeholders of
// the forms end at the margin on every output this way).
QString TeckyKOkraji(int x1, int x2);

} // namespace velorin
