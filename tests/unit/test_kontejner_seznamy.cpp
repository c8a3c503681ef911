// The list files "Seznam.T" and "Pristupy.T" and the password digest.

#include "TestPomoc.h"

#include "common/Kontejner.h"
#include "common/Nastaveni.h"
#include "common/SElib.h"
#include "common/Seznamy.h"

#include <QCryptographicHash>

#include <cstdlib>

using namespace velorin;
using namespace velorin::test;

namespace {

// Exercises the list and access files from the in-memory text down to the encrypted file on disk.
// The fixture points the global Volby at a temporary folder, writes the settings that supply the
// key and the password pieces, and clears the cached texts. The tests then load, search, change
// and save through the library, and compare the cached text in Volby with the payload read back
// separately. Lists are loaded before they are searched or changed, because those calls work on
// the cached text.
const QString kKlic = QStringLiteral("Lst7#kQ2!mZ9@pW4");

class Seznamy : public ::testing::Test
{
protected:
    QTemporaryDir tmp;

    void SetUp() override
    {
        // The variable may be inherited from the shell that starts the tests; removing it keeps
        // foreign settings out.
        qunsetenv("VELORIN_NASTAVENI");
        Volby.ProgramDir = Volby.StationDir = tmp.path() + '/';
        Volby.DataDir = Volby.ProgramDir + "data/";
        QDir().mkpath(Volby.DataDir);
        Nastav("abc", "12345");
        Volby.Stanice = TStanice{};
        Volby.Stanice.Kolo.setText("1");
        // Volby outlives a single test, so texts cached by the previous one have to be dropped
        // here.
        Volby.SeznamText.clear();
        Volby.PristupyText.clear();
    }

    // Rewrites the whole settings file but keeps the same key, so a test can change the password
    // pieces midway and still read its containers.
    void Nastav(const char* predpona, const char* pripona)
    {
        ZapisBajty(Volby.ProgramDir + "nastaveni.ini", QByteArray("[Nastaveni]\nKlicSeznamu=") + kKlic.toLatin1() +
                                                           "\nHesloPredpona=" + predpona + "\nHesloPripona=" + pripona +
                                                           "\n");
    }

    // Decrypts the file on disk without touching the cached texts in Volby, so it shows what was
    // really saved.
    QByteArray Payload(const QString& soubor)
    {
        return CtiKontejner(Volby.ProgramDir + soubor, kKlic, Volby.ProgramDir);
    }
};

TIdentOkrsku Ident(const char* obec, int okrsek)
{
    TIdentOkrsku i;
    i.Obec.setText(obec);
    i.Okrsek = okrsek;
    return i;
}

TPristup Pristup(const char* jmeno, const QString& heslo, const char* uroven, const char* blok = "0")
{
    TPristup p;
    p.Jmeno.setText(jmeno);
    p.Heslo.setText(heslo);
    p.Uroven.setText(uroven);
    p.Novy.setText("0");
    p.Blok.setText(blok);
    return p;
}

} // namespace

TEST(SeznamyRozlozeni, InMemoryRecordsHaveTheirDocumentedOffsets)
{
    int velikost = 0;
    QStringList pole;
    // Each call also sets velikost to the size of that record type, so it must be checked before
    // the next call overwrites it.
    for (const auto& p : RozlozeniZaznamu<TSeznamOkrsku>(&velikost))
        pole << QString("%1@%2").arg(p.jmeno).arg(p.pozice);
    EXPECT_EQ(pole.join(' '), "Obec@0 Okrsek@8 Stav@12 Export@14 Pozice@16");
    EXPECT_EQ(velikost, TSeznamOkrsku::Velikost);
    pole.clear();
    for (const auto& p : RozlozeniZaznamu<TPristup>(&velikost))
        pole << QString("%1@%2").arg(p.jmeno).arg(p.pozice);
    // Each text takes one byte more than its longest content: 15 + 1 puts Heslo at 16, and 64
    // digest digits + 1 put Uroven at 16 + 65 = 81. Blok ends at 87, and Pozice starts at the next
    // multiple of four, 88.
    EXPECT_EQ(pole.join(' '), "Jmeno@0 Heslo@16 Uroven@81 Novy@83 Blok@85 Pozice@88");
    EXPECT_EQ(velikost, TPristup::Velikost);
}

