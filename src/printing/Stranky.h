#pragma once
// The page model of all printing: a document is a list of A4 portrait pages drawn once in page units of
// 0.1 mm and replayed to the preview, to a printer and to a PDF. Each page keeps what was drawn on it as a
// list of items (texts with their font, lines, rectangles), so a layout can also be checked item by item.
//
// Fonts are sized as on a 96-dpi device: a font of size n has an em height of n x 96 / 72 page units, and
// widths measured on the 96-dpi measuring surface are widths in page units. Drawing and measuring use the
// same unhinted outlines, so measured and drawn widths agree on every output.

#include <QFont>
#include <QString>

#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace velorin {

// A4 portrait in page units.
constexpr int SirkaA4 = 2100;
constexpr int VyskaA4 = 2970;

// A font as the print routines choose it.
struct TPismo
{
    QString Jmeno = QStringLiteral("Arial");
    int Velikost = 10;
    bool Tucne = false;
    bool Kurziva = false;
    bool Podtrzene = false;
    bool Preskrtnute = false;

    bool operator==(const TPismo&) const = default;
    // The toolkit font for a device of `dpi` dots per inch whose painter maps page units to device pixels.
    QFont ProZarizeni(int dpi) const;
};

// One drawn item of a page.
struct TPolozka
{
    enum Druh { Text, Cara, Obdelnik };
    Druh druh = Text;
    // Text: (x1, y1) is the top left of the text cell, x2 its measured end; line: from (x1, y1) to (x2, y2);
    // rectangle: its corners.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    TPismo pismo;         // texts
    int tloustkaPera = 1; // lines and rectangles
};

// The page canvas: a current font and pen, drawing as on a printer's canvas, recording every item.
class TStranka
{
public:
    TPismo Font;
    int PenWidth = 1;

    // Draws the text with the top left of its cell at (x, y).
    void TextOut(int x, int y, const QString& text);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // The outline of the rectangle; the inside stays as it is.
    void Rectangle(int x1, int y1, int x2, int y2);

    const std::vector<TPolozka>& Polozky() const { return m_polozky; }
    // Adds an item drawn with its own font or pen (used when a footer is put on a finished page).
    void Pridej(const TPolozka& p) { m_polozky.push_back(p); }

private:
    std::vector<TPolozka> m_polozky;
    int m_x = 0, m_y = 0;
};

struct TDokument
{
    QString Titulek; // print job title
    std::vector<TStranka> Stranky;
};

// Width of a text in page units, measured on the 96-dpi measuring surface.
int SirkaTextuPisma(const QString& text, const TPismo& pismo);
// Ascent of the font in page units (text cells start at the top, baselines lie this far below).
double UpatiPisma(const TPismo& pismo);

// Replays a page onto a painter whose device shows the whole A4 page; `meritko` is device pixels per page
// unit (for example resolution / 254).
void PrehrajStranku(QPainter& p, const TStranka& stranka, double meritko);

// Sets the device to A4 portrait without margins.
void NastavA4(QPagedPaintDevice& zarizeni);

// Replays pages `od`..`do` (from 1; `doStrany` < 0 means the last) onto a paged device set by NastavA4,
// `kopie` times. False when the device cannot be painted on.
bool PrehrajDokument(QPagedPaintDevice& zarizeni, int dpi, const TDokument& dokument, int od, int doStrany,
                     int kopie = 1);

// Pages `od`..`do` of the document as the bytes of a PDF file.
QByteArray VytvorPdf(const TDokument& dokument, int od = 1, int doStrany = -1, int kopie = 1);
// Writes pages `od`..`do` of the document as a PDF file, rendered in memory and stored durably in one piece;
// EInOutError when the file cannot be written (a full disk included), the old file then kept.
void ZapisPdf(const TDokument& dokument, const QString& cesta, int od = 1, int doStrany = -1, int kopie = 1);

} // namespace velorin
