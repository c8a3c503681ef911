/*
 * Records drawing calls as page items and replays them through a single painter routine, so
 * preview, printer and PDF share one layout. TStranka copies the current font or pen width into
 * the item it stores, and PrehrajStranku later scales page units to device pixels. PrehrajDokument
 * opens the painter and steps through pages and copies. VytvorPdf runs it on a memory buffer,
 * whose bytes ZapisPdf stores. Measuring and replay share a one-entry font metrics cache.
 */
#include "Stranky.h"

#include "common/Soubory.h"
#include "common/Vyjimky.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <optional>

namespace velorin {

namespace {

// The 1 x 1 pixel measuring surface at 96 dots per inch.
const QImage& Meridlo()
{
    static const QImage obrazek = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780); // 96.01 dpi: the device reports 96
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return obrazek;
}

// Metrics of the last font measured: the print routines measure many texts in one font in a row.
const QFontMetricsF& Metriky(const TPismo& pismo)
{
    // The cache holds a single font. The returned reference points into it, so a call with a
    // different font replaces what the reference shows; use it at once.
    static std::optional<TPismo> posledni;
    static std::optional<QFontMetricsF> metriky;
    if (!posledni || !(*posledni == pismo)) {
        metriky.emplace(pismo.ProZarizeni(96), &Meridlo());
        posledni = pismo;
    }
    return *metriky;
}

} // namespace

