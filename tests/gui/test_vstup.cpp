// The data-entry window driven from the keyboard as a commission member drives it: typing, page changes and
// their stores, the save through the check procedure, the close question, the messages of the checks.

#include "test_vstup_pomoc.h"

#include "validation/KontrolniCisla.h"

using namespace velorin;
using namespace velorin::test;

namespace {

QString Text(const TR_Vstupni_Form& okno, const char* jmeno)
{
    if (auto* pole = okno.findChild<QLineEdit*>(jmeno))
        return pole->text();
    return okno.findChild<QLabel*>(jmeno)->text();
}

} // namespace

// A whole record typed with the keyboard only, Enter after every value, through the four pages and saved: the
// files read back hold what was typed, accepted as the "O" file.
TEST_F(VstupDat, WholeRecordTypedWithTheKeyboardIsSavedAsAccepted)
{
    Spust();
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        EXPECT_EQ(okno.windowTitle(), S("Vstup dat za okrsek - ") + hlavni->windowTitle());
        EXPECT_EQ(AktualniStrana(okno), 0);
        EXPECT_EQ(JmenoFokusu(), "R_SEdZahajeno1");
        EXPECT_EQ(Text(okno, "R_EdObec_Z"), "529303");
        EXPECT_EQ(Text(okno, "R_EdT5KC_1_Z"), "6");
        EXPECT_EQ(Text(okno, "R_LabNazevObce_Z"), S("Žďár nad Sázavou"));
        EXPECT_EQ(Text(okno, "R_SEdDatumVoleb"), "20.09. - 21.09.2024");

        // Section I.
        for (const char* cas : {"7:00", "22:00", "8:00", "14:00"})
            Radek(cas);
        EXPECT_EQ(JmenoFokusu(), "R_OdrocNRB"); // the choice that stands, "nebylo odročeno"
        Klavesa(Qt::Key_Right);                 // "bylo odročeno dne"
        Enter();
        Radek(S("21.09.2024"));
        Radek("0");
        Radek("30");
        Radek(S("porucha osvětlení"));
        EXPECT_EQ(JmenoFokusu(), "R_ProdlNRB");
        for (int i = 0; i < 5; ++i) // "nebyla prodloužena" and its four empty fields
            Enter();
        EXPECT_EQ(JmenoFokusu(), "R_PrerusNRB");
        for (int i = 0; i < 5; ++i)
            Enter();
        EXPECT_EQ(JmenoFokusu(), "R_StiznNRB");
        Klavesa(Qt::Key_Left); // "byly"
        Enter();
        Radek("2");
        EXPECT_EQ(JmenoFokusu(), "R_SchrankaNRB");
        Klavesa(Qt::Key_Left); // "byla"
        Enter();
        EXPECT_EQ(JmenoFokusu(), "Dalsi_Btn");
        Enter();

        // Section II.
        EXPECT_EQ(AktualniStrana(okno), 1);
        EXPECT_EQ(JmenoFokusu(), "R_EdZapsOsoby");
        for (const char* pocet : {"1000", "600", "598", "590"})
            Radek(pocet);
        EXPECT_EQ(Text(okno, "R_EdT5KC_2"), QString::number(41 + 1 + 1000 + 600 + 598 + 590));
        EXPECT_EQ(JmenoFokusu(), "Dalsi2_Btn");
        Enter();
        EXPECT_EQ(AktualniStrana(okno), 2);
        EXPECT_EQ(JmenoFokusu(), "R_EdHlasy1");
        for (const char* hlasy : {"300", "200", "0", "0", "90"})
            Radek(hlasy);
        EXPECT_EQ(Text(okno, "R_LabSoucinKand2"), "  400");
        EXPECT_EQ(Text(okno, "R_EdT5KC_3"), QString::number(300 + 2 * 200 + 5 * 90));
        EXPECT_EQ(JmenoFokusu(), "R_EdT5PoslKand");
        EXPECT_EQ(Text(okno, "R_EdT5PoslKand"), "5");
        Enter();

        // Section III.
        EXPECT_EQ(AktualniStrana(okno), 3);
        EXPECT_EQ(JmenoFokusu(), "R_SEdClenuOVKC");
        Radek("7");
        Radek("5");
        Radek(S("Marie Dvořáková"));
        EXPECT_EQ(JmenoFokusu(), "R_JmenaKomise_SG");
        for (const char* jmeno : {"Jan Král", "Eva Malá", "Petr Velký", "Ivana Nová"})
            Radek(S(jmeno));
        EXPECT_EQ(JmenoFokusu(), "R_SEdPoverPred");
        Radek(S("Jan Král"));
        Radek(S("dva pozorovatelé"));
        EXPECT_EQ(JmenoFokusu(), "UlozitOkrBtn");

        ZavriNahled();
        Modalni::setNextAnswer(QMessageBox::No);
        Enter();
        EXPECT_FALSE(okno.isVisible());
    });

    EXPECT_TRUE(hlasky.isEmpty()) << hlasky.join("; ").toStdString();
    ASSERT_GE(Modalni::Zobrazena().size(), 3);
    EXPECT_EQ(Modalni::Zobrazena().last().text, S("Chcete pokračovat exportem dat a tiskem zápisu?"));
    EXPECT_EQ(Modalni::Zobrazena().last().titulek, S("Vstup dat za okrsek"));
    EXPECT_EQ(hlavni->Vybrano, TVybrano::Porizeni);
    EXPECT_TRUE(hlavni->KontrolyOK);

    EXPECT_TRUE(Existuje("O"));
    EXPECT_FALSE(Existuje("E"));
    EXPECT_EQ(PriznakExportu(), "N");
    const TDataT5 d = UlozenaData("O");
    EXPECT_EQ(d.TypVety, 1);
    EXPECT_EQ(d.Obec, 529303);
    EXPECT_EQ(d.Okrsek, 2);
    EXPECT_EQ(d.KC1, 6);
    EXPECT_EQ(d.Obvod, 41);
    EXPECT_EQ(d.Kolo, 1);
    EXPECT_EQ(d.ZapsOsoby, 1000);
    EXPECT_EQ(d.VydObalky, 600);
    EXPECT_EQ(d.OdevzdObalky, 598);
    EXPECT_EQ(d.PlatneHlasy, 590);
    EXPECT_EQ(d.KC2, 41 + 1 + 1000 + 600 + 598 + 590);
    EXPECT_EQ((std::vector<int>(d.Hlasy.begin(), d.Hlasy.begin() + 6)), (std::vector<int>{300, 200, 0, 0, 90, 0}));
    EXPECT_EQ(d.KC3, 300 + 2 * 200 + 5 * 90);
    EXPECT_EQ(d.KC4, d.KC2 + d.KC3);
    EXPECT_EQ(d.PoslKand, 5);
    EXPECT_EQ(d.ChybaDat, 0);
    EXPECT_EQ(d.Puvod, 1);
    EXPECT_EQ(d.Datum.text(), "20240921");
    EXPECT_EQ(d.Cas.text(), "143507");
    EXPECT_EQ(d.KontrSoucet, VypoctiKontrSoucet(d));
    EXPECT_EQ((long double)d.KontrSoucet2, VypoctiKontrSoucet2(d));

    const THlaso h = UlozeneHlaso();
    EXPECT_EQ(h.Zahajeno1.text(), "7:00");
    EXPECT_EQ(h.Ukonceno1.text(), "22:00");
    EXPECT_EQ(h.Zahajeno2.text(), "8:00");
    EXPECT_EQ(h.Ukonceno2.text(), "14:00");
    EXPECT_EQ(h.Odroceno.text(), "B");
    EXPECT_EQ(h.OdrocenoDne.text(), "21.09.2024");
    EXPECT_EQ(h.OdrocenoHod.text(), "");
    EXPECT_EQ(h.OdrocenoMin.text(), "30");
    EXPECT_EQ(h.DuvodOdroceni.text(), S("porucha osvětlení"));
    EXPECT_EQ(h.Prodlouzeno.text(), "N");
    EXPECT_EQ(h.Preruseno.text(), "N");
    EXPECT_EQ(h.Stiznosti.text(), "B");
    EXPECT_EQ(h.StiznostiListu.text(), "2");
    EXPECT_EQ(h.Schranka.text(), "B");
    EXPECT_EQ(h.ClenuCelkem.text(), "7");
    EXPECT_EQ(h.ClenuPritomno.text(), "5");
    EXPECT_EQ(h.Zapisovatel.text(), S("Marie Dvořáková"));
    EXPECT_EQ(h.PoverenaOsoba.text(), S("Jan Král"));
    EXPECT_EQ(h.Ostatni.text(), S("dva pozorovatelé"));
    EXPECT_EQ(UlozenaJmena(), QStringList({S("Jan Král"), S("Eva Malá"), S("Petr Velký"), S("Ivana Nová")}));
}

