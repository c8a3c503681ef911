// Error catalogue, error protocol, error classes and the raiser's bookkeeping.

#include "TestPomoc.h"

#include "common/SElib.h"
#include "validation/SEchyby.h"
#include "validation/Sekontr.h"

using namespace velorin;
using namespace velorin::test;

namespace {

// Checks how error codes are looked up, listed, classified and marked. The catalogue tests write a
// record file into a temporary folder and then construct TCisChyb, which reads the file in its
// constructor; TChybProt takes that catalogue for its messages. The remaining tests work on the
// global Volby and Chyby, to which OznacChybu writes, so each of them first resets the state it is
// going to compare.
TChybaInfo Info(int kod, const char* typ, const char* text)
{
    TChybaInfo z;
    z.Chyba = kod;
    z.TypChyby.setText(S(typ));
    z.ZkrText.setText(S(text));
    return z;
}

class Katalog : public ::testing::Test
{
protected:
    // The trailing slash is needed because the tests append the file name directly to ProgramDir.
    void SetUp() override { Volby.ProgramDir = tmp.path() + '/'; }
    QTemporaryDir tmp;
};

} // namespace

TEST_F(Katalog, ReadsWholeRecordsInFileOrderAndTheFirstOfACodeWins)
{
    QByteArray data = ZaznamNaBajty(Info(6, "P", "Počet zapsaných osob je nulový"));
    data += ZaznamNaBajty(Info(14, "F", "Kandidát má více hlasů než je platných"));
    data += ZaznamNaBajty(Info(14, "X", "druhý záznam téhož kódu"));
    data += QByteArray(71, 'x'); // an incomplete record at the end is not read
    // The name is in lower case here and in upper case in the other tests; the catalogue has to be
    // found under both.
    ZapisBajty(Volby.ProgramDir + "cischyb.rcd", data);

    const TCisChyb cis;
    // The duplicate of code 14 is counted, although NajdiChybu answers with the first record only.
    EXPECT_EQ(cis.Pocet(), 3);
    EXPECT_EQ(cis.NajdiChybu(14).ZkrText.text(), S("Kandidát má více hlasů než je platných"));
    EXPECT_EQ(cis.NajdiChybu(14).TypChyby.text(), "F");
    EXPECT_EQ(cis.NajdiChybu(6).Chyba, 6);
    EXPECT_EQ(cis.NajdiChybu(7).Chyba, -1);
    EXPECT_EQ(cis.NajdiChybu(7).ZkrText.text(), "Chyba nenalezena");
}

TEST_F(Katalog, EmptyFileGivesAnEmptyCatalogueAndAMissingOneAnError)
{
    // Has to come before the file is written: the constructor throws on a missing file, while an
    // empty one gives a usable catalogue without entries.
    EXPECT_THROW(TCisChyb(), EInOutError);
    ZapisBajty(Volby.ProgramDir + "CISCHYB.RCD", {});
    const TCisChyb cis;
    EXPECT_EQ(cis.Pocet(), 0);
    for (int kod : {0, 1, 39, -1}) {
        EXPECT_EQ(cis.NajdiChybu(kod).Chyba, -1);
        EXPECT_EQ(cis.NajdiChybu(kod).ZkrText.text(), "Chyba nenalezena");
        EXPECT_TRUE(cis.NajdiChybu(kod).TypChyby.isEmpty());
    }
}

