// velorin-nastroj kontrola as a whole process, over the demonstration installation of the independent Python
// writer (municipality 999999, precinct 999, four candidates, 850 voters on the list).

#include "TestPomoc.h"
#include "test_validace_pomoc.h"

#include "common/SElib.h"
#include "common/ZaznamyJson.h"

#include <QDirIterator>

#include <map>

using namespace velorin;
using namespace velorin::test;

namespace {

struct VystupKontroly
{
    int kod;
    QString vystup;
    QString chyby;
};

// Output is decoded as UTF-8, so expected texts can be compared with accents intact. With
// nastaveni left empty, the program gets no settings path from the test.
VystupKontroly Spust(const QStringList& argumenty, const QString& nastaveni = QString(), const QByteArray& vstup = {})
{
    const Beh b = SpustProgram(VELORIN_NASTROJ, argumenty, nastaveni, vstup);
    return {b.kod, QString::fromUtf8(b.vystup), b.chyby};
}

// Every file below the folder with its content.
std::map<QString, QByteArray> Snimek(const QString& slozka)
{
    std::map<QString, QByteArray> out;
    // Hidden files count too, so a stray hidden file also makes two snapshots differ. Folders
    // themselves are not recorded, so a new empty one goes unnoticed.
    QDirIterator it(slozka, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        out[cesta] = Obsah(cesta);
    }
    return out;
}

class NastrojKontrola : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZapisUkazku(tmp.path());
        ZapisBajty(koren + "nastaveni.ini", "[Nastaveni]\nKlicArchivu=Ab3$kL9#mN2@pQ7!\n");
        // Four of seven is a majority (4 * 2 > 7), so tests that keep this commission get no
        // finding about attendance.
        ZapisKomisi("7", "4", {"Eva Malá", "Ivan Bílý", "Olga Krátká"});
    }

    // Writes both files again, so a test can replace the commission from SetUp. Both callers list
    // one name fewer than pritomno: three names for 4, two for 3.
    void ZapisKomisi(const char* celkem, const char* pritomno, const std::vector<const char*>& jmena)
    {
        THlaso h;
        h.ClenuCelkem.setText(celkem);
        h.ClenuPritomno.setText(pritomno);
        h.Zapisovatel.setText(S("Jana Horáková"));
        h.PoverenaOsoba.setText(S("Petr Dvořák"));
        ZapisRecords<THlaso>(stanice + "HLASO.RCD", {h});
        std::vector<TKomise> clenove;
        for (const char* j : jmena)
            clenove.push_back(TKomise{Kratky<50>(j)});
        ZapisRecords<TKomise>(stanice + "KOMISE.RCD", clenove);
    }

    // Stores the counts of the precinct, with every derived figure computed, as an archive file.
    void ZapisArchiv(const QString& jmeno, int zaps, int vyd, int odevz, std::array<Word, 4> hlasy)
    {
        TDataT5 d = UkazkovyZapisT5(zaps, vyd, odevz, hlasy);
        d.Datum.setText("20241012");
        d.Cas.setText("143005");
        d.Nahodne = 483211;
        // The helper has already computed these figures, but the date, time and Nahodne were set
        // afterwards, so they are computed again over the final record.
        Dopocti(d);
        // The archive is produced by the program's own archiv-zapis command, with the record as
        // JSON on standard input. This run gets the settings file; the kontrola runs do without
        // it.
        const VystupKontroly b = Spust({"archiv-zapis", stanice + jmeno}, koren + "nastaveni.ini", ZaznamNaJson(d));
        ASSERT_EQ(b.kod, 0) << b.chyby.toStdString();
    }

    // Declaration order matters: koren is built from tmp and stanice from koren. Both end in a
    // slash so file names can be appended directly.
    QTemporaryDir tmp;
    const QString koren = tmp.path() + '/';
    const QString stanice = koren + "data/00999.05/";
};

} // namespace

TEST_F(NastrojKontrola, PrintsTheProtocolOfTheAcceptedDataAndChangesNoFile)
{
    // 800 of 850 persons received an envelope (94 %); three of seven members present.
    ZapisArchiv("OS999999.00999", 850, 800, 800, {400, 200, 100, 90});
    ZapisKomisi("7", "3", {"Eva Malá", "Ivan Bílý"});
    // Taken after all preparation, so a difference can come from the kontrola run alone.
    const auto pred = Snimek(koren);

    const VystupKontroly b = Spust({"kontrola", stanice});
    // Findings do not change the exit code: it stays 0 even when the summary says
    // ZjistenaChyba=ano.
    ASSERT_EQ(b.kod, 0) << b.chyby.toStdString();
    EXPECT_EQ(b.vystup, S("39 - Zápis nelze dokončit Nalezené problémy: počet přítomných členů není nadpoloviční "
                          "většina\n"
                          "97 - Chyba nenalezena \n"
                          "ZjistenaChyba=ano ZjistenaPropustitelna=ne ZjistenoUpozorneni=ano\n"));
    EXPECT_EQ(Snimek(koren), pred);
}

TEST_F(NastrojKontrola, ReadsTheEnteredDataWhenThereAreNoAcceptedOnes)
{
    // Consistent counts: 520 issued of 850, 518 returned, 212 + 148 + 96 + 54 = 510 valid votes.
    ZapisArchiv("ES999999.00999", 850, 520, 518, {212, 148, 96, 54});
    const VystupKontroly b = Spust({"kontrola", stanice});
    ASSERT_EQ(b.kod, 0) << b.chyby.toStdString();
    EXPECT_EQ(b.vystup, S("Nebyly zjištěny žádné chyby\n"
                          "ZjistenaChyba=ne ZjistenaPropustitelna=ne ZjistenoUpozorneni=ne\n"));
}

TEST_F(NastrojKontrola, PrecinctWithoutDataIsCheckedAsAnEmptyRecord)
{
    const VystupKontroly b = Spust({"kontrola", stanice});
    ASSERT_EQ(b.kod, 0) << b.chyby.toStdString();
    const QStringList radky = b.vystup.split('\n', Qt::SkipEmptyParts);
    // Stops before first() and last() could touch an empty list, and guarantees that they are
    // different lines.
    ASSERT_GE(radky.size(), 2);
    // Code 1 right-aligned in two characters, its catalogue text and the blank of the missing parameter.
    EXPECT_EQ(radky.first(), S(" 1 - Počet vydaných obálek je větší než počet voličů "));
    EXPECT_EQ(radky.last(), "ZjistenaChyba=ano ZjistenaPropustitelna=ano ZjistenoUpozorneni=ne");
}

TEST_F(NastrojKontrola, MissingFolderOrFilesExitWithTwo)
{
    // The first folder does not exist; the second does, but the station's files lie one level
    // deeper.
    for (const QString& slozka : {koren + "data/00001.05", koren + "data"}) {
        const VystupKontroly b = Spust({"kontrola", slozka});
        EXPECT_EQ(b.kod, 2) << slozka.toStdString();
        EXPECT_TRUE(b.vystup.isEmpty());
        EXPECT_FALSE(b.chyby.isEmpty());
    }
    EXPECT_EQ(Spust({"kontrola"}).kod, 2);
}