// Exported data ask first; answered No the window stays closed. Answered Yes, the first page change stores
// everything as entered data: the "E" file replaces the "O" file, HLASO.RCD is written with the value typed
// last, and the export flag goes back to "N".
TEST_F(VstupDat, PageChangeStoresTheDataAsEnteredAndResetsTheExportFlag)
{
    Spust();
    UlozPlatnyZaznam("O");
    NastavPriznakExportu("A");
    const QString otazka = S("Data okrsku byla již vyexportována.\nV případě znovuotevření dat budete muset "
                             "zopakovat export dat i tisk zápisu.\nChcete opravdu znovu upravovat data?");

    Modalni::setNextAnswer(QMessageBox::No);
    QTest::keyClick(hlavni, Qt::Key_F2);
    EXPECT_EQ(TextyZprav(), QStringList({otazka}));
    EXPECT_EQ(PriznakExportu(), "A");

    Modalni::Vymaz();
    Modalni::setNextAnswer(QMessageBox::Yes);
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        EXPECT_EQ(Text(okno, "R_EdZapsOsoby"), "1000");
        Napis("8:15"); // no Enter: the value is still in the field when the page changes
        Klavesa(Qt::Key_PageDown);
        EXPECT_EQ(AktualniStrana(okno), 1);
        EXPECT_EQ(JmenoFokusu(), "R_EdZapsOsoby");
        EXPECT_TRUE(Existuje("E"));
        EXPECT_FALSE(Existuje("O"));
        EXPECT_EQ(UlozeneHlaso().Zahajeno1.text(), "8:15");
        EXPECT_EQ(PriznakExportu(), "N");
        Modalni::setNextAnswer(QMessageBox::Yes);
        Klavesa(Qt::Key_Escape); // "Zrušit" of page 1
    });
    // The question, the data-entry window (no text), the close question.
    EXPECT_EQ(TextyZprav(),
              QStringList({otazka, "", S("Opravdu ukončit pořizování bez uložení změn na aktuální záložce?")}));
    EXPECT_EQ(UlozenaData("E").ZapsOsoby, 1000);
    EXPECT_EQ(UlozenaJmena().size(), 4);
}

