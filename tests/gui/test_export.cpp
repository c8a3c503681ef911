// The export dialogs: the device list, the copy to a drive or to the program's folder with its read-back, the
// information dialog with the safe removal, and every way the export can fail.

#include "Pomoc.h"
#include "common/Vyjimky.h"
#include "platform/DiskyDvojnik.h"
#include "shell/Z_export.h"
#include "shell/Z_infoE.h"
#include "test_export_pomoc.h"
#include "unit/ApiDiskuDvojnik.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

using namespace velorin;
using namespace velorin::test;

namespace {

// The name is made of the municipality 500011 and the precinct 2 in five digits, so it has to
// agree with the station set up in SetUp.
const char* const kJmeno = "OS500011.00002";

// A station folder with an accepted data file, a drive layer whose drives are folders, and the two dialogs.
class ExportDialog : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(tmp.isValid() && usb.isValid() && karta.isValid());
        // The folders end with a slash because the file names are appended to them directly.
        Volby.ProgramDir = tmp.path() + "/";
        Volby.StationDir = Volby.DataDir = Volby.ProgramDir + "data/00002.41/";
        Volby.Stanice = TStanice{};
        Volby.Stanice.Obec.setText("500011");
        Volby.Stanice.Okrsek = 2;
        Volby.Stanice.Kolo.setText("1");
        // Random bytes can include zeros and line ends, which a copy in text mode would spoil. The
        // length of 600 leaves room for the failures below that change the byte at 100 or cut the
        // file to 300.
        for (int i = 0; i < 600; ++i)
            data += char(QRandomGenerator::global()->bounded(256));
        QDir().mkpath(Volby.DataDir);
        ZapisBajty(Volby.DataDir + kJmeno, data);
        NastavDisky(&disky);
        Shell.Z_infoE_F = &info;
        // The question mark is a marker: if it is still there after an export, the texts of the
        // information dialog were never filled in.
        Shell.InfoTitulek = Shell.InfoText = "?";
    }
    void TearDown() override
    {
        // The drive layer and the dialog belong to this fixture, so the program lets go of them
        // before they are destroyed.
        NastavDisky(nullptr);
        Shell.Z_infoE_F = nullptr;
        GuiTest::TearDown();
    }

    QComboBox* Seznam(QDialog& d) { return d.findChild<QComboBox*>("Z_SeznZar_CB"); }
    QStringList Polozky(QDialog& d)
    {
        QStringList p;
        for (int i = 0; i < Seznam(d)->count(); ++i)
            p << Seznam(d)->itemText(i);
        return p;
    }
    void Klikni(QDialog& d, const char* tlacitko)
    {
        QTest::mouseClick(d.findChild<QPushButton*>(tlacitko), Qt::LeftButton);
    }
    // The text must match the list item exactly, since the tests compare whole lists. The double's
    // drives are named by their folder path.
    QString Polozka(const QTemporaryDir& disk) const { return disk.path() + S(" - vyjímatelné zařízení"); }
    // The folder as the user knows it: "C:\...\Export" on Windows, while the files go to ProgramDir + "Export/".
    QString Adresar() const { return S("do adresáře ") + QDir::toNativeSeparators(Volby.ProgramDir + "Export") + " "; }

    // Shows the device dialog; `vDialogu` acts in it, then `vInformaci` in the information dialog if that
    // comes. Returns ExportProveden afterwards.
    bool Spust(const std::function<void(QDialog&)>& vDialogu, const Modalni::Odpoved& vInformaci = {})
    {
        // Starting from true makes a false result meaningful: it was set during the dialog's run
        // and is not left over from before.
        Shell.ExportProveden = true;
        // Answers are used in the order they were queued, the device dialog first and the
        // information dialog second. The reference to vDialogu stays valid because the dialog is
        // over before this method returns.
        Modalni::setNextAnswer([&](QDialog& d) { vDialogu(d); });
        // Without vInformaci nothing is queued, so an information dialog that came all the same
        // would be counted as unexpected and fail the test in TearDown.
        if (vInformaci)
            Modalni::setNextAnswer(vInformaci);
        Modalni::Spust(dialog);
        return Shell.ExportProveden;
    }
    // Chooses item `i` and clicks "Uložit".
    std::function<void(QDialog&)> Uloz(int i)
    {
        // The index is captured by value, because the returned function runs after this call has
        // ended. With one drive connected, item 0 is the drive and item 1 the folder.
        return [this, i](QDialog& d) {
            Seznam(d)->setCurrentIndex(i);
            Klikni(d, "Z_ExportDatOK_Btn");
        };
    }

    // In order: the program's folder, the stick and the card. They are declared before the
    // dialogs, so the dialogs are destroyed first.
    QTemporaryDir tmp, usb, karta;
    QByteArray data;
    TDiskyDvojnik disky;
    TZ_infoE_F info;
    TZ_ExportDat_F dialog;
};