TEST_F(Seznamy, AMissingListIsCreatedEmptyAndReadsAsAnEmptyList)
{
    // Stale text must not survive a load that finds no list.
    Volby.SeznamText = "stare";
    EXPECT_FALSE(NactiSeznam());
    EXPECT_TRUE(Volby.SeznamText.isEmpty());
    EXPECT_EQ(QFileInfo(Volby.ProgramDir + "Seznam.T").size(), 0);
    // The file now exists with zero bytes, and the result is still false: a missing and an empty
    // list look the same to the caller.
    EXPECT_FALSE(NactiSeznam());
    EXPECT_FALSE(NactiPristupy());
    EXPECT_TRUE(QFileInfo::exists(Volby.ProgramDir + "Pristupy.T"));
}

TEST_F(Seznamy, SearchComparesWholeEntriesOnly)
{
    // The key "152930" + "31234" also occurs across the first two entries (from position 14), which must not
    // count; the real entry is the third one.
    const QByteArray text = "111111    1NN1"
                            "52930312345AN9"
                            "15293031234NA0";
    ZapisKontejner(text + "\r\ndruhy radek", Volby.ProgramDir + "seznam.t", kKlic, Volby.ProgramDir);
    ASSERT_TRUE(NactiSeznam());        // found whatever the spelling of the name
    EXPECT_EQ(Volby.SeznamText, text); // the first line of the payload

    TSeznamOkrsku s;
    ASSERT_TRUE(NajdiVSeznamu(Ident("152930", 31234), s));
    // Pozice counts characters from 1. An entry has 14 characters (6 + 5 + 1 + 1 + 1), so the
    // third one starts at 2 * 14 + 1 = 29.
    EXPECT_EQ(s.Pozice, 29);
    EXPECT_EQ(s.Obec, "152930");
    EXPECT_EQ(s.Okrsek, 31234);
    EXPECT_EQ(s.Stav, "N");
    EXPECT_EQ(s.Export, "A");
    ASSERT_TRUE(NajdiVSeznamu(Ident("111111", 1), s));
    EXPECT_EQ(s.Pozice, 1);
    // The second entry holds 12345, which begins with 1234; a match on part of the number must not
    // count.
    EXPECT_FALSE(NajdiVSeznamu(Ident("529303", 1234), s));
}

TEST_F(Seznamy, RemovingEntriesRewritesTheListAndDeletesTheArchiveFile)
{
    ZapisKontejner("529303    7NN "
                   "529303   12AA ",
                   Volby.ProgramDir + "Seznam.T", kKlic, Volby.ProgramDir);
    ASSERT_TRUE(NactiSeznam());
    // The ES file shares its number with an OS file, to show that removal with "O" deletes only
    // the OS one.
    for (const char* f : {"OS529303.00007", "ES529303.00007", "OS529303.00012"})
        ZapisBajty(Volby.DataDir + f, "archiv");

    EXPECT_FALSE(SmazZeSeznamu("529303", 8, "O"));
    ASSERT_TRUE(SmazZeSeznamu("529303", 7, "O"));
    EXPECT_EQ(Volby.SeznamText, "529303   12AA ");
    EXPECT_EQ(Payload("Seznam.T"), Volby.SeznamText);
    EXPECT_FALSE(QFileInfo::exists(Volby.DataDir + "OS529303.00007"));
    EXPECT_TRUE(QFileInfo::exists(Volby.DataDir + "ES529303.00007"));

    // The last entry leaves an empty file, which reads as an empty list.
    ASSERT_TRUE(SmazZeSeznamu("529303", 12, "O"));
    // Zero bytes on disk, not a container around an empty payload.
    EXPECT_EQ(QFileInfo(Volby.ProgramDir + "Seznam.T").size(), 0);
    EXPECT_FALSE(QFileInfo::exists(Volby.DataDir + "OS529303.00012"));
    EXPECT_FALSE(NactiSeznam());
    EXPECT_TRUE(Volby.SeznamText.isEmpty());
    EXPECT_EQ(QDir(Volby.ProgramDir).entryList({"data.*"}), QStringList{}); // no work files left
}

