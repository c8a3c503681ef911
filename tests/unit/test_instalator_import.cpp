// The code-list import: which rows a station takes, the county cache, the candidates of one or two districts
// in either round, the district counts and the unfiltered voter list.

#include "test_instalator_pomoc.h"

#include "ImportCiselniku.h"
#include "XmlSeznam.h"

#include "common/Cp1250.h"
#include "common/SElib.h"
#include "common/Vyjimky.h"

using namespace velorin;
using namespace velorin::test;

namespace {

using TRadky = std::vector<std::vector<std::pair<QString, QString>>>;

// Each test starts from a valid small station folder and global Volby state, then replaces just
// the lists it is about. The import reads XML from that folder and writes its RCD files beside it,
// so the tests check it by reading those files back.
class ImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The slash at the end is needed: the tests build every path by plain joining, as in
        // StationDir + "OKRSKY.RCD".
        Volby.StationDir = tmp.path() + '/';
        ZapomenXmlSeznamy();
        // Volby is global and outlives a test, so the station is rebuilt whole; otherwise a second
        // district or a collection point number set by one test would leak into the next.
        Volby.Stanice = TStanice{};
        Volby.Stanice.CisloPM.setText("000");
        Volby.Stanice.Obec.setText("529303");
        Volby.Stanice.Kolo.setText("1");
        Volby.Stanice.Obvod.setText("05");
        Volby.Stanice.NazevObvodu.setText(S("Benešov"));
        // 3202 is listed twice under different names on purpose: the row test expects "Beroun",
        // the later one, for that county.
        Seznam("cnumnuts.xml", {{{"NUMNUTS", "3201"}, {"NAZEVNUTS", S("Benešov")}},
                                {{"NUMNUTS", "3202"}, {"NAZEVNUTS", S("Beroun první")}},
                                {{"NUMNUTS", "3202"}, {"NAZEVNUTS", S("Beroun")}}});
        // Lists without rows still have to exist, because a missing candidate list makes the
        // import throw EInOutError. With these in place a test can write one list and run.
        Seznam("secoco.xml", {});
        Seznam("SERVOK1.XML", {});
        Seznam("SERK1.XML", {});
    }

    // The import of the fixture's folder for its station.
    static void Importuj() { ImportCiselniku(Volby.StationDir, Volby.Stanice); }

    void Seznam(const QString& jmeno, const TRadky& radky)
    {
        ZapisBajty(Volby.StationDir + jmeno, sada::XmlSeznam("SEZNAM", "RADEK", radky));
    }

    // MINOKRSEK1 and MAXOKRSEK1 fill index 0 of the range arrays, MINOKRSE10 and MAXOKRSE10 index
    // 9; the tenth pair drops the K, which keeps the names at ten characters. Ranges 2 to 9 are
    // left out so that a test can see how absent columns read.
    static std::vector<std::pair<QString, QString>> Obec(const QString& cpou, const QString& obec, const QString& okres,
                                                         const QString& obvod = "5")
    {
        return {{"CPOU", cpou},      {"OBEC", obec},        {"NAZEVOBCE", S("Obec ") + obec},
                {"OBVOD", obvod},    {"OKRES", okres},      {"MINOKRSEK1", "1"},
                {"MAXOKRSEK1", "9"}, {"MINOKRSE10", "100"}, {"MAXOKRSE10", "120"}};
    }

    // The candidate number is repeated in both names, so a record read back shows which row its
    // names came from.
    static std::vector<std::pair<QString, QString>> Kandidat(const QString& obvod, const QString& ckand,
                                                             const QString& platnost, const QString& zvolen)
    {
        return {{"OBVOD", obvod},
                {"CKAND", ckand},
                {"PLATNOST", platnost},
                {"ZVOLEN_K1", zvolen},
                {"JMENO", S("Jméno ") + ckand},
                {"PRIJMENI", S("Příjmení ") + ckand}};
    }

    QTemporaryDir tmp;
};

