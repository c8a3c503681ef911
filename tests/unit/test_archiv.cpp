/*
 * Checks the archive of one precinct's results from the text line up to files and folders. The
 * RadekArchivu tests turn a record into its fixed-width line and back without touching the disk.
 * The Archiv_ tests store that line as an encrypted container in a temporary folder and load,
 * replace and copy it. Data passes through the global Volby: a write takes Volby.DataT5, a load
 * fills it, and the round in Volby.Stanice decides the file names. The archive key comes from the
 * settings file that VELORIN_NASTAVENI points to, so the fixture prepares both before any write.
 */
#include "TestPomoc.h"

#include "common/Archiv.h"
#include "common/Kontejner.h"
#include "common/SElib.h"

#include <cstdlib>

using namespace velorin;
using namespace velorin::test;

namespace {

// The values are picked to expose layout mistakes: some fill their field to the last digit, others
// are short enough to show the padding, and the fractions show the rounding. The position table
// and the expected strings below repeat these numbers, so a change here has to be made there too.
TDataT5 PlnyZaznam()
{
    TDataT5 d;
    d.TypVety = 1;
    d.Oprava = 0;
    d.ChybaDat = 1;
    d.Obec = 529303;
    d.Okrsek = 7;
    d.KC1 = 4;
    d.Obvod = 5;
    d.Kolo = 1;
    d.ZapsOsoby = 1234;
    d.VydObalky = 800;
    d.OdevzdObalky = 799;
    d.PlatneHlasy = 790;
    d.KC2 = 12345;
    // Gives 1, 11, 21 up to 211, so each count is different and one read from a neighbouring place
    // shows up.
    for (int i = 0; i < 22; ++i)
        d.Hlasy[i] = Word(i * 10 + 1);
    d.KC3 = 12345678;
    d.KC4 = 87654321;
    d.PoslKand = 22;
    d.KontrSoucet = 123456789;
    d.SeznamChyb.setText("0614");
    d.Datum.setText("20261010");
    d.Cas.setText("213005");
    d.Rezerva = 12.6;
    d.Puvod = 1;
    d.VerzeWindows = 99;
    d.PmZnak.setText("P");
    d.PmCislo1 = 12;
    d.PmJmeno1.setText(S("Šťastný"));
    d.PmDatum1.setText("20261011");
    d.PmCas1.setText("010203");
    d.PmHodnota1 = 1234567890.0;
    d.PmCislo2 = 34;
    d.PmJmeno2.setText(S("Řehoř"));
    d.PmDatum2.setText("20261012");
    d.PmCas2.setText("040506");
    d.PmHodnota2 = -2.5;
    d.Nahodne = 999998;
    d.PmCislo3 = 123456;
    d.PmCislo4 = 654321;
    d.KontrSoucet2 = 12345678901.0;
    d.PmHodnota3 = 0.4;
    d.PmHodnota4 = 99999999999.0;
    return d;
}

// The settings file and a precinct folder as the working folders.
class Archiv_ : public ::testing::Test
{
protected:
    // Volby outlives a single test, so the station is reset to round 1 here; otherwise a test that
    // sets round 2 would change the file names of the next one. Volby.DataT5 is not reset, which
    // is why the tests fill it themselves.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        NastavAdresare(tmp.path() + "/Velorin", {"00007.05"});
        QDir().mkpath(Volby.DataDir);
        ZapisBajty(tmp.path() + "/nastaveni.ini", "[Nastaveni]\nKlicArchivu=Ab3$kL9#mN2@pQ7!\n");
        qputenv("VELORIN_NASTAVENI", (tmp.path() + "/nastaveni.ini").toLocal8Bit());
        Volby.Stanice = TStanice{};
        Volby.Stanice.Kolo.setText("1");
        k.Obec.setText("529303");
        k.Okrsek = 7;
    }
    // The settings file goes away with tmp, so the variable must not keep pointing to it for later
    // tests.
    void TearDown() override { qunsetenv("VELORIN_NASTAVENI"); }

    // Lists the whole folder sorted by name, so comparing it with an exact list also catches
    // leftover or unexpected files.
    QStringList SouboryDat() const { return QDir(Volby.DataDir).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir tmp;
    TIdentOkrsku k;
};

} // namespace

