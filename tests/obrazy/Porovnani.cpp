// The comparison of two grey pages and the picture of their differences.

#include "Porovnani.h"

#include <QColor>

#include <algorithm>
#include <cstdlib>

namespace velorin::test {
namespace {

// Uroven reads one byte per pixel, so a picture in another format is converted first; one already
// in 8-bit grey is returned as it is.
QImage Sede(const QImage& obraz)
{
    return obraz.format() == QImage::Format_Grayscale8 ? obraz : obraz.convertToFormat(QImage::Format_Grayscale8);
}

// The grey level at (x, y); white outside the picture.
int Uroven(const QImage& sede, int x, int y)
{
    // Only the right and bottom edges are checked, as both callers count x and y up from 0.
    if (x >= sede.width() || y >= sede.height())
        return 255;
    return sede.constScanLine(y)[x];
}

} // namespace

TRozdilStranek PorovnejStranky(const QImage& reference, const QImage& nova, const TTolerance& tolerance)
{
    TRozdilStranek r;
    const QImage a = Sede(reference);
    const QImage b = Sede(nova);
    // A size difference alone fails Shoda, even when the extra area is white and no pixel counts
    // as changed.
    r.jinyRozmer = a.size() != b.size();
    const int sirka = std::max(a.width(), b.width());
    const int vyska = std::max(a.height(), b.height());
    for (int y = 0; y < vyska; ++y)
        for (int x = 0; x < sirka; ++x) {
            const int d = std::abs(Uroven(a, x, y) - Uroven(b, x, y));
            // Taken before the tolerance test, so it can be above 0 while zmenenych stays 0.
            r.nejvetsi = std::max(r.nejvetsi, d);
            if (d > tolerance.odchylka) {
                ++r.zmenenych;
                // Uniting with the initial null rectangle gives the pixel itself, so the first
                // change sets the area.
                r.oblast |= QRect(x, y, 1, 1);
            }
        }
    return r;
}

QImage ObrazRozdilu(const QImage& reference, const QImage& nova, const TTolerance& tolerance)
{
    const QImage a = Sede(reference);
    const QImage b = Sede(nova);
    QImage obraz(std::max(a.width(), b.width()), std::max(a.height(), b.height()), QImage::Format_RGB32);
    for (int y = 0; y < obraz.height(); ++y) {
        auto* radek = reinterpret_cast<QRgb*>(obraz.scanLine(y));
        for (int x = 0; x < obraz.width(); ++x) {
            const int puvodni = Uroven(a, x, y);
            const int nove = Uroven(b, x, y);
            if (nove < puvodni - tolerance.odchylka)
                radek[x] = qRgb(255, 0, 0);
            else if (nove > puvodni + tolerance.odchylka)
                radek[x] = qRgb(0, 0, 255);
            else {
                // The darker level keeps a quarter of its distance from white: black 0 becomes 255
                // - 63 = 192, white stays 255.
                const int svetla = 255 - (255 - std::min(puvodni, nove)) / 4;
                radek[x] = qRgb(svetla, svetla, svetla);
            }
        }
    }
    return obraz;
}

} // namespace velorin::test
