// The precinct program's start, main window, small dialogs and help.

#include "Pomoc.h"
#include "controls/SEdit.h"
#include "entry/M_hlaska.h"
#include "entry/R_vstup.h"
#include "platform/JedinaInstance.h"
#include "printing/okno/Prevunt.h"
#include "shell/Napoveda.h"
#include "shell/Program.h"
#include "shell/Z_export.h"
#include "shell/Z_hlmenu.h"
#include "shell/Z_info.h"
#include "shell/Z_infoE.h"
#include "shell/Z_oprog.h"
#include "shell/Z_pockop.h"
#include "validation/SEchyby.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#ifdef Q_OS_WIN
#include <future>
#include <thread>

#include <windows.h>
#endif

using namespace velorin;
using namespace velorin::test;

namespace {

// The two texts that end a start, compared whole with the text of the message box, so a changed
// blank or line break in the program's wording fails the start test.
const char* const kNutnoIkonou = "Program je nutno pouštět ikonou na ploše nebo z nabídky Start!";
const char* const kNenalezen = "Nenalezen konfigurační soubor!!!\n\nProgram bude ukončen - proveďte novou instalaci!!!";

// An installation folder: the program "Velorin" in a temporary folder with the error catalogue beside it.
class Instalace : public GuiTest
{
protected:
    // ASSERT_TRUE leaves this function at once, so no catalogue is written when the temporary
    // folder could not be made.
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        ZapisKatalog(Slozka());
    }
    // The path ends in a slash: callers append a file or folder name directly, as in Slozka() +
    // "data/00002.41/".
    QString Slozka() const { return tmp.path() + "/"; }
    QString Program() const { return Slozka() + "Velorin"; }

    // A new folder for each test, deleted with its content when the fixture is destroyed. Members
    // of a derived fixture are destroyed earlier, so a program kept there is gone before its files
    // are.
    QTemporaryDir tmp;
};

// One row of the start test. The two folders at the end are relative to the program's folder and
// are read only when zprava is nullptr, so the rows that end with a message leave them out.
struct Situace
{
    const char* jak;
    const char* staniceV; // folder (below the program's) holding the station files, or nullptr
    QStringList parametry;
    const char* zprava; // the message that ends the program, or nullptr for a start
    const char* stationDir = nullptr;
    const char* dataDir = nullptr;
};

} // namespace

TEST_F(Instalace, StartFindsTheStationFolderOrEndsWithAMessage)
{
    // In the first row the station files lie in "data/00002.41/" and the parameter "00002.41"
    // names that folder, so it becomes both the station and the data folder. In the second the
    // files lie beside the program: the station folder is the program's own, the data folder is
    // "data/", and the parameter has no effect.
    const Situace pripady[] = {
        {"parameter", "data/00002.41/", {"00002.41"}, nullptr, "data/00002.41/", "data/00002.41/"},
        {"station file beside the program, parameter ignored", "", {"00002.41"}, nullptr, "", "data/"},
        {"nothing", nullptr, {}, kNutnoIkonou},
        {"two parameters count as none", "data/00002.41/", {"00002.41", "x"}, kNutnoIkonou},
        {"parameter naming a folder without the station file", "data/00002.41/", {"00003.41"}, kNenalezen},
        // A parameter that is not a plain folder name could lead out of "data/": it names no station folder.
        {"parameter leading out of data", "venku/", {"../venku"}, kNenalezen},
        {"parameter with a path", "data/a/", {"a/"}, kNenalezen},
    };
    for (const Situace& p : pripady) {
        SCOPED_TRACE(p.jak);
        // A folder of its own for each row, not the fixture's: station files left by an earlier
        // row would let a later one start that has to end with a message.
        QTemporaryDir slozka;
        const QString program = slozka.path() + "/";
        // An empty string is not nullptr: "" writes the station files beside the program, while
        // nullptr writes none.
        if (p.staniceV)
            ZapisInstalaciStanice(program + p.staniceV);
        // The record of shown boxes is emptied for each row, because the checks below count
        // exactly one message or none. An answer is prepared only where a message is expected.
        Modalni::Vymaz();
        if (p.zprava)
            Modalni::setNextAnswer(QMessageBox::Ok);

        // Declared after the folder and inside the loop, so it is destroyed before the folder and
        // before the next row. The rows that end with a message expect HlaskaF to be nullptr
        // although earlier rows created it, so the end of a TProgram has to clear that pointer.
        TProgram start;
        // The first argument is the full path of the program; its folder part, with the slash, is
        // what ProgramDir has to hold afterwards.
        const bool spusten = start.VytvorOkna(program + "Velorin", p.parametry);

        EXPECT_EQ(spusten, p.zprava == nullptr);
        if (p.zprava) {
            ASSERT_EQ(Modalni::Zobrazena().size(), 1);
            const Modalni::Zaznam& z = Modalni::Zobrazena().first();
            EXPECT_EQ(z.text, S(p.zprava));
            EXPECT_EQ(z.titulek, S("Spuštění aplikace"));
            EXPECT_EQ(z.ikona, QMessageBox::Warning);
            EXPECT_EQ(start.HlavniOkno(), nullptr);
            EXPECT_EQ(StavVstupu.HlaskaF, nullptr);
        } else {
            EXPECT_TRUE(Modalni::Zobrazena().isEmpty());
            EXPECT_EQ(Volby.ProgramDir, program);
            EXPECT_EQ(Volby.StationDir, program + p.stationDir);
            EXPECT_EQ(Volby.DataDir, program + p.dataDir);
            EXPECT_NE(StavVstupu.HlaskaF, nullptr);
            // Creating the windows does not show the main one; the tests show it themselves with
            // Aktivuj.
            EXPECT_FALSE(start.HlavniOkno()->isVisible());
        }
    }
}

