// The record T/5 drawn from a realistic precinct: fixed texts and values in the PDF, values over their
// placeholders, struck alternatives, dotted lines ending at the right margin, footers and page counts.

#include "test_tisk_pomoc.h"

#include "printing/Tisky.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

using namespace velorin;
using namespace velorin::test;

namespace {

// Draws the two-page record T/5 from sample data and checks what was recorded for each page,
// partly also in the PDF and in a rendered picture. The input is global, mainly Volby, so a test
// changes it first and then calls Nakresli, which runs TiskZapisu and returns the newest document
// of the preview. Form texts and the values laid over them are separate items, which the tests
// find by text and then relate by position: rows are 50 units apart, between margins at 200 and
// 1900. Several tests draw repeatedly with changed input and look at the newest drawing each time.
class Zapis : public ::testing::Test
{
protected:
    // Every call adds a document to nahled.Zobrazeno and back() picks the newest, so a loop can
    // change Volby and draw again. References from an earlier call should not be used after the
    // next one.
    const TDokument& Nakresli()
    {
        TiskZapisu(nahled, true, false, 1);
        return nahled.Zobrazeno.back();
    }
    // The page belongs to a document stored in nahled, so the reference stays good after the
    // expression Strana(Nakresli(), 0) ends. at() throws when the page is missing, which fails the
    // test.
    static const TStranka& Strana(const TDokument& d, int i) { return d.Stranky.at(std::size_t(i)); }

