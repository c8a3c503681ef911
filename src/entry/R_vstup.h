#pragma once
// TR_Vstupni_Form: the window in which the commission types the record T/5 of its precinct. A notebook of four
// pages follows the paper form: section I (course of the vote), section II (counts and envelopes), section II
// continued (votes of the candidates, control numbers 3 and 4) and section III (the commission).
//
// Every field stores its value into the program-wide data when it is left and runs its checks (which ones, in
// which order: the table of KontrolyPoli.h); a failed check is shown through the message window and never stops
// typing. Every page change stores all sections as
// entered, unchecked data (the "E" file, HLASO.RCD, KOMISE.RCD) and resets the export flag. Only the save runs
// the full check run, which decides whether the data are accepted ("O" file).

#include "StavVstupu.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velorin {

class THlaseni;
class TPostupVstupu;
class TSEdit;
class TZColorStringGrid;

// Several commission members are present: the count, trimmed, is neither empty nor "0" nor "1".
bool ViceClenu(const QString& pritomno);
// The number of members present in Hlaso; EConvertError when it is not a number.
int PocetPritomnych();
// The line under the candidates' votes: "Součet hlasů kandidátů: " + the sum + how it stands against the
// valid votes ("o 5 méně než platných hlasů", "o 5 více …", "souhlasí s počtem platných hlasů").
QString TextSouctuHlasu(qint64 soucet, qint64 platnych);
// The path of the precinct's data file with the state letter "O" or "E".
QString CestaDatOkrsku(const QString& stav);

class TR_Vstupni_Form : public QDialog
{
    Q_OBJECT

public:
    // `postup` is the main window (check procedure, export command); the window opens at its top-left corner.
    TR_Vstupni_Form(TPostupVstupu* postup, QWidget* hlavni);
    ~TR_Vstupni_Form() override;

    // Loads the precinct's data and shows the window modally. Data that cannot be read are reported and the
    // window is not opened, so that no store can overwrite them.
    void Otevri();

    // Recomputes every derived value of DataT5: KC3, KC4, PoslKand, the checksums, date, time, random number.
    void ProcDopoctiT5();
    // Shows pages 1 and 2 from DataT5 and the candidate table.
    void ProcNatahniT5();
    // Shows sections I and III from Hlaso; a two-way choice other than "B" becomes "N".
    void ProcNatahniHlasovani();
    // `iStr` preceded by as many `iChar` as make it `iLen` characters long.
    static QString padl(const QString& iStr, int iLen, QChar iChar);

    // The clock of the derived date and time (tests set a fixed one).
    static std::function<QDateTime()> Hodiny;
    // Seeds the generator of the random number of the record.
    void NastavSemenoNahody(unsigned semeno) { FNahoda.seed(semeno); }

    int aktObvod = 0; // the precinct's district: selects the candidates
    int minCKAND = 1; // the first candidate position with a candidate

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void reject() override;

private:
    // ---- Controls ----
    // Each has its member's name as its object name; a candidate row's are R_LabCisloKand<i>, R_LabJmenoKand<i>,
    // R_EdHlasy<i> and R_LabSoucinKand<i>.
    QMenuBar* PohybMenu;
    QMenu* PohybMI;
    QAction* PageDownMI;
    QAction* PageUpMI;
    QAction* KCisloMI1;
    QAction* UlozitMI;
    QTabWidget* R_TN_T5;
    QWidget* R_PanVstupT5;
    QWidget* R_PanVstupT5_1;
    QWidget* R_PanVstupT5_2;
    QWidget* R_PanVstupZapis;

