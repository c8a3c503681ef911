/*
 * Checks the reading, searching and saving of station records through the shared Volby state, with
 * real files in a temporary folder. NastavAdresare comes first because the other functions take
 * their folders from Volby; the loading functions then fill its tables, and lookups such as
 * DejKandidata read them. Volby outlives a single test, so each fixture test sets the folders anew
 * and writes the files it needs. Missing, short and empty files are covered along with good ones,
 * as are the bytes that reach the disk.
 */
#include "TestPomoc.h"

#include "common/Prevody.h"
#include "common/SElib.h"

using namespace velorin;
using namespace velorin::test;

namespace {

// A program folder with the precinct folder "data/00007.05/" as the working folders.
class Stanice_ : public ::testing::Test
{
protected:
    // The single parameter makes StationDir and DataDir the same folder, data/00007.05/, while
    // ProgramDir is its grandparent. A test that writes to one of the two therefore also feeds
    // functions that read from the other.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        NastavAdresare(tmp.path() + "/Velorin", {"00007.05"});
        QDir().mkpath(Volby.DataDir);
    }

    // Builds a precinct row with ten ranges. Those not given become "0" to "0", and a minimum of 0
    // after the first range marks the end of the row.
    static TOkrsky Radek(const char* obec, const char* obvod, std::vector<std::pair<const char*, const char*>> rozsahy)
    {
        TOkrsky r;
        r.Obec.setText(S(obec));
        r.Obvod.setText(S(obvod));
        for (std::size_t i = 0; i < 10; ++i) {
            r.MinOkrsek[i].setText(i < rozsahy.size() ? S(rozsahy[i].first) : S("0"));
            r.MaxOkrsek[i].setText(i < rozsahy.size() ? S(rozsahy[i].second) : S("0"));
        }
        return r;
    }

    // The search key is a municipality and a precinct number; the other fields keep their
    // defaults.
    static TIdentOkrsku Ident(const char* obec, int okrsek)
    {
        TIdentOkrsku k;
        k.Obec.setText(S(obec));
        k.Okrsek = okrsek;
        return k;
    }

    // cislo must be passed as it is stored, right-aligned in two characters, for example " 1".
    static TKandidat Kandidat(const char* obvod, const char* cislo, const char* prijmeni)
    {
        TKandidat k;
        k.Obvod.setText(S(obvod));
        k.CisloKandidata.setText(S(cislo));
        k.Jmeno.setText(S("Jan"));
        k.Prijmeni.setText(S(prijmeni));
        return k;
    }

    // Every test gets its own folder, which is deleted with the fixture, so files of one test
    // cannot be found by another.
    QTemporaryDir tmp;
};

} // namespace

TEST(NastavAdresare, DerivesTheThreeFoldersFromTheParameters)
{
    // Without a parameter the station folder falls back to the program folder, but the data folder
    // is still data/ below it.
    NastavAdresare("/opt/Veroz/Velorin", {});
    EXPECT_EQ(Volby.ProgramDir, "/opt/Veroz/");
    EXPECT_EQ(Volby.StationDir, "/opt/Veroz/");
    EXPECT_EQ(Volby.DataDir, "/opt/Veroz/data/");

    NastavAdresare("/opt/Veroz/Velorin", {"00007.05"});
    EXPECT_EQ(Volby.StationDir, "/opt/Veroz/data/00007.05/");
    EXPECT_EQ(Volby.DataDir, "/opt/Veroz/data/00007.05/");

    // Just a single parameter names a precinct folder; two are treated like none.
    NastavAdresare("/opt/Veroz/Velorin", {"a", "b"});
    EXPECT_EQ(Volby.StationDir, "/opt/Veroz/");
    EXPECT_EQ(Volby.DataDir, "/opt/Veroz/data/");

    // A program path without a slash gives an empty ProgramDir, so the other paths are relative to
    // the current folder.
    NastavAdresare("Velorin", {});
    EXPECT_EQ(Volby.ProgramDir, "");
    EXPECT_EQ(Volby.DataDir, "data/");
}

