// velorin-nastroj tisk-zapisu, tisk-protokolu and tisk-zkusebni as whole processes over the demonstration
// installation of the independent Python writer with stored results.

#include "test_tisk_pomoc.h"

#include "common/ZaznamyJson.h"

#include <QRegularExpression>

using namespace velorin;
using namespace velorin::test;

namespace {

// SetUp writes the settings, the records and the results into a temporary installation; a test
// then starts the tool through Tiskni and judges it by exit code, error text and the PDF on disk.
// GoogleTest builds a new object for each test, so a test may change the files without touching
// another.
class NastrojTisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZapisUkazku(tmp.path());
        // The test page prints KontaktniAdresa, so it has to be here; FailuresEndWithAMessage
        // writes the file again without it.
        ZapisBajty(koren + "nastaveni.ini",
                   "[Nastaveni]\nKlicArchivu=Ab3$kL9#mN2@pQ7!\nKontaktniAdresa=podpora@volby.example.cz\n");
        THlaso h;
        h.Zahajeno1.setText("14:00");
        h.Odroceno.setText("N");
        h.Stiznosti.setText("N");
        h.ClenuCelkem.setText("7");
        h.ClenuPritomno.setText("4");
        h.Zapisovatel.setText(S("Jana Horáková"));
        h.PoverenaOsoba.setText(S("Petr Dvořák"));
        ZapisRecords<THlaso>(stanice + "HLASO.RCD", {h});
        std::vector<TKomise> clenove;
        for (const char* j : {"Eva Malá", "Ivan Bílý", "Olga Krátká"})
            clenove.push_back(TKomise{Kratky<50>(j)});
        ZapisRecords<TKomise>(stanice + "KOMISE.RCD", clenove);

        // The results are stored through the tool's own archiv-zapis, with the same settings file
        // that Tiskni passes later. A failed ASSERT in SetUp keeps the test body from running.
        const TDataT5 d = UkazkovyZapisT5();
        const Beh b = SpustProgram(VELORIN_NASTROJ, {"archiv-zapis", stanice + "OS999999.00999"},
                                   koren + "nastaveni.ini", ZaznamNaJson(d));
        ASSERT_EQ(b.kod, 0) << b.chyby.toStdString();
    }

    Beh Tiskni(const char* prikaz, const QString& vystup)
    {
        return SpustProgram(VELORIN_NASTROJ, {prikaz, stanice, vystup}, koren + "nastaveni.ini");
    }

    // The order of these three matters: koren is built from tmp and stanice from koren, and
    // members are initialised from top to bottom.
    QTemporaryDir tmp;
    const QString koren = tmp.path() + '/';
    const QString stanice = koren + "data/00999.05/";
};