TEST_F(Instalace, UnreadableFileAtStartIsReportedAndTheWindowStays)
{
    ZapisInstalaciStanice(Slozka() + "data/00002.41/");
    // Removed after the fixture and the station files are written and before the start, so the
    // catalogue is the one file missing. Creating the windows still succeeds; the error comes when
    // the main window is shown, which is why the answer is prepared just before Aktivuj.
    ASSERT_TRUE(QFile::remove(Slozka() + "CISCHYB.RCD"));
    TProgram start;
    ASSERT_TRUE(start.VytvorOkna(Program(), {"00002.41"}));
    Modalni::setNextAnswer(QMessageBox::Ok);
    Aktivuj(*start.HlavniOkno());

    ASSERT_EQ(Modalni::Zobrazena().size(), 1);
    EXPECT_EQ(Modalni::Zobrazena().first().ikona, QMessageBox::Critical);
    EXPECT_TRUE(Modalni::Zobrazena().first().text.contains("CISCHYB.RCD"));
    EXPECT_TRUE(start.HlavniOkno()->isVisible());
    EXPECT_EQ(Chyby.CisChyb, nullptr);
}

// The start paints the main window before it creates the other windows, which only its commands and the date
// and time dialog need: they come right after the first paint, each once, with the main window as their parent.
TEST_F(Instalace, StartCreatesTheOtherWindowsRightAfterTheFirstPaint)
{
    ZapisInstalaciStanice(Slozka() + "data/00002.41/");
    TProgram start;
    ASSERT_TRUE(start.VytvorHlavniOkno(Program(), {"00002.41"}));
    // This only arranges the creation: right after the call the other windows do not exist yet.
    // The first paint creates them, or a key that arrives earlier.
    start.VytvorDialogyPoVykresleni();
    TSE_menu* hlavni = start.HlavniOkno();
    // Reads the global pointers anew at each call, in a fixed order, so that two results can be
    // compared as a whole. The seven entries must agree with the seven nullptrs expected for the
    // first paint.
    const auto okna = [] {
        return std::vector<QWidget*>{Shell.Z_OProgramu_F, StavVstupu.HlaskaF, StavVstupu.R_Vstupni_Form,
                                     Shell.Z_ExportDat_F, Shell.Z_infoE_F,    Shell.Z_PocetKopii_F,
                                     Shell.Z_Info_F};
    };
    // What exists when the main window paints for the first time.
    int vykresleni = 0;
    std::vector<QWidget*> priVykresleni;
    // A local class cannot carry Q_OBJECT and does not need it here: it has no signals or slots
    // and only overrides a virtual method.
    struct Pozorovatel : QObject
    {
        std::function<void()> priKresleni;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // An event filter runs before the widget handles the event, so the pointers are read
            // before anything is painted. Returning false lets the paint go on as usual.
            if (e->type() == QEvent::Paint)
                priKresleni();
            return false;
        }
    } pozorovatel;
    pozorovatel.priKresleni = [&] {
        // Only the first paint is recorded. Later ones just raise the counter, or they would
        // overwrite the state with windows already created.
        if (vykresleni++ == 0)
            priVykresleni = okna();
    };
    hlavni->centralWidget()->installEventFilter(&pozorovatel);

    Aktivuj(*hlavni);
    Zpracuj();
    // The timer of the main window opens the modal date and time dialog one second after the
    // start. It is stopped here, and again after the window is shown a second time, so that no
    // dialog opens in the middle of the checks.
    hlavni->Timer->stop();

    ASSERT_GT(vykresleni, 0);
    EXPECT_EQ(priVykresleni, std::vector<QWidget*>(7, nullptr));
    const std::vector<QWidget*> vytvorena = okna();
    for (QWidget* okno : vytvorena) {
        ASSERT_NE(okno, nullptr);
        // The parent matters beyond the look: Qt deletes child windows together with their parent,
        // so these windows end with the main one.
        EXPECT_EQ(okno->parentWidget(), hlavni) << okno->objectName().toStdString();
    }
    // A second exposure creates nothing anew.
    hlavni->hide();
    Aktivuj(*hlavni);
    Zpracuj();
    hlavni->Timer->stop();
    // The same seven addresses in the same order: no window was replaced by a second one.
    EXPECT_EQ(okna(), vytvorena);
    hlavni->centralWidget()->removeEventFilter(&pozorovatel);
}

