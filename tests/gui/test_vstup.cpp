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
        EXPECT_EQ(okno.R_TN_T5->currentIndex(), 0);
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
        EXPECT_EQ(okno.R_TN_T5->currentIndex(), 1);
        EXPECT_EQ(JmenoFokusu(), "R_EdZapsOsoby");
        for (const char* pocet : {"1000", "600", "598", "590"})
            Radek(pocet);
        EXPECT_EQ(Text(okno, "R_EdT5KC_2"), QString::number(41 + 1 + 1000 + 600 + 598 + 590));
        EXPECT_EQ(JmenoFokusu(), "Dalsi2_Btn");
        Enter();
        EXPECT_EQ(okno.R_TN_T5->currentIndex(), 2);
        EXPECT_EQ(JmenoFokusu(), "R_EdHlasy1");
        for (const char* hlasy : {"300", "200", "0", "0", "90"})
            Radek(hlasy);
        EXPECT_EQ(Text(okno, "R_LabSoucinKand2"), "  400");
        EXPECT_EQ(Text(okno, "R_EdT5KC_3"), QString::number(300 + 2 * 200 + 5 * 90));
        EXPECT_EQ(JmenoFokusu(), "R_EdT5PoslKand");
        EXPECT_EQ(Text(okno, "R_EdT5PoslKand"), "5");
        Enter();

        // Section III.
        EXPECT_EQ(okno.R_TN_T5->currentIndex(), 3);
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
    EXPECT_EQ(hlavni->Vybrano, 2);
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
