// Election night as a clerk meets it for the first time: help on F1 wherever it is pressed, keys that must not
// destroy or mislead (Escape in the copies dialog, Enter on questions that delete, Tab in the names grid),
// times of day only, pastes a count cannot take, the main window active and focused after every dialog, and the
// main window and section II saying where the record stands.

#include "test_vstup_pomoc.h"
// after Pomoc.h, whose record writer would otherwise clash with the library's
#include "test_export_pomoc.h"

#include "entry/M_hlaska.h"
#include "entry/R_vstup.h"
#include "platform/DiskyDvojnik.h"
#include "printing/Nahled.h"
#include "printing/okno/Prevunt.h"
#include "shell/Napoveda.h"
#include "shell/Shell.h"
#include "shell/Z_export.h"
#include "shell/Z_info.h"
#include "shell/Z_infoE.h"
#include "shell/Z_okrsek.h"
#include "shell/Z_oprog.h"
#include "shell/Z_pockop.h"

#include <QClipboard>
#include <QTextBrowser>

using namespace velorin;
using namespace velorin::test;

namespace {

void ZapniKlavesuF1()
{
    static bool zapnuto = false;
    if (!std::exchange(zapnuto, true))
        NastavKlavesuF1(qApp);
}

class Vecer : public VstupDat
{
protected:
    void SetUp() override
    {
        VstupDat::SetUp();
        ZapniKlavesuF1();
        delete OknoNapovedy();
        NastavDisky(&disky);
        NastavNahledZapisu(&nahled);
        Spust();
    }
    void TearDown() override
    {
        delete OknoNapovedy();
        NastavDisky(nullptr);
        NastavNahledZapisu(nullptr);
        VstupDat::TearDown();
    }
    QString Stav() const { return hlavni->findChild<QLabel*>("StatusStav_Lbl")->text(); }
    static QString Text(const QWidget& okno, const char* jmeno)
    {
        if (auto* pole = okno.findChild<QLineEdit*>(jmeno))
            return pole->text();
        return okno.findChild<QLabel*>(jmeno)->text();
    }

    TDiskyDvojnik disky;
    TTichyNahled nahled;
};

} // namespace

// F1 while no window of the program is active (no window manager, the date dialog just closed) opens the help
// window on its own; Escape closes it again.
TEST_F(Vecer, F1WithoutAnActiveWindowOpensTheHelp)
{
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::keyClick(hlavni, Qt::Key_F1);
    TNapovedaF* napoveda = OknoNapovedy();
    ASSERT_NE(napoveda, nullptr);
    EXPECT_TRUE(napoveda->isVisible());
    EXPECT_EQ(napoveda->Prohlizec()->source().fileName(), "1.html");

    // Pressed again in the help window itself, F1 keeps the one window.
    QTest::keyClick(napoveda->Prohlizec(), Qt::Key_F1);
    EXPECT_EQ(OknoNapovedy(), napoveda);
    QTest::keyClick(napoveda->Prohlizec(), Qt::Key_Escape);
    Zpracuj();
    EXPECT_FALSE(OknoNapovedy() && OknoNapovedy()->isVisible());
}

// F1 in a field of the data-entry window opens the window's help; Escape closes the help and the clerk goes on
// typing in the same field, with nothing stored or checked on the way.
TEST_F(Vecer, EscapeClosesTheHelpAndGivesTheFocusBack)
{
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        Klavesa(Qt::Key_PageDown);
        EXPECT_EQ(JmenoFokusu(), "R_EdZapsOsoby");
        Napis("12");
        QTest::keyClick(Fokus(), Qt::Key_F1);
        TNapovedaF* napoveda = OknoNapovedy();
        ASSERT_NE(napoveda, nullptr);
        EXPECT_TRUE(napoveda->isVisible());
        EXPECT_EQ(napoveda->Prohlizec()->source().fileName(), "40.html");
        Aktivuj(*napoveda);
        QTest::keyClick(napoveda->Prohlizec(), Qt::Key_Escape);
        Zpracuj();
        EXPECT_FALSE(napoveda->isVisible());
        EXPECT_TRUE(okno.isVisible());
        EXPECT_EQ(QApplication::activeWindow(), &okno);
        EXPECT_EQ(JmenoFokusu(), "R_EdZapsOsoby");
        Napis("34");
        EXPECT_EQ(Text(okno, "R_EdZapsOsoby"), "1234");
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
}

