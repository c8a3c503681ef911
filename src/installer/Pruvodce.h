#pragma once
// TForm1: the installer's window over the engine TInstalator. One form with fixed panels of which the wizard
// shows one at a time: installation password, drive and folder, round, precinct or collection point; started
// as the uninstaller copy it shows the removal panel; in log mode the diagnostic panel follows an installation.
// Every step can be done with the keyboard alone: Enter moves on like Tab and the exit handlers of the fields
// check what was typed.

#include "Instalator.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velorin {

class TSEdit;

// What the window asks of the system besides the engine's platform; a test puts in its own.
struct TSluzbyPruvodce
{
    // The fixed disks by the folder at their top: mount points of the writable local file systems that are
    // neither removable nor in memory; on Windows the roots of the fixed drives ("C:/").
    std::function<QStringList()> pevneDisky;
    // The disks are drive letters (Windows): the panel names them by their letters, in the order given, with the
    // hint about typing a letter.
    bool diskyPismeny = false;
    // The folder chooser, opened at `start`; empty when cancelled.
    std::function<QString(QWidget* rodic, const QString& start)> vyberSlozku;
    // Ends the program with the exit status (after the window has done its part).
    std::function<void(int kod)> konec;
};

// Where the folder chooser opens for the folder typed in "Adresář": the folder in which the typed one lies when
// its name is "Veroz" (the chooser picks the folder that gets "Veroz"), else the typed folder itself; one not
// there yet gives the nearest folder above it that is; an empty or relative one gives `nahradni`.
QString PocatekVyberu(const QString& adresar, const QString& nahradni);
// The default services of the program: the system's file systems, Qt's folder dialog, the end of the event loop.
TSluzbyPruvodce VychoziSluzby();

// Whether the precinct program or the collection-point program holds its per-user lock (is running); the
// folder of the locks is the user's runtime folder when empty.
bool BeziInstalovanyProgram(const QString& slozkaZamku = QString());

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Veroz do Senátu Parlamentu ČR");
    // The caption of the folder chooser of "Změnit adresář".
    static inline const QString kTitulekVyberu =
        QStringLiteral("Vyberte adresář, ve kterém bude vytvořen adresář Veroz");

    TForm1(TPlatformaInstalace& platforma, const QString& cestaInstalatoru, TSluzbyPruvodce sluzby,
           QWidget* rodic = nullptr);
    ~TForm1() override;

    // Start-up (the form's OnCreate): the engine's start, then the first panel. A fatal condition shows its
    // message and ends the program: Ukonceno() then holds the exit status.
    void Inicializace();
    std::optional<int> Ukonceno() const { return m_kodKonce; }
    TInstalator& Instalator() { return m_inst; }

    // ---- Wizard ----
    void KontrolaHesla();
    void ZobrazDisky();
    void EInstalovatNaDiskExit();
    void ZmenitAdresar();
    void Pokracovat();
    void PrepniKolo();
    void Kolo();
    void ZobrazOkrsek(bool existuje);
    void ZobrazPrebiraciMisto(bool existuje);
    void ECisloObceExit();
    void ECisloOkrskuExit();
    void EStaniceExit();
    void EHesloSpravceExit();
    void EOpakovaniHeslaExit();
    void EInstalujeExit();
    void CastecnaInstalace(QChar klavesa);
    void BInstalovat();
    void ZapisLog(const QString& radek);

    // ---- Removal ----
    void NaplnSeznam();
    void OdebratVse();
    void BOdebratClick();

    // ---- Diagnostic panel ----
    void Test();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    // The window and its panels, built in this order, which is also the order the focus moves in.
    void Vytvor();
    void VytvorPanelHesla();
    void VytvorPanelDisku();
    void VytvorPanelKola();
    void VytvorPanelOkrsku();
    void VytvorPanelPrebiracihoMista();
    void VytvorPanelOdinstalace();
    void VytvorPanelTestu();
    void RezimOdebrani();
    void Proved(const std::function<void()>& akce);
    void Konec(const QString& zprava, int kod = 1);
    void UkonciProgram(int kod);
    // Moves the focus or hides a panel; a field left by this is not checked as if the user had left it.
    void Zaostri(QWidget* w);
    void Skryj(QWidget* w);
    // Runs the exit handler after the focus change that called it, unless the program moved the focus.
    void PoOdchodu(void (TForm1::*obsluha)());
    QString VychoziAdresar(const QString& pripojeni) const;
    // The disk chosen in "Instalovat na disk": the folder at its top.
    QString Disk() const;
    void OdeberPolozku(const QString& polozka, const QString& koren);
    QString KorenInstalace() const;
    QString Rok() const;

    TInstalator m_inst;
    TSluzbyPruvodce m_sluzby;
    std::optional<int> m_kodKonce;
    bool m_presun = false;
    QString m_diskDomova; // the offered file system that holds the home folder

public:
    // The controls under their own names (object names the same).
    QLabel* Panel1 = nullptr;
    QLabel* LInstaluji = nullptr;
    QFrame* PInstalacniHeslo = nullptr;
    TSEdit* EInstalacniHeslo = nullptr;
    QFrame* PDiskAdresar = nullptr;
    QLabel* LDisky = nullptr;
    QComboBox* EInstalovatNaDisk = nullptr;
    TSEdit* EAdresar = nullptr;
    QPlainTextEdit* MDiskAdresar = nullptr;
    QPushButton* BZmenitAdresar = nullptr;
    QPushButton* BPokracovat = nullptr;
    QFrame* PKolo = nullptr;
    TSEdit* EKolo = nullptr;
    QLabel* LKolo = nullptr; // what Enter does on the round panel
    QFrame* POkrsek = nullptr;
    TSEdit* ECisloObce = nullptr;
    TSEdit* ECisloOkrsku = nullptr;
    QLabel* LNazevObce = nullptr;
    QPushButton* BInstalovaOkrsek = nullptr;
    QPlainTextEdit* MDemoverze = nullptr;
    QFrame* PPrebiraciMisto = nullptr;
    TSEdit* EStanice = nullptr;
    TSEdit* ECisloPM = nullptr;
    QLabel* LNazevPM = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    TSEdit* EHesloSpravce = nullptr;
    TSEdit* EOpakovaniHesla = nullptr;
    TSEdit* EInstaluje = nullptr;
    QPushButton* BInstalovatPM = nullptr;
    QFrame* POdinstalace = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* BOdebrat = nullptr;
    QFrame* PTest = nullptr;
    TSEdit* ETCase = nullptr;
    TSEdit* ETP1 = nullptr;
    TSEdit* ETP2 = nullptr;
    TSEdit* ETP3 = nullptr;
    TSEdit* ETP4 = nullptr;
    QPushButton* BTest = nullptr;
    QPlainTextEdit* MTest = nullptr;
    QPlainTextEdit* MLog = nullptr;
};

} // namespace velorin
