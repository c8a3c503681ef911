#pragma once
// TSE_menu: the main window of the precinct program. It finds the installation folders at start, loads the
// station record, owns the error catalogue and protocol, shows the precinct in its status line and holds the
// workflow fields that the data-entry window and the check, export and print commands share.

#include "Shell.h"
#include "entry/PostupVstupu.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;

namespace velorin {

class TCisChyb;
class TChybProt;
enum class TSpusteniKontrol;

class TSE_menu : public QMainWindow, public TPostupVstupu
{
    Q_OBJECT

public:
    explicit TSE_menu(QWidget* rodic = nullptr);
    ~TSE_menu() override;

    // The create handler: sets ProgramDir, StationDir and DataDir for the executable at `cestaProgramu` and the
    // command-line parameters (without the program name) and looks for the station file. False when there is
    // none: the reason has been shown and the program ends without its main window.
    bool FormCreate(const QString& cestaProgramu, const QStringList& parametry);

    // ---- Workflow fields ----
    bool KontrolyOK = false;               // the last full check run found no fatal error: printing is allowed
    bool ExportOK = false;                 // the same verdict for the export
    bool DataOK = false;                   // the precinct data were found when the last command looked for them
    TVybrano Vybrano = TVybrano::Porizeni; // which command runs (PostupVstupu.h)

    // The first tick of Timer: stops it and shows the date and time dialog.
    void TimerTimer();

    // The check procedure: reloads the stored data, runs every check, resets the export flag, sets KontrolyOK
    // and ExportOK, and with Vybrano Porizeni or Kontroly shows the control protocol. `spusteni` tells whether
    // ChybaDat starts afresh (the check command and the save) or is kept (the export).
    void Kontroly(TSpusteniKontrol spusteni);
    // "&Pořízení a oprava dat" (F2): asks first when the data were exported, then opens the data-entry window.
    void PorizeniDat_MIClick();
    // Shows in the status line where the record stands (after every command).
    void UkazStavDat();

    // ---- The save of the data-entry window ----
    void NastavVybrano(TVybrano vybrano) override { Vybrano = vybrano; }
    bool KontrolyProsly() const override { return KontrolyOK; }
    void KontrolyZUlozeni() override;
    void ExportTisk() override;

    // Menu items; the workflow commands connect their handlers to them.
    QMenuBar* Z_MainMenu;
    QMenu* Okrsek_MI;
    QAction* PorizeniDat_MI;
    QAction* Kontroly_MI;
    QAction* ExportTisk_MI;
    QAction* ZrusitData_MI;
    QAction* VyberTiskarny_MI;
    QAction* Konec_MI;
    QMenu* NapovedaH_MI;
    QAction* Napoveda_MI;
    QAction* OProgramu_MI;
    QAction* ZkusebniTisk_MI;
    QTimer* Timer;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormShow();
    void VytvorMenu();
    void VytvorStavovyRadek(QWidget* klient);
    void VyplnStavovyRadek();
    void VyberTiskarny_MIClick();
    void Napoveda_MIClick();
    void OProgramu_MIClick();
    // The control protocol of the last check run in the preview window.
    void UkazProtokolKontrol();

    QLabel* StatusObec_Lbl;
    QLabel* StatusOkrsek_Lbl;
    QLabel* StatusKolo_Lbl;
    QLabel* StatusObvod_lbl;
    QLabel* StatusStav_Lbl; // where the record stands: entered, accepted, exported
    bool FZobrazeno = false;
    std::unique_ptr<TCisChyb> FCisChyb;
    std::unique_ptr<TChybProt> FChybProt;
};

} // namespace velorin