// F1 in every window and dialog of the program opens the window's own topic, wherever the focus stands in it
// (the dialogs belong to the main window, whose topic they must not show instead of their own).
TEST_F(Vecer, F1InEveryWindowOpensItsOwnTopic)
{
    auto f1 = [](QWidget& okno) {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus && (fokus == &okno || okno.isAncestorOf(fokus)) ? fokus : &okno, Qt::Key_F1);
        TNapovedaF* napoveda = OknoNapovedy();
        const QString stranka =
            napoveda && napoveda->isVisible() ? napoveda->Prohlizec()->source().fileName() : QString();
        delete napoveda;
        return stranka;
    };
    const struct
    {
        const char* titulek;
        QDialog* okno;
        const char* stranka;
    } pripady[] = {
        {"O programu", Shell.Z_OProgramu_F, "1.html"},
        {"Informace", Shell.Z_Info_F, "1.html"},
        {"Pořízení dat", StavVstupu.HlaskaF, "45.html"},
        {"Export dat", Shell.Z_ExportDat_F, "80.html"},
        {"Export dat a tisk zápisu", Shell.Z_infoE_F, "80.html"},
        {"Tisk zápisu", Shell.Z_PocetKopii_F, "85.html"},
        {"Náhled tisku", &OknoNahledu(), "20.html"},
    };
    EXPECT_EQ(f1(*hlavni), "1.html");
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.titulek);
        ASSERT_NE(p.okno, nullptr);
        QString stranka;
        Modalni::setNextAnswer([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), S(p.titulek));
            stranka = f1(d);
        });
        Modalni::Spust(*p.okno);
        EXPECT_EQ(stranka, p.stranka);
    }
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        EXPECT_EQ(f1(okno), "40.html");
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
}

// The copies dialog has only OK: Escape leaves it open with what was typed, and OK prints that many copies.
TEST_F(Vecer, EscapeInTheCopiesDialogDoesNothing)
{
    TZ_PocetKopii_F dialog;
    Modalni::setNextAnswer([&](QDialog& d) {
        auto* pole = d.findChild<TSEdit*>("Z_PocetKopii_SE");
        Pis(pole, "5");
        QTest::keyClick(pole, Qt::Key_Escape);
        QTest::keyClick(&d, Qt::Key_Escape);
        Zpracuj();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(pole->text(), "5");
        QTest::mouseClick(d.findChild<QPushButton*>("Z_PKOK_Btn"), Qt::LeftButton);
    });
    EXPECT_EQ(Modalni::Spust(dialog), QDialog::Accepted);
    EXPECT_EQ(Shell.KopieZapisu, 5);
}