TEST_F(Instalace, KeyBeforeTheFirstPaintFindsTheDialogsCreated)
{
    ZapisInstalaciStanice(Slozka() + "data/00002.41/");
    TProgram start;
    ASSERT_TRUE(start.VytvorHlavniOkno(Program(), {"00002.41"}));
    start.VytvorDialogyPoVykresleni();
    TSE_menu* hlavni = start.HlavniOkno();
    ASSERT_EQ(StavVstupu.R_Vstupni_Form, nullptr);
    // A key typed before the window was ever shown: the windows its command needs exist before it is delivered.
    QWidget* priKlavese = reinterpret_cast<QWidget*>(1);
    struct Pozorovatel : QObject
    {
        std::function<void()> priKlavese;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                priKlavese();
            return false;
        }
    } pozorovatel;
    pozorovatel.priKlavese = [&] { priKlavese = StavVstupu.R_Vstupni_Form; };
    // Qt calls the filter installed last on an object first, and before the object's own handler.
    // The dialogs must therefore exist before the window or a filter set on it earlier gets the
    // key.
    hlavni->installEventFilter(&pozorovatel);
    // Shift alone starts no command, so the test sees just the creation of the windows. sendEvent
    // delivers at once and leaves the event to the caller, which is why it can live on the stack.
    QKeyEvent klavesa(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(hlavni, &klavesa);
    hlavni->removeEventFilter(&pozorovatel);
    // Two failures are told apart. nullptr means that the key came before the dialogs were
    // created; the starting value 1, which is no real window, means that the filter never saw the
    // key.
    EXPECT_NE(priKlavese, nullptr);
    EXPECT_NE(priKlavese, reinterpret_cast<QWidget*>(1));
}

TEST(TerminVoleb, ChosenFromDistrictAndRound)
{
    // The second round is a week after the first. A round other than "2", here "x" or an empty
    // one, gives the dates of the first, and a blank behind the district does not count: "60 "
    // with "2" gives 24.01. - 25.01.2025 just as "60" does.
    const std::tuple<const char*, const char*, const char*> pripady[] = {
        {"60", "1", "17.01. - 18.01.2025"},  {"60", "2", "24.01. - 25.01.2025"}, {"41", "1", "20.09. - 21.09.2024"},
        {"41", "2", "27.09. - 28.09.2024"},  {"60", "x", "17.01. - 18.01.2025"}, {"41", "", "20.09. - 21.09.2024"},
        {"60 ", "2", "24.01. - 25.01.2025"},
    };
    for (const auto& [obvod, kolo, termin] : pripady)
        EXPECT_EQ(VyberTerminVoleb(obvod, kolo), termin) << obvod << "/" << kolo;
}

