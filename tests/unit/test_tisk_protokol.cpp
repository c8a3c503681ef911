// The control protocol: header, one line per entry in a fixed-pitch font, long entries broken with their
// continuation indented, continuation sheets, closing lines and footer.

#include "test_tisk_pomoc.h"

#include "printing/Tisky.h"

using namespace velorin;
using namespace velorin::test;

namespace {

// Draws the control protocol into a silent preview and compares the recorded texts, their order,
// positions and fonts with expected values. The entries come from the global Chyby.ChybProt, so a
// test clears and fills it before it calls Nakresli, which runs TiskProtokolu and hands back the
// last document shown. Radky flattens that document into one list of strings for checks of order,
// while Texty and NajdiText serve for checks on a single sheet. The last test adds no entries and
// expects those already in the protocol when it starts.
QString ParamDlouhy()
{
    return S("(kand.č.12) a tento doplňující text je tak dlouhý, že se nevejde na jeden řádek protokolu, ani na dva "
             "další řádky pokračování; zalomí se proto vícekrát.");
}

class Protokol : public ::testing::Test
{
protected:
    // The reference points into nahled.Zobrazeno, so take what is needed from it before drawing
    // again. back() needs at least one shown document.
    const TDokument& Nakresli()
    {
        TiskProtokolu(nahled, true, 1);
        return nahled.Zobrazeno.back();
    }
    // The texts of all pages in drawing order.
    static QStringList Radky(const TDokument& d)
    {
        QStringList out;
        for (const TStranka& s : d.Stranky)
            for (const TPolozka& p : Texty(s))
                out << p.text;
        return out;
    }