// Tab in the names grid moves from name to name; from the last name it goes on to the member who hands the
// record over. Shift+Tab goes back, and from the first name back out of the grid.
TEST_F(Vecer, TabMovesBetweenTheNamesOfTheGrid)
{
    THlaso h;
    h.ClenuPritomno.setText("4");
    UlozHlaso(h);
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        Klavesa(Qt::Key_PageUp);
        Klavesa(Qt::Key_Tab);
        Klavesa(Qt::Key_Tab);
        Klavesa(Qt::Key_Tab);
        ASSERT_EQ(JmenoFokusu(), "R_JmenaKomise_SG");
        for (const char* jmeno : {"Jan Král", "Eva Malá", "Petr Velký"}) {
            Napis(S(jmeno));
            Klavesa(Qt::Key_Tab);
        }
        EXPECT_EQ(JmenoFokusu(), "R_SEdPoverPred");
        TZColorStringGrid* mrizka = Prvek<TZColorStringGrid>(okno, "R_JmenaKomise_SG");
        EXPECT_EQ(mrizka->Cells(1, 1), S("Jan Král"));
        EXPECT_EQ(mrizka->Cells(1, 2), S("Eva Malá"));
        EXPECT_EQ(mrizka->Cells(1, 3), S("Petr Velký"));
        EXPECT_EQ(Prvek<TSEdit>(okno, "R_SEdPoverPred")->text(), "");

        Klavesa(Qt::Key_Backtab);
        EXPECT_TRUE(mrizka->hasFocus() || mrizka->isAncestorOf(Fokus()));
        EXPECT_EQ(mrizka->Row(), 3);
        Klavesa(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(mrizka->Row(), 2);
        ASSERT_NE(mrizka->Editor(), nullptr);
        EXPECT_EQ(mrizka->Editor()->selectedText(), S("Eva Malá"));
        Klavesa(Qt::Key_Backtab);
        Klavesa(Qt::Key_Backtab);
        EXPECT_EQ(JmenoFokusu(), "R_SEdZapisovat");
        Klavesa(Qt::Key_PageDown);
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
    EXPECT_EQ(UlozenaJmena(), QStringList({S("Jan Král"), S("Eva Malá"), S("Petr Velký")}));
}

// A question whose Yes deletes the record or throws a finished export away takes No on Enter.
TEST_F(Vecer, EnterOnAQuestionThatDeletesChangesNothing)
{
    struct Pripad
    {
        const char* jak;
        QAction* polozka;
        const char* text;
    };
    const Pripad pripady[] = {
        {"deleting the data", hlavni->ZrusitData_MI, "Opravdu chcete zrušit pořízená data?"},
        {"reopening exported data", hlavni->PorizeniDat_MI,
         "Data okrsku byla již vyexportována.\nV případě znovuotevření dat budete muset zopakovat export dat i tisk "
         "zápisu.\nChcete opravdu znovu upravovat data?"},
        {"checking exported data again", hlavni->Kontroly_MI,
         "Data okrsku byla již vyexportována.\nV případě opakovaných kontrol budete muset zopakovat export dat i tisk "
         "zápisu.\nChcete opravdu znovu zkontrolovat data?"},
    };
    UlozPlatnyZaznam("O");
    NastavPriznakExportu("A");
    const QByteArray data = CtiSoubor(CestaDatOkrsku("O"));
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        Modalni::Vymaz();
        QMessageBox::StandardButton vychozi = QMessageBox::NoButton;
        Modalni::setNextAnswer([&](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            vychozi = box->standardButton(box->defaultButton());
            QTest::keyClick(&d, Qt::Key_Return);
        });
        p.polozka->trigger();
        Zpracuj();
        EXPECT_EQ(TextyZprav(), QStringList({S(p.text)}));
        EXPECT_EQ(vychozi, QMessageBox::No);
        EXPECT_EQ(CtiSoubor(CestaDatOkrsku("O")), data);
        EXPECT_EQ(PriznakExportu(), "A");
    }
}

// The four times take only a time of day, the hours 0-23 and the minutes 0-59. A wrong value is answered with
// a short message, the field shows the stored value again and keeps the focus; nothing wrong reaches the disk.
TEST_F(Vecer, TimesOfSectionOneAreTimesOfDay)
{
    struct Pripad
    {
        const char* pole;
        const char* spatne;
        const char* dobre;
    };
    const Pripad pripady[] = {
        {"R_SEdZahajeno1", "25:70", "7:00"},  {"R_SEdUkonceno1", "22:60", "22:00"}, {"R_SEdZahajeno2", "8.00", "08:00"},
        {"R_SEdUkonceno2", "24:00", "23:59"}, {"R_SEdPrerusOd", "1:5", "0:00"},     {"R_SEdPrerusDo", "abc", ""},
        {"R_SEdOdrocenoH", "24", "23"},       {"R_SEdOdrocenoM", "60", "59"},       {"R_SEdProdlouzH", "99", "0"},
        {"R_SEdProdlouzM", "75", "05"},
    };
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        for (const Pripad& p : pripady) {
            SCOPED_TRACE(p.pole);
            auto* pole = okno.findChild<TSEdit*>(p.pole);
            pole->setEnabled(true);
            pole->setFocus();
            Zpracuj();
            ASSERT_EQ(JmenoFokusu(), p.pole);
            Modalni::Vymaz();
            Modalni::setNextAnswer(QMessageBox::Ok);
            Radek(S(p.spatne));
            ASSERT_EQ(Modalni::Zobrazena().size(), 1);
            EXPECT_EQ(Modalni::Zobrazena()[0].ikona, QMessageBox::Warning);
            EXPECT_EQ(Modalni::Zobrazena()[0].titulek, S("Vstup dat za okrsek"));
            EXPECT_TRUE(Modalni::Zobrazena()[0].text.contains(S(p.spatne)))
                << Modalni::Zobrazena()[0].text.toStdString();
            EXPECT_EQ(JmenoFokusu(), p.pole);
            EXPECT_EQ(pole->text(), "");
            Modalni::Vymaz();
            Radek(S(p.dobre));
            EXPECT_TRUE(Modalni::Zobrazena().isEmpty());
            EXPECT_NE(JmenoFokusu(), p.pole);
        }
        Klavesa(Qt::Key_PageDown);
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
    const THlaso h = UlozeneHlaso();
    EXPECT_EQ(h.Zahajeno1.text(), "7:00");
    EXPECT_EQ(h.Ukonceno1.text(), "22:00");
    EXPECT_EQ(h.Zahajeno2.text(), "08:00");
    EXPECT_EQ(h.Ukonceno2.text(), "23:59");
    EXPECT_EQ(h.PrerusenoOd.text(), "0:00");
    EXPECT_EQ(h.PrerusenoDo.text(), "");
    EXPECT_EQ(h.OdrocenoHod.text(), "23");
    EXPECT_EQ(h.OdrocenoMin.text(), "59");
    EXPECT_EQ(h.ProdlouzenoHod.text(), "");
    EXPECT_EQ(h.ProdlouzenoMin.text(), "05");
}