TEST_F(ImportTest, TakesTheRowsOfTheStationWithTheCountyOfEachRow)
{
    struct Pripad
    {
        const char* cisloPm;
        const char* obec;
        std::vector<const char*> ocekavane; // OBEC of the rows written, in order
    };
    // For 045 the rows with CPOU "45" and "045" both count, so the comparison is by number, and
    // the row with CPOU 0 is left out. For 000 the municipality must match whole: "5293030"
    // differs from "529303" by a seventh digit alone and is not taken.
    const std::vector<Pripad> pripady = {
        // A precinct takes its municipality (one row per district) and every row whose CPOU is 0.
        {"000", "529303", {"529303", "529303", "111111"}},
        // A collection point takes every municipality it serves, whatever the municipality of the station.
        {"045", "999999", {"529303", "529303", "529305"}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.cisloPm);
        Seznam("secoco.xml",
               {Obec("45", "529303", "3201"), Obec("45", "529303", "3202", "8"), Obec("46", "5293030", "3201"),
                Obec("0", "111111", "9999"), Obec("045", "529305", "3202")});
        // Candidate and voter lists are deleted by a finished import, so each pass has to write
        // them again.
        Seznam("SERK1.XML", {});
        Seznam("SERVOK1.XML", {});
        Volby.Stanice.CisloPM.setText(p.cisloPm);
        Volby.Stanice.Obec.setText(p.obec);
        Importuj();
        const auto okrsky = CtiZaznamy<TOkrsky>(Volby.StationDir + "OKRSKY.RCD");
        ASSERT_EQ(okrsky.size(), p.ocekavane.size());
        for (std::size_t i = 0; i < okrsky.size(); ++i)
            EXPECT_EQ(okrsky[i].Obec.text(), p.ocekavane[i]);
    }
    // The last matching county wins; an unknown county keeps the county cached before it.
    const auto okrsky = CtiZaznamy<TOkrsky>(Volby.StationDir + "OKRSKY.RCD");
    // The file read here is the one left by the last case, 045: records 0 and 1 are the two
    // district rows of 529303, record 2 is 529305 with county 3202.
    EXPECT_EQ(okrsky[0].Okres.text(), "3201");
    EXPECT_EQ(okrsky[0].NazevOkresu.text(), S("Benešov"));
    EXPECT_EQ(okrsky[2].Okres.text(), "3202");
    EXPECT_EQ(okrsky[2].NazevOkresu.text(), S("Beroun"));
    EXPECT_EQ(okrsky[1].MinOkrsek[0].text(), "1");
    EXPECT_EQ(okrsky[1].MaxOkrsek[9].text(), "120");
    EXPECT_EQ(okrsky[1].MinOkrsek[1].text(), ""); // a range the row lacks reads as empty text
    // The district is stored here as the row gives it, "8", while candidate and district records
    // carry the station's two-digit form, "08".
    EXPECT_EQ(okrsky[1].Obvod.text(), "8");
    // The municipality and county lists stay.
    EXPECT_TRUE(QFile::exists(Volby.StationDir + "secoco.xml"));
    EXPECT_TRUE(QFile::exists(Volby.StationDir + "cnumnuts.xml"));
}

// 7777 is not in the county list and no earlier row has filled the cache, so the record shows the
// cache's starting value.
TEST_F(ImportTest, CountyUnknownBeforeAnyMatchIsZerosAndEmpty)
{
    Seznam("secoco.xml", {Obec("45", "529303", "7777")});
    Importuj();
    const auto okrsky = CtiZaznamy<TOkrsky>(Volby.StationDir + "OKRSKY.RCD");
    ASSERT_EQ(okrsky.size(), 1u);
    EXPECT_EQ(okrsky[0].Okres.text(), "0000");
    EXPECT_EQ(okrsky[0].NazevOkresu.text(), "");
}