namespace {

// The program started with the parameter of its station folder and its main window shown.
class HlavniOkno : public Instalace
{
protected:
    void SetUp() override
    {
        Instalace::SetUp();
        ZapisInstalaciStanice(Slozka() + "data/00002.41/");
        // The station files must be written by now, otherwise the start ends with a message and
        // there is no main window to activate.
        ASSERT_TRUE(program.VytvorOkna(Program(), {"00002.41"}));
        hlavni = program.HlavniOkno();
        Aktivuj(*hlavni);
    }
    // Looks the label up by its object name and uses the result unchecked, so the name must belong
    // to an existing label of the main window.
    QString Stav(const char* jmeno) const { return hlavni->findChild<QLabel*>(jmeno)->text(); }

    // Lives as long as the test; hlavni only points to its window and is not deleted here.
    TProgram program;
    TSE_menu* hlavni = nullptr;
};

} // namespace

TEST_F(HlavniOkno, ShowsThePrecinctInTheStatusLine)
{
    // The precinct 2 and the district 41 agree with the station folder "00002.41". The term below
    // follows from them as in the table of TerminVoleb: district 41 and round 1 give 20.09. -
    // 21.09.2024.
    EXPECT_EQ(Stav("StatusObec_Lbl"), S("Obec: 500011 - Žďár nad Sázavou"));
    EXPECT_EQ(Stav("StatusOkrsek_Lbl"), S("Okrsek: 2"));
    EXPECT_EQ(Stav("StatusKolo_Lbl"), S("Kolo: 1"));
    EXPECT_EQ(Stav("StatusObvod_lbl"), S("Obvod: 41 - Benešov"));
    EXPECT_EQ(Volby.TerminVoleb, "20.09. - 21.09.2024");

    EXPECT_EQ(hlavni->windowTitle(), S("Veroz do Senátu Parlamentu ČR - pořízení dat okrskovými volebními komisemi"));
    EXPECT_EQ(hlavni->centralWidget()->size(), QSize(743, 554));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(hlavni->minimumSize(), hlavni->maximumSize());
    EXPECT_FALSE(hlavni->KontrolyOK);
    EXPECT_FALSE(hlavni->ExportOK);
    EXPECT_EQ(hlavni->Vybrano, TVybrano::Porizeni);
    // The catalogue and the protocol exist for the program's life.
    ASSERT_NE(Chyby.CisChyb, nullptr);
    EXPECT_EQ(Chyby.CisChyb->NajdiChybu(17).ZkrText.text(), S("Součet hlasů kandidátů nesouhlasí"));
    EXPECT_NE(Chyby.ChybProt, nullptr);
    EXPECT_EQ(Volby.TabKandidatu[0][0].Prijmeni.text(), S("Novák"));
    hlavni->Timer->stop();
}

TEST_F(HlavniOkno, ShowsTheDateAndTimeDialogOnceAfterStart)
{
    ASSERT_TRUE(hlavni->Timer->isActive());
    EXPECT_EQ(hlavni->Timer->interval(), 1000);
    Modalni::setNextAnswer(QDialog::Accepted);
    // The signal is raised through the meta-object, since QTimer::timeout cannot be emitted from
    // outside, and the test need not wait a second. The dialog runs inside this call, so its
    // answer has to be prepared before it. Afterwards the timer is stopped, which keeps the dialog
    // from coming again.
    QMetaObject::invokeMethod(hlavni->Timer, "timeout");
    ASSERT_EQ(Modalni::Zobrazena().size(), 1);
    EXPECT_EQ(Modalni::Zobrazena().first().titulek, "Informace");
    EXPECT_FALSE(hlavni->Timer->isActive());
}

