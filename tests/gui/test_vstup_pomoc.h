#pragma once
// The data-entry window under test: a precinct installed in a temporary folder, the program started for it as
// its desktop entry starts it, and helpers that act like a commission member at the keyboard.

#include "Pomoc.h"
#include "common/Archiv.h"
#include "common/Soubory.h"
#include "controls/BarevnaMrizka.h"
#include "controls/SEdit.h"
#include "entry/R_vstup.h"
#include "shell/Program.h"
#include "shell/Z_hlmenu.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace velorin::test {

// Thrown by Prvek after it has recorded its failure; OtevriVstup ends the test's action in the window on it.
struct ChybiPrvek
{
};

// The control of the window with this object name. A missing one fails the test and throws ChybiPrvek, so
// that no null pointer is dereferenced.
template <class T> T* Prvek(const QWidget& okno, const QString& jmeno)
{
    T* prvek = okno.findChild<T*>(jmeno);
    if (!prvek) {
        ADD_FAILURE() << "no control " << jmeno.toStdString() << " of class " << T::staticMetaObject.className();
        throw ChybiPrvek{};
    }
    return prvek;
}

// The index of the page of the window's notebook that is showing (0: section I ... 3: section III).
inline int AktualniStrana(const QWidget& okno)
{
    return Prvek<QTabWidget>(okno, QStringLiteral("R_TN_T5"))->currentIndex();
}