TEST_F(ImportTest, CandidatesOfBothDistrictsInEitherRound)
{
    // Round 1 shows candidates with PLATNOST "A", round 2 those with ZVOLEN_K1 "2"; the others keep their places
    // with dashes. District "05" of the station matches "5" only; another district is skipped.
    const TRadky kandidati = {Kandidat("5", "1", "A", "2"),  Kandidat("8", "1", "A", "N"),
                              Kandidat("5", "7", "N", "2"),  Kandidat("8", "12", "N", "N"),
                              Kandidat("05", "9", "A", "2"), Kandidat("11", "1", "A", "2")};
    struct Pripad
    {
        const char* kolo;
        const char* soubor;
        std::vector<bool> jmena; // names shown, in the order of the records written
    };
    // Traced for round 1: district 5 gives candidate 1 (A, shown) and 7 (N, dashes), then district
    // 8 gives 1 (A, shown) and 12 (N, dashes). In round 2 both of district 5 have ZVOLEN_K1 "2"
    // and are shown, and both of district 8 have "N" and are dashed.
    for (const Pripad& p : std::vector<Pripad>{{"1", "SERK1.XML", {true, false, true, false}},
                                               {"2", "SERK2.XML", {true, true, false, false}}}) {
        SCOPED_TRACE(p.kolo);
        Volby.Stanice.Kolo.setText(p.kolo);
        Volby.Stanice.Obvod2.setText("08");
        Volby.Stanice.NazevObvodu2.setText(S("Beroun"));
        Seznam(p.soubor, kandidati);
        // SetUp writes the lists of round 1 only; round 2 needs its own SERVOK2.XML.
        Seznam(QString("SERVOK%1.XML").arg(p.kolo), {});
        Importuj();
        const auto k = CtiZaznamy<TKandidat>(Volby.StationDir + "KANDIDAT.RCD");
        // The second district's candidates follow the first's.
        ASSERT_EQ(k.size(), 4u);
        // The source rows alternate between districts 5 and 8, so this order comes from the
        // import. Numbers are padded on the left to two characters, "7" becoming " 7".
        const std::vector<std::pair<const char*, const char*>> poradi = {
            {"05", " 1"}, {"05", " 7"}, {"08", " 1"}, {"08", "12"}};
        for (std::size_t i = 0; i < k.size(); ++i) {
            // The names were built from the unpadded number, so the padding has to go before they
            // are compared.
            const QString ckand = QString(poradi[i].second).trimmed();
            EXPECT_EQ(k[i].Obvod.text(), poradi[i].first) << i;
            EXPECT_EQ(k[i].CisloKandidata.text(), poradi[i].second) << i;
            EXPECT_EQ(k[i].Jmeno.text(), p.jmena[i] ? S("Jméno ") + ckand : QString(20, '-')) << i;
            EXPECT_EQ(k[i].Prijmeni.text(), p.jmena[i] ? S("Příjmení ") + ckand : QString(20, '-')) << i;
            // The name fields hold blanks behind their text.
            EXPECT_EQ(k[i].Jmeno.buf[40], ' ');
        }
        const auto obvody = CtiZaznamy<TObvody>(Volby.StationDir + "OBVODY.RCD");
        ASSERT_EQ(obvody.size(), 2u);
        // Candidates hidden by dashes count too: in round 1 district 05 shows one name, yet its
        // count is 2.
        EXPECT_EQ(obvody[0].PocetKandidatu.text(), " 2");
        EXPECT_EQ(obvody[1].Obvod.text(), "08");
        EXPECT_EQ(obvody[1].NazevObvodu.text(), S("Beroun"));
        EXPECT_EQ(obvody[1].PocetKandidatu.text(), " 2");
        // Candidate and voter lists are consumed.
        EXPECT_FALSE(QFile::exists(Volby.StationDir + p.soubor));
        EXPECT_FALSE(QFile::exists(Volby.StationDir + QString("SERVOK%1.XML").arg(p.kolo)));
    }
}