// The counts take four characters each from position 41, so the last one, index 21, starts at 41 +
// 21 * 4 = 125. Numbers stand at the right of their field and strings at the left. The last field
// starts at 356 and its eleven digits end the line at 366.
TEST(RadekArchivu, EveryFieldStandsAtItsPositionAndWidth)
{
    const QByteArray r = RadekArchivu(PlnyZaznam());
    ASSERT_EQ(r.size(), 366);
    struct Pole
    {
        int pozice; // 1-based
        std::string text;
    };
    for (const Pole& p : {Pole{1, "1"},
                          {2, "0"},
                          {3, "1"},
                          {4, "529303"},
                          {10, "    7"},
                          {15, "4"},
                          {16, " 5"},
                          {18, "1"},
                          {19, " 1234"},
                          {24, " 800"},
                          {28, " 799"},
                          {32, " 790"},
                          {36, "12345"},
                          {41, "   1"},
                          {45, "  11"},
                          {125, " 211"},
                          {129, "12345678"},
                          {137, "87654321"},
                          {145, "22"},
                          {147, "123456789"},
                          {156, "0614" + std::string(46, ' ')},
                          {206, "20261010"},
                          {214, "213005"},
                          {220, "        13"},
                          {230, "1"},
                          {231, "99"},
                          {233, "P"},
                          {234, "12"},
                          {251, "20261011"},
                          {259, "010203"},
                          {265, "1234567890"},
                          {275, "34"},
                          {292, "20261012"},
                          {300, "040506"},
                          {306, "        -3"},
                          {316, "999998"},
                          {322, "123456"},
                          {328, "654321"},
                          {334, "12345678901"},
                          {345, "          0"},
                          {356, "99999999999"}}) {
        // Positions count from 1 and mid() from 0. Since the compared length is that of the
        // expected text, its blanks are part of the check.
        EXPECT_EQ(r.mid(p.pozice - 1, qsizetype(p.text.size())).toStdString(), p.text) << "position " << p.pozice;
    }
    // The name is checked apart from the table because the line holds it in code page 1250, one
    // byte a letter: seven letters and eight blanks fill the 15 bytes from position 236.
    EXPECT_EQ(ZCp1250(r.mid(235, 15)), S("Šťastný        "));
}

TEST(RadekArchivu, ReadingBackRestoresEveryFieldWithDoublesRounded)
{
    const TDataT5 puvodni = PlnyZaznam();
    const TDataT5 zpet = ZRadkuArchivu(RadekArchivu(puvodni));
    // Doubles are stored as whole numbers with halves going away from zero: 12.6 becomes 13, -2.5
    // becomes -3 and 0.4 becomes 0. The other numbers must return unchanged.
    TDataT5 ocekavany = puvodni;
    ocekavany.Rezerva = 13;
    ocekavany.PmHodnota2 = -3;
    ocekavany.PmHodnota3 = 0;
    // Strings come back as they stand in the line, padded with blanks to the width.
    ocekavany.SeznamChyb.setText("0614" + QString(46, u' '));
    ocekavany.PmJmeno1.setText(S("Šťastný        "));
    ocekavany.PmJmeno2.setText(S("Řehoř          "));
    // Comparing the records as bytes covers the fields not named here as well.
    EXPECT_EQ(ZaznamNaBajty(zpet), ZaznamNaBajty(ocekavany));

    // An empty record still makes a line that can be read: numbers come back as zero, strings as
    // blanks of the full width.
    const TDataT5 prazdny = ZRadkuArchivu(RadekArchivu(TDataT5{}));
    EXPECT_EQ(prazdny.Obec, 0);
    EXPECT_EQ(prazdny.SeznamChyb.text(), QString(50, u' '));
}

TEST(RadekArchivu, AFieldThatIsNotANumberIsAConversionError)
{
    // Two kinds of refusal are kept apart: EArchiv for a line of the wrong length, EConvertError
    // for a right-sized line with an unreadable field. The replacements below therefore keep the
    // length.
    QByteArray r = RadekArchivu(PlnyZaznam());
    QByteArray kratky = r.left(200);
    EXPECT_THROW(ZRadkuArchivu(kratky), EArchiv); // a line of another length is refused as a whole
    r[9] = 'x';                                   // inside Okrsek
    EXPECT_THROW(ZRadkuArchivu(r), EConvertError);
    r = RadekArchivu(PlnyZaznam());
    r.replace(219, 10, "      12,5"); // a decimal comma is not a number in any locale here
    EXPECT_THROW(ZRadkuArchivu(r), EConvertError);
}