TEST_F(ExportDialog, OffersDrivesWithAMediumThenTheFolderAndReloadsOnRequest)
{
    disky.Pripoj(usb.path(), 8'000'000, 7'000'000);
    disky.Pripoj(karta.path(), -1, -1); // a card reader without a card
    QTemporaryDir plny;
    // The last number is 0 here, and the list expected below leaves this drive out just as it does
    // the reader without a card. Of three connected drives one is offered, followed by the folder.
    disky.Pripoj(plny.path(), 1'000'000, 0);
    EXPECT_FALSE(Spust([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Export dat");
        EXPECT_EQ(d.findChild<QLabel*>("Z_ExportDat_Lbl")->text(),
                  S("Zvolte zařízení, na které chcete data exportovat"));
        EXPECT_EQ(Polozky(d), QStringList({Polozka(usb), Adresar()}));
        EXPECT_EQ(Seznam(d)->currentIndex(), 0);
        EXPECT_EQ(Seznam(d)->currentText(), Polozka(usb));
        EXPECT_EQ(QApplication::focusWidget(), Seznam(d));
        Snimek(d, "export_zarizeni");

        // The card is put in and the list is read again: the first item is selected again.
        Seznam(d)->setCurrentIndex(1);
        // Connecting the same path again replaces the reader's empty state, so the card appears
        // only once in the new list.
        disky.Pripoj(karta.path(), 2'000'000, 2'000'000);
        Klikni(d, "Z_ZnovuNacist_Btn");
        // The drives are listed in the order of their paths. The names of temporary folders are
        // random, so the expected order has to be worked out in each run.
        const QStringList obe = usb.path() < karta.path() ? QStringList{Polozka(usb), Polozka(karta)}
                                                          : QStringList{Polozka(karta), Polozka(usb)};
        EXPECT_EQ(Polozky(d), obe + QStringList{Adresar()});
        EXPECT_EQ(Seznam(d)->currentIndex(), 0);
        EXPECT_EQ(Seznam(d)->currentText(), obe[0]);
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    // Leaving by Escape must write nothing, neither to the drive nor to the folder.
    EXPECT_TRUE(QDir(usb.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(Volby.ProgramDir + "Export/" + kJmeno));
}

TEST_F(ExportDialog, TypedTextThatIsNoItemResetsToTheFirstAndEnterActsAsTab)
{
    disky.Pripoj(usb.path());
    EXPECT_FALSE(Spust([&](QDialog& d) {
        QComboBox* cb = Seznam(d);
        // The folder is chosen first, so that the return to item 0 after typing is a visible
        // change.
        cb->setCurrentIndex(1);
        cb->lineEdit()->selectAll();
        // The typed letter replaces the whole selected text. "X" matches no item, so the first
        // item must be back straight after the keystroke, without waiting for the field to lose
        // the focus.
        Pis(cb->lineEdit(), "X");
        EXPECT_EQ(cb->currentText(), Polozka(usb));
        EXPECT_EQ(cb->currentIndex(), 0);

        // Enter must move on to the next control. Were it to press a default button, the dialog
        // would close, which the check of its visibility would catch.
        QTest::keyClick(cb->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.findChild<QPushButton*>("Z_ZnovuNacist_Btn"));
        EXPECT_TRUE(d.isVisible());
        Klikni(d, "Z_ExportDatZrus_Btn");
    }));
    EXPECT_TRUE(QDir(usb.path()).isEmpty());
}

TEST_F(ExportDialog, ExportToTheFolderWritesTheDataFileAndSaysWhereItIs)
{
    disky.Pripoj(usb.path());
    // One drive is connected, so index 1 is the folder, the last item of the list.
    EXPECT_TRUE(Spust(Uloz(1), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Export dat a tisk zápisu");
        EXPECT_EQ(d.findChild<QLabel*>("titulek2")->text(), "Export dat na pevný disk proveden.");
        EXPECT_EQ(d.findChild<QLabel*>("titulek3")->text(),
                  S("Soubor OS500011.00002\nje uložen v adresáři ") +
                      QDir::toNativeSeparators(Volby.ProgramDir + "Export") +
                      S(".\nSoubor překopírujte na technický nosič.\n\nS tímto souborem je nutno na PM předat "
                        "jen zápis,\n který bude nyní vytisknut.\nZápis je nutno vytisknout ve 2 kopiích."));
        EXPECT_FALSE(d.findChild<QPushButton*>("Odebrat_Btn")->isVisible());
        Snimek(d, "export_info_adresar");
        // While the commission reads this, the file is already in place.
        EXPECT_EQ(Obsah(Volby.ProgramDir + "Export/" + kJmeno), data);
        Klikni(d, "OK_Btn");
    }));
    EXPECT_EQ(Obsah(Volby.ProgramDir + "Export/" + kJmeno), data);
    // The exact list of files also proves that no temporary or partial file stays beside the
    // export.
    EXPECT_EQ(QDir(Volby.ProgramDir + "Export").entryList(QDir::Files), QStringList({kJmeno}));
    EXPECT_TRUE(QDir(usb.path()).isEmpty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ExportDialog, ExportToADriveWritesItsRootAndOffersTheSafeRemoval)
{
    disky.Pripoj(usb.path());
    // An older export of the same name is overwritten.
    ZapisBajty(usb.path() + "/" + kJmeno, "stará data");
    // The old content is much shorter than the 600 new bytes, and the comparison with the data at
    // the end shows that none of it survives.
    EXPECT_TRUE(Spust(Uloz(0), [&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("titulek2")->text(), S("Export dat na vyjímatelné zařízení proveden."));
        EXPECT_EQ(d.findChild<QLabel*>("titulek3")->text(),
                  S("Soubor OS500011.00002\nje uložen na vyjímatelné zařízení v jednotce ") +
                      QDir::toNativeSeparators(usb.path() + "/") +
                      S(".\n\nS tímto souborem je nutno na PM předat jen zápis,\n který bude nyní vytisknut.\n"
                        "Zápis je nutno vytisknout ve 2 kopiích."));
        auto* odebrat = d.findChild<QPushButton*>("Odebrat_Btn");
        ASSERT_TRUE(odebrat->isVisible());
        EXPECT_EQ(odebrat->toolTip(), S("Bezpečně odebrat USB disk"));
        EXPECT_EQ(odebrat->size(), QSize(33, 33));
        Snimek(d, "export_info_usb");

        // The first attempt is made to fail. The button has to stay visible afterwards, so that
        // the user can try the removal again.
        disky.OdpojeniSelze = true;
        // The answer is queued before the click, because the message box opens and closes inside
        // the click's handler, before mouseClick returns.
        Modalni::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(odebrat, Qt::LeftButton);
        EXPECT_EQ(Modalni::Zobrazena().last().text, S("Odebrání se nepovedlo."));
        EXPECT_TRUE(odebrat->isVisible());

        disky.OdpojeniSelze = false;
        Modalni::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(odebrat, Qt::LeftButton);
        EXPECT_EQ(Modalni::Zobrazena().last().text, S("Odebrán vyjímatelný disk ") + usb.path() + ".");
        // The failed first attempt leaves no entry, so the list holds the drive once.
        EXPECT_EQ(disky.Odpojene, QStringList({usb.path()}));
        EXPECT_FALSE(odebrat->isVisible());
        Klikni(d, "OK_Btn");
    }));
    EXPECT_EQ(Obsah(usb.path() + "/" + kJmeno), data);
    EXPECT_EQ(QDir(usb.path()).entryList(QDir::Files), QStringList({kJmeno}));
    EXPECT_FALSE(QFile::exists(Volby.ProgramDir + "Export/" + kJmeno));
    // The button is for this export only.
    EXPECT_FALSE(info.findChild<QPushButton*>("Odebrat_Btn")->isVisibleTo(&info));
}

// The drive layer of Windows (over a double of its calls): drives are listed, written to and removed by their
// letters, and the texts name them as Windows users know them.
TEST_F(ExportDialog, DrivesOfWindowsAreNamedByTheirLetters)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the drive E: of the double is a folder of the current folder";
#else
    TApiDvojnik api;
    Kancelar(api);
    TDiskyPismena pismena(api);
    NastavDisky(&pismena);
    // The destructor returns to the former folder on every way out of the test, including a failed
    // ASSERT. It runs before the fixture deletes its temporary folders, so the current folder is
    // not removed from under the process.
    struct TVeSlozce
    {
        const QString predtim = QDir::currentPath();
        ~TVeSlozce() { QDir::setCurrent(predtim); }
    } veSlozce;
    ASSERT_TRUE(QDir::setCurrent(karta.path()));
    // Outside Windows "E:/" is an ordinary relative path, so a folder of that name in the current
    // folder stands for the root of the drive.
    QDir().mkdir("E:");
    EXPECT_TRUE(Spust(
        [&](QDialog& d) {
            // A, F: no medium; C: the system; G: write-protected; H, N, S: no removable drives.
            EXPECT_EQ(Polozky(d),
                      QStringList({S("D: - vyjímatelné zařízení"), S("E: - vyjímatelné zařízení"), Adresar()}));
            // Item 1 is E: here, with D: before it and the folder behind it.
            Uloz(1)(d);
        },
        [&](QDialog& d) {
            EXPECT_EQ(d.findChild<QLabel*>("titulek3")->text(),
                      S("Soubor OS500011.00002\nje uložen na vyjímatelné zařízení v jednotce ") +
                          QDir::toNativeSeparators("E:/") +
                          S(".\n\nS tímto souborem je nutno na PM předat jen zápis,\n který bude nyní vytisknut.\n"
                            "Zápis je nutno vytisknout ve 2 kopiích."));
            Modalni::setNextAnswer(QMessageBox::Ok);
            QTest::mouseClick(d.findChild<QPushButton*>("Odebrat_Btn"), Qt::LeftButton);
            EXPECT_EQ(Modalni::Zobrazena().last().text, S("Odebrán vyjímatelný disk E:."));
            Klikni(d, "OK_Btn");
        }));
    EXPECT_EQ(Obsah(karta.path() + "/E:/" + kJmeno), data);
    // The order is part of the check: the drive is opened, locked, dismounted, allowed to be
    // removed, ejected and closed. Locking comes before dismounting, so that no other program
    // still has files open on the drive.
    EXPECT_EQ(api.Pozadavky(),
              QStringList({"otevri E rw", "zamknout E", "odpojit E", "povolit E", "vysunout E", "zavri E"}));
#endif
}

TEST_F(ExportDialog, FailedCopyIsReportedAndLeavesNoFileThatCouldPassForTheExport)
{
    // One way to fail: its name for the trace, the step that brings it about, and whether an error
    // box precedes the closing message.
    struct Pripad
    {
        const char* jak;
        std::function<void()> priprava;
        bool chybovaZprava; // the reason comes first in the error box
    };
    const Pripad pripady[] = {
        {"the medium keeps other bytes",
         [&] {
             // The hook gets the path of the written file and spoils it before the export reads it
             // back. Nothing is thrown in this case, so the comparison alone has to find the
             // difference.
             disky.PoZapisu = [](const QString& soubor) {
                 // One byte turned into another (the data are random: a fixed byte could be the same).
                 QFile f(soubor);
                 ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                 f.seek(100);
                 char bajt = 0;
                 ASSERT_TRUE(f.getChar(&bajt));
                 // Reading the byte moved the position to 101, so it goes back to 100 to overwrite
                 // that same byte.
                 f.seek(100);
                 // Inverting all bits gives a different value whatever the byte was, 0x41 becoming
                 // 0xBE for example.
                 f.putChar(char(~bajt));
             };
         },
         false},
        {"the medium keeps a shorter file",
         [&] { disky.PoZapisu = [](const QString& soubor) { QFile::resize(soubor, 300); }; }, false},
        {"the medium is pulled out during the flush",
         [&] { disky.PoZapisu = [](const QString& soubor) { throw EInOutError(soubor, PopisSystemoveChyby(EIO)); }; },
         true},
        {"the drive is gone before the copy", [&] { ASSERT_TRUE(QDir(usb.path()).removeRecursively()); }, true},
        {"the data file is missing", [&] { QFile::remove(Volby.DataDir + kJmeno); }, true},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        // Each case starts from the same state: one case deletes the drive's folder, another the
        // data file, and the hook of the previous case would still be set.
        QDir().mkpath(usb.path());
        ZapisBajty(Volby.DataDir + kJmeno, data);
        disky.Pripoj(usb.path());
        disky.PoZapisu = nullptr;
        p.priprava();
        // The record of shown windows is emptied here, so that the counts and positions checked
        // below belong to this case alone.
        Modalni::Vymaz();
        EXPECT_FALSE(Spust([&](QDialog& d) {
            // The boxes come after the device dialog, so their answers are queued while it runs:
            // two when the reason is shown first, otherwise one for the closing message.
            for (int i = p.chybovaZprava ? 2 : 1; i > 0; --i)
                Modalni::setNextAnswer(QMessageBox::Ok);
            Uloz(0)(d);
        }));
        const auto& okna = Modalni::Zobrazena();
        // The device dialog counts as a window too. With a reason there are three: the dialog at
        // 0, the error box at 1 and the closing message at 2. Without one there are two.
        ASSERT_EQ(okna.size(), p.chybovaZprava ? 3 : 2);
        EXPECT_EQ(okna.last().text, S("Export se nepovedl."));
        EXPECT_EQ(okna.last().ikona, QMessageBox::NoIcon);
        if (p.chybovaZprava) {
            EXPECT_EQ(okna[1].ikona, QMessageBox::Critical);
        }
        // In the first two cases a file was really written, so it has to be deleted again once the
        // read-back fails. Otherwise a damaged file could be handed over as the export.
        EXPECT_FALSE(QFile::exists(usb.path() + "/" + kJmeno));
        EXPECT_FALSE(dialog.isVisible());
        // The marker from SetUp is untouched, so the texts announcing a finished export were not
        // prepared.
        EXPECT_EQ(Shell.InfoTitulek, "?");
    }
}

} // namespace
