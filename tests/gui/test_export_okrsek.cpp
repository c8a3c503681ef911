// The commands of the menu "Okrsek" in the running program: checks (F3), export and print (F4) and the
// deletion of the data, through the states of a precinct: not entered, entered ("E"), accepted ("O") and
// exported ("O" and the export flag "A").

#include "test_vstup_pomoc.h"
// after Pomoc.h, whose record writer would otherwise clash with the library's
#include "TiskarnyTestu.h"
#include "test_export_pomoc.h"

#include "entry/R_vstup.h"
#include "platform/DiskyDvojnik.h"
#include "printing/Nahled.h"
#include "shell/Z_okrsek.h"
#include "validation/KontrolniCisla.h"

#include <QComboBox>
#include <QMenu>

using namespace velorin;
using namespace velorin::test;

namespace {

// Kinds of stored data, each a variant of the record that passes every check.
enum class Druh {
    Bezvadna,      // no finding
    Upozorneni,    // warning 95: many invalid envelopes
    Propustitelna, // passable error 10: more envelopes returned than issued
    Obe,           // both of them
    Chybna,        // fatal error 15: the candidates' votes do not add up to the valid votes
};

class Okrsek : public VstupDat
{
protected:
    void SetUp() override
    {
        VstupDat::SetUp();
        ASSERT_TRUE(usb.isValid());
        NastavDisky(&disky);
        NastavNahledZapisu(&nahled);
        Spust();
    }
    void TearDown() override
    {
        NastavDisky(nullptr);
        NastavNahledZapisu(nullptr);
        VstupDat::TearDown();
    }

    void UlozDruh(Druh druh, const char* stav)
    {
        UlozPlatnyZaznam(stav);
        TDataT5 d = UlozenaData(stav);
        if (druh == Druh::Upozorneni || druh == Druh::Obe) {
            d.PlatneHlasy = 400;
            d.Hlasy = {};
            d.Hlasy[0] = 300;
            d.Hlasy[1] = 100;
        }
        if (druh == Druh::Propustitelna || druh == Druh::Obe)
            d.OdevzdObalky = 610;
        if (druh == Druh::Chybna)
            d.Hlasy[4] = 89;
        // The identification and the derived numbers, as the data-entry window fills them.
        d.TypVety = 1;
        d.Obec = 529303;
        d.Okrsek = 2;
        d.KC1 = Word(VypoctiKC1(d.Obec, d.Okrsek));
        d.Obvod = 41;
        d.Kolo = 1;
        d.KC2 = std::int32_t(VypoctiKC2(d));
        Volby.DataT5 = d;
        StavVstupu.R_Vstupni_Form->ProcDopoctiT5();
        UlozData(Volby.DataT5, stav);
    }

    void Prikaz(QAction* polozka)
    {
        ASSERT_TRUE(polozka->isEnabled());
        polozka->trigger();
        Zpracuj();
    }
    void F3() { Prikaz(hlavni->Kontroly_MI); }
    void F4() { Prikaz(hlavni->ExportTisk_MI); }
    void Zrus() { Prikaz(hlavni->ZrusitData_MI); }

