// The layout routines: number and text helpers, dots and line breaks by their definitions, the font rule,
// the three drawing routines with their y rules and style codes, the page-end rule, the state every run starts
// from, and measured widths against the widths drawn in a PDF.

#include "test_tisk_pomoc.h"

#include <QRegularExpression>

using namespace velorin;
using namespace velorin::test;

namespace {

// Exercises the layout routines one by one against the state they share: the global BehTisku with
// the current line, sheet number and page-end watch, and the canvas Platno() with its font and
// recorded items. SetUp opens a run with one page in Arial 24, a test sets the state it needs,
// calls a routine and reads the last item or the changed state, and TearDown closes the run.
// Expected widths are mostly measured with SirkaTextu in the current font instead of being written
// as numbers, so a change of font or size also changes the gaps a test builds.
class Rozvrzeni : public ::testing::Test
{
protected:
    // The order matters: PripravTisk takes the font suffix from Volby.Stanice, so that is reset
    // first, and NastavPismo uses the suffix of the run, so it comes after PripravTisk.
    void SetUp() override
    {
        Volby.Stanice = TStanice{};
        PripravTisk(nahled);
        nahled.ZacatekTisku();
        NovaStranka();
        NastavPismo(QStringLiteral("Arial"));
        NastavVelikost(24);
    }
    void TearDown() override { KonecBehuTisku(); }

    // Measures the dots as one string. Multiplying the width of a single dot, a whole number,
    // would multiply its rounding error by n.
    static int SirkaTecek(int n) { return SirkaTextu(Opakuj(QStringLiteral("."), n)); }
    // Needs at least one item on the canvas, so draw before calling it. Read the item before
    // drawing the next one.
    const TPolozka& Posledni() const { return Platno().Polozky().back(); }