TEST_F(Seznamy, UlozPristupReplacesInPlaceKeepsTheOrderAndRefreshesTheDigest)
{
    // The digest of the access file is read back from this station record at the end, so the
    // record is put in place before the first save.
    ZapisRecords(Volby.StationDir + "STANICE.RCD", std::vector<TStanice>{TStanice{}});
    NactiPristupy();
    const QString h1 = HashHesla("prvni");
    // Replacing the first digit keeps the digest at 64 characters. After the name
    // "x0123456789abcd" the "e" completes "0123456789abcde", starting at the entry's second
    // character.
    const QString h2 = HashHesla("druhe");
    // A 15-character name whose text also occurs across the first entry's name and digest.
    const QString hx = "e" + h1.mid(1);
    ASSERT_TRUE(UlozPristup(Pristup("x0123456789abcd", hx, "1")));
    ASSERT_TRUE(UlozPristup(Pristup("SPRAVCE", h1, "2")));
    // Must be appended as a third entry, not written over the match inside the first. The empty
    // Blok is stored as a space.
    ASSERT_TRUE(UlozPristup(Pristup("0123456789abcde", h1, "1", "")));
    // The same name again: the second entry is replaced where it stands, and the third keeps its
    // place.
    ASSERT_TRUE(UlozPristup(Pristup("SPRAVCE", h2, "2", "1")));

    // An entry is the name padded to 15 characters, 64 digest digits, Uroven, Novy, Blok and ";",
    // 83 characters in all. "201;" therefore means Uroven 2, Novy 0, Blok 1.
    const QByteArray ocekavano = "x0123456789abcd" + hx.toLatin1() + "100;" + "SPRAVCE        " + h2.toLatin1() +
                                 "201;" + "0123456789abcde" + h1.toLatin1() + "10 ;";
    EXPECT_EQ(Volby.PristupyText, ocekavano);
    EXPECT_EQ(Payload("Pristupy.T"), ocekavano);

    const TStanice st = CtiPrvniZaznam<TStanice>(Volby.StationDir + "STANICE.RCD");
    // The digest covers the bytes of the file as stored, container and all, not the decrypted
    // payload.
    EXPECT_EQ(st.MD5Pristupy.bytes(),
              QCryptographicHash::hash(Obsah(Volby.ProgramDir + "Pristupy.T"), QCryptographicHash::Md5).toHex());
}

TEST_F(Seznamy, HashHeslaIsSha256OfTheSettingsPiecesAroundTheUtf8Password)
{
    // Reference values from Python's hashlib.
    EXPECT_EQ(HashHesla("heslo"), "152eabb683e8d44ecc6cde5b774bd19c47b2b6d08e8fa17c2cde4c91365874fe");
    // The changed settings must take effect within the running process.
    Nastav("X#7", "!q9Z%");
    EXPECT_EQ(HashHesla(S("Příliš žluťoučký kůň")), "e5695af4078c3c652873341de80d205c54f2eb2213e8732109a31dba97c5c16d");
    // The suffix now has four characters where the accepted ones had five, and the call throws
    // instead of returning a digest.
    Nastav("X#7", "!q9Z");
    EXPECT_THROW(HashHesla("heslo"), ENastaveni);
}