TEST_F(Vecer, AboutDialogNamesTheProgramAsTheWindowTitlesDo)
{
    Modalni::setNextAnswer([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), S("VEROZ do SENÁTU Parlamentu ČR"));
        Snimek(d, "o_programu");
        d.accept();
    });
    hlavni->OProgramu_MI->trigger();
    EXPECT_TRUE(hlavni->windowTitle().startsWith(S("Veroz do Senátu Parlamentu ČR")));
}

// The status line says where the record stands, from the files, the findings stored with the accepted data
// and the export flag; the close question warns while accepted data wait for their export.
TEST_F(Vecer, StatusLineAndCloseQuestionSayWhereTheRecordStands)
{
    EXPECT_EQ(Stav(), S("Stav dat: nepořízena"));

    // Accepted data; the line follows the next command (here a deletion answered No).
    UlozPlatnyZaznam("O");
    Modalni::setNextAnswer(QMessageBox::No);
    hlavni->ZrusitData_MI->trigger();
    Zpracuj();
    EXPECT_EQ(Stav(), S("Stav dat: přijata bez chyb, neexportována"));
    Snimek(*hlavni, "hlavni_stav");

    Modalni::setNextAnswer(QMessageBox::No);
    hlavni->Konec_MI->trigger();
    EXPECT_EQ(TextyZprav().last(), S("Přijatá data okrsku nebyla dosud exportována.\n\nOpravdu ukončit program?"));
    EXPECT_TRUE(hlavni->isVisible());

    const struct
    {
        const char* seznam;
        const char* stav;
    } nalezy[] = {
        {"10", "přijata s propustitelnými chybami"},
        {"95", "přijata s upozorněními"},
        {"0695", "přijata s propustitelnými chybami a upozorněními"},
    };
    for (const auto& n : nalezy) {
        TDataT5 d = UlozenaData("O");
        d.SeznamChyb.setText(n.seznam);
        UlozData(d, "O");
        hlavni->UkazStavDat();
        EXPECT_EQ(Stav(), S("Stav dat: ") + S(n.stav) + S(", neexportována"));
    }

    NastavPriznakExportu("A");
    Volby.Stanice.Exportovano.setText("A");
    hlavni->UkazStavDat();
    EXPECT_EQ(Stav(), S("Stav dat: přijata s propustitelnými chybami a upozorněními, exportována"));
    Modalni::setNextAnswer(QMessageBox::No);
    hlavni->Konec_MI->trigger();
    EXPECT_EQ(TextyZprav().last(), S("Opravdu ukončit program?"));

    // Deleted through the menu: the line follows the command.
    Modalni::setNextAnswer(QMessageBox::Yes);
    Modalni::setNextAnswer(QMessageBox::Ok);
    hlavni->ZrusitData_MI->trigger();
    Zpracuj();
    EXPECT_EQ(Stav(), S("Stav dat: nepořízena"));

    UlozPlatnyZaznam("E");
    hlavni->UkazStavDat();
    EXPECT_EQ(Stav(), S("Stav dat: pořízena, nepřijata (nezkontrolována nebo s chybami)"));
}