TEST_F(Katalog, ProtocolSortsByCodeInTwoCharactersThenByParameterText)
{
    ZapisRecords<TChybaInfo>(Volby.ProgramDir + "CISCHYB.RCD",
                             {Info(6, "P", "Nikdo nevolil"), Info(21, "F", "Hlasy pro nikoho")});
    const TCisChyb cis;
    TChybProt prot(cis);
    // Entries are added out of order on purpose. Code 6 is compared as " 6" and its blank sorts
    // before "14"; as plain "6" it would come after "21". Parameters compare as text, so
    // "(kand.č.10)" precedes "(kand.č.2)".
    prot.PridejChybu(21);
    prot.PridejChybu(6);
    prot.PridejChybu(14, ParamKandidata(2));
    prot.PridejChybu(14, ParamKandidata(10));

    ASSERT_EQ(prot.Pocet(), 4);
    const std::vector<std::pair<int, QString>> ocekavane = {
        {6, ""}, {14, S("(kand.č.10)")}, {14, S("(kand.č.2)")}, {21, ""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(prot.VratChybu(i).Chyba, ocekavane[std::size_t(i)].first) << i;
        EXPECT_EQ(prot.VratChybu(i).Param.text(), ocekavane[std::size_t(i)].second) << i;
    }
    EXPECT_EQ(prot.VratChybu(0).AsString(), " 6");
    EXPECT_EQ(prot.VratChybu(2).AsString(), S("14(kand.č.2)"));
    EXPECT_EQ(prot.VratHlasku(0), "Nikdo nevolil");
    EXPECT_EQ(prot.VratHlaskuParam(0), "Nikdo nevolil "); // the blank stays without a parameter
    EXPECT_EQ(prot.VratHlaskuParam(1), S("Chyba nenalezena (kand.č.10)"));

    EXPECT_THROW(prot.VratChybu(4), EListError);
    EXPECT_THROW(prot.VratHlasku(-1), EListError);
    prot.Clear();
    EXPECT_EQ(prot.Pocet(), 0);
    EXPECT_THROW(prot.VratChybu(0), EListError);
}

TEST_F(Katalog, ParameterIsKeptInWindows1250AndCutTo200Characters)
{
    ZapisBajty(Volby.ProgramDir + "CISCHYB.RCD", {});
    const TCisChyb cis;
    TChybProt prot(cis);
    // 19 characters of prefix and 250 of "ř" make 269, of which 200 are kept. "ř" takes two bytes
    // in UTF-8 but one in Windows-1250, so a cut by UTF-8 bytes would keep too little.
    const QString dlouhy = S("Nalezené problémy: ") + QString(250, QChar(0x0159)); // "ř"
    prot.PridejChybu(39, dlouhy);
    EXPECT_EQ(prot.VratChybu(0).Param.text(), dlouhy.left(200));
    prot.PridejChybu(39, S("Žluťoučký ☺"));
    // Both entries have code 39, so the parameter decides the order, and "Ž" comes after the "N"
    // of the first entry.
    EXPECT_EQ(prot.VratChybu(1).Param.text(), S("Žluťoučký ?")); // outside the code page
}

TEST(TridaChyby, CodesOnACodeBoundaryOfTheTwoListsAreNotFatal)
{
    struct Pripad
    {
        int kod;
        TTridaChyby trida;
    };
    // In a run of codes such as 070809 the texts "70" and "80" appear only across two neighbours.
    // A plain substring search would put them into the wrong class.
    for (const Pripad& p : {Pripad{39, TTridaChyby::tcChyba},
                            {7, TTridaChyby::tcPropustitelna},
                            {93, TTridaChyby::tcUpozorneni},
                            {1, TTridaChyby::tcChyba}, // "01" stands in "...0910..." off the boundary
                            {19, TTridaChyby::tcChyba},
                            {70, TTridaChyby::tcChyba},
                            {80, TTridaChyby::tcChyba},
                            {6, TTridaChyby::tcPropustitelna},
                            {12, TTridaChyby::tcPropustitelna},
                            {91, TTridaChyby::tcUpozorneni},
                            {97, TTridaChyby::tcUpozorneni},
                            {98, TTridaChyby::tcChyba},
                            {-1, TTridaChyby::tcChyba}}) {
        EXPECT_EQ(TridaChyby(p.kod), p.trida) << p.kod;
    }
}

TEST(OznacChybu, SetsTheFlagOfTheCodesClassAndChybaDatExceptForWarnings)
{
    struct Pripad
    {
        const char* kod;
        bool chyba, propustitelna, upozorneni;
        Word chybaDat;
    };
    for (const Pripad& p : {Pripad{"93", false, false, true, 0},
                            {"07", false, true, false, 1},
                            {"39", true, false, false, 1},
                            {"01", true, false, false, 1}}) {
        Volby.DataT5 = TDataT5{};
        // The expected values include flags that stay false, so what the previous row set must be
        // cleared first.
        Chyby.ZjistenaChyba = Chyby.ZjistenaPropustitelna = Chyby.ZjistenoUpozorneni = false;
        OznacChybu(p.kod);
        EXPECT_EQ(Volby.DataT5.SeznamChyb.text(), p.kod);
        EXPECT_EQ(Chyby.ZjistenaChyba, p.chyba) << p.kod;
        EXPECT_EQ(Chyby.ZjistenaPropustitelna, p.propustitelna) << p.kod;
        EXPECT_EQ(Chyby.ZjistenoUpozorneni, p.upozorneni) << p.kod;
        EXPECT_EQ(Volby.DataT5.ChybaDat, p.chybaDat) << p.kod;
    }
}

TEST(OznacChybu, KeepsACodeOnceAndLooksOnlyAtCodeBoundaries)
{
    Volby.DataT5 = TDataT5{};
    // "62" stands in "0620" across the boundary, so it is still marked once of its own.
    for (const char* kod : {"06", "20", "62", "62", "06", "20", "62"})
        OznacChybu(kod);
    // The first "62" is appended because its match in "0620" starts at an odd offset. The later
    // repeats match at an even offset and add nothing.
    EXPECT_EQ(Volby.DataT5.SeznamChyb.text(), "062062");
}

TEST(OznacChybu, CodesBeyondFiftyCharactersAreLost)
{
    Volby.DataT5 = TDataT5{};
    QString plny;
    for (int kod = 40; kod < 65; ++kod) {
        OznacChybu(QString::number(kod));
        plny += QString::number(kod);
    }
    EXPECT_EQ(Volby.DataT5.SeznamChyb.text(), plny); // 25 codes fill the 50 characters
    // Cleared so that the last assertion depends on code 65 alone and not on the 25 codes before
    // it.
    Chyby.ZjistenaChyba = false;
    OznacChybu("65");
    EXPECT_EQ(Volby.DataT5.SeznamChyb.text(), plny);
    EXPECT_TRUE(Chyby.ZjistenaChyba); // a lost code still sets its run flag
}
