// The test page: its texts in the PDF, the Windows version names, the printer and its fonts, the arrows at
// the right margin in both fonts, the grid with a long printer name, the crop marks, the contact setting.

#include "test_tisk_pomoc.h"

#include "printing/Tisky.h"

using namespace velorin;
using namespace velorin::test;

namespace {

// Prints the test page into a silent preview and checks what was recorded: the texts through a
// real PDF, positions and fonts through the list of drawn items. The fixture writes a settings
// file with the contact address and points an environment variable at it, because the printing
// takes the address from there. Nakresli prints once and returns the page, which the tests then
// search in page units. The last test removes the address before printing and expects an error.
class ZkusebniStrana : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZapisBajty(data.tmp.filePath("nastaveni.ini"), "[Nastaveni]\nKontaktniAdresa=podpora@volby.example.cz\n");
        // The variable belongs to the whole process, so TearDown has to remove it or later tests
        // would still see this path.
        qputenv("VELORIN_NASTAVENI", data.tmp.filePath("nastaveni.ini").toUtf8());
    }
    void TearDown() override { qunsetenv("VELORIN_NASTAVENI"); }

    // Returns a reference into the preview held by nahled. The next call replaces that preview and
    // frees the page behind the earlier reference, so a test must be done with one page before it
    // draws another.
    const TStranka& Nakresli(const QString& tiskarna = S("Kancelář HP LaserJet"))
    {
        nahled = std::make_unique<TTichyNahled>(tiskarna);
        TiskZkusebniStrany(*nahled, true);
        return nahled->Zobrazeno.back().Stranky.at(0);
    }

    TiskovaData data;
    std::unique_ptr<TTichyNahled> nahled;
};

// The code "15" lies between the known 14 and 16 and still gets the fallback name, as do "x" and
// the empty text, so the lookup must go by the exact code.
TEST_F(ZkusebniStrana, WindowsVersionNames)
{
    const struct
    {
        const char* kod;
        const char* nazev;
    } pripady[] = {{"01", "Windows 95"},
                   {"08", "Windows 2000"},
                   {"10", "Windows XP"},
                   {"14", "Windows 7"},
                   {"16", "Windows 8"},
                   {"17", "Windows 8.1"},
                   {"19", "Windows 11"},
                   {"15", "neidentifikovaná verze"},
                   {"99", "neidentifikovaná verze"},
                   {"00", "neidentifikovaná verze"},
                   {"x", "neidentifikovaná verze"},
                   {"", "neidentifikovaná verze"}};
    for (const auto& p : pripady)
        EXPECT_EQ(NazevVerzeWindows(S(p.kod)), S(p.nazev)) << p.kod;
}