    // Section I
    TSEdit* R_EdObec_Z;
    TSEdit* R_EdOkrsek_Z;
    TSEdit* R_EdT5KC_1_Z;
    QLabel* R_LabNazevObce_Z;
    TSEdit* R_SEdDatumVoleb;
    TSEdit* R_SEdZahajeno1;
    TSEdit* R_SEdUkonceno1;
    TSEdit* R_SEdZahajeno2;
    TSEdit* R_SEdUkonceno2;
    QRadioButton* R_OdrocNRB;
    QRadioButton* R_OdrocBRB;
    TSEdit* R_SEDOdrocenoD;
    TSEdit* R_SEdOdrocenoH;
    TSEdit* R_SEdOdrocenoM;
    TSEdit* R_SEdDuvodOdroc;
    QRadioButton* R_ProdlNRB;
    QRadioButton* R_ProdlBRB;
    TSEdit* R_SEdProdlouzD;
    TSEdit* R_SEdProdlouzH;
    TSEdit* R_SEdProdlouzM;
    TSEdit* R_SEdDuvodProdl;
    QRadioButton* R_PrerusNRB;
    QRadioButton* R_PrerusBRB;
    TSEdit* R_SEdPrerusD;
    TSEdit* R_SEdPrerusOd;
    TSEdit* R_SEdPrerusDo;
    TSEdit* R_SEdDuvodPrer;
    QRadioButton* R_StiznBRB;
    QRadioButton* R_StiznNRB;
    TSEdit* R_SEdStizListu;
    QRadioButton* R_SchrankaBRB;
    QRadioButton* R_SchrankaNRB;
    QPushButton* Dalsi_Btn;

    // Section II, page 1
    TSEdit* R_EdObec;
    TSEdit* R_EdOkrsek;
    TSEdit* R_EdT5KC_1;
    QLabel* R_LabNazevObce;
    TSEdit* R_EdObvod;
    TSEdit* R_EdKolo;
    TSEdit* R_EdZapsOsoby;
    TSEdit* R_EdVydObalky;
    TSEdit* R_EdOdevzdObalky;
    TSEdit* R_EdPlatneHlasy;
    TSEdit* R_EdT5KC_2;
    QCheckBox* R_T5OpravaCB;
    QCheckBox* R_T5ZapisTNCB;
    QPushButton* ulozitBtn;
    QPushButton* Dalsi2_Btn;
    QPushButton* zrusitBtn;

    // Section II, page 2: one row per candidate position 1..22
    struct TRadekKandidata
    {
        QLabel* cislo;
        QLabel* jmeno;
        TSEdit* hlasy;
        QLabel* soucin;
    };
    std::array<TRadekKandidata, 22> Kandidati;
    TSEdit* R_EdT5KC_3;
    TSEdit* R_EdT5KC_4;
    TSEdit* R_EdT5PoslKand;
    QLabel* R_LabSoucetHlasu; // the sum of the votes typed, against the valid votes

    // Section III
    TSEdit* R_SEdClenuOVKC;
    TSEdit* R_SEdClenuOVKP;
    TSEdit* R_SEdZapisovat;
    TZColorStringGrid* R_JmenaKomise_SG;
    TSEdit* R_SEdPoverPred;
    TSEdit* R_SEdOstatni;
    QPushButton* UlozitOkrBtn;

    bool R_T5PoslKandjeEnter = false; // "Poslední kandidát" was left with Enter

    // ---- Creation ----
    void VytvorMenu();
    void VytvorOddilI();
    // The lines of section I from the one at `y` on; each returns the top of the last line it placed.
    // The election date and the four times the vote began and ended.
    int VytvorCasyHlasovani(int y);
    // The start adjourned, the vote extended, the vote interrupted: each a choice, a day, a time and a reason.
    int VytvorZmenyHlasovani(int y);
    // The complaints with the sheets of their annex, and the portable ballot box.
    int VytvorStiznostiASchranku(int y);
    // The identification of the precinct at the top of pages 0 and 1 (names with the suffix "_Z" on page 0).
    void VytvorIdentifikaci(QWidget* strana, const char* pripona, TSEdit*& obec, TSEdit*& okrsek, TSEdit*& kc1,
                            QLabel*& nazev);
    void VytvorOddilII();
    void VytvorRadkyKandidatu();
    void VytvorOddilIII();
    void PripojOddilI();
    void PripojOddilII();
    void PripojOddilIII();