TEST_F(ImportTest, DistrictCountsAreRightAlignedAndASecondDistrictWithoutCandidatesHasNoRecord)
{
    // The expected texts are " 9", "12" and " 0": the first district keeps its record even with no
    // candidates, while 08, which never has a row here, gets none.
    for (const int pocet : {9, 12, 0}) {
        SCOPED_TRACE(pocet);
        TRadky radky;
        for (int i = 1; i <= pocet; ++i)
            radky.push_back(Kandidat("5", QString::number(i), "A", "N"));
        Seznam("SERK1.XML", radky);
        Seznam("SERVOK1.XML", {});
        Volby.Stanice.Obvod2.setText("08");
        Importuj();
        const auto obvody = CtiZaznamy<TObvody>(Volby.StationDir + "OBVODY.RCD");
        ASSERT_EQ(obvody.size(), 1u);
        EXPECT_EQ(obvody[0].Obvod.text(), "05");
        EXPECT_EQ(obvody[0].PocetKandidatu.text(), QString::number(pocet).rightJustified(2, ' '));
    }
}

// None of the rows is dropped, although two of the three name a municipality other than the
// station's 529303.
TEST_F(ImportTest, VotersAreTakenUnfilteredAsSixtyFourBitNumbersStoredInThirtyTwo)
{
    Seznam("SERVOK1.XML", {{{"OBEC", "529303"}, {"OKRSEK", "1"}, {"VOL_SEZNAM", "850"}},
                           {{"OBEC", "600001"}, {"OKRSEK", " 2"}, {"VOL_SEZNAM", "4294967297"}},
                           {{"OBEC", "1234567"}, {"OKRSEK", "-3"}, {"VOL_SEZNAM", "0"}}});
    Importuj();
    const auto v = CtiZaznamy<TServok>(Volby.StationDir + "SERVOK.RCD");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].VolSeznam, 850);
    EXPECT_EQ(v[1].Obec.text(), "600001");
    // The blank in " 2" does not stop the conversion, and the sign in "-3" below is kept.
    EXPECT_EQ(v[1].Okrsek, 2);
    // 4294967297 is 2^32 + 1; it is accepted as a number and only its low 32 bits are stored,
    // which leaves 1.
    EXPECT_EQ(v[1].VolSeznam, 1);
    // The field holds six characters, so the seventh digit of "1234567" is cut off without an
    // error.
    EXPECT_EQ(v[2].Obec.text(), "123456");
    EXPECT_EQ(v[2].Okrsek, -3);
}

TEST_F(ImportTest, BadInputStopsTheImportWithTheFileOrValueNamed)
{
    struct Pripad
    {
        const char* popis;
        std::function<void()> priprav;
        std::function<void()> over; // runs the import and checks the exception
    };
    // A number followed by other characters is refused whole: "12a" is not read as 12.
    auto cekejKonverzi = [] { EXPECT_THROW(Importuj(), EConvertError); };
    const std::vector<Pripad> pripady = {
        {"CPOU not a number", [&] { Seznam("secoco.xml", {Obec("4x", "529303", "3201")}); }, cekejKonverzi},
        {"VOL_SEZNAM not a number",
         [&] {
             Seznam("SERVOK1.XML", {{{"OBEC", "1"}, {"OKRSEK", "1"}, {"VOL_SEZNAM", "12a"}}});
         },
         cekejKonverzi},
        {"missing candidate list", [&] { QFile::remove(Volby.StationDir + "SERK1.XML"); },
         [] {
             // Caught by hand because the file name inside the exception matters too; ADD_FAILURE
             // covers an import that throws nothing.
             try {
                 Importuj();
                 ADD_FAILURE();
             } catch (const EInOutError& e) {
                 // The asterisk is compared literally: the exception carries the search pattern,
                 // not the name of one file.
                 EXPECT_TRUE(e.soubor().endsWith("SERK1*.XML")) << e.soubor().toStdString();
             }
         }},
        {"malformed XML",
         [&] { ZapisBajty(Volby.StationDir + "secoco.xml", "<?xml version=\"1.0\"?>\n<A>\n<R><OBEC>1</R>\n</A>\n"); },
         [&] {
             try {
                 Importuj();
                 ADD_FAILURE();
             } catch (const EXml& e) {
                 EXPECT_TRUE(e.soubor().endsWith("secoco.xml"));
                 EXPECT_EQ(e.radek(), 3);
                 EXPECT_TRUE(e.zprava().contains(S("řádku 3"))) << e.zprava().toStdString();
             }
         }},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        // Called again by hand, since the test framework runs it once per test: it restores the
        // list the previous case broke or removed, so each case has a single fault.
        SetUp();
        p.priprav();
        p.over();
    }
}