TEST_F(HlavniOkno, CloseQuestionAnsweredNoKeepsTheProgramRunning)
{
    hlavni->Timer->stop();
    // Set to something other than the starting value Porizeni, so that a refused close which
    // resets the choice would be noticed.
    hlavni->Vybrano = TVybrano::Kontroly;
    Modalni::setNextAnswer(QMessageBox::No);
    hlavni->Konec_MI->trigger();
    EXPECT_TRUE(hlavni->isVisible());
    EXPECT_EQ(hlavni->Vybrano, TVybrano::Kontroly);
    ASSERT_EQ(Modalni::Zobrazena().size(), 1);
    EXPECT_EQ(Modalni::Zobrazena().first().text, S("Opravdu ukončit program?"));
    EXPECT_EQ(Modalni::Zobrazena().first().titulek, S("Ukončení programu"));
    EXPECT_EQ(Modalni::Zobrazena().first().ikona, QMessageBox::Question);

    Modalni::setNextAnswer(QMessageBox::Yes);
    // close() returns true only when the window accepted the closing, so here the Yes has to get
    // through.
    EXPECT_TRUE(hlavni->close());
    EXPECT_FALSE(hlavni->isVisible());
}

TEST_F(HlavniOkno, MenuItemsCarryCaptionShortcutAndHelpContext)
{
    hlavni->Timer->stop();
    // Item name, caption, shortcut and help context. An empty key sequence means no shortcut. A
    // context of 0 also fits an item without the property, because an unset property converts to
    // 0.
    const std::tuple<const char*, const char*, QKeySequence, int> polozky[] = {
        {"Okrsek_MI", "Okrsek     ", {}, 0},
        {"PorizeniDat_MI", "&Pořízení a oprava dat", Qt::Key_F2, 0},
        {"Kontroly_MI", "&Kontroly", Qt::Key_F3, 60},
        {"ExportTisk_MI", "&Export dat a tisk zápisu", Qt::Key_F4, 80},
        {"ZrusitData_MI", "Zrušení pořízených dat", {}, 0},
        {"VyberTiskarny_MI", "Výběr tiskárny", {}, 0},
        {"Konec_MI", "K&onec", {}, 0},
        {"NapovedaH_MI", "Nápověda", {}, 0},
        {"Napoveda_MI", "&Nápověda", {}, 0},
        {"OProgramu_MI", "&O programu", {}, 0},
        {"ZkusebniTisk_MI", "Zkušební tisk", {}, 0},
    };
    QStringList poradi;
    // The items of both menus are joined into one line with "-" for a separator, so a single
    // comparison checks the order, the separators and that no item is extra. Nothing marks the
    // border of the menus: Napoveda_MI simply follows Konec_MI.
    for (QAction* a : hlavni->Okrsek_MI->actions() + hlavni->NapovedaH_MI->actions())
        poradi << (a->isSeparator() ? "-" : a->objectName());
    EXPECT_EQ(poradi.join(' '), "PorizeniDat_MI Kontroly_MI ExportTisk_MI - ZrusitData_MI - VyberTiskarny_MI - "
                                "Konec_MI Napoveda_MI - OProgramu_MI - ZkusebniTisk_MI");
    for (const auto& [jmeno, popis, zkratka, kontext] : polozky) {
        SCOPED_TRACE(jmeno);
        // Okrsek_MI and NapovedaH_MI are menus, yet they are looked up as actions here: the entry
        // that opens a menu must carry the same object name as the menu.
        const QAction* a = hlavni->findChild<QAction*>(jmeno);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), S(popis));
        EXPECT_EQ(a->shortcut(), zkratka);
        EXPECT_EQ(a->property("HelpContext").toInt(), kontext);
    }
}

TEST_F(HlavniOkno, AboutAndPrinterItemsOpenTheirDialogs)
{
    hlavni->Timer->stop();
    // Each answer is prepared before its trigger, because trigger() does not return until the
    // dialog has ended. The printer dialog is rejected, so no printer is chosen.
    Modalni::setNextAnswer(QDialog::Accepted);
    hlavni->OProgramu_MI->trigger();
    Modalni::setNextAnswer(QDialog::Rejected);
    hlavni->VyberTiskarny_MI->trigger();
    ASSERT_EQ(Modalni::Zobrazena().size(), 2);
    EXPECT_EQ(Modalni::Zobrazena()[0].titulek, "O programu");
    EXPECT_EQ(Modalni::Zobrazena()[1].jmeno, "Z_PrintDialog");
}