// The point size falls as dpi rises, which leaves the em height in painter units constant: size 26
// gives 26 pt at 96 dpi and 2.08 pt at 1200 dpi, both 34.67 units before the painter's scale.
// `dpi` must be above 0.
QFont TPismo::ProZarizeni(int dpi) const
{
    QFont f(Jmeno);
    // Size n is n points at 96 dpi, i.e. n x 96 / 72 page units, whatever the device's resolution.
    f.setPointSizeF(double(Velikost) * 96.0 / double(dpi));
    f.setBold(Tucne);
    f.setItalic(Kurziva);
    f.setUnderline(Podtrzene);
    f.setStrikeOut(Preskrtnute);
    // Unhinted outlines scale linearly, so a width measured at 96 dpi is the width drawn at any resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

// x2 and y2 record the cell for layout checks; replay uses x1 and y1 alone. Size 26 gives a cell
// 35 units high. An empty text is recorded too, with x2 equal to x.
void TStranka::TextOut(int x, int y, const QString& text)
{
    TPolozka p;
    p.druh = TPolozka::Text;
    p.x1 = x;
    p.y1 = y;
    p.x2 = x + SirkaTextuPisma(text, Font);
    p.y2 = y + int(std::lround(double(Font.Velikost) * 96.0 / 72.0));
    p.text = text;
    p.pismo = Font;
    m_polozky.push_back(p);
}

void TStranka::MoveTo(int x, int y)
{
    m_x = x;
    m_y = y;
}

// Starts at the pen position and leaves it at the end point, so successive calls draw a connected
// path.
void TStranka::LineTo(int x, int y)
{
    TPolozka p;
    p.druh = TPolozka::Cara;
    p.x1 = m_x;
    p.y1 = m_y;
    p.x2 = x;
    p.y2 = y;
    p.tloustkaPera = PenWidth;
    m_polozky.push_back(p);
    MoveTo(x, y);
}

void TStranka::Rectangle(int x1, int y1, int x2, int y2)
{
    TPolozka p;
    p.druh = TPolozka::Obdelnik;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.tloustkaPera = PenWidth;
    m_polozky.push_back(p);
}

// Rounded to whole units, so widths of pieces added up can differ slightly from the width of the
// joined text.
int SirkaTextuPisma(const QString& text, const TPismo& pismo)
{
    if (text.isEmpty())
        return 0;
    return int(std::lround(Metriky(pismo).horizontalAdvance(text)));
}

double UpatiPisma(const TPismo& pismo)
{
    return Metriky(pismo).ascent();
}

void PrehrajStranku(QPainter& p, const TStranka& stranka, double meritko)
{
    p.save();
    p.scale(meritko, meritko);
    p.setBrush(Qt::NoBrush);
    const int dpi = p.device()->logicalDpiY();
    // The font now set on the painter. Lines and rectangles replace the pen, so they clear this
    // and the next text sets font and pen again.
    std::optional<TPismo> pismo;
    for (const TPolozka& i : stranka.Polozky()) {
        switch (i.druh) {
        case TPolozka::Text:
            if (!pismo || !(*pismo == i.pismo)) {
                p.setFont(i.pismo.ProZarizeni(dpi));
                p.setPen(QPen(Qt::black));
                pismo = i.pismo;
            }
            // drawText places the baseline, while items store the top of the cell; the ascent
            // bridges the two.
            p.drawText(QPointF(i.x1, i.y1 + UpatiPisma(i.pismo)), i.text);
            break;
        case TPolozka::Cara:
            // Pen widths scale with the page: 8 means 0.8 mm. The square cap extends a line by
            // half its width at both ends, which closes the corners of the grids.
            p.setPen(QPen(Qt::black, i.tloustkaPera, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawLine(QPointF(i.x1, i.y1), QPointF(i.x2, i.y2));
            pismo.reset();
            break;
        case TPolozka::Obdelnik:
            p.setPen(QPen(Qt::black, i.tloustkaPera, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(QRectF(QPointF(i.x1, i.y1), QPointF(i.x2, i.y2)));
            pismo.reset();
            break;
        }
    }
    p.restore();
}

void NastavA4(QPagedPaintDevice& zarizeni)
{
    zarizeni.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool PrehrajDokument(QPagedPaintDevice& zarizeni, int dpi, const TDokument& dokument, int od, int doStrany, int kopie)
{
    const int pocet = int(dokument.Stranky.size());
    // A last page that is negative or past the end becomes the page count: with 3 pages, -1 and 7
    // both give 3.
    if (doStrany < 0 || doStrany > pocet)
        doStrany = pocet;
    od = std::max(od, 1);
    QPainter p;
    if (!p.begin(&zarizeni))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    bool prvni = true;
    for (int k = 0; k < std::max(kopie, 1); ++k) {
        for (int s = od; s <= doStrany; ++s) {
            // Beginning the painter already opened the first sheet, so newPage comes before the
            // later ones; otherwise the output would start with a blank page. Copies are collated:
            // 1 2 3, 1 2 3.
            if (!prvni && !zarizeni.newPage()) {
                p.end();
                return false;
            }
            prvni = false;
            // An inch is 254 page units, so 1200 dpi gives about 4.72 pixels per unit.
            PrehrajStranku(p, dokument.Stranky[std::size_t(s - 1)], double(dpi) / 254.0);
        }
    }
    return p.end();
}

QByteArray VytvorPdf(const TDokument& dokument, int od, int doStrany, int kopie)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in an inner scope so that it is finished and destroyed before the
        // buffer is read.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(dokument.Titulek);
        pdf.setCreator(QStringLiteral("Velorin"));
        NastavA4(pdf);
        if (!PrehrajDokument(pdf, pdf.resolution(), dokument, od, doStrany, kopie))
            throw EVelorin(QStringLiteral("Dokument „%1“ nelze převést do PDF.").arg(dokument.Titulek));
    }
    return buffer.data();
}

// A rendering failure throws before the file is touched, because the bytes are built as an
// argument of the write.
void ZapisPdf(const TDokument& dokument, const QString& cesta, int od, int doStrany, int kopie)
{
    // Rendered whole in memory first: the file on the disk is either the complete document or not there.
    ZapisSouborAtomicky(cesta, VytvorPdf(dokument, od, doStrany, kopie), PristupKSouboru::Vsichni);
}

} // namespace velorin