TEST(RadekArchivu, ANumberTheWriterCouldNotStoreAgainIsAConversionError)
{
    // Wider than its field once written out, or no finite number (the writer would store 0).
    for (const char* text : {"      -1e9", "     1e300", "       nan", "      -inf"}) {
        QByteArray r = RadekArchivu(PlnyZaznam());
        r.replace(219, 10, text);
        EXPECT_THROW(ZRadkuArchivu(r), EConvertError) << text;
    }
    QByteArray r = RadekArchivu(PlnyZaznam());
    // Written out, 1e9 is 1000000000, ten characters that just fill the field, while -1e9 above
    // would need eleven.
    r.replace(219, 10, "       1e9");
    EXPECT_EQ(RadekArchivu(ZRadkuArchivu(r)).size(), DelkaRadkuArchivu);
}

// A count of a 16-bit field read as a negative number would wrap into a count nobody typed: it is refused.
TEST(RadekArchivu, ANegativeCountIsAConversionError)
{
    const TDataT5 plny = PlnyZaznam();
    // VydObalky: after TypVety, Oprava, ChybaDat (1 each), Obec (6), Okrsek (5), KC1 (1), Obvod (2), Kolo (1) and
    // ZapsOsoby (5).
    constexpr int kVydObalky = 23;
    // Makes sure the offset really hits VydObalky, so a changed layout fails here instead of
    // letting the loop spoil some other field.
    ASSERT_EQ(RadekArchivu(plny).mid(kVydObalky, 4).trimmed(), QByteArray::number(plny.VydObalky));
    // Both texts fit the four characters, so the width cannot be the reason for the refusal.
    // Wrapped to 16 bits, -1 would read as 65535.
    for (const char* text : {"  -1", "-999"}) {
        QByteArray r = RadekArchivu(plny);
        r.replace(kVydObalky, 4, text);
        EXPECT_THROW(ZRadkuArchivu(r), EConvertError) << text;
    }
}

TEST(JmenoArchivu, NamesFollowRoundPrefixAndFiveDigitPrecinct)
{
    // Round 1 puts S after the prefix and round 2 puts T; the precinct is padded with zeros to
    // five digits, so 7 becomes 00007.
    Volby.Stanice.Kolo.setText("1");
    EXPECT_EQ(JmenoArchivu("529303", 7, "O"), "OS529303.00007");
    EXPECT_EQ(JmenoArchivu("529303", 12345, "E"), "ES529303.12345");
    Volby.Stanice.Kolo.setText("2");
    EXPECT_EQ(JmenoArchivu("529303", 7, "O"), "OT529303.00007");
}

TEST_F(Archiv_, WriteAndReadBackThroughTheContainer)
{
    Volby.DataT5 = PlnyZaznam();
    ZapisArchiv(k, "O");
    EXPECT_EQ(SouboryDat(), QStringList{"OS529303.00007"});
    // The file is the container of the line, readable with the archive key.
    const QByteArray payload = CtiKontejner(Volby.DataDir + "OS529303.00007", "Ab3$kL9#mN2@pQ7!", tmp.path() + "/");
    EXPECT_EQ(payload, RadekArchivu(PlnyZaznam()));

    // Cleared first, so the values checked below can only come from the file.
    VycistiT5();
    NactiArchiv(k, "O");
    EXPECT_EQ(Volby.DataT5.KontrSoucet2, 12345678901.0);
    EXPECT_EQ(Volby.DataT5.Hlasy[21], 211);
    EXPECT_EQ(Volby.DataT5.PmJmeno2.text().trimmed(), S("Řehoř"));
    EXPECT_EQ(SouboryDat(), QStringList{"OS529303.00007"}); // no work file left behind
}

TEST_F(Archiv_, MissingArchiveLeavesTheRecordCleared)
{
    // Filled beforehand to show that loading a missing archive wipes the old record and raises no
    // error.
    Volby.DataT5 = PlnyZaznam();
    NactiArchiv(k, "O");
    EXPECT_EQ(ZaznamNaBajty(Volby.DataT5), ZaznamNaBajty(TDataT5{}));
}

TEST_F(Archiv_, AcceptedFileReplacesTheEnteredOneButNotTheOtherWayRound)
{
    Volby.DataT5 = PlnyZaznam();
    ZapisArchiv(k, "E");
    EXPECT_EQ(SouboryDat(), QStringList{"ES529303.00007"});
    ZapisArchiv(k, "O"); // no "O" yet: the "E" file goes
    EXPECT_EQ(SouboryDat(), QStringList{"OS529303.00007"});

    ZapisBajty(Volby.DataDir + "ES529303.00007", "stary");
    // Differs from the 12345 already stored, so the reload below tells the new "O" file from the
    // old one.
    Volby.DataT5.KC2 = 4711;
    ZapisArchiv(k, "O"); // "O" exists: it is replaced, the "E" file stays
    EXPECT_EQ(SouboryDat(), (QStringList{"ES529303.00007", "OS529303.00007"}));
    NactiArchiv(k, "O");
    EXPECT_EQ(Volby.DataT5.KC2, 4711);
}