// Closing without saving asks, with No as the default answer; No keeps the window open, Yes closes it and
// nothing that was typed reaches the disk.
TEST_F(VstupDat, CloseAnsweredYesStoresNothing)
{
    Spust();
    UlozPlatnyZaznam("E");
    const QByteArray hlasoPredtim = CtiSoubor(Data() + "HLASO.RCD");
    const QByteArray dataPredtim = CtiSoubor(CestaDatOkrsku("E"));
    auto odpoved = [](QMessageBox::StandardButton tlacitko) {
        Modalni::setNextAnswer([tlacitko](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
            box.button(tlacitko)->click();
        });
    };
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        Radek("9:00");
        Klavesa(Qt::Key_Escape); // Escape closes only where "Zrušit" is
        EXPECT_TRUE(okno.isVisible());
        odpoved(QMessageBox::No);
        okno.close();
        EXPECT_TRUE(okno.isVisible());
        Klavesa(Qt::Key_PageDown);
        Napis("0"); // persons 0, left for "Zrušit": the message of check 6 is not shown
        odpoved(QMessageBox::Yes);
        QTest::mouseClick(Prvek<QPushButton>(okno, "zrusitBtn"), Qt::LeftButton);
        EXPECT_FALSE(okno.isVisible());
    });
    EXPECT_EQ(Modalni::Zobrazena().size(), 3); // the window and the close question twice
    // The page change above stored the time typed on page 0; the persons typed on page 1 were not stored.
    EXPECT_EQ(UlozeneHlaso().Zahajeno1.text(), "9:00");
    EXPECT_EQ(UlozenaData("E").ZapsOsoby, 1000);
    EXPECT_NE(CtiSoubor(Data() + "HLASO.RCD"), hlasoPredtim);

    // Opened and closed at once: the files stay as they were, byte for byte.
    const QByteArray hlaso = CtiSoubor(Data() + "HLASO.RCD");
    const QByteArray data = CtiSoubor(CestaDatOkrsku("E"));
    Modalni::Vymaz();
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        Napis("23:59");
        odpoved(QMessageBox::Yes);
        okno.close();
    });
    EXPECT_EQ(CtiSoubor(Data() + "HLASO.RCD"), hlaso);
    EXPECT_EQ(CtiSoubor(CestaDatOkrsku("E")), data);
    EXPECT_FALSE(Existuje("O"));
    Q_UNUSED(dataPredtim);
}