TEST_F(ZkusebniStrana, PdfHoldsEveryText)
{
    if (!MaNastroj("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    Nakresli();
    const TDokument& d = nahled->Zobrazeno.back();
    EXPECT_EQ(d.Titulek, S("SETEST"));
    ASSERT_EQ(d.Stranky.size(), 1u);
    const QString text = TextPdf(d, data.tmp.filePath("SETEST.pdf"));
    // simplified() turns each run of blanks and line breaks into one blank, so a phrase is found
    // however pdftotext spaces its words. New phrases must be written with single blanks.
    for (const char* t : {"T I S K z k u š e b n í s t r a n y",
                          "verze 5.1208.20",
                          "Veroz do Senátu PČR konané ve dnech: 20.09. - 21.09.2024",
                          "P r o m ě n n á",
                          "H o d n o t a",
                          "Systém",
                          "neidentifikovaná verze",
                          "Defaultní tiskárna",
                          "Kancelář HP LaserJet",
                          "Seznam fontů použitých pro tisk",
                          "Datum tisku",
                          "21.09.2024, 14:35",
                          "Test tisku k pravému okraji",
                          "font Courier New",
                          "font Arial",
                          "Proporcionalita",
                          "Stránku vytiskněte.",
                          "Test proběhl v pořádku, pokud jsou obě dvě šipky u pravého okraje,",
                          "v seznamu fontů jsou zastoupeny fonty Arial (CE) a Courier New (CE)",
                          "a texty jsou vytištěny se správnou diakritikou.",
                          "Není-li test v pořádku, prosíme, dopište kontakt na Vás:",
                          "Organizace",
                          "Kontaktní osoba",
                          "E - mail",
                          "Telefon",
                          "a zašlete naskenované na e-mail podpora@volby.example.cz.",
                          "Vámi zaslaný podklad využijeme k opravě nebo vylepšení tohoto software.",
                          "Zde je umístěna patička"})
        EXPECT_TRUE(text.simplified().contains(S(t))) << t;
    EXPECT_EQ(text.count(S("-->")), 2);
}

TEST_F(ZkusebniStrana, FontsAsTheFontDatabaseHasThem)
{
    const TStranka& s = Nakresli();
    const auto radek = NajdiText(s, S("Seznam fontů použitých pro tisk"));
    ASSERT_TRUE(radek);
    const QString pisma = SeznamPisemTisku();
    const QStringList rodiny = QFontDatabase::families();
    // The expectation follows the fonts of the machine: Liberation Sans stands in for Arial and
    // Liberation Mono for Courier New. The comma in the searched text keeps "Courier New CE" from
    // counting as the plain family.
    EXPECT_EQ(pisma.contains(S("Arial, ")), rodiny.contains(S("Arial")) || rodiny.contains(S("Liberation Sans")));
    EXPECT_EQ(pisma.contains(S("Courier New, ")),
              rodiny.contains(S("Courier New")) || rodiny.contains(S("Liberation Mono")));
    EXPECT_EQ(pisma.contains(S("Courier New CE")), rodiny.contains(S("Courier New CE")));
    bool vRadku = false;
    // The list must share the y of its label and start at 200 + 10 + 680 = 890, the x at which the
    // grid test looks for the printer name.
    for (const TPolozka& p : Texty(s))
        vRadku |= p.y1 == radek->y1 && p.x1 == 200 + 10 + 680 && p.text == pisma;
    EXPECT_TRUE(vRadku);
}

TEST_F(ZkusebniStrana, ArrowsEndExactlyAtTheRightMarginInBothFonts)
{
    const TStranka& s = Nakresli();
    std::vector<TPolozka> sipky;
    for (const TPolozka& p : Texty(s))
        if (p.text == S("-->"))
            sipky.push_back(p);
    ASSERT_EQ(sipky.size(), 2u);
    EXPECT_EQ(sipky[0].pismo.Jmeno, S("Courier New"));
    EXPECT_EQ(sipky[1].pismo.Jmeno, S("Arial"));
    for (const TPolozka& p : sipky)
        EXPECT_EQ(p.x2, 1900);
    EXPECT_EQ(NajdiText(s, S("SE"))->x2, 1890);
}

TEST_F(ZkusebniStrana, GridAndCropMarks)
{
    // Collects the y of the horizontal lines that run from 200 to 1900. They stay unsorted, so the
    // comparisons below also fix the order of drawing.
    auto vodorovne = [](const TStranka& s) {
        std::vector<int> y;
        for (const TPolozka& p : s.Polozky())
            if (p.druh == TPolozka::Cara && p.y1 == p.y2 && p.x1 == 200 && p.x2 == 1900)
                y.push_back(p.y1);
        return y;
    };
    const TStranka& kratke = Nakresli();
    EXPECT_EQ(vodorovne(kratke), (std::vector<int>{800, 850, 900, 950, 1000, 1050, 1100, 1150}));
    // Crosses of 2 x 30 units at the four corners of the printable area.
    int krizku = 0;
    // Each corner takes one horizontal and one vertical stroke, which makes 8. At the corner (200,
    // 100) they run from x 170 to 230 at y 100, and from y 70 to 130 at x 200.
    for (const TPolozka& p : kratke.Polozky())
        if (p.druh == TPolozka::Cara && p.tloustkaPera == 2)
            for (int x : {200, 1900})
                for (int y : {100, 2850})
                    krizku += (p.x1 == x - 30 && p.x2 == x + 30 && p.y1 == y && p.y2 == y) ||
                              (p.x1 == x && p.x2 == x && p.y1 == y - 30 && p.y2 == y + 30);
    EXPECT_EQ(krizku, 8);

    // A printer name too long for the value column continues below; the grid gets a seventh row without the
    // line between the two halves of the name.
    const QString dlouhe = S("Tiskárna v zasedací místnosti obecního úřadu, druhé patro, vedle kopírky");
    const TStranka& dlouha = Nakresli(dlouhe);
    // The line at 900 is missing, so 850 to 950 is one row of double height, and the later lines
    // lie 50 lower: the bottom moves from 1150 to 1200.
    EXPECT_EQ(vodorovne(dlouha), (std::vector<int>{800, 850, 950, 1000, 1050, 1100, 1150, 1200}));
    QString jmeno;
    // The two halves are joined without a blank between them, so the comparison fails if the split
    // drops or doubles a character.
    for (const TPolozka& p : Texty(dlouha))
        if (p.x1 == 890 && (p.y1 == 850 || p.y1 == 900))
            jmeno += p.text;
    EXPECT_EQ(jmeno, dlouhe);
}

TEST_F(ZkusebniStrana, MissingContactAddressIsReported)
{
    ZapisBajty(data.tmp.filePath("nastaveni.ini"), "[Nastaveni]\n");
    TTichyNahled n;
    try {
        TiskZkusebniStrany(n, true);
        FAIL() << "no error";
    } catch (const ENastaveni& e) {
        EXPECT_TRUE(e.zprava().contains(S("KontaktniAdresa"))) << e.zprava().toStdString();
    }
}

} // namespace
