// The comparison of a page with its reference picture: the anti-aliasing noise of a rasteriser passes, a layout
// change fails, and the picture of the differences marks what changed.

#include "Porovnani.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

using namespace velorin::test;

namespace {

constexpr TTolerance kTolerance = kToleranceStranek;

// A small page: a rule and two blocks of "text" in grey shades as a rasteriser draws them, and a thin frame.
QImage Stranka(int posunPravidla = 0, QSize rozmer = {200, 120})
{
    QImage s(rozmer, QImage::Format_Grayscale8);
    s.fill(255);
    QPainter p(&s);
    p.fillRect(20, 40 + posunPravidla, 160, 1, QColor(0, 0, 0));
    p.fillRect(20, 41 + posunPravidla, 160, 1, QColor(170, 170, 170)); // its anti-aliased edge
    p.fillRect(30, 60, 50, 6, QColor(40, 40, 40));
    p.fillRect(100, 80, 60, 6, QColor(90, 90, 90));
    p.setPen(QColor(0, 0, 0));
    p.drawRect(5, 5, 189, 109);
    return s;
}

// Each grey pixel next to a white one moved by `o` levels: how another build of the rasteriser shades edges.
QImage SJinymStinovanim(QImage s, int o)
{
    for (int y = 1; y < s.height() - 1; ++y)
        for (int x = 1; x < s.width() - 1; ++x) {
            uchar& v = s.scanLine(y)[x];
            if (v != 255 && (s.constScanLine(y - 1)[x] == 255 || s.constScanLine(y + 1)[x] == 255))
                v = uchar(std::clamp(int(v) + o, 0, 254));
        }
    return s;
}

QImage SBody(QImage s, int pocet)
{
    for (int i = 0; i < pocet; ++i)
        s.scanLine(100)[10 + 3 * i] = 0;
    return s;
}

TEST(Porovnani, NoisePassesAndLayoutChangesFail)
{
    const QImage vzor = Stranka();
    const struct
    {
        const char* pripad;
        QImage nova;
        bool shoda;
        int zmenenych;
    } pripady[] = {
        {"the same page", Stranka(), true, 0},
        {"edges shaded darker", SJinymStinovanim(Stranka(), -40), true, 0},
        {"edges shaded lighter", SJinymStinovanim(Stranka(), 60), true, 0},
        {"six stray pixels", SBody(Stranka(), 6), true, 6},
        {"seven stray pixels", SBody(Stranka(), 7), false, 7},
        // 5 pixels are 2 mm at 60 pixels per inch: the rule and its grey edge at both places; even a move by 1 pixel
        // changes the whole length of the rule.
        {"the rule moved by 2 mm", Stranka(5), false, 4 * 160},
        {"the rule moved by 1 pixel", Stranka(1), false, 3 * 160},
    };
    for (const auto& p : pripady) {
        const TRozdilStranek r = PorovnejStranky(vzor, p.nova, kTolerance);
        EXPECT_EQ(r.Shoda(kTolerance), p.shoda) << p.pripad;
        EXPECT_EQ(r.zmenenych, p.zmenenych) << p.pripad;
        EXPECT_FALSE(r.jinyRozmer) << p.pripad;
    }
}

TEST(Porovnani, APageOfAnotherSizeFails)
{
    const TRozdilStranek vyssi = PorovnejStranky(Stranka(), Stranka(0, {200, 130}), kTolerance);
    EXPECT_TRUE(vyssi.jinyRozmer);
    EXPECT_FALSE(vyssi.Shoda(kTolerance));
    // The taller page only adds white below: no pixel changed, but the page did.
    EXPECT_EQ(vyssi.zmenenych, 0);
    const TRozdilStranek uzsi = PorovnejStranky(Stranka(), Stranka().copy(0, 0, 190, 120), kTolerance);
    EXPECT_TRUE(uzsi.jinyRozmer);
    EXPECT_FALSE(uzsi.Shoda(kTolerance));
}

TEST(Porovnani, TheDifferencePictureMarksAddedAndRemovedInk)
{
    const QImage vzor = Stranka();
    const QImage nova = Stranka(5);
    const TRozdilStranek r = PorovnejStranky(vzor, nova, kTolerance);
    EXPECT_EQ(r.oblast, QRect(20, 40, 160, 7));
    EXPECT_EQ(r.nejvetsi, 255);
    const QImage rozdil = ObrazRozdilu(vzor, nova, kTolerance);
    ASSERT_EQ(rozdil.size(), vzor.size());
    EXPECT_EQ(rozdil.pixel(50, 45), qRgb(255, 0, 0)) << "the rule's new place: ink added";
    EXPECT_EQ(rozdil.pixel(50, 40), qRgb(0, 0, 255)) << "its old place: ink removed";
    EXPECT_EQ(rozdil.pixel(50, 43), qRgb(255, 255, 255)) << "white between them";
    // Unchanged ink shows faded, white stays white.
    EXPECT_EQ(rozdil.pixel(40, 62), qRgb(202, 202, 202));
    EXPECT_EQ(rozdil.pixel(2, 2), qRgb(255, 255, 255));
}

// A real page: the first page of the demonstration record passes against itself and fails with its lower half moved
// down by 2 mm.
TEST(Porovnani, ARecordPageWithItsLowerHalfMovedBy2mmFails)
{
    const QString cesta = QStringLiteral(VELORIN_SOURCE_DIR "/tests/obrazy/reference/ukazka-zapis-1.png");
    const QImage vzor = QImage(cesta).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(vzor.isNull()) << cesta.toStdString();
    const int posun = qRound(2 / 25.4 * kRozliseniStranek);
    ASSERT_EQ(posun, 5);
    QImage posunuta = vzor.copy();
    const int pul = vzor.height() / 2;
    for (int y = pul; y < vzor.height(); ++y) {
        if (y - posun >= pul)
            std::memcpy(posunuta.scanLine(y), vzor.constScanLine(y - posun), std::size_t(vzor.width()));
        else
            std::memset(posunuta.scanLine(y), 255, std::size_t(vzor.width()));
    }
    EXPECT_TRUE(PorovnejStranky(vzor, vzor, kTolerance).Shoda(kTolerance));
    const TRozdilStranek r = PorovnejStranky(vzor, posunuta, kTolerance);
    EXPECT_FALSE(r.Shoda(kTolerance));
    EXPECT_GT(r.zmenenych, 1000) << "the lines of the lower half, each at two places";
    EXPECT_GE(r.oblast.top(), pul);
}

} // namespace