    // Answers the export command's dialogs: the information before the export (checked), the device dialog
    // with the item `polozka` saved (-1: cancelled), the information after the export, the copies dialog and
    // then the windows of `potom`.
    void OdpovezExportu(int polozka, int kopie = 2, const QList<Modalni::Odpoved>& potom = {})
    {
        Modalni::setNextAnswer([](QDialog& d) {
            EXPECT_EQ(d.objectName(), "Z_infoE_F");
            EXPECT_EQ(d.windowTitle(), S("Export dat a tisk zápisu"));
            EXPECT_EQ(d.findChild<QLabel*>("titulek2")->text(), S("TISK ZÁPISU I EXPORT DAT POVOLEN."));
            EXPECT_EQ(d.findChild<QLabel*>("titulek3")->text(),
                      S("Pro export na USB disk\nvložte (zapojte) technický nosič,\nna který chcete data exportovat."
                        "\n\nPokud žádný nevložíte,\nbude umožněn jen export dat na pevný disk."));
            EXPECT_FALSE(d.findChild<QPushButton*>("Odebrat_Btn")->isVisibleTo(&d));
            Snimek(d, "export_info_povoleno");
            d.accept();
        });
        Modalni::setNextAnswer([this, polozka, kopie, potom](QDialog& d) {
            EXPECT_EQ(d.objectName(), "Z_ExportDat_F");
            if (polozka < 0) {
                QTest::keyClick(&d, Qt::Key_Escape);
                return;
            }
            Modalni::setNextAnswer(QDialog::Accepted); // the information about the export
            Modalni::setNextAnswer([kopie](QDialog& p) {
                EXPECT_EQ(p.objectName(), "Z_PocetKopii_F");
                Pis(p.findChild<QWidget*>("Z_PocetKopii_SE"), QString::number(kopie));
                QTest::mouseClick(p.findChild<QPushButton*>("Z_PKOK_Btn"), Qt::LeftButton);
            });
            for (const Modalni::Odpoved& o : potom)
                Modalni::setNextAnswer(o);
            d.findChild<QComboBox*>("Z_SeznZar_CB")->setCurrentIndex(polozka);
            QTest::mouseClick(d.findChild<QPushButton*>("Z_ExportDatOK_Btn"), Qt::LeftButton);
        });
    }
    // Object names or message texts of the windows shown.
    static QStringList Okna()
    {
        QStringList okna;
        for (const auto& z : Modalni::Zobrazena())
            okna << (z.text.isEmpty() ? z.jmeno : z.text);
        return okna;
    }
    QString Exportovany() const { return Slozka() + "Export/" + QFileInfo(CestaDatOkrsku("O")).fileName(); }

    QTemporaryDir usb;
    TDiskyDvojnik disky;
    TTichyNahled nahled;
};

const char* const kNeporizena = "Data nejsou pořízena!";
const char* const kNeplatna = "Data obsahují chyby, nebo nebyly po editaci dat spuštěny kontroly!";

TEST_F(Okrsek, ChecksStoreTheDataAsAcceptedOrAsEntered)
{
    for (Druh druh : {Druh::Bezvadna, Druh::Upozorneni, Druh::Chybna}) {
        const bool chybna = druh == Druh::Chybna;
        SCOPED_TRACE(int(druh));
        for (const char* stav : {"O", "E"})
            SmazSoubor(CestaDatOkrsku(stav));
        TR_Vstupni_Form::Hodiny = [] { return QDateTime(QDate(2024, 9, 21), QTime(14, 35, 7)); };
        UlozDruh(druh, chybna ? "O" : "E");
        Modalni::Vymaz();
        ZavriNahled(); // the control protocol
        TR_Vstupni_Form::Hodiny = [] { return QDateTime(QDate(2024, 9, 22), QTime(1, 2, 3)); };
        F3();
        EXPECT_EQ(Okna(), QStringList({"previewF"}));
        EXPECT_EQ(Existuje("O"), !chybna);
        EXPECT_EQ(Existuje("E"), chybna);
        EXPECT_EQ(hlavni->Vybrano, TVybrano::Kontroly);
        EXPECT_EQ(hlavni->KontrolyOK, !chybna);
        const TDataT5 d = UlozenaData(chybna ? "E" : "O");
        EXPECT_EQ(d.ChybaDat, chybna ? 1 : 0);
        // Recomputed before the store.
        EXPECT_EQ(d.Datum.text(), "20240922");
        EXPECT_EQ(d.Cas.text(), "010203");

        // Data stored with a fatal error cannot be exported.
        if (chybna) {
            Modalni::Vymaz();
            Modalni::setNextAnswer(QMessageBox::Ok);
            F4();
            ASSERT_EQ(Modalni::Zobrazena().size(), 1);
            EXPECT_EQ(Modalni::Zobrazena()[0].text, S(kNeplatna));
            EXPECT_EQ(Modalni::Zobrazena()[0].titulek, "Export dat");
            EXPECT_EQ(Modalni::Zobrazena()[0].ikona, QMessageBox::Warning);
            EXPECT_FALSE(hlavni->DataOK);
        }
    }
    EXPECT_TRUE(nahled.Vytisteno.empty());
}

TEST_F(Okrsek, CommandsOnAPrecinctWithoutDataSaySo)
{
    struct Pripad
    {
        QAction* polozka;
        const char* titulek;
        QMessageBox::Icon ikona;
    };
    const Pripad pripady[] = {
        {hlavni->Kontroly_MI, "Kontrola dat", QMessageBox::Warning},
        {hlavni->ExportTisk_MI, "Export dat", QMessageBox::Warning},
        {hlavni->ZrusitData_MI, "Rušení dat", QMessageBox::Information},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.titulek);
        Modalni::Vymaz();
        hlavni->DataOK = true;
        Modalni::setNextAnswer(QMessageBox::Ok);
        Prikaz(p.polozka);
        ASSERT_EQ(Modalni::Zobrazena().size(), 1);
        EXPECT_EQ(Modalni::Zobrazena()[0].text, S(kNeporizena));
        EXPECT_EQ(Modalni::Zobrazena()[0].titulek, S(p.titulek));
        EXPECT_EQ(Modalni::Zobrazena()[0].ikona, p.ikona);
        EXPECT_EQ(hlavni->DataOK, p.ikona == QMessageBox::Information);
    }
    EXPECT_FALSE(Existuje("O") || Existuje("E"));
}

