// The preview window TpreviewF: page label and page buttons, the printer set-up left with Cancel, saving as PDF
// under the proposed name, printing without any printer, which ends in a message instead of a crash, and
// printing on printers of the test's own print service, whose answers come back to the commission.

#include "../unit/test_tisk_pomoc.h"
#include "TiskarnyTestu.h"

#include "controls/Modalni.h"
#include "controls/Tiskarna.h"
#include "printing/Tisky.h"
#include "printing/okno/Prevunt.h"
#include "printing/okno/TiskNaTiskarne.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velorin;
using namespace velorin::test;

namespace {

class Nahled : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Modalni::Vymaz();
        ZapisBajty(data.tmp.filePath("nastaveni.ini"), "[Nastaveni]\nKontaktniAdresa=podpora@volby.example.cz\n");
        qputenv("VELORIN_NASTAVENI", data.tmp.filePath("nastaveni.ini").toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("VELORIN_NASTAVENI");
        EXPECT_EQ(Modalni::Neocekavanych(), 0) << "modal window without a prepared answer";
        EXPECT_EQ(Modalni::PripravenychOdpovedi(), 0) << "prepared answer not used";
        Modalni::Vymaz();
    }
    // The state of the page buttons: first, prior, next, last.
    static std::vector<bool> Tlacitka(const TpreviewF& o)
    {
        return {o.firstSB->isEnabled(), o.priorSB->isEnabled(), o.nextSB->isEnabled(), o.lastSB->isEnabled()};
    }

    TiskovaData data;
    TpreviewF okno;
};