TEST_F(HlavniOkno, F1OpensTheHelpContextOfTheWindowOrMenuItem)
{
    hlavni->Timer->stop();
    static bool f1 = false;
    // The key is set up on the application object, which outlives the test. The static flag keeps
    // a repeated run in the same process from setting it up twice.
    if (!std::exchange(f1, true))
        NastavKlavesuF1(qApp);
    // Gives the file name of the page shown, or an empty string while there is no help window, so
    // a missing window fails the comparison instead of crashing the test.
    auto stranka = [] { return OknoNapovedy() ? OknoNapovedy()->Prohlizec()->source().fileName() : QString(); };

    QTest::keyClick(hlavni, Qt::Key_F1);
    EXPECT_EQ(stranka(), "1.html");

    Aktivuj(*hlavni);
    hlavni->Kontroly_MI->setEnabled(true); // as the check command makes it; a disabled item cannot be current
    // popup() returns at once, unlike exec(), so the test can go on and press F1 in the open menu.
    // The current item has the context 60, hence the page 60.html instead of the window's own
    // 1.html, and the menu closes.
    hlavni->Okrsek_MI->popup(hlavni->mapToGlobal(QPoint(10, 10)));
    hlavni->Okrsek_MI->setActiveAction(hlavni->Kontroly_MI);
    QTest::keyClick(hlavni->Okrsek_MI, Qt::Key_F1);
    EXPECT_EQ(stranka(), "60.html");
    EXPECT_FALSE(hlavni->Okrsek_MI->isVisible());

    hlavni->Napoveda_MI->trigger();
    EXPECT_EQ(stranka(), "index.html");
    OknoNapovedy()->close();
}

TEST(Napoveda, EveryHelpContextHasItsPage)
{
    for (int kontext : {0, 1, 20, 40, 45, 60, 80, 85}) {
        const QString stranka = TNapovedaF::StrankaKontextu(kontext);
        // The context is the file name, as 60 gives "60.html"; only 0 stands for the contents page
        // "index.html".
        EXPECT_EQ(QFileInfo(stranka).fileName(), kontext ? QString::number(kontext) + ".html" : "index.html");
        QFile f(stranka);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << stranka.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains("<title>")) << stranka.toStdString();
        // Counts the characters of the whole source, tags included, so that a page with little
        // more than a title does not pass.
        EXPECT_GT(text.size(), 600) << stranka.toStdString();
    }
}

namespace {

// A row of the copies test: what is typed, then the number stored and the text left in the field
// once OK was clicked.
struct Kopie
{
    const char* jak;
    const char* napsat; // typed over the selected "2"; nullptr: the field is cleared and left with Enter
    int kopie;
    const char* text;
};

} // namespace

TEST_F(Instalace, CopiesDialogAcceptsOneDigitOneToNine)
{
    TZ_PocetKopii_F dialog;
    const Kopie pripady[] = {
        {"0", "0", 1, "1"},
        {"5", "5", 5, "5"},
        {"a letter", "a", 1, "1"},
        {"a blank", " ", 1, "1"},
        {"cleared and left with Enter", nullptr, 2, "2"},
    };
    for (const Kopie& p : pripady) {
        SCOPED_TRACE(p.jak);
        // The same dialog object serves all rows, so each opening has to set the number back to 2
        // and select it. The 7 fits no expected result and shows whether that happened.
        Shell.KopieZapisu = 7;
        // Runs while the dialog is open inside Modalni::Spust and has to end it by clicking OK.
        Modalni::setNextAnswer([&](QDialog& d) {
            auto* pole = d.findChild<TSEdit*>("Z_PocetKopii_SE");
            auto* ok = d.findChild<QPushButton*>("Z_PKOK_Btn");
            EXPECT_EQ(Shell.KopieZapisu, 2);
            EXPECT_EQ(QApplication::focusWidget(), pole);
            EXPECT_EQ(pole->selectedText(), "2");
            if (p.napsat) {
                Pis(pole, S(p.napsat));
            } else {
                // The whole "2" is selected, so one Backspace empties the field. Enter then moves
                // on like Tab: the field puts its default "2" back and the focus goes to OK
                // without pressing it.
                QTest::keyClick(pole, Qt::Key_Backspace);
                EXPECT_EQ(pole->text(), "");
                QTest::keyClick(pole, Qt::Key_Return);
                Zpracuj();
                EXPECT_EQ(QApplication::focusWidget(), ok);
                EXPECT_EQ(pole->text(), "2");
            }
            QTest::mouseClick(ok, Qt::LeftButton);
            // Checked after the click, when the correction must be done: "0", a letter or a blank
            // typed over the "2" ends as "1", while "5" stays.
            EXPECT_EQ(pole->text(), S(p.text));
        });
        EXPECT_EQ(Modalni::Spust(dialog), QDialog::Accepted);
        EXPECT_EQ(Shell.KopieZapisu, p.kopie);
    }

    // The dialog has only OK: Escape leaves it open.
    Shell.KopieZapisu = 7;
    Modalni::setNextAnswer([](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.findChild<QPushButton*>("Z_PKOK_Btn"), Qt::LeftButton);
    });
    EXPECT_EQ(Modalni::Spust(dialog), QDialog::Accepted);
    EXPECT_EQ(Shell.KopieZapisu, 2);
}