TEST_F(Stanice_, ZapisStaniciChangesOnlyTheExportFlag)
{
    // The pattern gives neighbouring bytes different values, so a byte lost, moved or normalised
    // on the way shows up. At offset 7, the length byte of the name, it yields 122, more than fits
    // before the next field at 48; even that has to be written back unchanged.
    QByteArray raw(TStanice::Velikost, '\0');
    for (int i = 0; i < raw.size(); ++i)
        raw[i] = char((i * 53 + 7) & 0xFF);
    // Only the length byte is cleared. The character after it keeps its pattern value, 'W', so a
    // reader that ignored the length would not see an empty flag.
    raw[271] = 0; // new record: empty export flag
    raw[0] = 2;
    ZapisBajty(Volby.DataDir + "Stanice.rcd", raw); // the installer's spelling

    NactiStanici();
    EXPECT_TRUE(Volby.Stanice.Exportovano.isEmpty());
    // A new record is neither exported nor refused: the empty flag must differ from both values.
    EXPECT_FALSE(Volby.Stanice.Exportovano == "A" || Volby.Stanice.Exportovano == "N");

    ZapisStanici("A");
    const QByteArray po = Obsah(Volby.DataDir + "Stanice.rcd");
    ASSERT_EQ(po.size(), raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        if (i != 271 && i != 272) {
            EXPECT_EQ(po[i], raw[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(po.mid(271, 2), QByteArray("\x01"
                                         "A"));
    EXPECT_EQ(Volby.Stanice.Exportovano.text(), "A");
    // The save has to find the existing file whatever its case and keep its spelling; otherwise a
    // second STANICE.RCD would stand beside it on a file system that tells cases apart.
    EXPECT_EQ(QDir(Volby.DataDir).entryList(QDir::Files), QStringList{"Stanice.rcd"});

    ZapisStanici("N");
    EXPECT_EQ(Obsah(Volby.DataDir + "Stanice.rcd").mid(271, 2), QByteArray("\x01"
                                                                           "N"));
}

TEST_F(Stanice_, StationRecordMissingOrShortIsAnInOutError)
{
    // At first the file does not exist at all; further down it exists but is shorter than a
    // record.
    EXPECT_THROW(NactiStanici(), EInOutError);
    EXPECT_THROW(ZapisStanici("A"), EInOutError);
    ZapisBajty(Volby.DataDir + "STANICE.RCD", QByteArray(100, '\0'));
    EXPECT_THROW(NactiStanici(), EInOutError);
    EXPECT_THROW(ZapisStanici("A"), EInOutError);
    // The refused save must not have padded or rewritten the short file.
    EXPECT_EQ(Obsah(Volby.DataDir + "STANICE.RCD"), QByteArray(100, '\0'));
}

// The result says whether the precinct was found, and the row argument is filled either way: with
// the matching row on success, with the last row of the file on a miss.
TEST_F(Stanice_, NajdiOkrsekWalksTheRangesOfEachRow)
{
    ZapisRecords<TOkrsky>(Volby.DataDir + "OKRSKY.RCD",
                          {
                              Radek("500011", "05", {{"0", "3"}}),                         // range 1 with minimum 0
                              Radek("500020", "06", {{"1", "2"}, {"0", "9"}, {"7", "8"}}), // minimum 0 ends the row
                              Radek("529303", "05", {{"1", "4"}}),                         // split municipality
                              Radek("529303", "07", {{"5", "9"}, {"20", "30"}}),
                              Radek("600000", "09",
                                    {{"1", "1"},
                                     {"3", "3"},
                                     {"5", "5"},
                                     {"7", "7"},
                                     {"9", "9"},
                                     {"11", "11"},
                                     {"13", "13"},
                                     {"15", "15"},
                                     {"17", "17"},
                                     {"19", "19"}}),
                          });
    struct Pripad
    {
        const char* obec;
        int okrsek;
        bool nalezen;
        const char* obvod; // district of the returned row
    };
    // For 500020 the second range has minimum 0 and stops the row, so 5 is not found in 0 to 9 and
    // 7 is not found in the 7 to 8 behind it. For 500011 the same minimum stands in the first
    // range and is valid, so precinct 0 is found. Municipality 529303 has two rows: 5 misses 1 to
    // 4 in the first and matches 5 to 9 in the second.
    for (const Pripad& p : {Pripad{"500011", 0, true, "05"},
                            {"500011", 3, true, "05"},
                            {"500011", 4, false, "09"},
                            {"500020", 2, true, "06"},
                            {"500020", 5, false, "09"},
                            {"500020", 7, false, "09"},
                            {"529303", 4, true, "05"},
                            {"529303", 5, true, "07"},
                            {"529303", 25, true, "07"},
                            {"529303", 10, false, "09"},
                            {"600000", 19, true, "09"},
                            {"600000", 18, false, "09"},
                            {"52930", 4, false, "09"}}) {
        TOkrsky radek;
        EXPECT_EQ(NajdiOkrsek(Ident(p.obec, p.okrsek), radek), p.nalezen) << p.obec << '/' << p.okrsek;
        // A miss is expected to give 09, the district of the last row, so callers have to check
        // the result before they use the row.
        EXPECT_EQ(radek.Obvod.text(), S(p.obvod)) << p.obec << '/' << p.okrsek;
    }
}

TEST_F(Stanice_, LookupsThatNeedARecordRefuseAnEmptyFile)
{
    // OKRSKY.RCD is written twice because NajdiOkrsek reads the copy in the data folder and
    // ExistujeObec the one in the program folder.
    ZapisBajty(Volby.DataDir + "OKRSKY.RCD", {});
    ZapisBajty(Volby.ProgramDir + "OKRSKY.RCD", {});
    ZapisBajty(Volby.StationDir + "OBVODY.RCD", {});
    TOkrsky radek;
    EXPECT_THROW(NajdiOkrsek(Ident("529303", 1), radek), EInOutError);
    EXPECT_THROW(ExistujeObec("529303"), EInOutError);
    EXPECT_THROW(PocetKandidatu(5), EInOutError);
    // Where an empty file is allowed it simply gives nothing.
    ZapisBajty(Volby.StationDir + "KANDIDAT.RCD", {});
    ZapisBajty(Volby.ProgramDir + "SERVOK.RCD", {});
    EXPECT_NO_THROW(NactiKandidaty());
    // A voter count for an unknown precinct is 0, not an error, and an empty file counts as not
    // knowing it.
    EXPECT_EQ(PocetVolicu("529303", 1), 0);
}

TEST_F(Stanice_, NonNumericRangeIsAConversionError)
{
    // The bad minimum stands in the row being searched for, so its text has to be converted and
    // the error reaches the caller.
    ZapisRecords<TOkrsky>(Volby.DataDir + "OKRSKY.RCD", {Radek("529303", "05", {{"x", "4"}})});
    TOkrsky radek;
    EXPECT_THROW(NajdiOkrsek(Ident("529303", 1), radek), EConvertError);
}

TEST_F(Stanice_, ExistujeObecLooksInTheProgramFolderCopy)
{
    // The data folder gets no copy in this test, so an answer can come from the program folder
    // alone. The rows need no ranges, as the search is by municipality.
    ZapisRecords<TOkrsky>(Volby.ProgramDir + "okrsky.rcd", {Radek("500011", "05", {}), Radek("529303", "07", {})});
    EXPECT_TRUE(ExistujeObec("529303"));
    // A prefix of an existing code must not match: whole texts are compared.
    EXPECT_FALSE(ExistujeObec("52930"));
    EXPECT_FALSE(ExistujeObec("999999"));
}

TEST_F(Stanice_, PocetKandidatuConvertsTheRightAlignedCount)
{
    TObvody a, b;
    a.Obvod.setText("05");
    a.PocetKandidatu.setText(" 7");
    b.Obvod.setText("12");
    b.PocetKandidatu.setText("22");
    ZapisRecords<TObvody>(Volby.StationDir + "OBVODY.RCD", {a, b});
    EXPECT_EQ(PocetKandidatu(5), 7);
    EXPECT_EQ(PocetKandidatu(12), 22);
    // A district without a record gives 0, which the caller cannot tell from a stored count of
    // zero.
    EXPECT_EQ(PocetKandidatu(6), 0);
}

TEST_F(Stanice_, CandidatesOfTwoDistrictsFillTwoSlots)
{
    // Slots are given out in the order in which districts first appear: 05 takes slot 0 and 07
    // takes slot 1, each counted from its own first candidate.
    std::vector<TKandidat> k{Kandidat("05", " 1", "Novák"), Kandidat("05", " 2", "Dvořák"),
                             Kandidat("07", " 1", "Černý")};
    ZapisRecords(Volby.StationDir + "KANDIDAT.RCD", k);
    NactiKandidaty();
    EXPECT_EQ(Volby.TabKandidatu[0][0].Prijmeni.text(), S("Novák"));
    EXPECT_EQ(Volby.TabKandidatu[0][1].Prijmeni.text(), S("Dvořák"));
    // Entries behind the last candidate hold dashes, so a stale name from an earlier load cannot
    // remain there.
    EXPECT_EQ(Volby.TabKandidatu[0][2].Obvod.text(), "--");
    EXPECT_EQ(Volby.TabKandidatu[1][0].Prijmeni.text(), S("Černý"));

    // The second slot is chosen by comparing the district asked for with Obvod2 as a number, so
    // "7" matches 7 although the candidate file says "07".
    Volby.Stanice.Obvod2.setText("7");
    EXPECT_EQ(DejKandidata(7, 1).Prijmeni.text(), S("Černý"));
    EXPECT_EQ(DejKandidata(5, 2).Prijmeni.text(), S("Dvořák"));
    // A slot holds candidates 1 to 22, so 23 is the first number beyond it.
    EXPECT_EQ(DejKandidata(5, 23).Obvod.text(), "--"); // outside the table: the placeholder
    Volby.Stanice.Obvod2.setText("");
    // District 7 falls back to the first slot here and returns a candidate of district 05, so the
    // result depends on Obvod2 being set correctly beforehand.
    EXPECT_EQ(DejKandidata(7, 1).Prijmeni.text(), S("Novák")); // no second district: slot 1
}

// With 23 candidates for 22 places the last one has to be dropped; written on, it would land in
// the second slot.
TEST_F(Stanice_, OneDistrictLeavesSlotTwoAsPlaceholdersAndSurplusIsIgnored)
{
    std::vector<TKandidat> k;
    for (int i = 1; i <= 23; ++i)
        k.push_back(Kandidat("05", QByteArray::number(i).rightJustified(2, ' ').constData(), "X"));
    ZapisRecords(Volby.StationDir + "KANDIDAT.RCD", k);
    NactiKandidaty();
    EXPECT_EQ(Volby.TabKandidatu[0][21].CisloKandidata.text(), "22");
    for (const TKandidat& r : Volby.TabKandidatu[1]) {
        EXPECT_EQ(r.Obvod.text(), "--");
        EXPECT_EQ(r.CisloKandidata.text(), "--");
        // The dashes fill the whole width of the field: 15 for the first name and 20 for the
        // surname.
        EXPECT_EQ(r.Jmeno.text(), QString(15, u'-'));
        EXPECT_EQ(r.Prijmeni.text(), QString(20, u'-'));
    }

    // A third district has no slot; it must not overwrite the second one.
    ZapisRecords<TKandidat>(Volby.StationDir + "KANDIDAT.RCD",
                            {Kandidat("05", " 1", "A"), Kandidat("07", " 1", "B"), Kandidat("09", " 1", "C")});
    NactiKandidaty();
    // "B" must still be there; "C" belongs to the third district.
    EXPECT_EQ(Volby.TabKandidatu[1][0].Prijmeni.text(), "B");
}

TEST_F(Stanice_, PocetVolicuTakesTheLastMatchingRecord)
{
    auto servok = [](const char* obec, int okrsek, int volicu) {
        TServok s;
        s.Obec.setText(S(obec));
        s.Okrsek = okrsek;
        s.VolSeznam = volicu;
        return s;
    };
    // Precinct 7 occurs twice for the same municipality, with 100 and then 120 voters; the later
    // record wins. The last record has the same precinct number in another municipality and must
    // not count.
    ZapisRecords<TServok>(Volby.ProgramDir + "SERVOK.RCD", {servok("529303", 7, 100), servok("529303", 8, 50),
                                                            servok("529303", 7, 120), servok("500011", 7, 9)});
    EXPECT_EQ(PocetVolicu("529303", 7), 120);
    EXPECT_EQ(PocetVolicu("529303", 8), 50);
    EXPECT_EQ(PocetVolicu("529303", 9), 0);
}

TEST_F(Stanice_, AktualizujMD5PristupyStoresTheDigestOfTheAccessList)
{
    // With no station record there is nothing to hold the digest, and the call must neither fail
    // nor create the file.
    AktualizujMD5Pristupy(); // no station record: nothing happens
    EXPECT_FALSE(QFileInfo::exists(Volby.StationDir + "Stanice.rcd"));

    TStanice s;
    s.Nazev.setText(S("Přebírací místo"));
    s.Exportovano.setText("A");
    ZapisRecords<TStanice>(Volby.StationDir + "Stanice.rcd", {s});
    ZapisBajty(Volby.ProgramDir + "Pristupy.T", "abc");
    AktualizujMD5Pristupy();
    const TStanice po = CtiPrvniZaznam<TStanice>(Volby.StationDir + "Stanice.rcd");
    // This is the MD5 digest of the three bytes "abc", in lower-case hex.
    EXPECT_EQ(po.MD5Pristupy.text(), "900150983cd24fb0d6963f7d28e17f72");
    // The digest is put into the existing record, so the other fields have to survive the save.
    EXPECT_EQ(po.Nazev.text(), S("Přebírací místo"));
    EXPECT_EQ(po.Exportovano.text(), "A");
}

TEST_F(Stanice_, HlasoFreshlyInstalledIsEmptyAndSavesRoundTrip)
{
    // A record of zero bytes is valid: every text has length 0 and so reads as empty.
    ZapisBajty(Volby.DataDir + "HLASO.RCD", QByteArray(THlaso::Velikost, '\0'));
    NactiHlaso();
    EXPECT_TRUE(Volby.Hlaso.Odroceno.isEmpty());
    EXPECT_TRUE(Volby.Hlaso.Stiznosti.isEmpty());
    EXPECT_TRUE(Volby.Hlaso.Zapisovatel.isEmpty());

    Volby.Hlaso.Odroceno.setText("B");
    Volby.Hlaso.OdrocenoDne.setText(S("sobota 10. října 2026 ř"));
    // 200 accented letters fit because each takes one byte in the record; in UTF-8 they would need
    // 400.
    Volby.Hlaso.DuvodProdlouzeni.setText(QString(200, u'š'));
    Volby.Hlaso.ClenuPritomno.setText("7");
    ZapisHlaso();
    EXPECT_EQ(QFileInfo(Volby.DataDir + "HLASO.RCD").size(), 1194);
    // Clears the values in memory, so the checks below can pass only with what was read from the
    // file.
    Volby.Hlaso = THlaso{};
    NactiHlaso();
    EXPECT_EQ(Volby.Hlaso.Odroceno.text(), "B");
    EXPECT_EQ(Volby.Hlaso.OdrocenoDne.text(), S("sobota 10. října 2026 ř"));
    EXPECT_EQ(Volby.Hlaso.DuvodProdlouzeni.text(), QString(200, u'š'));
    EXPECT_EQ(Volby.Hlaso.ClenuPritomno.text(), "7");
}

TEST_F(Stanice_, KomiseKeepsNamesAndReadsWholeRecordsOnly)
{
    NastavPocetClenu(1);
    Volby.Komise[0].clen.setText(S("Marie Nováková"));
    ZapisKomisi();
    // One record is a length byte and 50 characters, 51 bytes in all.
    EXPECT_EQ(QFileInfo(Volby.DataDir + "KOMISE.RCD").size(), 51);

    // Growing from one member to three keeps the names already entered and adds empty records.
    NastavPocetClenu(3);
    ASSERT_EQ(Volby.Komise.size(), 3u);
    EXPECT_EQ(Volby.Komise[0].clen.text(), S("Marie Nováková"));
    EXPECT_TRUE(Volby.Komise[2].clen.isEmpty());
    Volby.Komise[2].clen.setText(QString(50, u'Ž'));
    ZapisKomisi();
    // The list is emptied first so that its size afterwards comes from the file: 153 bytes, three
    // records.
    Volby.Komise.clear();
    NactiKomisi();
    ASSERT_EQ(Volby.Komise.size(), 3u);
    EXPECT_EQ(Volby.Komise[2].clen.text(), QString(50, u'Ž'));

    // A file cut short is read up to its last whole record.
    const QByteArray plny = Obsah(Volby.DataDir + "KOMISE.RCD");
    // 122 bytes are two whole records and 20 bytes of a third, which is dropped without an error.
    ZapisBajty(Volby.DataDir + "KOMISE.RCD", plny.left(51 * 2 + 20));
    NactiKomisi();
    EXPECT_EQ(Volby.Komise.size(), 2u);
    // An empty file means a commission without members, unlike a missing one, which is an error.
    ZapisBajty(Volby.DataDir + "KOMISE.RCD", {});
    NactiKomisi();
    EXPECT_TRUE(Volby.Komise.empty());
}

TEST_F(Stanice_, ResultFilesMissingAreInOutErrors)
{
    EXPECT_THROW(NactiHlaso(), EInOutError);
    EXPECT_THROW(NactiKomisi(), EInOutError);
}