namespace {

struct Ulozeni
{
    const char* jak;
    bool chybna;   // the stored votes do not add up to the valid votes: fatal error 15
    bool klavesou; // F2 on page 0, or a click on "Uložit" on page 3
};

} // namespace

// The save runs the check procedure, shows the control protocol and leaves exactly one data file: "O" without
// a fatal error (then it offers the export), "E" with one.
TEST_F(VstupDat, SaveLeavesOnlyTheAcceptedOrOnlyTheEnteredFile)
{
    const Ulozeni pripady[] = {
        {"valid data, F2", false, true},
        {"valid data, Uložit", false, false},
        {"fatal error, F2", true, true},
    };
    Spust();
    for (const Ulozeni& p : pripady) {
        SCOPED_TRACE(p.jak);
        Modalni::Vymaz();
        SmazSoubor(CestaDatOkrsku("E"));
        SmazSoubor(CestaDatOkrsku("O"));
        UlozPlatnyZaznam(p.chybna ? "O" : "E");
        if (p.chybna) {
            TDataT5 d = UlozenaData("O");
            d.Hlasy[4] = 89;
            UlozData(d, "O");
        }
        OtevriVstup([&](TR_Vstupni_Form& okno) {
            ZavriNahled();
            if (!p.chybna)
                Modalni::setNextAnswer(QMessageBox::No);
            if (p.klavesou) {
                Klavesa(Qt::Key_F2);
            } else {
                Klavesa(Qt::Key_PageUp);
                QTest::mouseClick(Prvek<QPushButton>(okno, "UlozitOkrBtn"), Qt::LeftButton);
            }
            EXPECT_FALSE(okno.isVisible());
        });
        EXPECT_EQ(Existuje("O"), !p.chybna);
        EXPECT_EQ(Existuje("E"), p.chybna);
        EXPECT_EQ(hlavni->KontrolyOK, !p.chybna);
        EXPECT_EQ(hlavni->ExportOK, !p.chybna);
        EXPECT_EQ(hlavni->Vybrano, TVybrano::Porizeni);
        EXPECT_EQ(PriznakExportu(), "N");
        const TDataT5 d = UlozenaData(p.chybna ? "E" : "O");
        EXPECT_EQ(d.ChybaDat, p.chybna ? 1 : 0);
        EXPECT_EQ(d.SeznamChyb.text().trimmed(), p.chybna ? "15" : "");
        EXPECT_EQ(TextyZprav().contains(S("Chcete pokračovat exportem dat a tiskem zápisu?")), !p.chybna);
    }
}

// A typed hour or minute that is "0" is stored empty, though the field keeps showing it.
TEST_F(VstupDat, ZeroHourOrMinuteIsStoredEmpty)
{
    const std::tuple<const char*, const char*, const char*> pripady[] = {
        {"R_SEdOdrocenoH", "0", ""},  {"R_SEdOdrocenoM", "00", "00"}, {"R_SEdProdlouzH", "0", ""},
        {"R_SEdProdlouzM", "5", "5"}, {"R_SEdStizListu", "0", "0"},
    };
    Spust();
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        for (const auto& [pole, napsano, ulozeno] : pripady) {
            QTest::mouseClick(okno.findChild<TSEdit*>(pole), Qt::LeftButton);
            Radek(napsano);
        }
        Klavesa(Qt::Key_PageDown);
        for (const auto& [pole, napsano, ulozeno] : pripady)
            EXPECT_EQ(Text(okno, pole), napsano) << pole;
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
    const THlaso h = UlozeneHlaso();
    const QString ulozene[] = {h.OdrocenoHod.text(), h.OdrocenoMin.text(), h.ProdlouzenoHod.text(),
                               h.ProdlouzenoMin.text(), h.StiznostiListu.text()};
    for (std::size_t i = 0; i < std::size(pripady); ++i)
        EXPECT_EQ(ulozene[i], std::get<2>(pripady[i])) << std::get<0>(pripady[i]);
}