TEST_F(Archiv_, AFailedWriteKeepsTheOldArchive)
{
    Volby.DataT5 = PlnyZaznam();
    ZapisArchiv(k, "E");
    const QByteArray predtim = Obsah(Volby.DataDir + "ES529303.00007");
    // Without its settings file the write cannot succeed. A successful "O" write would remove the
    // "E" file here, so the checks below show that nothing is removed or left half-written when it
    // fails.
    qputenv("VELORIN_NASTAVENI", (tmp.path() + "/neni.ini").toLocal8Bit());
    Volby.DataT5.KC2 = 1;
    EXPECT_THROW(ZapisArchiv(k, "O"), ENastaveni);
    EXPECT_EQ(SouboryDat(), QStringList{"ES529303.00007"});
    EXPECT_EQ(Obsah(Volby.DataDir + "ES529303.00007"), predtim);
}

TEST_F(Archiv_, KopirujArchivCopiesAndOverwrites)
{
    Volby.DataT5 = PlnyZaznam();
    ZapisArchiv(k, "O");
    const QString cil = tmp.path() + "/Export/";
    QDir().mkpath(cil);
    ZapisBajty(cil + "OS529303.00007", "stara kopie");
    // The last argument decides about an existing target: false overwrites it, true raises
    // EInOutError and leaves it as it was.
    EXPECT_EQ(KopirujArchiv("", cil, "529303", "O", 7, false), 1);
    EXPECT_EQ(Obsah(cil + "OS529303.00007"), Obsah(Volby.DataDir + "OS529303.00007"));

    ZapisBajty(cil + "OS529303.00007", "stara kopie");
    EXPECT_THROW(KopirujArchiv("", cil, "529303", "O", 7, true), EInOutError);
    EXPECT_EQ(Obsah(cil + "OS529303.00007"), QByteArray("stara kopie"));
    EXPECT_THROW(KopirujArchiv("", cil, "529303", "E", 7, false), EInOutError); // no such source

    // Back from a folder into DataDir.
    QFile::remove(Volby.DataDir + "OS529303.00007");
    // The text is no container, yet it is copied: the copy moves bytes and does not check what
    // they hold.
    EXPECT_EQ(KopirujArchiv(cil, "", "529303", "O", 7, false), 1);
    EXPECT_EQ(Obsah(Volby.DataDir + "OS529303.00007"), QByteArray("stara kopie"));
}

TEST_F(Archiv_, AdresarArchivuNamesTheFolderAfterTheStation)
{
    Volby.Stanice.CisloStanice.setText("03");
    Volby.Stanice.CisloPM.setText("012");
    const QString zaklad = tmp.path() + "/arch/";
    // "OKRSEK" gives the base folder back unchanged, while the other names get a subfolder made of
    // the round letter, the name, CisloStanice and CisloPM. That subfolder is created by the call,
    // together with the missing base folder.
    EXPECT_EQ(AdresarArchivu("OKRSEK", zaklad), zaklad);
    EXPECT_EQ(AdresarArchivu("ARCHDAT", zaklad), zaklad + "SARCHDAT03.012/");
    EXPECT_TRUE(QFileInfo(zaklad + "SARCHDAT03.012").isDir());
    Volby.Stanice.Kolo.setText("2");
    EXPECT_EQ(AdresarArchivu("ARCHCON", zaklad), zaklad + "TARCHCON03.012/");

    Volby.DataT5 = PlnyZaznam();
    ZapisArchiv(k, "O");
    // Given such a name, the copy goes to the station's folder and leaves its path in
    // Volby.ArchivDir. Round 2 is still set, hence the T in both the folder and the file name.
    EXPECT_EQ(KopirujArchiv("ARCHDAT", zaklad, "529303", "O", 7, false), 1);
    EXPECT_EQ(Volby.ArchivDir, zaklad + "TARCHDAT03.012/");
    EXPECT_TRUE(QFileInfo::exists(Volby.ArchivDir + "OT529303.00007"));
}