    // ---- Show ----
    void FormShow();
    void NaplnJmenaKomise();

    // ---- Pages ----
    // Every page change: the store of the page being left, the new page, the focus placed on it when asked.
    // False when the store was refused: the page stays and the focus is in the field to correct.
    bool NastavStranku(int strana, bool umistitFokus);
    // The store of a page change; false when it was refused.
    bool R_TN_T5Change();
    void R_TN_T5Click();
    // Brings up the page of a field that a message sends the user back to (the message then focuses it).
    void ZobrazStrankuPole(QWidget* pole);
    // The focused field is left, so that its exit handler puts its value into the data before a store.
    void OpustPole();
    void Dalsi_BtnClick();
    void Dalsi2_BtnClick();
    void PageDownMIClick();
    void PageUpMIClick();
    void KCisloMI1Click();

    // ---- Storing and saving ----
    // The data as entered: the "E" file (the "O" file goes), HLASO.RCD and the names.
    void UlozZadana();
    // Whether the data fit the archive line. When a count makes a value too wide, the messages of the field just
    // left come first, then the refusal, and the focus goes to the count to correct, on its page: false.
    bool LzeUlozit();
    // The field whose count made the archive field `pole` ("KC2") too wide: the largest of the counts that
    // make it up; null when no field of the window holds it.
    TSEdit* PoleKOprave(const QString& pole) const;
    void UlozJmenaKomise();
    void UlozitMIClick();
    void ulozitBtnClick();
    void Uloz();
    void zrusitBtnClick();
    bool FormCloseQuery();

    // ---- Messages ----
    void Hlaska(int iChyba, const QString& iParam, TSEdit* oprEdit, bool iInfo, bool iPropust);
    // A value the field does not take: a short warning, then the focus goes back to the field.
    void Odmitni(TSEdit* pole, const QString& text);

    // ---- Section II ----
    // Runs the checks of the field just left as the table of KontrolyPoli.h gives them; each failure raises its
    // message for the field the table names.
    void KontrolujPole(TSEdit* pole);
    // A count of page 1 left: stored, KČ1 and KČ2 recomputed, then its checks.
    void PocetStrany1(TSEdit* pole, std::uint16_t& hodnota);
    void PrepoctiKC1KC2();
    void R_EdKoloExit();
    void R_EdZapsOsobyExit();
    void R_EdVydObalkyExit();
    void R_EdOdevzdObalkyExit();
    void R_EdPlatneHlasyExit();
    void R_PanVstupT5_2Enter(int a);
    void R_PanVstupT5_2Exit(int a);
    void ObarviRadek(int a, const QColor& barva);
    void R_EdT5PoslKandEnter();
    void R_EdT5PoslKandKeyPress(QChar& znak);
    void R_EdT5PoslKandExit();
    void UkazSoucetHlasu();

    // ---- Section III ----
    void R_SEdClenuOVKPExit();
    void R_JmenaKomise_SGEnter();
    void R_JmenaKomise_SGExit();
    void R_JmenaKomise_SGKeyPress(QChar& znak);
    void OznacRadkyJmen(int radku);

    // The text fields of sections I and III with the readers of their stored values.
    std::vector<std::pair<TSEdit*, std::function<QString()>>> FTextyHlasa;
    TPostupVstupu* FPostup;
    THlaseni* h = nullptr;
    std::mt19937 FNahoda;
    bool FOtazkaPriZavreni = true; // the close question is attached
    bool FZavira = false;          // the close has been agreed and is under way
    bool FUklada = false;          // the save is running
    bool FOdmita = false;          // a store is being refused (its messages and the refusal are shown)
    int FPocetUlozeni = 0;         // saves begun since the window was created
};

} // namespace velorin