// Page Up and Page Down go round the four pages, each change stores, and the focus goes to the page's first
// field; Ctrl+Enter goes to "Poslední kandidát" on page 2 only.
TEST_F(VstupDat, NavigationGoesRoundThePagesAndStores)
{
    Spust();
    UlozPlatnyZaznam("E");
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        const std::tuple<Qt::Key, Qt::KeyboardModifiers, int, const char*> kroky[] = {
            {Qt::Key_Return, Qt::ControlModifier, 0, "R_SEdZahajeno1"},
            {Qt::Key_PageUp, Qt::NoModifier, 3, "R_SEdClenuOVKC"},
            {Qt::Key_PageDown, Qt::NoModifier, 0, "R_SEdZahajeno1"},
            {Qt::Key_PageDown, Qt::NoModifier, 1, "R_EdZapsOsoby"},
            {Qt::Key_PageDown, Qt::NoModifier, 2, "R_EdHlasy1"},
            {Qt::Key_Return, Qt::ControlModifier, 2, "R_EdT5PoslKand"},
            {Qt::Key_PageUp, Qt::NoModifier, 1, "R_EdZapsOsoby"},
        };
        for (const auto& [klavesa, modifikatory, strana, fokus] : kroky) {
            SCOPED_TRACE(fokus);
            Klavesa(klavesa, modifikatory);
            EXPECT_EQ(AktualniStrana(okno), strana);
            EXPECT_EQ(JmenoFokusu(), fokus);
        }
        EXPECT_TRUE(Existuje("E"));
        // A click on a tab is a page change like the others.
        SmazSoubor(CestaDatOkrsku("E"));
        QTabBar* zalozky = Prvek<QTabWidget>(okno, "R_TN_T5")->tabBar();
        QTest::mouseClick(zalozky, Qt::LeftButton, Qt::NoModifier, zalozky->tabRect(3).center());
        EXPECT_EQ(AktualniStrana(okno), 3);
        EXPECT_EQ(JmenoFokusu(), "R_SEdClenuOVKC");
        EXPECT_TRUE(Existuje("E"));
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
}

// A district whose candidates stand at positions 2 to 7: only their rows can be typed into, the others show
// dashes; page 2 starts at the first candidate.
TEST_F(VstupDat, CandidateRowsFollowTheDistrictsPositions)
{
    ZapisKandidaty({2, 3, 4, 5, 6, 7}, 7);
    Spust();
    TDataT5 d;
    d.ZapsOsoby = 1000;
    UlozData(d, "E");
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        Klavesa(Qt::Key_PageDown);
        Klavesa(Qt::Key_PageDown);
        EXPECT_EQ(JmenoFokusu(), "R_EdHlasy2");
        EXPECT_EQ(okno.minCKAND, 2);
        EXPECT_EQ(StavVstupu.maxCKAND, 7);
        for (int i = 1; i <= 22; ++i) {
            SCOPED_TRACE(i);
            const bool kandidat = i >= 2 && i <= 7;
            const QString cislo = QString::number(i);
            EXPECT_EQ(Prvek<TSEdit>(okno, "R_EdHlasy" + cislo)->isEnabled(), kandidat);
            EXPECT_EQ(Prvek<QLabel>(okno, "R_LabCisloKand" + cislo)->text(),
                      TR_Vstupni_Form::padl(cislo, 2, u' ') + ".");
            EXPECT_EQ(Prvek<QLabel>(okno, "R_LabSoucinKand" + cislo)->text(), kandidat ? "    0" : "-----");
            if (!kandidat) {
                EXPECT_EQ(Prvek<QLabel>(okno, "R_LabJmenoKand" + cislo)->text(), QString(27, u'-'));
            }
        }
        EXPECT_EQ(Prvek<QLabel>(okno, "R_LabJmenoKand2")->text(), S("E. Svobodová"));
        EXPECT_EQ(Prvek<QLabel>(okno, "R_LabJmenoKand7")->text(), S("T. Veselý"));
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
}

namespace {

struct Hlaseni
{
    const char* jak;
    int strana;                      // Page Down presses from page 0
    std::vector<const char*> napsat; // typed into the fields from the page's first one, each with Enter
    const char* hlaska;              // "ChybaL | HlaskaL | second button"
    bool opravit;
    const char* fokus; // where the focus is after the answer
};

} // namespace