    TTichyNahled nahled;
};

TEST_F(Rozvrzeni, NumberAndTextHelpers)
{
    EXPECT_EQ(CisloVpravo(7, 3), S("  7"));
    // A number too long for its field loses its leading digits and the field keeps its width:
    // 123456 in three places gives 456.
    EXPECT_EQ(CisloVpravo(123456, 3), S("456"));
    EXPECT_EQ(CisloVpravo(0, 1), S("0"));
    EXPECT_EQ(CisloVpravo(-5, 3), S(" -5"));
    EXPECT_EQ(BezMezerNaKonci(S("   ")), S(""));
    EXPECT_EQ(BezMezerNaKonci(S("ab  ")), S("ab"));
    EXPECT_EQ(BezMezerNaKonci(S(" a b")), S(" a b"));
    EXPECT_EQ(Opakuj(S("ab"), 3), S("ababab"));
    EXPECT_EQ(Opakuj(S("."), 0), S(""));
}

TEST_F(Rozvrzeni, DotCountsFollowTheSmallestCountThatPassesTheGap)
{
    EXPECT_EQ(PocetTecek(500, 400), 0);
    EXPECT_EQ(TeckyDo(500, 400), S(""));
    EXPECT_EQ(PocetTecek(0, 100000), 0) << "even 500 dots fit";
    // A gap as wide as 74 dots: 75 dots are the first to pass it; 75 x 1.02 = 76.5 goes to the even 76.
    EXPECT_EQ(PocetTecek(1000, 1000 + SirkaTecek(74)), 76);
    // 50 dots pass a gap of 49: Arial at size 24 gives 50 x 1.13 = 56.5, i.e. 56 dots; at size 26 the count.
    EXPECT_EQ(TeckyDo(1000, 1000 + SirkaTecek(49)).size(), 56);
    NastavVelikost(26);
    EXPECT_EQ(TeckyDo(1000, 1000 + SirkaTecek(49)).size(), 50);
    // SirkaTecek measures in the font now set, so the gap is again 49 dots wide. The factor 1.13
    // applies neither to Arial 26 nor to Courier New 24, and both give the plain 50.
    NastavPismo(S("Courier New"));
    NastavVelikost(24);
    EXPECT_EQ(TeckyDo(1000, 1000 + SirkaTecek(49)).size(), 50);
}

TEST_F(Rozvrzeni, DotsToTheMarginEndNearestTheMargin)
{
    const int tecka = SirkaTecek(1);
    for (int x1 : {200, 777, 1234, 1899}) {
        const QString tecky = TeckyKOkraji(x1, 1900);
        const int konec = x1 + SirkaTextu(tecky);
        // Half a dot, rounded up, is the largest miss when the nearest count is chosen. From 1899
        // the gap is one unit, so no dot at all is near enough.
        EXPECT_LE(std::abs(konec - 1900), (tecka + 1) / 2) << x1;
    }
    EXPECT_EQ(TeckyKOkraji(1900, 1900), S(""));
}

TEST_F(Rozvrzeni, BreakPositions)
{
    const int w = SirkaTextu(S("DlouhéSlovo"));
    // 0 stands for no break: here the text fits, and in the next line the right end lies left of
    // the start.
    EXPECT_EQ(MistoZlomu(S("Krátký text"), 200, 1900), 0);
    EXPECT_EQ(MistoZlomu(S("Krátký text"), 1900, 200), 0);
    // Without a break character: the first length whose width passes the gap plus the width of "DlouhéSlovo".
    const QString bezMezer = Opakuj(S("Ž"), 200);
    // The result is the length of the first piece, so its last character is at b - 1. Checking b
    // and b - 1 pins the first length past the limit; the gap is 1000 - 200 = 800.
    const int b = MistoZlomu(bezMezer, 200, 1000);
    EXPECT_GT(SirkaTextu(bezMezer.left(b)), 800 + w);
    EXPECT_LE(SirkaTextu(bezMezer.left(b - 1)), 800 + w);
    // With blanks: the first blank once the text is wider than the gap less that width.
    const QString slova = Opakuj(S("slovo "), 60);
    const int z = MistoZlomu(slova, 200, 1000);
    EXPECT_EQ(slova.at(z - 1), u' ');
    EXPECT_GT(SirkaTextu(slova.left(z)), 800 - w);
    // "slovo " has six characters, so z - 6 is the end of the word before. That it is still within
    // the limit proves that z is the first blank past it.
    EXPECT_LE(SirkaTextu(slova.left(z - 6)), 800 - w);
    for (const char* znak : {"-", ".", ":", ";"}) {
        const QString t = Opakuj(S("abcd") + S(znak), 80);
        // The break character stays at the end of the first piece and does not open the next line.
        EXPECT_EQ(t.at(MistoZlomu(t, 200, 1000) - 1), QString::fromUtf8(znak).at(0)) << znak;
    }
}

TEST_F(Rozvrzeni, FontRule)
{
    const struct
    {
        const char* pozadovano;
        const char* pripona;
        const char* vysledek;
    } pripady[] = {
        {"Arial", "", "Arial"},           {"Courier New", "", "Courier New"},   {"Courier", "", "Courier New"},
        {"Times New Roman", "", "Arial"}, {"Courier", " CE", "Courier New CE"}, {"Tahoma", " CE", "Arial CE"}};
    for (const auto& p : pripady) {
        // The suffix must be set before NastavPismo, which appends it to the chosen font:
        // "Courier" with " CE" becomes "Courier New CE", and a name outside the Courier family
        // becomes Arial.
        BehTisku.PismoCE = S(p.pripona);
        NastavPismo(S(p.pozadovano));
        EXPECT_EQ(Platno().Font.Jmeno, S(p.vysledek)) << p.pozadovano << "|" << p.pripona;
    }
}

TEST_F(Rozvrzeni, VerticalPositionsOfTheDrawingRoutines)
{
    BehTisku.AktY = 1000;
    TiskTextu(0, 250, 300, S("a"));
    EXPECT_EQ(Posledni().y1, 300) << "y > 0 is absolute";
    TiskTextu(0, 250, -12, S("b"));
    EXPECT_EQ(Posledni().y1, 988) << "y < 0 is raised";
    // The first argument advances the current line before drawing: two rows of 50 units take 1000
    // to 1100. The positions above left AktY at 1000.
    TiskTextu(2, 250, 0, S("c"));
    EXPECT_EQ(Posledni().y1, 1100);
    TiskSeStylem(0, 250, 300, S("d"), S(" "));
    EXPECT_EQ(Posledni().y1, 1400) << "any y is relative";
    const std::size_t pocet = Platno().Polozky().size();
    TiskTextu(1, 250, 0, QString());
    EXPECT_EQ(Platno().Polozky().size(), pocet) << "an empty text draws nothing";
    EXPECT_EQ(BehTisku.AktY, 1150) << "but advances";
    TiskNaStred(0, 200, 1900, S("Střed"), S(" "), 0);
    // The middle of the area is 200 + 850 = 1050, and half the text width goes to its left. Both
    // halves use integer division, as the expected value must match to the unit.
    EXPECT_EQ(Posledni().x1, 200 + 1700 / 2 - SirkaTextu(S("Střed")) / 2);
    EXPECT_EQ(Posledni().y1, 1150);
    TiskNaStred(0, 200, 1900, S("Střed"), S(" "), -5000);
    EXPECT_EQ(Posledni().y1, 1150) << "a result below 1 falls back to the current line";
}

TEST_F(Rozvrzeni, StyleCodesApplyToOneTextOnly)
{
    const struct
    {
        const char* styl;
        bool preskrtnute, tucne, kurziva, podtrzene;
    } pripady[] = {{" ", false, false, false, false}, {"-", true, false, false, false},
                   {"B", false, true, false, false},  {"Bx", false, true, false, false},
                   {"I", false, false, true, false},  {"U", false, false, false, true},
                   {"", false, false, false, false},  {"x", false, false, false, false}};
    for (const auto& p : pripady) {
        TiskSeStylem(0, 200, 0, S("text"), S(p.styl));
        const TPismo& f = Posledni().pismo;
        EXPECT_EQ(f.Preskrtnute, p.preskrtnute) << p.styl;
        EXPECT_EQ(f.Tucne, p.tucne) << p.styl;
        EXPECT_EQ(f.Kurziva, p.kurziva) << p.styl;
        EXPECT_EQ(f.Podtrzene, p.podtrzene) << p.styl;
        // Comparing the whole font catches a size or name left changed as well as a style.
        EXPECT_EQ(Platno().Font, (TPismo{S("Arial"), 24})) << "normal again after " << p.styl;
    }
}

TEST_F(Rozvrzeni, TemporarySizeLastsForOneText)
{
    DocasnaVelikost(12);
    TiskTextu(0, 200, 0, S("malé"));
    EXPECT_EQ(Posledni().pismo.Velikost, 12);
    TiskTextu(0, 200, 0, S("běžné"));
    EXPECT_EQ(Posledni().pismo.Velikost, 24);
}

TEST_F(Rozvrzeni, PageEndRuleCountsSheetsWhileWatched)
{
    BehTisku.AktY = 2750;
    TiskTextu(1, 200, 0, S("bez hlídání"));
    EXPECT_EQ(BehTisku.CisloListu, 1);
    // Set back because the call above moved the line to 2800, past the end of the text area at
    // 2765.
    BehTisku.AktY = 2750;
    BehTisku.HlidatKonec = true;
    TiskTextu(0, 200, 0, S("na místě"));
    EXPECT_EQ(BehTisku.CisloListu, 1) << "no advance, no count";
    TiskTextu(1, 200, 0, S("za koncem"));
    EXPECT_EQ(BehTisku.CisloListu, 2);
    EXPECT_EQ(BehTisku.PosledniList, 1);
    // The watch switches itself off once the end is passed, so one page end is counted once. The
    // caller must start the new page and switch the watch on again.
    EXPECT_FALSE(BehTisku.HlidatKonec);
    EXPECT_EQ(nahled.PocetStran, 1) << "the routines start no page themselves";
}

TEST_F(Rozvrzeni, PripravTiskStartsEveryRunFromTheInitialState)
{
    BehTisku.AktY = 2750;
    BehTisku.Radkovani = 45;
    BehTisku.VelikostZakladni = 12;
    BehTisku.CisloListu = 3;
    BehTisku.PosledniList = 2;
    BehTisku.HlidatKonec = true;
    BehTisku.ZnackaPaticky = S("XX");
    // The old run is closed before the next one is prepared, and that second run is the one
    // TearDown closes.
    KonecBehuTisku();
    PripravTisk(nahled);
    TBehTisku pocatecni;
    // The date and time are copied from the run itself and so are not checked. The suffix must
    // equal the station setting, and the rest a default TBehTisku.
    pocatecni.DatumTisku = BehTisku.DatumTisku;
    pocatecni.CasTisku = BehTisku.CasTisku;
    pocatecni.PismoCE = Volby.Stanice.PismoCE.text();
    EXPECT_EQ(BehTisku, pocatecni);
}

// Widths measured on the 96-dpi surface are the widths drawn: a PDF read back word by word.
TEST_F(Rozvrzeni, MeasuredWidthsAreDrawnWidths)
{
    if (!MaNastroj("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    // No text holds a blank, since pdftotext reports a box for each word and a blank would split
    // one item into two.
    const QString texty[] = {S("Příliš"), S("žluťoučký"), S("KŮŇ"), S("úpěl_ďábelské_ódy"), S("0123456789")};
    int y = 200;
    for (const char* jmeno : {"Arial", "Courier New"}) {
        for (int velikost : {16, 26, 32}) {
            NastavPismo(S(jmeno));
            NastavVelikost(velikost);
            for (const QString& t : texty) {
                TiskTextu(0, 200, y, t);
                y += 60;
            }
        }
    }
    const QTemporaryDir tmp;
    ZapisPdf(nahled.PrintPreview.Dokument, tmp.filePath("sirky.pdf"));
    const QString bbox = Vystup("pdftotext", {"-bbox", tmp.filePath("sirky.pdf"), "-"});
    static const QRegularExpression slovo(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]+)<"));
    std::size_t i = 0;
    for (auto m = slovo.globalMatch(bbox); m.hasNext(); ++i) {
        const auto shoda = m.next();
        ASSERT_LT(i, Platno().Polozky().size());
        const TPolozka& p = Platno().Polozky()[i];
        EXPECT_EQ(shoda.captured(3), p.text);
        // A PDF point is 1/72 inch and a page unit 1/254 inch, so 72 points are 254 units. The
        // tolerance of 1.5 units is 0.15 mm.
        const double jednotek = 254.0 / 72.0;
        EXPECT_NEAR(shoda.captured(1).toDouble() * jednotek, p.x1, 1.5) << p.text.toStdString();
        EXPECT_NEAR(shoda.captured(2).toDouble() * jednotek, p.x2, 1.5) << p.text.toStdString();
    }
    // Without this check an empty result of pdftotext would pass, because the loop would compare
    // nothing.
    EXPECT_EQ(i, Platno().Polozky().size());
}

} // namespace