// Page "II. - pokračování" shows the sum of the votes as they are typed and how far it is from the valid votes.
TEST_F(Vecer, SumOfTheVotesFollowsTheTyping)
{
    UlozPlatnyZaznam("E");
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        Klavesa(Qt::Key_PageDown);
        Klavesa(Qt::Key_PageDown);
        ASSERT_EQ(AktualniStrana(okno), 2);
        auto soucet = [&] { return Text(okno, "R_LabSoucetHlasu"); };
        EXPECT_EQ(soucet(), S("Součet hlasů kandidátů: 590 — souhlasí s počtem platných hlasů"));
        EXPECT_EQ(JmenoFokusu(), "R_EdHlasy1");
        Napis("285");
        EXPECT_EQ(soucet(), S("Součet hlasů kandidátů: 575 — o 15 méně než platných hlasů"));
        Enter();
        Napis("215");
        EXPECT_EQ(soucet(), S("Součet hlasů kandidátů: 590 — souhlasí s počtem platných hlasů"));
        Napis("0");
        EXPECT_EQ(soucet(), S("Součet hlasů kandidátů: 2525 — o 1935 více než platných hlasů"));
        Snimek(okno, "vstup_soucet_hlasu");
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
    EXPECT_EQ(TextSouctuHlasu(600, 605), S("Součet hlasů kandidátů: 600 — o 5 méně než platných hlasů"));
}

// "Ne" to going on with the export: the data-entry window closes and the main window is the active one with
// the keyboard focus, so that F3 works at once.
TEST_F(Vecer, AfterNoToTheExportTheMainWindowHasTheFocus)
{
    UlozPlatnyZaznam("E");
    OtevriVstup([&](TR_Vstupni_Form&) {
        ZavriNahled();                           // the control protocol
        Modalni::setNextAnswer(QMessageBox::No); // no export
        Klavesa(Qt::Key_F2);
    });
    ASSERT_EQ(TextyZprav().last(), S("Chcete pokračovat exportem dat a tiskem zápisu?"));
    EXPECT_EQ(QApplication::activeWindow(), hlavni);
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus->window(), hlavni);
    const qsizetype oken = Modalni::Zobrazena().size();
    ZavriNahled(); // F3: the checks show their protocol
    QTest::keyClick(fokus, Qt::Key_F3);
    Zpracuj();
    ASSERT_EQ(Modalni::Zobrazena().size(), oken + 1);
    EXPECT_EQ(Modalni::Zobrazena().last().trida, "velorin::TpreviewF");
}

// A dialog that came while no window was active (the window manager had not yet given the main window the
// focus): closed, it leaves the main window active and focused.
TEST_F(Vecer, EveryDialogClosedGivesTheMainWindowTheFocus)
{
    const std::pair<const char*, std::function<void()>> dialogy[] = {
        {"Z_Info_F", [this] { hlavni->TimerTimer(); }},
        {"Z_OProgramu_F", [this] { hlavni->OProgramu_MI->trigger(); }},
        {"Z_PocetKopii_F", [] { Modalni::Spust(*Shell.Z_PocetKopii_F); }},
    };
    for (const auto& [jmeno, otevri] : dialogy) {
        SCOPED_TRACE(jmeno);
        QApplication::setActiveWindow(nullptr);
        Modalni::setNextAnswer([](QDialog& d) { d.done(QDialog::Accepted); });
        otevri();
        Zpracuj();
        ASSERT_FALSE(Modalni::Zobrazena().isEmpty());
        EXPECT_EQ(Modalni::Zobrazena().last().jmeno, jmeno);
        EXPECT_EQ(QApplication::activeWindow(), hlavni);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), hlavni);
    }
}

// A paste the count cannot take ("1a2") leaves the count as it stood; nothing is lost and no check complains.
TEST_F(Vecer, PasteThatACountCannotTakeKeepsTheCount)
{
    UlozPlatnyZaznam("E");
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        Klavesa(Qt::Key_PageDown);
        ASSERT_EQ(JmenoFokusu(), "R_EdZapsOsoby");
        QApplication::clipboard()->setText("1a2");
        Klavesa(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(okno, "R_EdZapsOsoby"), "1000");
        EXPECT_EQ(pipnuti, 1);
        Enter();
        EXPECT_EQ(JmenoFokusu(), "R_EdVydObalky");
        Klavesa(Qt::Key_PageUp);
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
    EXPECT_EQ(UlozenaData("E").ZapsOsoby, 1000);
}