TEST_F(Nahled, EmptyDocument)
{
    okno.ObnovNahled();
    EXPECT_EQ(okno.pageNL->text(), S("Prázdný dokument"));
    EXPECT_EQ(Tlacitka(okno), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(okno.printBtn->isEnabled());
}

TEST_F(Nahled, OnePageDocumentDisablesEveryPageButton)
{
    bool videno = false;
    Modalni::setNextAnswer([&](QDialog& d) {
        EXPECT_EQ(&d, static_cast<QDialog*>(&okno));
        EXPECT_EQ(okno.pageNL->text(), S("Strana 1 z 1"));
        EXPECT_EQ(Tlacitka(okno), (std::vector<bool>{false, false, false, false}));
        EXPECT_EQ(okno.zoomCB->currentText(), S("Celá šířka"));
        EXPECT_EQ(okno.PocetKopii, 1);
        EXPECT_GE(okno.width(), 600);
        videno = true;
        d.reject();
    });
    TiskZkusebniStrany(okno, true);
    EXPECT_TRUE(videno);
}

TEST_F(Nahled, PageButtonsMoveThroughTheRecord)
{
    TiskovaData::NastavClenyKomise(40);
    Modalni::setNextAnswer([&](QDialog& d) {
        EXPECT_EQ(okno.pageNL->text(), S("Strana 1 z 3"));
        EXPECT_EQ(Tlacitka(okno), (std::vector<bool>{false, false, true, true}));
        okno.nextSB->click();
        EXPECT_EQ(okno.pageNL->text(), S("Strana 2 z 3"));
        EXPECT_EQ(Tlacitka(okno), (std::vector<bool>{true, true, true, true}));
        okno.lastSB->click();
        EXPECT_EQ(okno.pageNL->text(), S("Strana 3 z 3"));
        EXPECT_EQ(Tlacitka(okno), (std::vector<bool>{true, true, false, false}));
        okno.firstSB->click();
        EXPECT_EQ(okno.pageNL->text(), S("Strana 1 z 3"));
        for (const char* volba : {"50%", "100%", "Celá strana", "1000%", "Celá šířka"})
            okno.zoomCB->setCurrentText(S(volba));
        d.reject();
    });
    TiskZapisu(okno, true, false, 1);
    EXPECT_EQ(okno.PrintPreview.Dokument.Titulek, S("SET5.pdf"));
    EXPECT_EQ(okno.doStrany, 3);
}

TEST_F(Nahled, CancellingThePrinterSetUpKeepsRangeAndCopies)
{
    Modalni::setNextAnswer([&](QDialog& d) {
        okno.odStrany = 2;
        okno.doStrany = 3;
        okno.PocetKopii = 4;
        Modalni::setNextAnswer(QDialog::Rejected);
        okno.printerSetupSB->click();
        EXPECT_EQ(okno.odStrany, 2);
        EXPECT_EQ(okno.doStrany, 3);
        EXPECT_EQ(okno.PocetKopii, 4);
        d.reject();
    });
    TiskovaData::NastavClenyKomise(40);
    TiskZapisu(okno, true, false, 1);
    ASSERT_GE(Modalni::Zobrazena().size(), 2);
    EXPECT_EQ(Modalni::Zobrazena().at(1).jmeno, S("PrintDialog"));
}

TEST_F(Nahled, SavesThePdfUnderTheProposedName)
{
    const QString cil = data.tmp.filePath("SEKCH.pdf");
    Modalni::setNextAnswer([&](QDialog& d) {
        Modalni::setNextAnswer([&](QDialog& dialog) {
            auto& fd = static_cast<QFileDialog&>(dialog);
            ASSERT_FALSE(fd.selectedFiles().isEmpty());
            EXPECT_TRUE(fd.selectedFiles().first().endsWith(S("/SEKCH.pdf")))
                << fd.selectedFiles().first().toStdString();
            fd.setDirectory(data.tmp.path());
            static_cast<QDialog&>(fd).accept();
        });
        okno.pdfBtn->click();
        d.reject();
    });
    TiskProtokolu(okno, true, 1);
    ASSERT_TRUE(QFileInfo::exists(cil));
    EXPECT_TRUE(Obsah(cil).startsWith("%PDF"));
}

// The preview has its Czech title. Enter on a focused button presses it, as Space does: on a page button it
// turns the page, on "Tisk" it prints (here to a printer that prints into a file) and on "Uložit PDF" it saves;
// the status line then says where the document went, until the preview is closed.
TEST_F(Nahled, EnterPressesTheFocusedButtonAndTheStatusLineSaysWhereThePrintWent)
{
    QPrinter& tiskarna = Tiskarna();
    const QPrinter::OutputFormat format = tiskarna.outputFormat();
    const QString puvodniSoubor = tiskarna.outputFileName();
    const QString soubor = data.tmp.filePath("tiskarna.pdf");
    tiskarna.setOutputFormat(QPrinter::PdfFormat);
    tiskarna.setOutputFileName(soubor);
    auto stiskni = [](QWidget* tlacitko, Qt::Key klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
        tlacitko->setFocus();
        QTest::keyClick(tlacitko, klavesa, modifikatory);
    };
    Modalni::setNextAnswer([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), S("Náhled tisku"));
        EXPECT_EQ(okno.StavTisku_Lbl->text(), "");
        stiskni(okno.nextSB, Qt::Key_Return);
        EXPECT_EQ(okno.pageNL->text(), S("Strana 2 z 3"));
        stiskni(okno.printBtn, Qt::Key_Return);
        EXPECT_TRUE(Obsah(soubor).startsWith("%PDF"));
        EXPECT_EQ(okno.StavTisku_Lbl->text(), S("Uloženo do ") + QDir::toNativeSeparators(soubor));
        Modalni::setNextAnswer([&](QDialog& dialog) {
            auto& fd = static_cast<QFileDialog&>(dialog);
            fd.setDirectory(data.tmp.path());
            fd.selectFile(S("SET5.pdf"));
            static_cast<QDialog&>(fd).accept();
        });
        stiskni(okno.pdfBtn, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(Obsah(data.tmp.filePath("SET5.pdf")).startsWith("%PDF"));
        EXPECT_EQ(okno.StavTisku_Lbl->text(),
                  S("Uloženo do ") + QDir::toNativeSeparators(data.tmp.filePath("SET5.pdf")));
        // A picture for a person to look at: VELORIN_SNIMKY=FOLDER.
        if (const QString snimky = qEnvironmentVariable("VELORIN_SNIMKY"); !snimky.isEmpty())
            d.grab().save(snimky + S("/nahled-po-tisku.png"));
        stiskni(okno.zavritBtn, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    TiskovaData::NastavClenyKomise(40);
    TiskZapisu(okno, true, false, 1);
    EXPECT_EQ(okno.StavTisku_Lbl->text(), "") << "the status belongs to the document shown";
    tiskarna.setOutputFileName(puvodniSoubor);
    tiskarna.setOutputFormat(format);
}

// After a print the status line names the printer the document was sent to, or the file it was saved in.
TEST(StavTisku, NamesThePrinterOrTheFile)
{
    TTiskarnyTestu tiskarny;
    tiskarny.Pridej(S("Kancelář"));
    QPrinter tiskarna;
    tiskarna.setOutputFormat(QPrinter::PdfFormat);
    tiskarna.setOutputFileName(S("/tmp/zápis.pdf"));
    // The file in the spelling of the system (backslashes on Windows).
    EXPECT_EQ(KamTisk(tiskarna, 2), S("Uloženo do ") + QDir::toNativeSeparators(S("/tmp/zápis.pdf")));
    // A printer without a name of its own is the print service's default.
    tiskarna.setOutputFileName(QString());
    tiskarna.setPrinterName(QString());
    EXPECT_EQ(KamTisk(tiskarna, 1), S("Odesláno na tiskárnu „Kancelář“"));
    EXPECT_EQ(KamTisk(tiskarna, 3), S("Odesláno na tiskárnu „Kancelář“, počet kopií: 3"));
}

// A record printed straight on the program's printer: the job reaches the print service's default printer with
// its title and pages, and the status line says so; a printer the print service does not know, a stopped one
// and a refused job each end in a warning naming the printer, and the record is then shown for a reprint.
TEST_F(Nahled, PrintingOnAPrinterReportsWhatThePrintSystemSays)
{
    struct Pripad
    {
        const char* popis;
        bool znama;
        TStavTiskarny stav;
        QString odmitnuti;
        QString varovani; // empty: printed
    };
    const QString odmitnuti = S("Tiskárna „Kancelář“ tisk odmítla.\n\nlp: došel papír");
    const Pripad pripady[] = {
        {"ready", true, TStavTiskarny::Pripravena, {}, {}},
        {"unknown", false, TStavTiskarny::Pripravena, {}, S("Tiskárna „Kancelář“ není dostupná.")},
        {"stopped",
         true,
         TStavTiskarny::Zastavena,
         {},
         S("Tiskárna „Kancelář“ je zastavena nebo hlásí chybu; dokument nebyl odeslán.")},
        {"refused", true, TStavTiskarny::Pripravena, odmitnuti, odmitnuti},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        TTiskarnyTestu tiskarny;
        tiskarny.VychoziTiskarna = S("Kancelář");
        if (p.znama)
            tiskarny.Pridej(S("Kancelář"), p.stav);
        tiskarny.Odmitnuti = p.odmitnuti;
        Modalni::Vymaz();
        if (!p.varovani.isEmpty())
            Modalni::setNextAnswer(QMessageBox::Ok);
        QString stav; // the status line as the preview shows the record after the print
        Modalni::setNextAnswer([&](QDialog& d) {
            stav = okno.StavTisku_Lbl->text();
            d.reject();
        });
        TiskZapisu(okno, false, true, 1);

        const bool odeslano = p.znama && p.stav == TStavTiskarny::Pripravena;
        ASSERT_EQ(tiskarny.Ulohy.size(), odeslano ? 1 : 0);
        if (odeslano) {
            EXPECT_EQ(tiskarny.Ulohy[0].Tiskarna, S("Kancelář"));
            EXPECT_EQ(tiskarny.Ulohy[0].Kopie, 1);
            EXPECT_EQ(tiskarny.Ulohy[0].Titulek, okno.PrintPreview.Dokument.Titulek);
            EXPECT_TRUE(tiskarny.Ulohy[0].Pdf.startsWith("%PDF"));
        }
        const auto& okna = Modalni::Zobrazena();
        if (p.varovani.isEmpty()) {
            ASSERT_EQ(okna.size(), 1);
            EXPECT_EQ(stav, S("Odesláno na tiskárnu „Kancelář“"));
        } else {
            ASSERT_EQ(okna.size(), 2);
            EXPECT_EQ(okna.at(0).ikona, QMessageBox::Warning);
            EXPECT_EQ(okna.at(0).text, p.varovani);
            EXPECT_EQ(stav, S("Dokument nebyl vytištěn."));
        }
        EXPECT_EQ(okna.back().jmeno, S("previewF"));
    }
}

TEST_F(Nahled, APrinterThatCannotWriteItsFileGivesTheReason)
{
    QPrinter tiskarna;
    tiskarna.setOutputFormat(QPrinter::PdfFormat);
    tiskarna.setOutputFileName(data.tmp.filePath("neni/vystup.pdf"));
    TTichyNahled n;
    TiskZkusebniStrany(n, true);
    const QString chyba = VytiskniNaTiskarne(tiskarna, n.Zobrazeno.back(), 1, -1, 1);
    EXPECT_TRUE(chyba.contains(S("vystup.pdf"))) << chyba.toStdString();
    tiskarna.setOutputFileName(data.tmp.filePath("vystup.pdf"));
    EXPECT_EQ(VytiskniNaTiskarne(tiskarna, n.Zobrazeno.back(), 1, -1, 2), QString());
    EXPECT_TRUE(Obsah(data.tmp.filePath("vystup.pdf")).startsWith("%PDF"));
}

} // namespace