TEST_F(Instalace, DateAndTimeDialogKeepsItsClockRunning)
{
    TZ_Info_F dialog;
    QDateTime ted(QDate(2024, 9, 20), QTime(13, 59, 30));
    // The dialog reads the time through this replaceable function. It holds a reference to the
    // local ted, so the real clock has to be put back before the test ends.
    TZ_Info_F::Hodiny = [&] { return ted; };
    Modalni::setNextAnswer([&](QDialog& d) {
        auto text = [&](const char* jmeno) { return d.findChild<QLabel*>(jmeno)->text(); };
        EXPECT_EQ(text("Datum_LBL"), "20.09.2024");
        EXPECT_EQ(text("Cas_LBL"), "13:59");
        EXPECT_TRUE(dialog.datumCasTimer()->isActive());
        // 13:59:30 plus 40 seconds is 14:00:10, so the text has to change to 14:00 at the next
        // tick. The tick is raised by hand, without waiting.
        ted = ted.addSecs(40);
        QMetaObject::invokeMethod(dialog.datumCasTimer(), "timeout");
        EXPECT_EQ(text("Cas_LBL"), "14:00");
        QTest::mouseClick(d.findChild<QPushButton*>("Z_OK_Btn"), Qt::LeftButton);
    });
    EXPECT_EQ(Modalni::Spust(dialog), QDialog::Accepted);
    EXPECT_FALSE(dialog.datumCasTimer()->isActive());
    TZ_Info_F::Hodiny = [] { return QDateTime::currentDateTime(); };
}

TEST_F(Instalace, SecondInstanceIsRefused)
{
    const QString titulek = QString::fromUtf16(TitulekProgramu);
    {
        // The lock belongs to the object, not to the process: a second object with the same title
        // and folder is refused even here. The block ends the first one, after which the third
        // gets the lock.
        TJedinaInstance prvni(titulek, Slozka());
        ASSERT_TRUE(prvni.Zamkni());
        TJedinaInstance druha(titulek, Slozka());
        EXPECT_FALSE(druha.Zamkni());

        Modalni::setNextAnswer(QMessageBox::Ok);
        EXPECT_EQ(SpustProgram(*qApp, Slozka()), 1);
        EXPECT_EQ(TextyZprav(), QStringList({S("Aplikace již spuštěna !!!")}));
        EXPECT_EQ(Modalni::Zobrazena().first().ikona, QMessageBox::NoIcon);
    }
    // The lock goes with its instance.
    TJedinaInstance treti(titulek, Slozka());
    EXPECT_TRUE(treti.Zamkni());
}

TEST_F(Instalace, AStartDuringAnInstallationSaysSo)
{
    // An installer holds its own lock and the program's from its start to its end.
    TJedinaInstance instalator(ZamekInstalatoru, Slozka());
    ASSERT_TRUE(instalator.Zamkni());
    // With both locks held the start could also report a running program, as in the test before.
    // The installation has to take precedence.
    TJedinaInstance program(QString::fromUtf16(TitulekProgramu), Slozka());
    ASSERT_TRUE(program.Zamkni());
    Modalni::setNextAnswer(QMessageBox::Ok);
    EXPECT_EQ(SpustProgram(*qApp, Slozka()), 1);
    EXPECT_EQ(TextyZprav(), QStringList({TextBeziInstalace}));
    // The comparison above uses the program's own constant and would pass with any wording; this
    // one checks what the text says.
    EXPECT_TRUE(TextBeziInstalace.contains(S("probíhá instalace")));
}