// A failed check raises its message after the focus has moved on; "&Opravit" sends the user to the field to
// fix (for the sum of the votes, the first candidate's), going on leaves him where he went.
TEST_F(VstupDat, MessagesOfTheChecksSendTheUserBackOrLetHimGoOn)
{
    const Hlaseni pripady[] = {
        {"06 passable, fix",
         1,
         {"0"},
         "Chyba č. 6 | Počet osob zapsaných ve výpisech je nulový | &Potvrdit",
         true,
         "R_EdZapsOsoby"},
        {"06 passable, go on",
         1,
         {"0"},
         "Chyba č. 6 | Počet osob zapsaných ve výpisech je nulový | &Potvrdit",
         false,
         "R_EdVydObalky"},
        {"96 warning with the reference count",
         1,
         {"1500"},
         "Upozornění (č. 96) | Počet zapsaných osob se výrazně liší od počtu voličů 1000 | &Potvrdit",
         false,
         "R_EdVydObalky"},
        {"15 on the last candidate, fix",
         2,
         {"10", "10", "10", "10", "10", "10"},
         "Chyba č. 15 | Součet hlasů kandidátů se nerovná počtu platných hlasů | &Ignorovat",
         true,
         "R_EdHlasy2"},
        {"15 on the last candidate, go on",
         2,
         {"10", "10", "10", "10", "10", "10"},
         "Chyba č. 15 | Součet hlasů kandidátů se nerovná počtu platných hlasů | &Ignorovat",
         false,
         "R_EdT5PoslKand"},
    };
    ZapisKandidaty({2, 3, 4, 5, 6, 7}, 7);
    Spust();
    TDataT5 d;
    d.ZapsOsoby = 1000;
    d.PlatneHlasy = 100;
    UlozData(d, "E");
    for (const Hlaseni& p : pripady) {
        SCOPED_TRACE(p.jak);
        Modalni::Vymaz();
        QStringList zobrazene;
        OtevriVstup([&](TR_Vstupni_Form& okno) {
            for (int i = 0; i < p.strana; ++i)
                Klavesa(Qt::Key_PageDown);
            Modalni::setNextAnswer([&](QDialog& h) {
                zobrazene << h.findChild<QLabel*>("ChybaL")->text() + " | " + h.findChild<QLabel*>("HlaskaL")->text() +
                                 " | " + h.findChild<QPushButton*>("IgnorovatBtn")->text();
                h.findChild<QPushButton*>(p.opravit ? "OpravitBtn" : "IgnorovatBtn")->click();
            });
            for (const char* text : p.napsat)
                Radek(text);
            EXPECT_EQ(JmenoFokusu(), p.fokus);
            EXPECT_EQ(AktualniStrana(okno), p.strana);
            Modalni::setNextAnswer(QMessageBox::Yes);
            okno.close();
        });
        EXPECT_EQ(zobrazene, QStringList({S(p.hlaska)}));
    }
}

// Each message names the kind of its finding; a fatal error says at its end that it blocks the export, a passable
// error or a warning does not.
TEST_F(VstupDat, MessagesNameTheKindAndAFatalErrorSaysTheExportIsBlocked)
{
    struct Pripad
    {
        const char* jak;
        std::vector<const char*> strana1, strana2; // typed into sections II's pages, each with Enter
        QStringList hlasky;                        // "ChybaL | DruhL | ExportL" of each message shown
    };
    const Pripad pripady[] = {
        {"10 passable and 15 fatal",
         {"1000", "600", "610", "590"},
         {"10", "10", "10", "10", "10"},
         {S("Chyba č. 10 | Druh: propustitelná chyba | "),
          S("Chyba č. 15 | Druh: chyba | Data nelze exportovat, dokud tuto chybu neopravíte.")}},
        {"96 warning only",
         {"1500", "600", "598", "590"},
         {"590", "0", "0", "0", "0"},
         {S("Upozornění (č. 96) | Druh: upozornění | ")}},
    };
    Spust();
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        Modalni::Vymaz();
        QStringList zobrazene;
        const auto jdiDal = [&zobrazene](QDialog& h) {
            QStringList texty;
            for (const char* jmeno : {"ChybaL", "DruhL", "ExportL"})
                texty << (h.findChild<QLabel*>(jmeno) ? h.findChild<QLabel*>(jmeno)->text() : QString("-"));
            zobrazene << texty.join(" | ");
            h.findChild<QPushButton*>("IgnorovatBtn")->click();
        };
        OtevriVstup([&](TR_Vstupni_Form& okno) {
            Klavesa(Qt::Key_PageDown);
            for (int i = 0; i < 2; ++i)
                Modalni::setNextAnswer(jdiDal);
            for (const char* text : p.strana1)
                Radek(text);
            Klavesa(Qt::Key_PageDown);
            for (const char* text : p.strana2)
                Radek(text);
            EXPECT_EQ(AktualniStrana(okno), 2);
            Modalni::Vymaz();
            Modalni::setNextAnswer(QMessageBox::Yes);
            okno.close();
        });
        EXPECT_EQ(zobrazene, p.hlasky);
    }
}