TEST_F(NastrojTisk, WritesTheThreeDocumentsOfTheStoredPrecinct)
{
    if (!MaNastroj("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    const struct
    {
        const char* prikaz;
        int stran;
        std::vector<const char*> texty;
    } pripady[] = {{"tisk-zapisu",
                    2,
                    {"ZÁPIS O PRŮBĚHU A VÝSLEDKU HLASOVÁNÍ", "Ukázková obec", "Ukázkový okres", "05, Ukázkový obvod",
                     "20.09. - 21.09.2024", "Jan Novák", "Žofie Šťastná", "400", "790", "Jana Horáková", "Olga Krátká",
                     "Strana: 1/2 SE", "Strana: 2/2 SE", "999999-999-"}},
                   {"tisk-protokolu",
                    1,
                    {"PROTOKOL O KONTROLÁCH ZA OKRSEK", "Identifikace okrsku: 999999 999", "Ukázková obec",
                     "Obvod: Ukázkový obvod", "97 - Chyba nenalezena", "999999-999 SE 1. kolo"}},
                   {"tisk-zkusebni",
                    1,
                    {"T I S K z k u š e b n í s t r a n y", "Veroz do Senátu PČR konané ve dnech: 20.09. - 21.09.2024",
                     "PDF:", "a zašlete naskenované na e-mail podpora@volby.example.cz."}}};
    for (const auto& p : pripady) {
        const QString pdf = koren + p.prikaz + ".pdf";
        const Beh b = Tiskni(p.prikaz, pdf);
        ASSERT_EQ(b.kod, 0) << p.prikaz << ": " << b.chyby.toStdString();
        // simplified() turns line breaks and runs of blanks into one blank, so a text matches even
        // where the PDF breaks it. The form feeds go too, which is why the pages are counted from
        // a second, unchanged output.
        const QString text = Vystup("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"}).simplified();
        for (const char* t : p.texty)
            EXPECT_TRUE(text.contains(S(t))) << p.prikaz << ": " << t;
        // pdftotext ends each page with a form feed, so two pages give 2. A failed run gives an
        // empty text and a count of 0, which fails here.
        EXPECT_EQ(Vystup("pdftotext", {"-raw", pdf, "-"}).count(u'\f'), p.stran) << p.prikaz;
    }
    EXPECT_FALSE(QDir(stanice).entryList({"data.*"}, QDir::Files).size()) << "no work files left";
}

// The record is printed in the font of its layout (Arial, or its metric twin Liberation Sans), whose program the
// PDF carries: a run without windows must still see the system's fonts (on Windows Qt's offscreen platform knows
// only the fonts beside Qt).
TEST_F(NastrojTisk, TheRecordCarriesTheFontOfItsLayout)
{
    const QString pdf = koren + "zapis.pdf";
    const Beh b = Tiskni("tisk-zapisu", pdf);
    ASSERT_EQ(b.kod, 0) << b.chyby.toStdString();
    const QByteArray data = Obsah(pdf);
    EXPECT_TRUE(data.contains("/FontFile2")) << "no embedded TrueType font";
    QStringList pisma;
    // The searched key is 11 characters long, so the name starts at i + 11; 40 bytes are taken and
    // cut at the first blank, slash or closing bracket. "/BaseFont /Arial /Encoding" gives
    // "Arial".
    for (qsizetype i = data.indexOf("/BaseFont /"); i >= 0; i = data.indexOf("/BaseFont /", i + 1))
        pisma << QString::fromLatin1(data.mid(i + 11, 40)).section(QRegularExpression("[\\s/>]"), 0, 0);
    EXPECT_TRUE(pisma.filter(QRegularExpression("^(Arial|LiberationSans)")).size()) << pisma.join(", ").toStdString();
}

TEST_F(NastrojTisk, FailuresEndWithAMessage)
{
    // The output path is left out, so the tool has to answer with its usage line.
    const Beh spatne = SpustProgram(VELORIN_NASTROJ, {"tisk-zapisu", stanice});
    EXPECT_EQ(spatne.kod, 2);
    EXPECT_TRUE(spatne.chyby.contains(S("tisk-zapisu SLOZKA VYSTUP.pdf")));
    const Beh slozka = SpustProgram(VELORIN_NASTROJ, {"tisk-zapisu", koren + "neni", koren + "x.pdf"});
    EXPECT_EQ(slozka.kod, 2);
    EXPECT_TRUE(slozka.chyby.contains(S("neni"))) << slozka.chyby.toStdString();
    const Beh vystup = Tiskni("tisk-zapisu", koren + "neni/x.pdf");
    EXPECT_EQ(vystup.kod, 2);
    EXPECT_TRUE(vystup.chyby.contains(S("x.pdf"))) << vystup.chyby.toStdString();
    // This case comes last because each later Tiskni in the test would read the settings without
    // KontaktniAdresa.
    ZapisBajty(koren + "nastaveni.ini", "[Nastaveni]\nKlicArchivu=Ab3$kL9#mN2@pQ7!\n");
    const Beh nastaveni = Tiskni("tisk-zkusebni", koren + "t.pdf");
    EXPECT_EQ(nastaveni.kod, 2);
    EXPECT_TRUE(nastaveni.chyby.contains(S("KontaktniAdresa"))) << nastaveni.chyby.toStdString();
}

} // namespace