// Program folder with the catalogue, the settings and the code lists; the precinct folder "data/00002.41/"
// of municipality 529303, precinct 2 (KČ1 6), district 41, round 1, with 1000 voters on its list.
class VstupDat : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        qunsetenv("VELORIN_NASTAVENI");
        const QString program = Slozka();
        const QString data = program + "data/00002.41/";
        ZapisInstalaciStanice(data, Okrsek());
        QFile::copy(data + "OKRSKY.RCD", program + "OKRSKY.RCD");
        ZapisKatalogVstupu(program);
        QFile nastaveni(program + "nastaveni.ini");
        ASSERT_TRUE(nastaveni.open(QIODevice::WriteOnly));
        nastaveni.write("[Nastaveni]\nKlicArchivu=Ab3$kL9#mN2@pQ7!\n");
        nastaveni.close();
        TServok volici;
        volici.Obec.setText("529303");
        volici.Okrsek = 2;
        volici.VolSeznam = 1000;
        velorin::ZapisZaznamy(program + "SERVOK.RCD", std::vector{volici});
        QFile hlaso(data + "HLASO.RCD");
        ASSERT_TRUE(hlaso.open(QIODevice::WriteOnly));
        hlaso.write(QByteArray(THlaso::Velikost, '\0'));
        hlaso.close();
        ZapisKandidaty({1, 2, 3, 4, 5}, 5);
        TR_Vstupni_Form::Hodiny = [] { return QDateTime(QDate(2024, 9, 21), QTime(14, 35, 7)); };
    }
    void TearDown() override
    {
        program.reset();
        TR_Vstupni_Form::Hodiny = [] { return QDateTime::currentDateTime(); };
        GuiTest::TearDown();
    }

    // The sample precinct in municipality 529303.
    static UkazkovyOkrsek Okrsek() { return {.obec = "529303"}; }
    QString Slozka() const { return tmp.path() + "/"; }
    QString Data() const { return Slozka() + "data/00002.41/"; }

    // The candidates of district 41 at these positions; the others are the placeholders of the code list.
    void ZapisKandidaty(const std::vector<int>& pozice, int pocet)
    {
        const char* jmena[][2] = {{"Jan", "Novák"},       {"Eva", "Svobodová"}, {"Petr", "Dvořák"}, {"Anna", "Černá"},
                                  {"Karel", "Procházka"}, {"Jana", "Kučerová"}, {"Tomáš", "Veselý"}};
        std::vector<TKandidat> kandidati;
        const int posledni = pozice.empty() ? 0 : *std::max_element(pozice.begin(), pozice.end());
        for (int i = 1; i <= posledni; ++i) {
            TKandidat k = PrazdnyKandidat();
            k.Obvod.setText("41");
            k.CisloKandidata.setText(QString::number(i));
            if (std::find(pozice.begin(), pozice.end(), i) != pozice.end()) {
                k.Jmeno.setText(S(jmena[(i - 1) % 7][0]));
                k.Prijmeni.setText(S(jmena[(i - 1) % 7][1]));
            }
            kandidati.push_back(k);
        }
        velorin::ZapisZaznamy(Data() + "KANDIDAT.RCD", kandidati);
        velorin::ZapisZaznamy(Data() + "OBVODY.RCD", std::vector{Okrsek().Obvod(QString::number(pocet))});
    }

    // Starts the program with the precinct's folder and shows its main window.
    void Spust()
    {
        program = std::make_unique<TProgram>();
        ASSERT_TRUE(program->VytvorOkna(Slozka() + "Velorin", {"00002.41"}));
        hlavni = program->HlavniOkno();
        Aktivuj(*hlavni);
        hlavni->Timer->stop();
    }

    // F2 in the main window; the data-entry window, once shown, is handed to `akce`.
    void OtevriVstup(std::function<void(TR_Vstupni_Form&)> akce)
    {
        Modalni::setNextAnswer([akce](QDialog& d) {
            // A missing control has failed the test already; the window left open is rejected.
            try {
                akce(static_cast<TR_Vstupni_Form&>(d));
            } catch (const ChybiPrvek&) {
            }
        });
        QTest::keyClick(hlavni, Qt::Key_F2);
        Zpracuj();
    }

    // ---- The keyboard ----
    static QWidget* Fokus() { return QApplication::focusWidget(); }
    static QString JmenoFokusu() { return Fokus() ? Fokus()->objectName() : QString(); }
    // Each character goes where the focus is when it is typed (the first one may open a cell's editor).
    static void Napis(const QString& text)
    {
        for (QChar znak : text)
            Pis(Fokus(), QString(znak));
        Zpracuj();
    }
    static void Klavesa(Qt::Key klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier)
    {
        QTest::keyClick(Fokus(), klavesa, modifikatory);
        Zpracuj();
    }
    static void Enter() { Klavesa(Qt::Key_Return); }
    // Types the text into the focused field and presses Enter.
    static void Radek(const QString& text)
    {
        Napis(text);
        Enter();
    }

    // ---- Modal windows ----
    // The next message of a check is recorded ("Chyba č. 6 | &Potvrdit") and answered.
    void OdpovezHlasce(bool opravit)
    {
        Modalni::setNextAnswer([this, opravit](QDialog& d) {
            hlasky << d.findChild<QLabel*>("ChybaL")->text() + " | " +
                          d.findChild<QPushButton*>("IgnorovatBtn")->text();
            d.findChild<QPushButton*>(opravit ? "OpravitBtn" : "IgnorovatBtn")->click();
        });
    }
    // The control protocol in the preview window is looked at and closed.
    static void ZavriNahled()
    {
        Modalni::setNextAnswer([](QDialog& d) {
            EXPECT_EQ(d.metaObject()->className(), QByteArray("velorin::TpreviewF"));
            d.reject();
        });
    }

    // ---- What is on the disk ----
    bool Existuje(const char* stav) const { return QFileInfo(CestaDatOkrsku(stav)).isFile(); }
    TDataT5 UlozenaData(const char* stav) const
    {
        NactiArchiv(Volby.AktOkrsek, stav);
        return Volby.DataT5;
    }
    void UlozData(const TDataT5& data, const char* stav)
    {
        Volby.DataT5 = data;
        Volby.AktOkrsek.Obec = Volby.Stanice.Obec;
        Volby.AktOkrsek.Okrsek = Volby.Stanice.Okrsek;
        ZapisArchiv(Volby.AktOkrsek, stav);
    }
    THlaso UlozeneHlaso() const { return CtiPrvniZaznam<THlaso>(Data() + "HLASO.RCD"); }
    void UlozHlaso(const THlaso& h) { velorin::ZapisZaznamy(Data() + "HLASO.RCD", std::vector{h}); }
    QStringList UlozenaJmena() const
    {
        QStringList jmena;
        for (const TKomise& k : CtiZaznamy<TKomise>(Data() + "KOMISE.RCD"))
            jmena << k.clen.text();
        return jmena;
    }
    void UlozJmena(const QStringList& jmena)
    {
        std::vector<TKomise> clenove(std::size_t(jmena.size()));
        for (int i = 0; i < jmena.size(); ++i)
            clenove[std::size_t(i)].clen.setText(jmena[i]);
        velorin::ZapisZaznamy(Data() + "KOMISE.RCD", clenove);
    }
    QString PriznakExportu() const { return CtiPrvniZaznam<TStanice>(Data() + "STANICE.RCD").Exportovano.text(); }
    void NastavPriznakExportu(const char* priznak) { ZapisStanici(priznak); }

    // A record that passes every check: 1000 persons, 600 envelopes issued, 598 returned, 590 valid votes
    // shared by the five candidates, a commission of 7 with 5 present.
    void UlozPlatnyZaznam(const char* stav)
    {
        TDataT5 d;
        d.ZapsOsoby = 1000;
        d.VydObalky = 600;
        d.OdevzdObalky = 598;
        d.PlatneHlasy = 590;
        d.Hlasy[0] = 300;
        d.Hlasy[1] = 200;
        d.Hlasy[4] = 90;
        UlozData(d, stav);
        THlaso h;
        h.ClenuCelkem.setText("7");
        h.ClenuPritomno.setText("5");
        h.Zapisovatel.setText(S("Marie Dvořáková"));
        h.PoverenaOsoba.setText(S("Jan Král"));
        UlozHlaso(h);
        UlozJmena({S("Jan Král"), S("Eva Malá"), S("Petr Velký"), S("Ivana Nová")});
    }

    QTemporaryDir tmp;
    std::unique_ptr<TProgram> program;
    TSE_menu* hlavni = nullptr;
    QStringList hlasky;

private:
    // The catalogue with the texts of the codes the window raises.
    static void ZapisKatalogVstupu(const QString& programDir)
    {
        ZapisKatalogChyb(programDir, {{6, "P", "Počet osob zapsaných ve výpisech je nulový"},
                                      {10, "P", "Počet odevzdaných obálek je větší než počet vydaných"},
                                      {14, "E", "Kandidát má více hlasů než je platných hlasů"},
                                      {15, "E", "Součet hlasů kandidátů se nerovná počtu platných hlasů"},
                                      {16, "E", "Hlasy pro neexistujícího kandidáta"},
                                      {96, "U", "Počet zapsaných osob se výrazně liší od počtu voličů"}});
    }
};

} // namespace velorin::test