// F2 in a field whose check fails: the message comes before the save. "&Opravit" goes back to the field and
// nothing is saved; going on saves.
TEST_F(VstupDat, SaveWaitsForTheMessageOfTheFieldJustLeft)
{
    Spust();
    UlozPlatnyZaznam("E");
    for (const bool opravit : {true, false}) {
        SCOPED_TRACE(opravit ? "fix" : "go on");
        Modalni::Vymaz();
        OtevriVstup([&](TR_Vstupni_Form& okno) {
            Klavesa(Qt::Key_PageDown);
            OdpovezHlasce(opravit);
            if (!opravit) {
                ZavriNahled();
                Modalni::setNextAnswer(QMessageBox::No);
            }
            Napis("0");
            Klavesa(Qt::Key_F2);
            EXPECT_EQ(okno.isVisible(), opravit);
            if (opravit) {
                EXPECT_EQ(JmenoFokusu(), "R_EdZapsOsoby");
                EXPECT_EQ(AktualniStrana(okno), 1);
                Radek("1000");
                Modalni::setNextAnswer(QMessageBox::Yes);
                okno.close();
            }
        });
        EXPECT_EQ(hlasky.takeFirst(), S("Chyba č. 6 | &Potvrdit"));
        // Going on saved the persons as typed: a passable error, the data accepted.
        EXPECT_EQ(Existuje("O"), !opravit);
    }
}

// Members present 5: the names of KOMISE.RCD in rows "2." to "5."; changed to 3, rows "2." and "3." keep their
// names and the next store writes two; changed to 1, KOMISE.RCD is left alone.
TEST_F(VstupDat, MembersPresentFiveToThreeKeepsTheNames)
{
    Spust();
    UlozPlatnyZaznam("E");
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        TZColorStringGrid* mrizka = Prvek<TZColorStringGrid>(okno, "R_JmenaKomise_SG");
        auto radky = [mrizka] {
            QStringList r;
            for (int i = 1; i < mrizka->RowCount(); ++i)
                r << mrizka->Cells(0, i) + " " + mrizka->Cells(1, i);
            return r;
        };
        EXPECT_EQ(mrizka->Cells(0, 0), "");
        EXPECT_EQ(mrizka->horizontalHeaderItem(0)->text(), S("Poř."));
        EXPECT_EQ(mrizka->horizontalHeaderItem(1)->text(), S("Jméno a příjmení"));
        EXPECT_EQ(radky(), QStringList({S("2. Jan Král"), S("3. Eva Malá"), S("4. Petr Velký"), S("5. Ivana Nová")}));
        Klavesa(Qt::Key_PageUp);
        Enter();
        Radek("3");
        EXPECT_EQ(radky(), QStringList({S("2. Jan Král"), S("3. Eva Malá")}));
        Klavesa(Qt::Key_PageDown);
        EXPECT_EQ(UlozenaJmena(), QStringList({S("Jan Král"), S("Eva Malá")}));

        Klavesa(Qt::Key_PageUp);
        Enter();
        Radek("1");
        EXPECT_EQ(radky(), QStringList({" "}));
        Klavesa(Qt::Key_PageDown);
        EXPECT_EQ(UlozeneHlaso().ClenuPritomno.text(), "1");
        EXPECT_EQ(UlozenaJmena(), QStringList({S("Jan Král"), S("Eva Malá")}));
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
}

// A name can be typed to 51 characters (the limit applies once the cell holds more than 50, full stops
// excepted); it is stored cut to 50.
TEST_F(VstupDat, LongNameIsStoredCutTo50)
{
    Spust();
    THlaso h;
    h.ClenuPritomno.setText("3");
    UlozHlaso(h);
    const QString jmeno = S("Žofie ") + QString(44, u'x') + "yz";
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        Klavesa(Qt::Key_PageUp);
        Klavesa(Qt::Key_Tab);
        Klavesa(Qt::Key_Tab);
        Klavesa(Qt::Key_Tab);
        EXPECT_EQ(JmenoFokusu(), "R_JmenaKomise_SG");
        Napis(jmeno + ".");
        ASSERT_NE(Prvek<TZColorStringGrid>(okno, "R_JmenaKomise_SG")->Editor(), nullptr);
        EXPECT_EQ(Prvek<TZColorStringGrid>(okno, "R_JmenaKomise_SG")->Editor()->text(), jmeno.left(51) + ".");
        Enter();
        Klavesa(Qt::Key_PageDown);
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
    EXPECT_EQ(UlozenaJmena(), QStringList({jmeno.left(50), ""}));
}