TEST_F(Okrsek, ExportAnnouncesTheFindingsThenExportsAndPrints)
{
    const QString pokracovani = S("\n\nNa přebíracím místě budete vyzváni k uvedení možné příčiny zjištěných chyb a "
                                  "budete podepisovat protokol");
    const std::pair<Druh, QString> pripady[] = {
        {Druh::Bezvadna, QString()},
        {Druh::Upozorneni, S("Data obsahují UPOZORNĚNÍ.") + pokracovani + "."},
        {Druh::Propustitelna, S("Data obsahují PROPUSTITELNÉ CHYBY.") + pokracovani + "."},
        {Druh::Obe, S("Data obsahují PROPUSTITELNÉ CHYBY a UPOZORNĚNÍ.") + pokracovani + "y."},
    };
    for (const auto& [druh, oznameni] : pripady) {
        SCOPED_TRACE(int(druh));
        UlozDruh(druh, "O");
        NastavPriznakExportu("N");
        nahled.Vytisteno.clear();
        nahled.Zobrazeno.clear();
        Modalni::Vymaz();
        if (!oznameni.isEmpty())
            Modalni::setNextAnswer([](QDialog& d) {
                Snimek(d, "export_oznameni");
                d.accept();
            });
        OdpovezExportu(1, 3); // the folder after the USB drive's item
        disky.Pripoj(usb.path());
        F4();

        QStringList ocekavana = {"Z_infoE_F", "Z_ExportDat_F", "Z_infoE_F", "Z_PocetKopii_F"};
        if (!oznameni.isEmpty()) {
            ocekavana.prepend(oznameni);
            EXPECT_EQ(Modalni::Zobrazena()[0].titulek, S("Export dat a tisk zápisu"));
            EXPECT_EQ(Modalni::Zobrazena()[0].ikona, QMessageBox::Information);
        }
        EXPECT_EQ(Okna(), ocekavana);
        EXPECT_EQ(Obsah(Exportovany()), Obsah(CestaDatOkrsku("O")));
        EXPECT_EQ(PriznakExportu(), "A");
        EXPECT_EQ(hlavni->Vybrano, TVybrano::Porizeni);
        // Three copies straight to the printer, then the record in the preview.
        EXPECT_EQ(nahled.Vytisteno.size(), 3u);
        EXPECT_EQ(nahled.Zobrazeno.size(), 1u);
    }
    EXPECT_TRUE(QDir(usb.path()).isEmpty());
}

