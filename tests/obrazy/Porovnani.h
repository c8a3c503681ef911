#pragma once
// A printed page as a picture compared with its reviewed reference picture: grey levels pixel by pixel, with room
// for the anti-aliasing noise of the rasteriser only, and a picture of the differences for a person to look at.

#include <QImage>
#include <QRect>

namespace velorin::test {

// What a page may differ by and still pass: a pixel counts as changed when its grey level (0 to 255) differs by
// more than `odchylka`; a page passes with at most `pixelu` changed pixels.
struct TTolerance
{
    int odchylka = 0;
    int pixelu = 0;
};

// Pixels per inch of the rendered pages (pdftoppm -r): an A4 page is 496 x 702 pixels, 1 mm about 2.4 pixels.
inline constexpr int kRozliseniStranek = 60;

// Measured: two runs render every page identically (no pixel differs), and so do two renderings of one PDF; the
// allowance is for a rasteriser that shades glyph edges a little differently on another machine. A layout change
// is far beyond it: the identification box of the record moved by 2 mm changes 506 pixels (by 0.1 mm still 326),
// the protocol in Arial instead of Courier New about 5000, the installation protocol in 11 instead of 12 points
// about 5700. The words themselves are checked by the text tests (pdftotext): one character changed changes only
// a few pixels (8 for a "0" that became "9" in the test page's title).
inline constexpr TTolerance kToleranceStranek{64, 6};

struct TRozdilStranek
{
    bool jinyRozmer = false; // the pages differ in width or height
    int zmenenych = 0;       // pixels changed beyond the tolerance of one pixel
    int nejvetsi = 0;        // the largest difference of one pixel
    QRect oblast;            // the smallest rectangle around the changed pixels

    bool Shoda(const TTolerance& t) const { return !jinyRozmer && zmenenych <= t.pixelu; }
};

// Both pages are taken as 8-bit grey pictures.
TRozdilStranek PorovnejStranky(const QImage& reference, const QImage& nova, const TTolerance& tolerance);

// The two pages over each other, the reference faded: a pixel that the new page darkened beyond the tolerance is
// red, one it lightened is blue. Pages of different sizes are compared over the larger size, the missing part
// taken as white.
QImage ObrazRozdilu(const QImage& reference, const QImage& nova, const TTolerance& tolerance);

} // namespace velorin::test
