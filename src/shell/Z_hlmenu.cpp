/*
 * Runs the main window: it finds the program's folders, loads the station and leads the commission
 * from data entry through the checks to the export. FormCreate has to succeed before the window is
 * shown, because the first show event calls FormShow, which loads the station, creates the error
 * lists and starts the timer for the message window. Kontroly reloads the data, runs the checks
 * and keeps their outcome in KontrolyOK and ExportOK. The station data in `Volby`, the error lists
 * in `Chyby` and the windows in `Shell` are shared with the other forms.
 */
#include "Z_hlmenu.h"

#include "Napoveda.h"
#include "Obrazky.h"
#include "Vzhled.h"
#include "Z_info.h"
#include "Z_okrsek.h"
#include "Z_oprog.h"
#include "common/Archiv.h"
#include "common/SElib.h"
#include "common/Soubory.h"
#include "controls/Modalni.h"
#include "controls/Okna.h"
#include "controls/Tiskarna.h"
#include "entry/R_vstup.h"
#include "printing/Tisky.h"
#include "printing/okno/Prevunt.h"
#include "validation/SEchyby.h"
#include "validation/Sekontr.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QTimer>

#include <cstdlib>

namespace velorin {

namespace {

constexpr int kSirkaKlienta = 743;
constexpr int kVyskaKlienta = 554;
constexpr int kVyskaStavovehoRadku = 24;
const QColor kPapaya(255, 239, 213);

// The one parameter names a folder inside "data/". A name with a path separator or ".." could lead the program
// out of its folder: such a parameter counts as a folder without a station file.
bool JeJmenoSlozky(const QString& p)
{
    // Both separators are refused on every system. "." is refused too, as it would name the data
    // folder itself; "123" passes, while "a/b", ".." and an empty text do not.
    return !p.isEmpty() && p != QStringLiteral(".") && p != QStringLiteral("..") && !p.contains(u'/') &&
           !p.contains(u'\\') && !p.contains(QChar(u'\0'));
}

void KonecSpusteni(const QString& text)
{
    // The message has no parent, because the main window is not on the screen yet when FormCreate
    // gives up.
    Varovani(nullptr, QStringLiteral("Spuštění aplikace"), text);
}

// An empty `zkratka` leaves the item without a key, and `kontext` 0 leaves it without the
// HelpContext property. The keys work while the item's window is the active one.
QAction* Polozka(QMenu* menu, const char* jmeno, const QString& popis, const QKeySequence& zkratka = {},
                 int kontext = 0)
{
    QAction* a = menu->addAction(popis);
    if (jmeno)
        a->setObjectName(QString::fromLatin1(jmeno));
    a->setShortcut(zkratka);
    a->setShortcutContext(Qt::WindowShortcut);
    if (kontext)
        a->setProperty("HelpContext", kontext);
    return a;
}

} // namespace

// The flags name the wanted title-bar buttons one by one; the maximise button is left out, as the
// window has a fixed size. The status labels stay empty until FormShow has loaded the station.
TSE_menu::TSE_menu(QWidget* rodic)
    : QMainWindow(rodic, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SE_menu"));
    setWindowTitle(QStringLiteral("Veroz do Senátu Parlamentu ČR - pořízení dat okrskovými volebními komisemi"));
    setProperty("HelpContext", 1);
    // The window has no field of its own: activated, it takes the keyboard focus itself, so that its keys (F2,
    // F3, F4) work at once.
    setFocusPolicy(Qt::StrongFocus);

    auto* klient = new QWidget(this);
    klient->setObjectName(QStringLiteral("Klient"));
    klient->setFixedSize(kSirkaKlienta, kVyskaKlienta);
    QPalette p = klient->palette();
    p.setColor(QPalette::Window, kPapaya);
    klient->setPalette(p);
    klient->setAutoFillBackground(true);
    setCentralWidget(klient);

    // 554 - 2 * 24 - 40 = 466 pixels: room for the two status lines at the bottom and a margin of
    // 20 above and below the pictures.
    const int vyskaObrazku = kVyskaKlienta - 2 * kVyskaStavovehoRadku - 40;
    auto* obrazek1 = new QLabel(klient);
    obrazek1->setObjectName(QStringLiteral("Image1"));
    obrazek1->setGeometry(40, 20, 320, vyskaObrazku);
    obrazek1->setPixmap(ObrazekUrny(obrazek1->size()));
    auto* obrazek2 = new QLabel(klient);
    obrazek2->setObjectName(QStringLiteral("Image2"));
    obrazek2->setGeometry(400, 20, 300, vyskaObrazku);
    obrazek2->setPixmap(ObrazekZapisu(obrazek2->size()));

    VytvorStavovyRadek(klient);
    VytvorMenu();

    // Created stopped; FormShow starts it once the station has been loaded.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TSE_menu::TimerTimer);

    // Ties the window to the size its layout asks for, so the fixed client area with the menu
    // above it cannot be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TSE_menu::~TSE_menu()
{
    // The error lists die with this window, so the global pointers to them must go first. Each is
    // compared before it is cleared, so that pointers set by another owner survive.
    if (Chyby.ChybProt == FChybProt.get())
        Chyby.ChybProt = nullptr;
    if (Chyby.CisChyb == FCisChyb.get())
        Chyby.CisChyb = nullptr;
    if (Shell.SE_menu == this)
        Shell.SE_menu = nullptr;
}

void TSE_menu::VytvorStavovyRadek(QWidget* klient)
{
    auto* panel = new QFrame(klient);
    panel->setObjectName(QStringLiteral("StatusPanel"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setGeometry(0, kVyskaKlienta - kVyskaStavovehoRadku, kSirkaKlienta, kVyskaStavovehoRadku);
    // The labels lie inside the panel, so their positions count from its corner: 4 pixels from the
    // top and 24 - 8 = 16 high. The panel itself starts at 554 - 24 = 530, the second one at 554 -
    // 48 = 506.
    const int y = 4, v = kVyskaStavovehoRadku - 8;
    StatusObec_Lbl = Popisek(panel, "StatusObec_Lbl", QString(), QRect(4, y, 273, v));
    StatusOkrsek_Lbl = Popisek(panel, "StatusOkrsek_Lbl", QString(), QRect(284, y, 81, v));
    StatusKolo_Lbl = Popisek(panel, "StatusKolo_Lbl", QString(), QRect(368, y, 49, v), 13, true);
    StatusObvod_lbl = Popisek(panel, "StatusObvod_lbl", QString(), QRect(432, y, 272, v));

    // A second line above it says where the record stands.
    auto* stav = new QFrame(klient);
    stav->setObjectName(QStringLiteral("StavPanel"));
    stav->setFrameShape(QFrame::Panel);
    stav->setFrameShadow(QFrame::Raised);
    stav->setGeometry(0, kVyskaKlienta - 2 * kVyskaStavovehoRadku, kSirkaKlienta, kVyskaStavovehoRadku);
    StatusStav_Lbl = Popisek(stav, "StatusStav_Lbl", QString(), QRect(4, y, kSirkaKlienta - 8, v), 13, true);
}

void TSE_menu::UkazStavDat()
{
    // Before the first showing no station has been loaded, so there is no state to describe.
    if (FZobrazeno)
        StatusStav_Lbl->setText(PopisStavuDat());
}

void TSE_menu::VytvorMenu()
{
    Z_MainMenu = menuBar();
    Z_MainMenu->setObjectName(QStringLiteral("Z_MainMenu"));

    Okrsek_MI = Z_MainMenu->addMenu(QStringLiteral("Okrsek     "));
    Okrsek_MI->setObjectName(QStringLiteral("Okrsek_MI"));
    Okrsek_MI->menuAction()->setObjectName(QStringLiteral("Okrsek_MI"));
    PorizeniDat_MI = Polozka(Okrsek_MI, "PorizeniDat_MI", QStringLiteral("&Pořízení a oprava dat"), Qt::Key_F2);
    Kontroly_MI = Polozka(Okrsek_MI, "Kontroly_MI", QStringLiteral("&Kontroly"), Qt::Key_F3, 60);
    ExportTisk_MI = Polozka(Okrsek_MI, "ExportTisk_MI", QStringLiteral("&Export dat a tisk zápisu"), Qt::Key_F4, 80);
    Okrsek_MI->addSeparator();
    ZrusitData_MI = Polozka(Okrsek_MI, "ZrusitData_MI", QStringLiteral("Zrušení pořízených dat"));
    Okrsek_MI->addSeparator();
    VyberTiskarny_MI = Polozka(Okrsek_MI, "VyberTiskarny_MI", QStringLiteral("Výběr tiskárny"));
    Okrsek_MI->addSeparator();
    Konec_MI = Polozka(Okrsek_MI, "Konec_MI", QStringLiteral("K&onec"));

    NapovedaH_MI = Z_MainMenu->addMenu(QStringLiteral("Nápověda"));
    NapovedaH_MI->setObjectName(QStringLiteral("NapovedaH_MI"));
    NapovedaH_MI->menuAction()->setObjectName(QStringLiteral("NapovedaH_MI"));
    Napoveda_MI = Polozka(NapovedaH_MI, "Napoveda_MI", QStringLiteral("&Nápověda"));
    NapovedaH_MI->addSeparator();
    OProgramu_MI = Polozka(NapovedaH_MI, "OProgramu_MI", QStringLiteral("&O programu"));
    NapovedaH_MI->addSeparator();
    ZkusebniTisk_MI = Polozka(NapovedaH_MI, "ZkusebniTisk_MI", QStringLiteral("Zkušební tisk"));

    // Has to follow the creation of the items, since it receives the whole window. Kontroly_MI,
    // ExportTisk_MI and ZrusitData_MI are not connected in this method itself.
    PripojPrikazyOkrsku(*this);

    connect(PorizeniDat_MI, &QAction::triggered, this, [this] {
        ChytejChyby(this, [this] { PorizeniDat_MIClick(); });
        // Stands outside ChytejChyby, so the state line is refreshed even after a reported error.
        UkazStavDat();
    });

    connect(VyberTiskarny_MI, &QAction::triggered, this, &TSE_menu::VyberTiskarny_MIClick);
    // Goes through close(), so the menu item meets the same question in closeEvent as the
    // title-bar button.
    connect(Konec_MI, &QAction::triggered, this, &QWidget::close);
    connect(Napoveda_MI, &QAction::triggered, this, &TSE_menu::Napoveda_MIClick);
    connect(OProgramu_MI, &QAction::triggered, this, &TSE_menu::OProgramu_MIClick);
    // The test page goes into the preview, from where it is printed or saved as a PDF.
    connect(ZkusebniTisk_MI, &QAction::triggered, this,
            [this] { ChytejChyby(this, [] { TiskZkusebniStrany(OknoNahledu(), true); }); });
}

// Tries the single-precinct layout first and only then the folder named by the parameter. The file
// "stanice.rcd" decides in both cases; nothing is read from it here.
bool TSE_menu::FormCreate(const QString& cestaProgramu, const QStringList& parametry)
{
    NastavAdresare(cestaProgramu, {});
    // Without a seed, rand() would give the same sequence at each start.
    std::srand(unsigned(QDateTime::currentMSecsSinceEpoch()));
    if (SouborExistuje(Volby.ProgramDir, QStringLiteral("stanice.rcd")))
        return true; // a single-precinct installation
    // Exactly one parameter is accepted. None, or two and more, lead to the message about starting
    // from the icon; one parameter with an unusable name or without a station file leads to the
    // message about a new installation.
    if (parametry.size() == 1) {
        const QString& slozka = parametry.first();
        if (JeJmenoSlozky(slozka)) {
            // Sets the folders a second time, now with the parameter; StationDir is examined only
            // after this.
            NastavAdresare(cestaProgramu, parametry);
            if (SouborExistuje(Volby.StationDir, QStringLiteral("stanice.rcd")))
                return true;
        }
        KonecSpusteni(QStringLiteral("Nenalezen konfigurační soubor!!!\n\n"
                                     "Program bude ukončen - proveďte novou instalaci!!!"));
        return false;
    }
    KonecSpusteni(QStringLiteral("Program je nutno pouštět ikonou na ploše nebo z nabídky Start!"));
    return false;
}

void TSE_menu::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The loading belongs to the first real showing. Later ones, such as restoring the minimised
    // window, must not reset the state of the work.
    if (FZobrazeno || e->spontaneous())
        return;
    // Set before FormShow, because UkazStavDat, called from there, writes nothing while the flag
    // is false. It also means that a failed FormShow is not repeated at the next showing.
    FZobrazeno = true;
    ChytejChyby(this, [this] { FormShow(); });
}

void TSE_menu::FormShow()
{
    VycentrujNaObrazovce(*this);
    // Comes first: the election date and the status line below are derived from the station it
    // loads.
    NactiStanici();
    Volby.TerminVoleb = VyberTerminVoleb(Volby.Stanice.Obvod.text(), Volby.Stanice.Kolo.text());
    KontrolyOK = false;
    ExportOK = false;
    Vybrano = TVybrano::Porizeni;
    // The old protocol goes before the list it was built on is replaced in the next line. The
    // global pointers are set again only when both new objects exist.
    FChybProt.reset();
    FCisChyb = std::make_unique<TCisChyb>();
    FChybProt = std::make_unique<TChybProt>(*FCisChyb);
    Chyby.CisChyb = FCisChyb.get();
    Chyby.ChybProt = FChybProt.get();
    NactiKandidaty();
    VyplnStavovyRadek();
    UkazStavDat();
    // Last, so that the message window cannot come up over a half-loaded station; if a step above
    // throws, it is not started.
    Timer->start();
}

void TSE_menu::VyplnStavovyRadek()
{
    TIdentOkrsku ident;
    ident.Obec = Volby.Stanice.Obec;
    ident.Okrsek = Volby.Stanice.Okrsek;
    // Must precede the labels: the district number shown below is taken from Volby.Okrsky, which
    // this call receives.
    NajdiOkrsek(ident, Volby.Okrsky);
    // With district 5 and an empty name the text would end in a space; trimming leaves "Obvod: 5
    // -".
    StatusObvod_lbl->setText((QStringLiteral("Obvod: ") + Volby.Okrsky.Obvod.text() + QStringLiteral(" - ") +
                              Volby.Stanice.NazevObvodu.text())
                                 .trimmed());
    StatusObec_Lbl->setText(QStringLiteral("Obec: ") + Volby.Stanice.Obec.text() + QStringLiteral(" - ") +
                            Volby.Stanice.Nazev.text());
    StatusOkrsek_Lbl->setText(QStringLiteral("Okrsek: ") + QString::number(Volby.Stanice.Okrsek));
    StatusKolo_Lbl->setText(QStringLiteral("Kolo: ") + Volby.Stanice.Kolo.text());
}

void TSE_menu::TimerTimer()
{
    // Stopped before the window opens: its modal loop keeps handling timers, and the next tick a
    // second later would start the same window again. The message is thus offered once.
    Timer->stop();
    if (Shell.Z_Info_F)
        Modalni::Spust(*Shell.Z_Info_F);
}

void TSE_menu::closeEvent(QCloseEvent* e)
{
    // Accepted data not exported yet have not reached the collection point: the question says so first.
    const QString otazka = QStringLiteral("Opravdu ukončit program?");
    // The flag is tested first, so that the data are asked about only after FormShow has begun
    // loading the station.
    const QString text = FZobrazeno && PrijataNeexportovana()
                             ? QStringLiteral("Přijatá data okrsku nebyla dosud exportována.\n\n") + otazka
                             : otazka;
    if (!Otazka(this, QStringLiteral("Ukončení programu"), text)) {
        // An ignored close event keeps the window open and the program running.
        e->ignore();
        return;
    }
    e->accept();
    // An open help window would keep the program running.
    if (TNapovedaF* napoveda = OknoNapovedy())
        napoveda->close();
}

void TSE_menu::PorizeniDat_MIClick()
{
    // Reopening exported data throws the finished export away: Enter alone must not do that.
    if (Volby.Stanice.Exportovano == "A" &&
        !OtazkaSNe(this, QStringLiteral("Vstup dat za okrsek"),
                   QStringLiteral("Data okrsku byla již vyexportována.\nV případě znovuotevření dat budete muset "
                                  "zopakovat export dat i tisk zápisu.\nChcete opravdu znovu upravovat data?")))
        return;
    Vybrano = TVybrano::Porizeni;
    // Without an entry form the command does nothing more.
    if (StavVstupu.R_Vstupni_Form)
        StavVstupu.R_Vstupni_Form->Otevri();
}

// The data are loaded afresh before the checks, so the checks work on the stored state. The
// station is written whatever the checks found, and both result flags follow from
// Chyby.ZjistenaChyba: one error makes KontrolyOK and ExportOK false.
void TSE_menu::Kontroly(TSpusteniKontrol spusteni)
{
    DataOK = true;
    NactiDataOkrsku();
    ProvedKontroly(spusteni);
    ZapisStanici(QStringLiteral("N"));
    KontrolyOK = !Chyby.ZjistenaChyba;
    ExportOK = KontrolyOK;
    // The protocol opens for data entry and for the checks command. With another value of Vybrano
    // the outcome is left in the flags and no preview opens.
    if (Vybrano == TVybrano::Porizeni || Vybrano == TVybrano::Kontroly)
        UkazProtokolKontrol();
}

void TSE_menu::KontrolyZUlozeni()
{
    Kontroly(TSpusteniKontrol::KontrolaNeboUlozeni);
}

void TSE_menu::ExportTisk()
{
    // An error of the export is reported here, so that the save that went on to the export still ends.
    ChytejChyby(this, [this] { ExportTisk_MIClick(*this); });
}

void TSE_menu::UkazProtokolKontrol()
{
    TiskProtokolu(OknoNahledu(), true, 1);
}

void TSE_menu::VyberTiskarny_MIClick()
{
    // The dialog works on the shared printer object itself, so an accepted choice holds for later
    // prints and the dialog's result needs no handling here.
    QPrintDialog Z_PrintDialog(&Tiskarna(), this);
    Z_PrintDialog.setObjectName(QStringLiteral("Z_PrintDialog"));
    Z_PrintDialog.setWindowTitle(QStringLiteral("Výběr tiskárny"));
    Modalni::Spust(Z_PrintDialog);
}

void TSE_menu::Napoveda_MIClick()
{
    ZobrazNapovedu(0);
}

void TSE_menu::OProgramu_MIClick()
{
    // The about dialog is created only after the main window has been painted; until then the
    // pointer is null and the command does nothing.
    if (Shell.Z_OProgramu_F)
        Modalni::Spust(*Shell.Z_OProgramu_F);
}

} // namespace velorin