TEST_F(Okrsek, ExportThatIsCancelledOrFailsPrintsNothingAndKeepsTheFlag)
{
    UlozDruh(Druh::Bezvadna, "O");
    disky.Pripoj(usb.path());
    for (bool zruseno : {true, false}) {
        SCOPED_TRACE(zruseno ? "cancelled" : "copy read back different");
        NastavPriznakExportu("N");
        Modalni::Vymaz();
        disky.PoZapisu = [](const QString& soubor) { QFile::resize(soubor, 10); };
        if (zruseno) {
            OdpovezExportu(-1);
        } else {
            // The information before the export, then the device dialog whose copy fails.
            Modalni::setNextAnswer(QDialog::Accepted);
            Modalni::setNextAnswer([](QDialog& d) {
                Modalni::setNextAnswer(QMessageBox::Ok);
                QTest::mouseClick(d.findChild<QPushButton*>("Z_ExportDatOK_Btn"), Qt::LeftButton);
            });
        }
        F4();
        EXPECT_EQ(Okna().last(), zruseno ? "Z_ExportDat_F" : S("Export se nepovedl."));
        EXPECT_FALSE(Okna().contains("Z_PocetKopii_F"));
        EXPECT_EQ(PriznakExportu(), "N");
        EXPECT_TRUE(nahled.Vytisteno.empty());
        EXPECT_TRUE(nahled.Zobrazeno.empty());
        EXPECT_TRUE(QDir(usb.path()).isEmpty());
        EXPECT_TRUE(Existuje("O"));
    }
}

// The printer refuses each copy, or there is none: the commission is told, the record is still shown in the
// preview (from which it can be saved as PDF), and the export stays done.
TEST_F(Okrsek, PrinterThatRefusesIsReportedAndTheExportStaysDone)
{
    const QString odmitnuti = S("Tiskárna „Kancelář“ tisk odmítla.");
    const struct
    {
        const char* popis;
        bool tiskarna;
        QString varovani;
    } pripady[] = {
        {"no printer", false,
         S("Není nastavena žádná tiskárna.\nDokument lze uložit jako PDF tlačítkem „Uložit PDF“.")},
        {"a printer that refuses", true, odmitnuti},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        TTiskarnyTestu tiskarny;
        if (p.tiskarna) {
            tiskarny.Pridej(S("Kancelář"));
            tiskarny.Odmitnuti = odmitnuti;
        }
        Modalni::Vymaz();
        NastavNahledZapisu(nullptr); // the program's preview window, printing on the program's printer
        UlozDruh(Druh::Bezvadna, "O");
        NastavPriznakExportu("N");
        QFile::remove(Exportovany());
        const Modalni::Odpoved ok = [](QDialog& d) { d.accept(); };
        const Modalni::Odpoved zavri = [](QDialog& d) { d.reject(); };
        OdpovezExportu(0, 2, {ok, ok, zavri}); // a refusal for each copy, then the preview
        F4();

        const QStringList okna = Okna();
        ASSERT_EQ(okna.size(), 7) << okna.join(" | ").toStdString();
        for (int i : {4, 5}) {
            EXPECT_EQ(Modalni::Zobrazena()[i].titulek, "Tisk");
            EXPECT_EQ(okna[i], p.varovani);
        }
        EXPECT_EQ(okna.last(), "previewF");
        EXPECT_EQ(tiskarny.Ulohy.size(), p.tiskarna ? 2 : 0);
        EXPECT_EQ(PriznakExportu(), "A");
        EXPECT_EQ(Obsah(Exportovany()), Obsah(CestaDatOkrsku("O")));
    }
}

TEST_F(Okrsek, FatalErrorFoundByTheExportsOwnCheckRunStopsIt)
{
    // An accepted file whose data no longer pass (written by hand here).
    UlozDruh(Druh::Chybna, "O");
    Modalni::setNextAnswer(QMessageBox::Ok);
    F4();
    EXPECT_EQ(Okna(), QStringList({S("CHYBY V DATECH.\n\nNELZE VYTVOŘIT EXPORT DAT ANI VYTISKNOUT ZÁPIS!!!")}));
    EXPECT_EQ(Modalni::Zobrazena()[0].titulek, S("Export dat a tisk zápisu"));
    EXPECT_FALSE(hlavni->ExportOK);
    EXPECT_EQ(hlavni->Vybrano, TVybrano::Porizeni);
    EXPECT_TRUE(nahled.Vytisteno.empty());
    EXPECT_FALSE(QFileInfo::exists(Exportovany()));
}

