/*
 * Checks the parsing of INI text and the lookup of single settings in a file. The lookup takes the
 * file named by the VELORIN_NASTAVENI variable if it is set, otherwise nastaveni.ini in the given
 * folder. That variable belongs to the whole process, so the tests clear it before they rely on
 * the folder.
 */
#include "TestPomoc.h"

#include "common/Nastaveni.h"

#include <cstdlib>

using namespace velorin;
using namespace velorin::test;

TEST(TIniSoubor, KeysIgnoreCaseValuesStayExactAndOrderIsKept)
{
    const TIniSoubor ini = TIniSoubor::ZTextu(S("; komentář\r\n[Instalace]\r\nTyp = 1\r\nNazev=Obec Příklad \r\n"
                                                "[registry]\r\nB=2\r\nA=1\r\n[INSTALACE]\r\ntyp=9\r\n"));
    EXPECT_EQ(ini.hodnota("instalace", "TYP"), "1"); // the first line of a key wins
    EXPECT_EQ(ini.hodnota("Instalace", "nazev"), S("Obec Příklad"));
    EXPECT_EQ(ini.hodnota("Registry", "chybi", "x"), "x");
    // [INSTALACE] joins the earlier [Instalace], so three headings give two sections and the later
    // typ=9 does not replace Typ = 1.
    ASSERT_EQ(ini.sekce().size(), 2u);
    EXPECT_EQ(ini.sekce()[1].hodnoty[0].first, "B");
    EXPECT_EQ(ini.sekce()[1].hodnoty[1].first, "A");
}

TEST(Nastaveni, ReadsTheFileNamedByTheEnvironmentOrBesideTheProgram)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + '/';
    // The file starts with a UTF-8 byte order mark; if it were taken as text, the first heading
    // would not be recognised and the key not found.
    ZapisBajty(dir + "nastaveni.ini", "\xEF\xBB\xBF[Nastaveni]\nKlicArchivu=0123456789abcdef\nHesloPripona=\n");
    ZapisBajty(dir + "jiny.ini", "[nastaveni]\nklicarchivu=fedcba9876543210\n");

    qunsetenv("VELORIN_NASTAVENI");
    EXPECT_EQ(Nastaveni::Hodnota("KlicArchivu", dir), "0123456789abcdef");
    qputenv("VELORIN_NASTAVENI", (dir + "jiny.ini").toLocal8Bit());
    EXPECT_EQ(Nastaveni::Hodnota("KlicArchivu", dir), "fedcba9876543210");
    qunsetenv("VELORIN_NASTAVENI");
}

TEST(Nastaveni, MissingFileOrKeyIsAnErrorNamingTheKey)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + '/';
    qunsetenv("VELORIN_NASTAVENI");
    try {
        Nastaveni::Hodnota("KlicSeznamu", dir);
        FAIL() << "no error for a missing file";
    } catch (const ENastaveni& e) {
        EXPECT_TRUE(e.zprava().contains("KlicSeznamu"));
    }
    ZapisBajty(dir + "nastaveni.ini", "[Nastaveni]\nKlicArchivu=0123456789abcdef\nHesloPripona=\n");
    // The first key is absent and the second is present with an empty value; both count as
    // missing.
    for (const char* klic : {"KlicSeznamu", "HesloPripona"}) {
        try {
            Nastaveni::Hodnota(klic, dir);
            FAIL() << "no error for " << klic;
        } catch (const ENastaveni& e) {
            EXPECT_TRUE(e.zprava().contains(klic));
            EXPECT_FALSE(e.zprava().contains("0123456789abcdef")); // values are never shown
        }
    }
}