TEST_F(Instalace, LockOfAnEndedInstanceDoesNotCount)
{
    // Not locked yet: the object first supplies the name of the lock, under which the test leaves
    // one behind as an ended instance would.
    TJedinaInstance instance(QString::fromUtf16(TitulekProgramu), Slozka());
#ifdef Q_OS_WIN
    // On Windows the lock is a mutex: one whose owner ended without releasing it (abandoned), as a crashed
    // instance leaves it. The owner here is a thread that takes the mutex and ends; its handle stays open.
    std::promise<HANDLE> vytvoren;
    std::promise<void> skonci;
    // A Windows mutex is owned by a thread, so a thread can play the ended instance. It takes the
    // mutex on creation (TRUE), hands over the handle, waits, and ends without releasing it.
    std::thread vlastnik([&] {
        vytvoren.set_value(
            ::CreateMutexW(nullptr, TRUE, reinterpret_cast<const wchar_t*>(instance.CestaZamku().utf16())));
        skonci.get_future().wait();
    });
    const HANDLE mutex = vytvoren.get_future().get();
    EXPECT_NE(mutex, nullptr);
    EXPECT_TRUE(instance.DrziJinyProces()) << "held while its owner runs";
    // The owner may end only after the check above. join() then makes sure that it has ended, so
    // Zamkni meets an abandoned mutex and not one still held.
    skonci.set_value();
    vlastnik.join();
    EXPECT_TRUE(instance.Zamkni());
    // Closed only now: with its last handle closed the mutex would vanish, and Zamkni would simply
    // create a new one.
    if (mutex)
        ::CloseHandle(mutex);
#else
    // A lock file left by a process that no longer exists (above the highest process number).
    QFile zamek(instance.CestaZamku());
    ASSERT_TRUE(zamek.open(QIODevice::WriteOnly));
    // The first line is the number of the process that holds the lock. The file is closed before
    // Zamkni so that its content is really on the disk.
    zamek.write("4194305\nVelorin\n\n");
    zamek.close();
    EXPECT_TRUE(instance.Zamkni());
#endif
}

TEST_F(HlavniOkno, TestPrintShowsTheTestPageInThePreview)
{
    hlavni->Timer->stop();
    QFile nastaveni(Slozka() + "nastaveni.ini");
    ASSERT_TRUE(nastaveni.open(QIODevice::WriteOnly));
    nastaveni.write("[Nastaveni]\nKontaktniAdresa=podpora@volby.example.cz\n");
    nastaveni.close();
    // The settings file is complete and closed before the variable points to it. The variable
    // holds for the whole process, so it is removed after the print, or later tests would read
    // these settings too.
    qputenv("VELORIN_NASTAVENI", (Slozka() + "nastaveni.ini").toUtf8());
    QString trida;
    QString titulek;
    std::size_t stran = 0;
    // The checks follow after the dialog has closed. If another dialog opened, the cast gives
    // nullptr, the title stays empty and the page count 0, and the recorded class name tells which
    // one it was. reject() ends the dialog, without which trigger() would not return.
    Modalni::setNextAnswer([&](QDialog& d) {
        trida = QString::fromLatin1(d.metaObject()->className());
        if (auto* nahled = qobject_cast<TpreviewF*>(&d)) {
            titulek = nahled->PrintPreview.PrintJobTitle;
            stran = nahled->PrintPreview.Dokument.Stranky.size();
        }
        d.reject();
    });
    hlavni->ZkusebniTisk_MI->trigger();
    qunsetenv("VELORIN_NASTAVENI");
    EXPECT_TRUE(hlavni->ZkusebniTisk_MI->isEnabled());
    EXPECT_EQ(trida, "velorin::TpreviewF");
    EXPECT_EQ(titulek, "SETEST");
    EXPECT_EQ(stran, 1u);
}