// Stored data that cannot be read are reported and the window stays closed: no later store can overwrite them.
TEST_F(VstupDat, UnreadableDataAreReportedAndNotOpened)
{
    Spust();
    QDir().mkpath(Data());
    QFile poskozena(CestaDatOkrsku("E"));
    ASSERT_TRUE(poskozena.open(QIODevice::WriteOnly));
    poskozena.write("to neni kontejner\n");
    poskozena.close();
    Modalni::setNextAnswer(QMessageBox::Ok);
    QTest::keyClick(hlavni, Qt::Key_F2);
    ASSERT_EQ(Modalni::Zobrazena().size(), 1);
    EXPECT_EQ(Modalni::Zobrazena().first().ikona, QMessageBox::Critical);
    EXPECT_FALSE(StavVstupu.R_Vstupni_Form->isVisible());
    EXPECT_EQ(CtiSoubor(CestaDatOkrsku("E")), "to neni kontejner\n");
}

// A page change whose store fails is reported; the accepted data stay on the disk and the page stays.
TEST_F(VstupDat, FailedStoreKeepsTheAcceptedFile)
{
    Spust();
    UlozPlatnyZaznam("O");
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        QDir().mkpath(CestaDatOkrsku("E") + "/zabrano"); // the "E" file cannot be written
        Modalni::setNextAnswer(QMessageBox::Ok);
        Klavesa(Qt::Key_PageDown);
        EXPECT_EQ(Modalni::Zobrazena().last().ikona, QMessageBox::Critical);
        EXPECT_EQ(AktualniStrana(okno), 0);
        EXPECT_TRUE(Existuje("O"));
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
    EXPECT_EQ(UlozenaData("O").ZapsOsoby, 1000);
}

// A precinct missing from the code list takes the station's own district, not that of the row read last.
TEST_F(VstupDat, PrecinctMissingFromTheCodeListKeepsTheStationsDistrict)
{
    TOkrsky jina;
    jina.Obec.setText("500011");
    jina.Obvod.setText("60");
    jina.MinOkrsek[0].setText("1");
    jina.MaxOkrsek[0].setText("9");
    velorin::ZapisZaznamy(Data() + "OKRSKY.RCD", std::vector{jina});
    Spust();
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        EXPECT_EQ(okno.aktObvod, 41);
        EXPECT_EQ(Volby.DataT5.Obvod, 41);
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
}

// The long text fields of section III take what their record holds (200 characters) and show it: the last
// characters are counted down under the field, a full field says so in red and refuses a further key with a
// beep, and the text is stored whole.
TEST_F(VstupDat, FullTextFieldSaysSoAndRefusesMore)
{
    Spust();
    const QString text = QString(179, u'x') + S("Bohuslava Vondráčková");
    ASSERT_EQ(text.size(), 200);
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        const struct
        {
            const char* pole;
            const char* popisek;
        } pripady[] = {{"R_SEdPoverPred", "R_PoverPredDelka_Lbl"}, {"R_SEdOstatni", "R_OstatniDelka_Lbl"}};
        Klavesa(Qt::Key_PageUp);
        for (const auto& p : pripady) {
            SCOPED_TRACE(p.pole);
            TSEdit* pole = Prvek<TSEdit>(okno, p.pole);
            QLabel* popisek = Prvek<QLabel>(okno, p.popisek);
            pole->setFocus();
            Zpracuj();
            ASSERT_EQ(JmenoFokusu(), p.pole);
            Napis(text.left(150));
            EXPECT_EQ(popisek->text(), "");
            EXPECT_TRUE(popisek->isVisible());
            Napis(text.mid(150, 40));
            EXPECT_EQ(popisek->text(), S("Zbývá 10 znaků."));
            Napis(text.mid(190, 9));
            EXPECT_EQ(popisek->text(), S("Zbývá 1 znak."));
            pipnuti = 0;
            Napis(text.mid(199) + "ab");
            EXPECT_EQ(pole->text(), text);
            EXPECT_EQ(popisek->text(), S("Pole je plné (nejvýše 200 znaků)."));
            EXPECT_EQ(popisek->palette().color(QPalette::WindowText), QColor(Qt::red));
            EXPECT_EQ(pipnuti, 2) << "the keys refused by the full field";
            Klavesa(Qt::Key_Backspace);
            EXPECT_EQ(popisek->text(), S("Zbývá 1 znak."));
            Napis(text.right(1));
        }
        Klavesa(Qt::Key_Tab);
        Klavesa(Qt::Key_PageDown);
        EXPECT_EQ(UlozeneHlaso().PoverenaOsoba.text(), text);
        EXPECT_EQ(UlozeneHlaso().Ostatni.text(), text);
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
}