// Entered → checked (accepted) → exported to a USB drive → the check command asks first → re-opened for
// corrections: the flag goes "N" → "N" → "A" → "A" → "N".
TEST_F(Okrsek, ExportFlagThroughAFullCycle)
{
    UlozDruh(Druh::Bezvadna, "E");
    NastavPriznakExportu("N");
    ZavriNahled();
    F3();
    EXPECT_TRUE(Existuje("O"));
    EXPECT_EQ(PriznakExportu(), "N");

    disky.Pripoj(usb.path());
    OdpovezExportu(0, 2);
    F4();
    EXPECT_EQ(PriznakExportu(), "A");
    const QString naUsb = usb.path() + "/" + QFileInfo(CestaDatOkrsku("O")).fileName();
    EXPECT_EQ(Obsah(naUsb), Obsah(CestaDatOkrsku("O")));
    EXPECT_EQ(nahled.Vytisteno.size(), 2u);

    // The checks of exported data ask first; No leaves everything as it was.
    Modalni::Vymaz();
    Modalni::setNextAnswer(QMessageBox::No);
    const QByteArray prijata = Obsah(CestaDatOkrsku("O"));
    F3();
    EXPECT_EQ(Okna(), QStringList({S("Data okrsku byla již vyexportována.\nV případě opakovaných kontrol budete muset "
                                     "zopakovat export dat i tisk zápisu.\nChcete opravdu znovu zkontrolovat data?")}));
    EXPECT_EQ(Modalni::Zobrazena()[0].titulek, S("Vstup dat za okrsek"));
    EXPECT_EQ(PriznakExportu(), "A");
    EXPECT_EQ(Obsah(CestaDatOkrsku("O")), prijata);

    // Re-opened: the first page change stores the data as entered and the flag is "N" again.
    Modalni::setNextAnswer(QMessageBox::Yes);
    OtevriVstup([&](TR_Vstupni_Form&) {
        Klavesa(Qt::Key_PageDown);
        Modalni::setNextAnswer(QMessageBox::Yes);
        Klavesa(Qt::Key_Escape);
    });
    EXPECT_EQ(PriznakExportu(), "N");
    EXPECT_TRUE(Existuje("E"));
    EXPECT_FALSE(Existuje("O"));
    // Now the export is refused until the checks run again.
    Modalni::Vymaz();
    Modalni::setNextAnswer(QMessageBox::Ok);
    F4();
    EXPECT_EQ(Okna(), QStringList({S(kNeplatna)}));
}

TEST_F(Okrsek, DeletionRemovesTheDataAfterTheQuestionAndKeepsTheRest)
{
    const char* const otazka = "Opravdu chcete zrušit pořízená data?";
    struct Pripad
    {
        const char* jak;
        QStringList soubory;
    };
    const Pripad pripady[] = {
        {"accepted", {"O"}},
        {"entered", {"E"}},
        // Left by a store interrupted after writing the new file: both go, or the data would come back.
        {"both", {"O", "E"}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        for (const QString& stav : p.soubory)
            UlozDruh(Druh::Bezvadna, qPrintable(stav));
        NastavPriznakExportu("A");
        const QByteArray hlaso = CtiSoubor(Data() + "HLASO.RCD");

        Modalni::Vymaz();
        Modalni::setNextAnswer(QMessageBox::No);
        Zrus();
        EXPECT_EQ(Okna(), QStringList({S(otazka)}));
        for (const QString& stav : p.soubory)
            EXPECT_TRUE(Existuje(qPrintable(stav)));

        Modalni::Vymaz();
        Modalni::setNextAnswer(QMessageBox::Yes);
        Modalni::setNextAnswer(QMessageBox::Ok);
        Zrus();
        EXPECT_EQ(Okna(), QStringList({S(otazka), S("Data jsou zrušena.")}));
        for (const auto& z : Modalni::Zobrazena())
            EXPECT_EQ(z.titulek, S("Rušení dat"));
        EXPECT_FALSE(Existuje("O") || Existuje("E"));
        EXPECT_EQ(CtiSoubor(Data() + "HLASO.RCD"), hlaso);
        EXPECT_EQ(UlozenaJmena().size(), 4);
        EXPECT_EQ(PriznakExportu(), "A");
    }
}

} // namespace