    TiskovaData data;
    TTichyNahled nahled;
};

TEST_F(Protokol, EmptyProtocolOnOneSheet)
{
    Chyby.ChybProt->Clear();
    const TDokument& d = Nakresli();
    ASSERT_EQ(d.Stranky.size(), 1u);
    EXPECT_EQ(d.Titulek, S("SEKCH.pdf"));
    // Comparing the whole list also fixes the number of texts and their order. The date and time
    // lines are both filled with blanks to 46 characters: 17 + 29 and 12 + 34.
    EXPECT_EQ(Radky(d),
              (QStringList{S("List č.:  1"), S("PROTOKOL O KONTROLÁCH ZA OKRSEK"),
                           S("                      Obec   Okrsek   KČ1  Název obce"),
                           S("Identifikace okrsku:  538043     7    3    Brandýs nad Labem-Stará Boleslav"),
                           S("Obvod: Praha 9"), S("Kolo: 1"), Opakuj(S("-"), 80), S("Nebyly zjištěny žádné chyby"),
                           Opakuj(S("-"), 80), S("Datum: 21.09.2024") + Opakuj(S(" "), 29),
                           S("Čas  : 14:35") + Opakuj(S(" "), 34), S("538043-7 SE 1. kolo")}));
    for (const TPolozka& p : Texty(d.Stranky[0]))
        EXPECT_EQ(p.pismo.Jmeno, S("Courier New")) << p.text.toStdString();
    const auto paticka = NajdiText(d.Stranky[0], S("538043-7 SE 1. kolo"));
    EXPECT_EQ(paticka->x2, 1900);
    EXPECT_EQ(paticka->y1, 2800);
    // 80 characters of the fixed-pitch font fill the line between the margins.
    const auto cara = NajdiText(d.Stranky[0], Opakuj(S("-"), 80));
    // Between margins 200 and 1900 one of 80 characters gets 1700 / 80 = 21.25 units, so the 40
    // units of tolerance are less than two characters.
    EXPECT_LE(cara->x2, 1900);
    EXPECT_GE(cara->x2, 1860);
}

TEST_F(Protokol, EntryLinesAndBreaks)
{
    Chyby.ChybProt->Clear();
    Chyby.ChybProt->PridejChybu(6);
    Chyby.ChybProt->PridejChybu(14, ParamDlouhy());
    const QStringList r = Radky(Nakresli());
    const qsizetype i = r.indexOf(S(" 6 - Chyba nenalezena "));
    ASSERT_GE(i, 0) << "code 6 with its blank, an entry without parameter ends with a blank";
    // The long entry: its lines joined give the whole entry; continuation lines start with five blanks.
    QString cele = r.at(i + 1);
    EXPECT_TRUE(cele.startsWith(S("14 - Kandidát má více hlasů")));
    qsizetype k = i + 2;
    // Stops at the first line without the five-blank indent, such as the row of dashes after the
    // last entry. The check of character 5 makes the indent exactly five blanks, not more.
    for (; r.at(k).startsWith(S("     ")) && r.at(k) != S("Datum: 21.09.2024") && !r.at(k).startsWith(u'-'); ++k) {
        EXPECT_FALSE(r.at(k).at(5).isSpace());
        cele += u' ' + r.at(k).mid(5);
    }
    EXPECT_GE(k - i - 2, 1) << "broken at least once";
    // simplified() on both sides evens out the blanks, so it does not matter whether a broken line
    // kept the blank at its end.
    EXPECT_EQ(cele.simplified(),
              (S("14 - Kandidát má více hlasů než je platných hlasů ") + ParamDlouhy()).simplified());
}

TEST_F(Protokol, LongProtocolContinuesOnNewSheets)
{
    Chyby.ChybProt->Clear();
    for (int i = 0; i < 60; ++i)
        Chyby.ChybProt->PridejChybu(93, S("(záznam %1)").arg(i, 2, 10, QChar(u'0')));
    const TDokument& d = Nakresli();
    ASSERT_EQ(d.Stranky.size(), 2u);
    EXPECT_TRUE(NajdiText(d.Stranky[1], S("List č.:  2")));
    EXPECT_TRUE(NajdiText(d.Stranky[1], S("PROTOKOL O KONTROLÁCH ZA OKRSEK - pokračování")));
    EXPECT_FALSE(NajdiText(d.Stranky[0], S("538043-7 SE 1. kolo"))) << "the footer is on the last sheet only";
    EXPECT_TRUE(NajdiText(d.Stranky[1], S("538043-7 SE 1. kolo")));
    // Every entry once, in protocol order; the first sheet ends with the line that passed the text area.
    const QStringList r = Radky(d);
    // Starting at -1 makes a missing entry fail even at i = 0, because indexOf then gives -1,
    // which is not greater. The strict comparison also fails on entries out of order.
    qsizetype posledni = -1;
    for (int i = 0; i < 60; ++i) {
        const qsizetype k =
            r.indexOf(S("93 - Počet zapsaných osob je menší než 2000 (záznam %1)").arg(i, 2, 10, QChar(u'0')));
        EXPECT_GT(k, posledni) << i;
        posledni = k;
    }
    int naPrvnim = 0;
    for (const TPolozka& p : Texty(d.Stranky[0]))
        if (p.text.startsWith(S("93 - "))) {
            ++naPrvnim;
            EXPECT_LE(p.y1, 2765 + 50);
        }
    // With rows 50 apart from 600 on, the integer division gives 43 steps, and the first row makes
    // 44 entries, the last one at 2750. The other 16 of the 60 go to the second sheet.
    EXPECT_EQ(naPrvnim, (2765 - 600) / 50 + 1);
}

TEST_F(Protokol, ClosingLinesGoToANewSheetWhenTheyDoNotFit)
{
    Chyby.ChybProt->Clear();
    // By the count in the test above a sheet has 44 rows, so 42 entries fit but leave too little
    // room for the dashes, the date and the time.
    for (int i = 0; i < 42; ++i)
        Chyby.ChybProt->PridejChybu(93, S("(%1)").arg(i, 2, 10, QChar(u'0')));
    const TDokument& d = Nakresli();
    int zaveru = 0;
    for (const TStranka& s : d.Stranky) {
        for (const TPolozka& p : Texty(s)) {
            if (p.text.startsWith(S("Datum:")) || p.text.startsWith(S("Čas"))) {
                // The lower edge y2 is tested, so a closing line that starts inside the text area
                // but reaches below it fails too.
                EXPECT_LE(p.y2, 2765) << p.text.toStdString();
                ++zaveru;
            }
        }
    }
    // Counted over all sheets: two means that neither line was lost at the sheet change nor
    // repeated on both sheets.
    EXPECT_EQ(zaveru, 2);
}

TEST_F(Protokol, PdfReadsBackWithDiacritics)
{
    if (!MaNastroj("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    const QString text = TextPdf(Nakresli(), data.tmp.filePath("SEKCH.pdf"));
    // The expected texts have single blanks because simplified() shortens each run of them: "Čas
    // : 14:35" is looked up as "Čas : 14:35".
    for (const char* t :
         {"List č.: 1", "PROTOKOL O KONTROLÁCH ZA OKRSEK", "Obec Okrsek KČ1 Název obce",
          "Identifikace okrsku: 538043 7 3 Brandýs nad Labem-Stará Boleslav", "Obvod: Praha 9", "Kolo: 1",
          "7 - Počet vydaných obálek je nulový",
          "39 - Neúplné údaje o komisi Nalezené problémy: chybí jméno zapisovatele",
          "93 - Počet zapsaných osob je menší než 2000", "Datum: 21.09.2024", "Čas : 14:35", "538043-7 SE 1. kolo"})
        EXPECT_TRUE(text.simplified().contains(S(t))) << t;
    // pdftotext ends each page with a form feed, so one form feed means one page.
    EXPECT_EQ(text.count(u'\f'), 1);
}

} // namespace