TEST_F(ImportTest, CollectionPointVariantReadsItsNamedListsAndWritesNoDistricts)
{
    // The number 45 is padded to three digits in the list names, hence K045, and the round gives
    // the digit before it. SERK2.XML does not exist here, so the records can come only from the
    // named lists.
    Volby.Stanice.CisloPM.setText("45");
    Volby.Stanice.Kolo.setText("2");
    Seznam("SERK2K045.XML", {Kandidat("5", "1", "A", "2")});
    Seznam("SERVOK2K045.XML", {{{"OBEC", "529303"}, {"OKRSEK", "1"}, {"VOL_SEZNAM", "10"}}});
    ImportCiselnikuPM(Volby.StationDir, Volby.Stanice);
    EXPECT_EQ(CtiZaznamy<TKandidat>(Volby.StationDir + "KANDIDAT.RCD").size(), 1u);
    EXPECT_EQ(CtiZaznamy<TServok>(Volby.StationDir + "SERVOK.RCD").size(), 1u);
    EXPECT_FALSE(QFile::exists(Volby.StationDir + "OBVODY.RCD"));
    EXPECT_FALSE(QFile::exists(Volby.StationDir + "SERK2K045.XML"));
}

} // namespace

// The code lists are windows-1250 documents; they read the same in every build, also where Qt's XML reader knows
// no windows-1250 of its own (the Windows build has no ICU). A document in another encoding is read as it declares.
TEST(XmlSeznam, ReadsWindows1250AndDeclaredUtf8Alike)
{
    QTemporaryDir tmp;
    // Ž and the long dash tell windows-1250 from ISO 8859-2: Ž has another byte there and the dash
    // has none, so a reader that mixed the two up would fail.
    const QString nazev = S("Žďár nad Sázavou – Čechy");
    // Contents are kept as bytes, each in the encoding its declaration names. The second differs
    // in form only, with single quotes, capitals and a standalone attribute, so the declaration
    // must be recognised in that form too.
    const struct
    {
        const char* soubor;
        QByteArray obsah;
    } pripady[] = {
        {"cp1250.xml", "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<SEZNAM><RADEK><NAZEV>" + DoCp1250(nazev) +
                           "</NAZEV></RADEK></SEZNAM>\n"},
        {"velka.xml", "<?xml version='1.0' encoding='WINDOWS-1250' standalone='yes'?>\n<SEZNAM><RADEK><NAZEV>" +
                          DoCp1250(nazev) + "</NAZEV></RADEK></SEZNAM>\n"},
        {"utf8.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SEZNAM><RADEK><NAZEV>" + nazev.toUtf8() +
                         "</NAZEV></RADEK></SEZNAM>\n"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.soubor);
        ZapisBajty(tmp.filePath(p.soubor), p.obsah);
        const auto radky = NactiXmlSeznam(tmp.filePath(p.soubor));
        ASSERT_EQ(radky->size(), 1u);
        EXPECT_EQ(radky->front().text("NAZEV"), nazev);
    }
}