    // Declared before nahled, so it is built first and destroyed last. Its temporary folder takes
    // the PDF files of the tests.
    TiskovaData data;
    TTichyNahled nahled{S("Zkusebni")};
};

TEST_F(Zapis, PdfHoldsEveryFixedTextAndValue)
{
    if (!MaNastroj("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    const QString text = TextPdf(Nakresli(), data.tmp.filePath("SET5.pdf"));
    // Some entries are only parts of sentences, because the form breaks them over rows: "višti a k
    // opravám" is the beginning of a row. Blanks are single, as the text is searched after
    // simplified().
    const char* ocekavane[] = {
        "ZÁPIS O PRŮBĚHU A VÝSLEDKU HLASOVÁNÍ VE VOLEBNÍM OKRSKU", "T/5", "Ve volebním okrsku č. .",
        "v obci (městysu, městě, městské části, městském obvodu, katastrálním území)", "okres",
        "náležejícímu k volebnímu obvodu", "(číslo a sídlo)", "proběhlo ve dnech",
        "kole voleb do SENÁTU Parlamentu České republiky.", "Předseda komise zahájil hlasování první den voleb v",
        "Předseda komise ukončil hlasování druhý den voleb v", "Zahájení hlasování nebylo *) bylo *) odročeno dne",
        "Doba hlasování nebyla *) byla *) prodloužena dne", "Hlasování nebylo *) bylo *) přerušeno dne", "na dobu od",
        "hodin z důvodu", "Při hlasování a zjišťování výsledků hlasování nebyly *) byly *)",
        "okrskové volební komisi podány stížnosti nebo", "stručné zdůvodnění jsou uvedeny v příloze na", "listech.",
        "Ve volebním okrsku nebyla *) byla *) použita přenosná volební schránka.",
        "Ve volebním okrsku byly zjištěny následující výsledky hlasování:", "Identifikace volebního okrsku",
        "Číslo volebního obvodu", "Kolo voleb",
        "Počet osob zapsaných do výpisů ze stálého a zvláštního seznamu voličů celkem",
        "Počet voličů, kterým byly vydány úřední obálky", "Počet odevzdaných úředních obálek",
        "Počet platných hlasů ve volebním okrsku celkem", "Kontrolní číslo 2", "*) nehodící se škrtněte",
        "**) KČ1 ... kontrolní číslo 1", "II. - pokračování",
        "Počet platných hlasů odevzdaných pro jednotlivé kandidáty v pořadí podle vylosovaného čísla:",
        "Jméno a příjmení", "Násobek", "sl.1 x sl.3", "sl.5 x sl.7", "Kontrolní číslo 3 (součet násobků ve sl. 4 + 8)",
        "Kontrolní číslo 4 (součet kontrolních čísel 2 + 3)", "Poslední číslo kandidáta, který získal platné hlasy",
        "III.", "členů okrskové volební komise je v", "době vyhotovení zápisu přítomno", "tj. nadpoloviční většina.",
        "Dále byli přítomni:", "Zápis byl přečten za účasti nadpoloviční většiny členů okrskové volební komise",
        "tomných členů komise.", "Člen okrskové volební komise pověřený předáním zápisu Dekaton na",
        "višti a k opravám případných chyb v zápisu na místě", "jméno a příjmení",
        "Hodina, den, měsíc a rok vyhotovení zápisu:", "Jméno, příjmení a podpis zapisovatele:",
        "Jména, příjmení a podpisy ostatních členů komise:", "Zápis odmítl podepsat (jméno, příjmení a podpis):",
        "Důvody odmítnutí jsou uvedeny v samostatné příloze k zápisu.",
        // values
        "Brandýs", "nad Labem-Stará Boleslav", "Praha-východ", "26, Praha 9", "20.09. - 21.09.2024", "1.", "14:00",
        "22:00", "08:00", "20.09.2024", "komise vyčkala jeho příchodu.", "21.09.2024", "10:15", "10:45",
        "elektrického proudu", "538043", "1234", "702", "700", "695", "Jan Novák", "Marie Dvořáková", "Žofie Šťastná",
        "B. Vondráček-Přemyslovský", "Maximilián Alexandr", "Hohenzollern-Sigmaringen Lichtenštejnský", "201", "390",
        "1968", "Ing. Květoslava Řeháková, pozorovatelka", "Josef Šimánek", "14:35 hod., 21.09.2024", "Jana Horáková",
        "Eva Malá", "Věra Čermáková",
        // footers
        "Strana: 1/2 SE", "Strana: 2/2 SE", "21.09.2024 14:35:07,123", "Chyby č.: 7, 93", "538043-7-"};
    for (const char* t : ocekavane)
        EXPECT_TRUE(text.simplified().contains(S(t))) << t;
    // Each page of pdftotext output ends with a form feed, so the count is the number of pages.
    EXPECT_EQ(text.count(u'\f'), 2) << "two pages";
    EXPECT_EQ(text.count(S("Chyby č.:")), 1) << "only the first footer lists the codes";
}

// Every value lies over its placeholder: on the line of its form text, raised above it, inside the line.
TEST_F(Zapis, ValuesSitOverTheirPlaceholders)
{
    const TDokument& d = Nakresli();
    // zdvih is how far the value lies above its form text: 12 units in these rows, 16 on the row
    // "Hlasování". Blanks that pad a value belong to its item, as in "    7".
    const struct
    {
        int strana;
        const char* hodnota;
        const char* radek;
        int zdvih;
        bool tucne;
    } pripady[] = {{0, "    7", "Ve volebním okrsku č.", 12, true},
                   {0, "Praha-východ", "....................................................  okres", 12, true},
                   {0, "26, Praha 9", "(číslo a sídlo)", 12, true},
                   {0, "20.09. - 21.09.2024", "(číslo a sídlo)", 12, true},
                   {0, "1.", "hlasování v", 12, true},
                   {0, "14:00", "Předseda komise zahájil hlasování první", 12, false},
                   {0, "22:00", "Předseda komise ukončil hlasování první", 12, false},
                   {0, "20.09.2024", "Zahájení hlasování", 12, false},
                   {0, "15", "Zahájení hlasování", 12, false},
                   {0, "10:15", "Hlasování", 16, false},
                   {0, "10:45", "Hlasování", 16, false},
                   {0, "2", "...................   listech.", 12, false},
                   {1, "9", "Z celkového počtu", 12, false},
                   {1, "8", "Z celkového počtu", 12, false},
                   {1, "Ing. Květoslava Řeháková, pozorovatelka", "Dále byli přítomni:", 12, false},
                   {1, "Josef Šimánek", "višti a k opravám", 12, true},
                   {1, "14:35 hod., 21.09.2024", "Hodina, den, měsíc a rok", 12, true},
                   {1, "Jana Horáková", "Jméno, příjmení a podpis zapisovatele:", 12, true},
                   {1, "Eva Malá", "Jména, příjmení a podpisy ostatních členů komise:", 12, true}};
    for (const auto& p : pripady) {
        const TStranka& s = Strana(d, p.strana);
        const auto hodnota = NajdiText(s, S(p.hodnota));
        const auto radek = NajdiZacatek(s, S(p.radek));
        ASSERT_TRUE(hodnota && radek) << p.hodnota;
        EXPECT_EQ(hodnota->y1, radek->y1 - p.zdvih) << p.hodnota;
        EXPECT_EQ(hodnota->pismo.Tucne, p.tucne) << p.hodnota;
        const auto tecky = TeckyZa(s, *radek);
        // The row may be one text or a text followed by a separate run of dots. Its end is the
        // farther of the two, and the 0 for missing dots leaves the end of the text.
        const int konecRadku = std::max(radek->x2, tecky ? tecky->x2 : 0);
        EXPECT_GE(hodnota->x1, radek->x1) << p.hodnota;
        EXPECT_LE(hodnota->x2, konecRadku) << p.hodnota;
    }
    // The votes are bold and end 15 units before the end of their column; the multiples are normal.
    const TStranka& s = Strana(d, 1);
    const auto hlasy = NajdiText(s, S("   201"));
    const auto nasobek = NajdiText(s, S("     390"));
    ASSERT_TRUE(hlasy && nasobek);
    EXPECT_TRUE(hlasy->pismo.Tucne);
    EXPECT_FALSE(nasobek->pismo.Tucne);
    // Integer division gives 42, not 42.5, and the column edges are multiples of it: the votes end
    // at 200 + 16 x 42 - 15 = 857, the multiples at 200 + 20 x 42 - 15 = 1025.
    const int u = 1700 / 40;
    EXPECT_EQ(hlasy->x2, 200 + 16 * u - 15);
    EXPECT_EQ(nasobek->x2, 200 + 20 * u - 15);
}

// The alternatives that do not apply are struck through; an unchosen complaint strikes neither word.
TEST_F(Zapis, AlternativesThatDoNotApplyAreStruck)
{
    // An empty answer counts here as "it did not happen" and strikes the same word as N.
    const struct
    {
        const char* hodnota;
        bool neStruck, anoStruck;
    } pripady[] = {{"B", true, false}, {"N", false, true}, {"", false, true}};
    for (const auto& p : pripady) {
        Volby.Hlaso.Odroceno.setText(S(p.hodnota));
        const TDokument& d = Nakresli();
        // Only the first two matches in drawing order are kept. The row on the interruption uses
        // the same words further down and must not be mixed in.
        std::vector<TPolozka> slova;
        for (const TPolozka& i : Texty(Strana(d, 0)))
            if ((i.text == S("nebylo") || i.text == S("bylo")) && slova.size() < 2)
                slova.push_back(i);
        ASSERT_EQ(slova.size(), 2u);
        EXPECT_EQ(slova[0].pismo.Preskrtnute, p.neStruck) << p.hodnota;
        EXPECT_EQ(slova[1].pismo.Preskrtnute, p.anoStruck) << p.hodnota;
        const auto radek = NajdiZacatek(Strana(d, 0), S("Zahájení hlasování"));
        const auto datum = NajdiText(Strana(d, 0), S("20.09.2024"));
        // neStruck is true just for B, the case in which the postponement took place, so it also
        // tells whether the date must be printed.
        EXPECT_EQ(bool(datum), p.neStruck) << "the values only when it happened";
        // The next line is a full line of dots from margin to margin.
        bool plnyRadek = false;
        for (const TPolozka& i : Texty(Strana(d, 0)))
            plnyRadek |= i.y1 == radek->y1 + 50 && i.x1 == 200 && i.text.count(u'.') == i.text.size() &&
                         std::abs(i.x2 - 1900) <= 5;
        EXPECT_TRUE(plnyRadek) << p.hodnota;
    }
    // Unlike the postponement above, an empty answer stays undecided: no word is struck and no
    // number of sheets is printed. N prints "---" in its place.
    const struct
    {
        const char* hodnota;
        bool nebyly, byly;
        const char* listu;
    } stiznosti[] = {{"B", true, false, "2"}, {"N", false, true, "---"}, {"", false, false, nullptr}};
    for (const auto& p : stiznosti) {
        Volby.Hlaso.Stiznosti.setText(S(p.hodnota));
        const TStranka& s = Strana(Nakresli(), 0);
        EXPECT_EQ(NajdiText(s, S("nebyly"))->pismo.Preskrtnute, p.nebyly) << p.hodnota;
        EXPECT_EQ(NajdiText(s, S("byly"))->pismo.Preskrtnute, p.byly) << p.hodnota;
        const auto listy = NajdiZacatek(s, S("...................   listech."));
        // The value is searched by its place, 12 units above the row and at x 250, because its
        // text differs from case to case and in the last case nothing may stand there.
        bool hodnota = false;
        for (const TPolozka& i : Texty(s))
            hodnota |= i.y1 == listy->y1 - 12 && i.x1 == 250;
        EXPECT_EQ(hodnota, p.listu != nullptr) << p.hodnota;
        if (p.listu) {
            EXPECT_TRUE(NajdiText(s, S(p.listu))) << p.hodnota;
        }
    }
}

// A struck word carries a stroke on the output: rendered, one pixel row runs through the whole word.
TEST_F(Zapis, StruckWordsCarryAStrokeWhenRendered)
{
    const TStranka& s = Strana(Nakresli(), 0);
    QImage obrazek(SirkaA4, VyskaA4, QImage::Format_Grayscale8);
    obrazek.setDotsPerMeterX(10000); // 254 dpi: one pixel per page unit
    obrazek.setDotsPerMeterY(10000);
    obrazek.fill(Qt::white);
    {
        // The inner block destroys the painter before the pixels are read, so the drawing on the
        // image is finished by then.
        QPainter p(&obrazek);
        PrehrajStranku(p, s, 1.0);
    }
    // Looks for a row of pixels that is dark almost from end to end; letters alone leave gaps. Two
    // pixels at each side are left out: for a word 60 wide, 56 are examined and 54 must be dark,
    // so two light ones are allowed.
    auto maCaru = [&](const TPolozka& slovo) {
        for (int y = slovo.y1; y < slovo.y2; ++y) {
            int tmavych = 0;
            for (int x = slovo.x1 + 2; x < slovo.x2 - 2; ++x)
                tmavych += qGray(obrazek.pixel(x, y)) < 128;
            if (tmavych >= slovo.x2 - slovo.x1 - 6)
                return true;
        }
        return false;
    };
    int preskrtnutych = 0;
    for (const TPolozka& i : Texty(s)) {
        if (i.text != S("nebylo") && i.text != S("bylo") && i.text != S("nebyla") && i.text != S("byla"))
            continue;
        // Compared in both directions: a struck word needs the stroke, and a word that is not
        // struck must not have one.
        EXPECT_EQ(maCaru(i), i.pismo.Preskrtnute) << i.text.toStdString() << " at y " << i.y1;
        preskrtnutych += i.pismo.Preskrtnute;
    }
    // The page has four such pairs: postponed, extended, interrupted and the portable box. One
    // word of each is struck; the pair on complaints has other word forms and is not counted.
    EXPECT_EQ(preskrtnutych, 4);
}

// Every dotted placeholder that runs to the margin ends within half a dot of it, in the model and in the PDF.
TEST_F(Zapis, DottedLinesEndAtTheRightMargin)
{
    const TDokument& d = Nakresli();
    // Collects the runs of more than three dots that end beyond 1800, leaving out those of exactly
    // 90 characters. The same list is later looked up in the PDF.
    std::vector<TPolozka> kOkraji;
    for (const TStranka& s : d.Stranky)
        for (const TPolozka& i : Texty(s))
            if (i.text.size() > 3 && i.text.count(u'.') == i.text.size() && i.x2 > 1800 && i.text.size() != 90) {
                EXPECT_LE(std::abs(i.x2 - 1900), 5) << "dots at y " << i.y1 << " end at " << i.x2;
                kOkraji.push_back(i);
            }
    // Guards against a filter that matches nothing, in which case the loop above would pass
    // without a single check.
    EXPECT_GE(kOkraji.size(), 12u);
    // The line "okres" ends in its text, which ends at the margin.
    const auto konec = NajdiText(Strana(d, 0), S(" náležejícímu k volebnímu obvodu"));
    ASSERT_TRUE(konec);
    EXPECT_LE(std::abs(konec->x2 - 1900), 5);

    // The same dots in the PDF: found where the model put them (pdftotext may join them to dots before them).
    if (!MaNastroj("pdftotext"))
        return;
    // Without pdftotext the test returns just above instead of being skipped, so the checks on the
    // model still count.
    ZapisPdf(d, data.tmp.filePath("SET5.pdf"));
    const QString bbox = Vystup("pdftotext", {"-bbox", data.tmp.filePath("SET5.pdf"), "-"});
    // Takes the words made of four or more dots and nothing else, which agrees with the size limit
    // in the filter above. The captures are the left end, the top and the right end.
    static const QRegularExpression tecky(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>\\.{4,}<"));
    std::size_t nalezeno = 0;
    for (auto m = tecky.globalMatch(bbox); m.hasNext();) {
        const auto shoda = m.next();
        const double y = shoda.captured(2).toDouble() * 254.0 / 72.0, x2 = shoda.captured(3).toDouble() * 254.0 / 72.0;
        // Matched by the right end, since dots joined to earlier ones have a different left end.
        // The 20 units allowed in y are less than half a row of 50, so a neighbouring row does not
        // match.
        for (const TPolozka& i : kOkraji)
            if (std::abs(y - i.y1) < 20 && std::abs(x2 - i.x2) < 2) {
                EXPECT_NEAR(x2, 1900, 5);
                ++nalezeno;
                break;
            }
    }
    EXPECT_GE(nalezeno, kOkraji.size());
}

TEST_F(Zapis, CandidateTable)
{
    const TStranka& s = Strana(Nakresli(), 1);
    // Six candidates: rows 7 to 22 show underscores and no votes; the names are shortened or split as needed.
    int podtrzitek = 0;
    // The test for an empty text is needed because zero underscores equal an empty string, which
    // would otherwise be counted.
    for (const TPolozka& i : Texty(s))
        podtrzitek += !i.text.isEmpty() && i.text == Opakuj(S("_"), int(i.text.size()));
    // 22 rows less the six candidates leave 16.
    EXPECT_EQ(podtrzitek, 16);
    EXPECT_FALSE(NajdiText(s, S("     0"))) << "no votes behind the district's candidates";
    EXPECT_TRUE(NajdiText(s, S("B. Vondráček-Přemyslovský")));
    const auto jmeno = NajdiText(s, S("Maximilián Alexandr"));
    const auto prijmeni = NajdiText(s, S("Hohenzollern-Sigmaringen Lichtenštejnský"));
    ASSERT_TRUE(jmeno && prijmeni);
    EXPECT_EQ(jmeno->pismo.Velikost, 14);
    EXPECT_EQ(prijmeni->y1 - jmeno->y1, 23);
    EXPECT_TRUE(NajdiText(s, S(" 22.")));
    // The grid: outer rectangle, 13 inner horizontal lines, 7 column boundaries, the two thick vote columns.
    int car = 0, tlustych = 0;
    for (const TPolozka& i : s.Polozky()) {
        car += i.druh == TPolozka::Cara;
        // A vote column is three grid units of 42 wide, 126 in all. Pen width and column width
        // together tell its frame from the other rectangles.
        tlustych += i.druh == TPolozka::Obdelnik && i.tloustkaPera == 8 && i.x2 - i.x1 == 3 * 42;
    }
    EXPECT_EQ(car, 13 + 7);
    EXPECT_EQ(tlustych, 2);
}

// An empty slot within the district's count prints its "0" votes; the underscore line of its name ends at the
// name column's edge, so that the "0" does not look struck out.
TEST_F(Zapis, UnderscoresOfAnEmptySlotEndBeforeItsVotes)
{
    Volby.TabKandidatu[0][2] = PrazdnyKandidat();
    // The slot keeps the number of the district although the candidate is empty, so it still
    // belongs to the district's count and prints its votes.
    Volby.TabKandidatu[0][2].Obvod.setText("26");
    Volby.DataT5.Hlasy[2] = 0;
    const TStranka& s = Strana(Nakresli(), 1);
    const int u = (BehTisku.PravyOkraj - BehTisku.LevyOkraj) / 40;
    std::vector<TPolozka> cary, nuly;
    for (const TPolozka& i : Texty(s)) {
        if (!i.text.isEmpty() && i.text == Opakuj(S("_"), int(i.text.size())))
            cary.push_back(i);
        if (i.text == S("     0"))
            nuly.push_back(i);
    }
    // The 16 rows behind the candidates plus the slot emptied above.
    ASSERT_EQ(cary.size(), 17u);
    ASSERT_EQ(nuly.size(), 1u);
    for (const TPolozka& c : cary) {
        const bool vlevo = c.x1 < BehTisku.LevyOkraj + 20 * u;
        // With margins 200 and 1900 the unit is 42. A line that starts left of 200 + 20 x 42 =
        // 1040 belongs to the left half and must end by 746; the others must end by 1586.
        const int hrana = BehTisku.LevyOkraj + (vlevo ? 13 : 33) * u; // where the votes column begins
        EXPECT_LE(c.x2, hrana) << c.x1;
        EXPECT_GT(c.x2, hrana - 60) << "the line still fills its column";
    }
    // Finds the underscores on the row of the "0": they are recorded about 17 units higher, and
    // starting to the left of the "0" rules out the right half of the same row.
    const auto radek3 = std::find_if(cary.begin(), cary.end(), [&](const TPolozka& c) {
        return std::abs(c.y1 + 17 - nuly[0].y1) < 30 && c.x1 < nuly[0].x1;
    });
    ASSERT_NE(radek3, cary.end());
    EXPECT_LE(radek3->x2, BehTisku.LevyOkraj + 13 * u);
    // The "0" ends to the right of the edge at 746 which the underscores may not pass, so the two
    // lie in different columns.
    EXPECT_GT(nuly[0].x2, BehTisku.LevyOkraj + 13 * u);
}

TEST_F(Zapis, MunicipalityNameShortOrLong)
{
    Volby.Stanice.Nazev.setText(S("Kouřim"));
    const TStranka& s = Strana(Nakresli(), 0);
    const auto nazev = NajdiText(s, S("Kouřim"));
    const auto okres = NajdiZacatek(s, S("....................................................  okres"));
    ASSERT_TRUE(nazev && okres);
    // A short name stays whole and starts at the left margin, on the dotted row that ends with
    // "okres".
    EXPECT_EQ(nazev->x1, 200);
    EXPECT_EQ(nazev->y1, okres->y1 - 12);
    // The long fixture name is split: its start on the first line after the text, its rest at the margin.
    Volby.Stanice.Nazev.setText(S("Brandýs nad Labem-Stará Boleslav"));
    // Draws again after the change of name. The page and items found above belong to the earlier
    // drawing and are not used from here on.
    const TStranka& t = Strana(Nakresli(), 0);
    const auto zacatek = NajdiText(t, S("Brandýs"));
    const auto zbytek = NajdiText(t, S("nad Labem-Stará Boleslav"));
    ASSERT_TRUE(zacatek && zbytek);
    EXPECT_EQ(zbytek->x1, 200);
    EXPECT_EQ(zbytek->y1, zacatek->y1 + 50);
}

TEST_F(Zapis, LongReasonContinuesOnDottedLinesWithinTheMargin)
{
    // The sentence has 44 characters, so five of them give 220, and left(200) cuts the last one
    // within a word. The printed pieces must reproduce that cut too.
    const QString duvod = Opakuj(S("Komise čekala na náhradní volební schránku. "), 5).left(200);
    Volby.Hlaso.DuvodPreruseni.setText(duvod);
    const TStranka& s = Strana(Nakresli(), 0);
    const auto radek = NajdiZacatek(s, S("Hlasování   "));
    ASSERT_TRUE(radek);
    QString vytisteno;
    // A break may come up to the width of this word after the end of the gap, as the test of break
    // positions shows, so the right limit is widened by it. Font and size must be those of the
    // printed text.
    const int w = SirkaTextuPisma(S("DlouhéSlovo"), TPismo{S("Arial"), 24});
    // The reason is raised 16 units above its row, hence the 20 units of slack. Short items are
    // ignored, because a word of the form could happen to occur in the reason.
    for (const TPolozka& i : Texty(s))
        if (i.y1 > radek->y1 - 20 && i.text.size() > 5 && duvod.contains(i.text)) {
            vytisteno += i.text + u' ';
            EXPECT_LE(i.x2, 1900 + w) << i.text.toStdString();
        }
    EXPECT_EQ(vytisteno.simplified(), duvod.simplified());
}

// The long texts of part III (the member who hands the record over, bold; the other persons present) are
// wrapped between words onto the following dotted lines: no piece passes the right end of its line, every piece
// ends where a word ends (before a blank or after a hyphen) and the pieces give the whole text in order. A word
// wider than a whole line is the one thing that is cut, where it fills the line.
TEST_F(Zapis, LongTextsOfPartThreeWrapBetweenWordsInsideTheLine)
{
    // The first case breaks between words. In the second there is no place for a break, so the
    // word must be cut, and celaSlova turns off the check of word ends.
    const struct
    {
        const char* jak;
        QString poverena, ostatni;
        bool celaSlova;
    } pripady[] = {
        {"names", Opakuj(S("Jan Nepomuk Hohenzollernsigmaringenský, "), 5).left(200),
         Opakuj(S("Ing. Květoslava Přemyslovská-Vondráčková, pozorovatelka OBSE; "), 4).left(200), true},
        {"one word", QString(200, u'W'), QString(120, u'M'), false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.jak);
        Volby.Hlaso.PoverenaOsoba.setText(p.poverena);
        Volby.Hlaso.Ostatni.setText(p.ostatni);
        const TDokument& d = Nakresli();
        // The record for a person to look at: VELORIN_SNIMKY=FOLDER (page 2 rendered with pdftoppm).
        if (const QString snimky = qEnvironmentVariable("VELORIN_SNIMKY"); !snimky.isEmpty())
            ZapisPdf(d, snimky + "/zapis-dlouhe-texty-" + QString::number(&p - pripady) + ".pdf");
        const TStranka& s = Strana(d, 1);
        // Trailing blanks are removed because left(200) may end in one, which no piece would
        // print, and the position could then never reach the end of the text.
        for (const auto& [text, radek, tucne] : {std::tuple{BezMezerNaKonci(p.poverena), S("višti a k opravám"), true},
                                                 std::tuple{BezMezerNaKonci(p.ostatni), S("Dále byli"), false}}) {
            SCOPED_TRACE(radek.toStdString());
            const auto zacatek = NajdiZacatek(s, radek);
            ASSERT_TRUE(zacatek);
            // pozice is the number of characters of the text found so far. The text repeats
            // itself, so being contained in it is not enough: each piece must continue exactly at
            // this position.
            int pozice = 0, kusu = 0;
            for (const TPolozka& i : Texty(s)) {
                // Skips what cannot be a piece: items above the first row, empty texts, which
                // every string contains, texts foreign to the value, and runs of dots, since "."
                // itself occurs in "Ing.".
                if (i.y1 < zacatek->y1 - 20 || i.text.isEmpty() || !text.contains(i.text) ||
                    i.text.count(u'.') == i.text.size())
                    continue;
                // The blank at which a line was broken may not be printed, so blanks are stepped
                // over before the next piece is compared.
                while (pozice < text.size() && text.at(pozice) == u' ')
                    ++pozice;
                ASSERT_TRUE(text.mid(pozice).startsWith(i.text)) << i.text.toStdString();
                pozice += int(i.text.size());
                ++kusu;
                EXPECT_EQ(i.pismo.Tucne, tucne);
                // The limit is the margin itself, without the extra width that the reason for an
                // interruption is allowed.
                EXPECT_LE(i.x2, BehTisku.PravyOkraj) << i.text.toStdString();
                EXPECT_GE(i.x1, BehTisku.LevyOkraj);
                // A piece lies on a dotted line that reaches at least as far as the piece.
                const auto tecky = std::find_if(s.Polozky().begin(), s.Polozky().end(), [&](const TPolozka& t) {
                    return t.druh == TPolozka::Text && !t.text.isEmpty() && t.text.count(u'.') == t.text.size() &&
                           std::abs(t.y1 - i.y1 - 11) <= 1 && t.x1 <= i.x1 && t.x2 >= i.x2 - 10;
                });
                EXPECT_NE(tecky, s.Polozky().end()) << i.text.toStdString();
                if (p.celaSlova) {
                    EXPECT_TRUE(pozice == text.size() || text.at(pozice) == u' ' || i.text.endsWith(u'-'))
                        << i.text.toStdString();
                }
                // Once the text is complete, later items are not examined, as one that happens to
                // occur in the text would fail the check of order.
                if (pozice == text.size())
                    break;
            }
            EXPECT_EQ(pozice, text.size());
            // A single piece would mean that nothing was wrapped and the test proved nothing.
            EXPECT_GE(kusu, 2);
        }
    }
}

TEST_F(Zapis, FootersCountThePagesThatArePrinted)
{
    // The numbers of members run from none to far more than two pages hold, so the record grows
    // from two pages to five.
    const struct
    {
        int clenu;
        std::size_t stran;
    } pripady[] = {{0, 2}, {9, 2}, {10, 2}, {40, 3}, {120, 5}};
    for (const auto& p : pripady) {
        TiskovaData::NastavClenyKomise(p.clenu);
        const TDokument& d = Nakresli();
        ASSERT_EQ(d.Stranky.size(), p.stran) << p.clenu;
        for (std::size_t i = 0; i < d.Stranky.size(); ++i) {
            // The footer of the first page already carries the final total, so the number of pages
            // must be known before that footer is drawn.
            const QString strana = S(" Strana: %1/%2 SE").arg(i + 1).arg(p.stran);
            const auto paticka = NajdiText(d.Stranky[i], strana);
            ASSERT_TRUE(paticka) << p.clenu << " " << strana.toStdString();
            EXPECT_EQ(paticka->x2, 1900);
            EXPECT_EQ(paticka->y1, 2765);
            // Index 2 is the third page, the first one added for further members.
            if (i >= 2) {
                EXPECT_TRUE(NajdiText(d.Stranky[i], S("III. - pokračování"))) << p.clenu;
            }
            // Items that start at 2700 or lower are left to the footer. Those above must end by
            // 2765, where the footer text begins.
            for (const TPolozka& t : Texty(d.Stranky[i])) {
                if (t.y1 < 2700) {
                    EXPECT_LE(t.y2, 2765) << "text above the footer on page " << i + 1 << ": " << t.text.toStdString();
                }
            }
        }
        // Names stand in two columns 850 units apart, at 200 and 1050, and both leave the
        // remainder 200. The sum over all pages must equal the number of members, so a name lost
        // or printed twice at a page change fails.
        int jmen = 0;
        for (const TStranka& s : d.Stranky)
            for (const TPolozka& t : Texty(s))
                jmen += t.pismo.Tucne && t.y1 > 0 && t.x1 % 850 == 200 && t.text != S("III. - pokračování") &&
                        std::any_of(Volby.Komise.begin(), Volby.Komise.end(),
                                    [&](const TKomise& k) { return k.clen.text() == t.text; });
        EXPECT_EQ(jmen, p.clenu);
    }
}

TEST_F(Zapis, ChecksumGroupsInTheFooter)
{
    // The digits are grouped by four from the right and filled with blanks to 12 characters, so
    // 548712 becomes "54 8712" behind five blanks.
    const struct
    {
        double hodnota;
        const char* text;
    } pripady[] = {{1234567890, "12 3456 7890"}, {0, "           0"}, {548712, "     54 8712"}};
    for (const auto& p : pripady) {
        Volby.DataT5.KontrSoucet2 = p.hodnota;
        const TStranka& s = Strana(Nakresli(), 0);
        const auto soucet = NajdiText(s, S(p.text));
        const auto strana = NajdiText(s, S(" Strana: 1/2 SE"));
        const auto okrsek = NajdiText(s, S("538043-7-"));
        ASSERT_TRUE(soucet && strana && okrsek) << p.text;
        EXPECT_TRUE(soucet->pismo.Tucne);
        // The precinct number is placed from the left end of the checksum, with a gap of 10 units,
        // and so depends on its measured width.
        EXPECT_EQ(okrsek->x2, soucet->x1 - 10);
        EXPECT_LE(soucet->x2, strana->x1 + 2);
    }
}

TEST_F(Zapis, DirectPrintSendsEachCopyThenShowsThePreview)
{
    // The last argument is the number of copies: three separate jobs are sent, but the preview is
    // shown once.
    TiskZapisu(nahled, false, true, 3);
    ASSERT_EQ(nahled.Vytisteno.size(), 3u);
    EXPECT_EQ(nahled.Vytisteno[0].Titulek, S("SET5.pdf"));
    ASSERT_EQ(nahled.Zobrazeno.size(), 1u);
    EXPECT_EQ(nahled.Zobrazeno[0].Stranky.size(), 2u);
    EXPECT_EQ(nahled.PrintPreview.PrintJobTitle, S("VYPIS"));
    // The flag is off again after the run, so the preview left on screen does not print directly.
    EXPECT_FALSE(nahled.PrintPreview.DirectPrint);

    // A fresh preview starts with empty lists, so the counts below belong to this call alone.
    TTichyNahled jen;
    TiskZapisu(jen, false, false, 0);
    EXPECT_EQ(jen.Vytisteno.size(), 1u) << "fewer than one copy counts as one";
    EXPECT_TRUE(jen.Zobrazeno.empty());
}

} // namespace
