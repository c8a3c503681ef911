#include "R_vstup.h"

#include "Hlaseni.h"
#include "M_hlaska.h"
#include "PostupVstupu.h"
#include "R_vstup_pomoc.h"
#include "common/Archiv.h"
#include "common/Prevody.h"
#include "common/SElib.h"
#include "common/Soubory.h"
#include "controls/BarevnaMrizka.h"
#include "controls/Modalni.h"
#include "controls/Okna.h"
#include "controls/SEdit.h"
#include "validation/KontrolniCisla.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace velorin {

using namespace vstup;

TStavVstupu StavVstupu;
// The clock is a replaceable function, so the time the window works with can be supplied from
// outside; by default each call reads the system time.
std::function<QDateTime()> TR_Vstupni_Form::Hodiny = [] { return QDateTime::currentDateTime(); };

namespace {

constexpr int kSirkaKlienta = 743;
constexpr int kVyskaKlienta = 531;
const char16_t kTitulek[] = u"Vstup dat za okrsek";
constexpr int kStranZalozek = 4;
// Section I: the left edge of its lines and the steps to the next line and to the next paragraph.
constexpr int kXOddiluI = 34;
constexpr int kRadekOddiluI = 25;
// 25 + 6 = 31 pixels, so a new paragraph stands a little further off than the next line of the
// same one.
constexpr int kOdstavecOddiluI = kRadekOddiluI + 6;

QString Titulek()
{
    return QString::fromUtf16(kTitulek);
}

// A question with Yes and No whose default button is No: Enter pressed without reading it changes nothing.
bool OtazkaSNe(QWidget* rodic, const QString& text)
{
    QMessageBox box(QMessageBox::Question, Titulek(), text, QMessageBox::Yes | QMessageBox::No, rodic);
    box.setDefaultButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
    return Modalni::Spust(box) == QMessageBox::Yes;
}

bool JeEnter(const QKeyEvent* e)
{
    // Qt reports the main Enter key as Key_Return and the one on the numeric keypad as Key_Enter;
    // both have to count.
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// Only the checked button of a pair is a tab stop, so that Tab comes to the choice that stands.
void NastavZastavkyVolby(QRadioButton* a, QRadioButton* b)
{
    // While neither button is checked both remain tab stops, otherwise Tab could not reach the
    // pair at all.
    for (QRadioButton* t : {a, b})
        t->setFocusPolicy(t->isChecked() || !(a->isChecked() || b->isChecked()) ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

// ---- Shared with the check procedure ----------------------------------------------------------------------

bool ViceClenu(const QString& pritomno)
{
    // The comparison is by text, not by number: an empty value, "0" and "1" give false, anything
    // else such as "2" gives true.
    const QString t = pritomno.trimmed();
    return !t.isEmpty() && t != QStringLiteral("0") && t != QStringLiteral("1");
}

QString CestaDatOkrsku(const QString& stav)
{
    // `stav` is the state letter of the file. This window writes "E" for data not yet passed by
    // the checks and "O" for data that passed.
    return NajdiSoubor(Volby.DataDir, JmenoArchivu(Volby.Stanice.Obec.text(), Volby.Stanice.Okrsek, stav));
}

int PocetPritomnych()
{
    return StrToInt(Volby.Hlaso.ClenuPritomno.text().trimmed());
}

// ---- Creation -------------------------------------------------------------------------------------------

TR_Vstupni_Form::TR_Vstupni_Form(TPostupVstupu* postup, QWidget* hlavni)
    : QDialog(hlavni, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      FPostup(postup), FNahoda(unsigned(QDateTime::currentMSecsSinceEpoch()))
{
    setObjectName(QStringLiteral("R_Vstupni_Form"));
    setProperty("HelpContext", 40);
    setFixedSize(kSirkaKlienta, kVyskaKlienta);

    R_TN_T5 = new QTabWidget(this);
    R_TN_T5->setObjectName(QStringLiteral("R_TN_T5"));
    R_TN_T5->setGeometry(0, 0, kSirkaKlienta, kVyskaKlienta);
    R_TN_T5->setFocusPolicy(Qt::NoFocus);
    R_TN_T5->tabBar()->setFocusPolicy(Qt::NoFocus);
    R_TN_T5->installEventFilter(this);
    R_TN_T5->tabBar()->installEventFilter(this);
    const std::pair<QWidget**, const char*> strany[] = {{&R_PanVstupT5, "R_PanVstupT5"},
                                                        {&R_PanVstupT5_1, "R_PanVstupT5_1"},
                                                        {&R_PanVstupT5_2, "R_PanVstupT5_2"},
                                                        {&R_PanVstupZapis, "R_PanVstupZapis"}};
    const char16_t* popisy[] = {u"T/5 - odd. I", u"T/5 - odd. II", u"T/5 - odd. II pokračování", u"T/5 - odd. III"};
    // The order of this table fixes the page numbers used by the rest of the code: 0 is section I,
    // 1 and 2 are section II, 3 is section III. A page is created without a parent because addTab
    // hands it to the tab widget, which then owns it.
    for (int i = 0; i < kStranZalozek; ++i) {
        *strany[i].first = new QWidget;
        (*strany[i].first)->setObjectName(QString::fromLatin1(strany[i].second));
        R_TN_T5->addTab(*strany[i].first, QString::fromUtf16(popisy[i]));
    }

    // The Vytvor methods create the widgets that the Pripoj methods connect, so they have to come
    // first.
    VytvorMenu();
    VytvorOddilI();
    VytvorOddilII();
    VytvorOddilIII();
    PripojOddilI();
    PripojOddilII();
    PripojOddilIII();

    // FormCreate: page 0 without the page-change handler, the caption after the main window's.
    R_TN_T5->setCurrentIndex(0);
    setWindowTitle(Titulek() + QStringLiteral(" - ") + (hlavni ? hlavni->windowTitle() : QString()));

    // The message object is made last, since it needs zrusitBtn and R_EdT5PoslKand to exist. It
    // gets the message window that StavVstupu holds at this moment; one put there later would not
    // reach it.
    h = new THlaseni(this, StavVstupu.HlaskaF);
    h->NastavZrusitBtn(zrusitBtn);
    h->NastavBezOpakovani(R_EdT5PoslKand);
    h->NastavZobrazeniPole([this](QWidget* pole) { ZobrazStrankuPole(pole); });
}

TR_Vstupni_Form::~TR_Vstupni_Form()
{
    // The shared pointer is cleared only if it still points to this window, so that destroying an
    // old window does not unregister a newer one.
    if (StavVstupu.R_Vstupni_Form == this)
        StavVstupu.R_Vstupni_Form = nullptr;
}

void TR_Vstupni_Form::VytvorMenu()
{
    // The menu is never shown: its items exist for their shortcuts, which work anywhere in the window.
    PohybMenu = new QMenuBar(this);
    PohybMenu->setObjectName(QStringLiteral("PohybMenu"));
    PohybMenu->setNativeMenuBar(false);
    PohybMenu->hide();
    PohybMI = PohybMenu->addMenu(QStringLiteral("PohybMI"));
    PohybMI->setObjectName(QStringLiteral("PohybMI"));
    PohybMI->menuAction()->setVisible(false);
    auto polozka = [this](const char* jmeno, const QString& text, QList<QKeySequence> zkratky) {
        QAction* a = PohybMI->addAction(text);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setShortcuts(zkratky);
        a->setShortcutContext(Qt::WindowShortcut);
        // The action is added to the window as well, because its menu is hidden and a shortcut
        // needs a visible widget to belong to.
        addAction(a);
        return a;
    };
    PageDownMI = polozka("PageDownMI", QStringLiteral("Další stránka"), {Qt::Key_PageDown});
    PageUpMI = polozka("PageUpMI", QStringLiteral("Předchozí stránka"), {Qt::Key_PageUp});
    KCisloMI1 = polozka("KCisloMI1", QStringLiteral("Jdi na kontrolní číslo"),
                        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    PohybMI->addSeparator();
    UlozitMI = polozka("UlozitMI", QStringLiteral("Ulozit"), {Qt::Key_F2});

    const std::pair<QAction*, void (TR_Vstupni_Form::*)()> obsluhy[] = {{PageDownMI, &TR_Vstupni_Form::PageDownMIClick},
                                                                        {PageUpMI, &TR_Vstupni_Form::PageUpMIClick},
                                                                        {KCisloMI1, &TR_Vstupni_Form::KCisloMI1Click},
                                                                        {UlozitMI, &TR_Vstupni_Form::UlozitMIClick}};
    // `obsluha` is a pointer to a method, captured by value because the table is gone when the
    // action fires. The handlers run inside ChytejChyby, since storing a page can throw EArchiv
    // and an exception must not pass through Qt's event dispatch.
    for (auto [akce, obsluha] : obsluhy)
        connect(akce, &QAction::triggered, this, [this, obsluha] { ChytejChyby(this, [&] { (this->*obsluha)(); }); });
}

// The three fields and the name label are handed back through the reference parameters. `pripona`
// is appended to the object names, so the copies on different pages stay distinguishable:
// "R_EdObec" with "_Z" becomes "R_EdObec_Z".
void TR_Vstupni_Form::VytvorIdentifikaci(QWidget* strana, const char* pripona, TSEdit*& obec, TSEdit*& okrsek,
                                         TSEdit*& kc1, QLabel*& nazev)
{
    Popisek(strana, QStringLiteral("Identifikace okrsku:"), 8, 23, true);
    const std::tuple<TSEdit**, const char*, const char16_t*, int, int> pole[] = {
        {&obec, "R_EdObec", u"Obec", 160, 70},
        {&okrsek, "R_EdOkrsek", u"Okrsek", 240, 60},
        {&kc1, "R_EdT5KC_1", u"KČ1", 310, 30},
    };
    // Shown, never typed: no maximum length, so that no value is ever cut on the screen.
    for (const auto& [misto, jmeno, popis, x, sirka] : pole) {
        Popisek(strana, QString::fromUtf16(popis), x, 2);
        *misto = Pole(strana, (QByteArray(jmeno) + pripona).constData(), vtNumber, 0, taRightJustify);
        (*misto)->SetDefaultValue(QStringLiteral("0"));
        (*misto)->setGeometry(x, 20, sirka, 21);
        (*misto)->setEnabled(false);
    }
    Popisek(strana, QStringLiteral("Název obce"), 352, 2);
    nazev = new QLabel(strana);
    nazev->setObjectName(QStringLiteral("R_LabNazevObce") + QString::fromLatin1(pripona));
    nazev->setFont(PismoPopisku(14, true));
    nazev->setGeometry(352, 21, 380, 19);
}

void TR_Vstupni_Form::VytvorOddilI()
{
    QWidget* s = R_PanVstupT5;
    VytvorIdentifikaci(s, "_Z", R_EdObec_Z, R_EdOkrsek_Z, R_EdT5KC_1_Z, R_LabNazevObce_Z);
    Popisek(s, QStringLiteral("I."), 8, 50, true)->setFont(PismoPopisku(16, true));
    int y = VytvorCasyHlasovani(52);
    y = VytvorZmenyHlasovani(y);
    y = VytvorStiznostiASchranku(y);
    Dalsi_Btn = new QPushButton(QStringLiteral("Pokračovat"), s);
    Dalsi_Btn->setObjectName(QStringLiteral("Dalsi_Btn"));
    Dalsi_Btn->setGeometry(kSirkaKlienta - 24 - 120, y + kOdstavecOddiluI, 120, 30);
}

// Takes the height of its first line and returns that of its last one, from which the next block
// goes on. The lambda moves down before it places a line: from 52 the four times stand at 77, 102,
// 127 and 152, and 152 is returned.
int TR_Vstupni_Form::VytvorCasyHlasovani(int y)
{
    QWidget* s = R_PanVstupT5;
    const int x = kXOddiluI;
    auto cas = [&](const char* jmeno, const QString& text) {
        TRadek r(s, x, y += kRadekOddiluI);
        r.Text(text);
        TSEdit* e = TextovePole(s, jmeno, vtString, 5);
        r.Pole(e, 48);
        r.Text(QStringLiteral("hodin."));
        return e;
    };
    {
        TRadek r(s, x, y);
        r.Text(QStringLiteral("Zápis o průběhu a výsledku hlasování ve volbách, které proběhlo ve dnech"));
        R_SEdDatumVoleb = TextovePole(s, "R_SEdDatumVoleb", vtString, 0);
        r.Pole(R_SEdDatumVoleb, 150);
        R_SEdDatumVoleb->setEnabled(false);
    }
    R_SEdZahajeno1 = cas("R_SEdZahajeno1", QStringLiteral("Předseda komise zahájil hlasování první den voleb v"));
    R_SEdUkonceno1 = cas("R_SEdUkonceno1", QStringLiteral("Předseda komise ukončil hlasování první den voleb v"));
    R_SEdZahajeno2 = cas("R_SEdZahajeno2", QStringLiteral("Předseda komise zahájil hlasování druhý den voleb v"));
    R_SEdUkonceno2 = cas("R_SEdUkonceno2", QStringLiteral("Předseda komise ukončil hlasování druhý den voleb v"));
    return y;
}

int TR_Vstupni_Form::VytvorZmenyHlasovani(int y)
{
    // The three interruptions of the vote: the choice and the day on one line, the time and the reason on the
    // next one.
    QWidget* s = R_PanVstupT5;
    const int x = kXOddiluI;
    const int odsazeni = x + 130;
    // Places the choice with its day on one line and returns the line below it, where the caller
    // adds the time and the reason. One interruption takes 31 + 25 = 56 pixels, so from 152 the
    // three of them end at 320. The buttons and the day field are handed back through the
    // reference parameters.
    auto volba = [&](const QString& popis, const char* skupina, QRadioButton*& n, const char* jmenoN,
                     const QString& textN, QRadioButton*& b, const char* jmenoB, const QString& textB, TSEdit*& den,
                     const char* jmenoDne) {
        TRadek(s, x, y += kOdstavecOddiluI).Text(popis);
        TRadek r(s, odsazeni, y);
        r.Volba(skupina, n, jmenoN, textN, b, jmenoB, textB);
        den = TextovePole(s, jmenoDne, vtString, 23);
        r.Pole(den, 170);
        return TRadek(s, odsazeni, y += kRadekOddiluI);
    };
    auto cislo = [&](TRadek& r, const char* jmeno) {
        TSEdit* e = TextovePole(s, jmeno, vtNumber, 2);
        r.Pole(e, 28);
        return e;
    };
    // "o [hour] hodin [minute] minut"
    auto hodinaMinuta = [&](TRadek& r, TSEdit*& hodina, const char* jmenoHodiny, TSEdit*& minuta,
                            const char* jmenoMinuty) {
        r.Text(QStringLiteral("o"));
        hodina = cislo(r, jmenoHodiny);
        r.Text(QStringLiteral("hodin"));
        minuta = cislo(r, jmenoMinuty);
        r.Text(QStringLiteral("minut"));
    };
    auto duvod = [&](TRadek& r, const char* jmeno) {
        r.Text(QStringLiteral("z důvodu"));
        TSEdit* e = TextovePole(s, jmeno, vtString, 200);
        // The reason takes the rest of the line up to 24 pixels from the right edge, so it has to
        // be the last item placed there.
        r.Pole(e, kSirkaKlienta - 24 - r.X());
        return e;
    };
    {
        TRadek r = volba(QStringLiteral("Zahájení hlasování"), "R_OdrocRG", R_OdrocNRB, "R_OdrocNRB",
                         QStringLiteral("nebylo odročeno"), R_OdrocBRB, "R_OdrocBRB",
                         QStringLiteral("bylo odročeno dne"), R_SEDOdrocenoD, "R_SEDOdrocenoD");
        hodinaMinuta(r, R_SEdOdrocenoH, "R_SEdOdrocenoH", R_SEdOdrocenoM, "R_SEdOdrocenoM");
        R_SEdDuvodOdroc = duvod(r, "R_SEdDuvodOdroc");
    }
    {
        TRadek r = volba(QStringLiteral("Doba hlasování"), "R_ProdlRG", R_ProdlNRB, "R_ProdlNRB",
                         QStringLiteral("nebyla prodloužena"), R_ProdlBRB, "R_ProdlBRB",
                         QStringLiteral("byla prodloužena dne"), R_SEdProdlouzD, "R_SEdProdlouzD");
        hodinaMinuta(r, R_SEdProdlouzH, "R_SEdProdlouzH", R_SEdProdlouzM, "R_SEdProdlouzM");
        R_SEdDuvodProdl = duvod(r, "R_SEdDuvodProdl");
    }
    {
        TRadek r = volba(QStringLiteral("Hlasování "), "R_PrerusRG", R_PrerusNRB, "R_PrerusNRB",
                         QStringLiteral("nebylo přerušeno"), R_PrerusBRB, "R_PrerusBRB",
                         QStringLiteral("bylo přerušeno dne"), R_SEdPrerusD, "R_SEdPrerusD");
        r.Text(QStringLiteral("na dobu od"));
        R_SEdPrerusOd = TextovePole(s, "R_SEdPrerusOd", vtString, 5);
        r.Pole(R_SEdPrerusOd, 48);
        r.Text(QStringLiteral("do"));
        R_SEdPrerusDo = TextovePole(s, "R_SEdPrerusDo", vtString, 5);
        r.Pole(R_SEdPrerusDo, 48);
        r.Text(QStringLiteral("hodin"));
        R_SEdDuvodPrer = duvod(r, "R_SEdDuvodPrer");
    }
    return y;
}

int TR_Vstupni_Form::VytvorStiznostiASchranku(int y)
{
    // From 320 the lines stand at 351, 376, 401 and 432. The button placed by VytvorOddilI then
    // comes to 432 + 31 = 463.
    QWidget* s = R_PanVstupT5;
    const int x = kXOddiluI;
    {
        TRadek r(s, x, y += kOdstavecOddiluI);
        r.Text(QStringLiteral("Při hlasování a zjišťování výsledků hlasování "));
        r.Volba("R_StiznRG", R_StiznBRB, "R_StiznBRB", QStringLiteral("byly"), R_StiznNRB, "R_StiznNRB",
                QStringLiteral("nebyly"));
        TRadek(s, x, y += kRadekOddiluI)
            .Text(QStringLiteral("okrskové volební komisi podány stížnosti nebo oznámení."));
    }
    {
        TRadek r(s, x, y += kRadekOddiluI);
        r.Text(QStringLiteral("Jejich stručný obsah, přijatá usnesení a jejich stručné zdůvodnění jsou uvedeny v "
                              "příloze na"));
        R_SEdStizListu = TextovePole(s, "R_SEdStizListu", vtNumber, 2);
        r.Pole(R_SEdStizListu, 28);
        r.Text(QStringLiteral("listech."));
    }
    {
        TRadek r(s, x, y += kOdstavecOddiluI);
        r.Text(QStringLiteral("Ve volebním okrsku"));
        r.Volba("R_SchrankaRG", R_SchrankaBRB, "R_SchrankaBRB", QStringLiteral("byla"), R_SchrankaNRB, "R_SchrankaNRB",
                QStringLiteral("nebyla"));
        r.Text(QStringLiteral("použita přenosná volební schránka."));
    }
    return y;
}

void TR_Vstupni_Form::PripojOddilI()
{
    // Times, hours and minutes are printed on the record as typed: only a time of day gets there.
    const auto cas = [this](TSEdit* pole, auto& hodnota) {
        // The binding is given FTextyHlasa, the list that ProcNatahniHlasovani walks to fill the
        // fields. A refused time is reported through Odmitni, which sends the user back to the
        // field.
        VazKontrolovanyText(pole, hodnota, FTextyHlasa, &UpravCas, [this, pole](const QString& text) {
            Odmitni(pole, QStringLiteral("Čas „%1“ neexistuje.\nZadejte čas jako hodiny a minuty HH:MM (00:00 až "
                                         "23:59).")
                              .arg(text.trimmed()));
        });
    };
    // The highest value serves both the check and the message, so they cannot disagree: 23 for
    // hours, 59 for minutes. The inner lambdas capture by value, because they run long after this
    // method and its locals are gone.
    const auto cislo = [this](TSEdit* pole, auto& hodnota, int nejvic, const QString& co) {
        VazKontrolovanyText(
            pole, hodnota, FTextyHlasa, [nejvic](QString& text) { return CisloDo(text, nejvic); },
            [this, pole, nejvic, co](const QString& text) {
                Odmitni(pole, QStringLiteral("%1 „%2“ neexistuje.\nZadejte číslo 0 až %3.")
                                  .arg(co, text.trimmed(), QString::number(nejvic)));
            },
            true);
    };
    const QString hodina = QStringLiteral("Hodina"), minuta = QStringLiteral("Minuta");
    cas(R_SEdZahajeno1, Volby.Hlaso.Zahajeno1);
    cas(R_SEdUkonceno1, Volby.Hlaso.Ukonceno1);
    cas(R_SEdZahajeno2, Volby.Hlaso.Zahajeno2);
    cas(R_SEdUkonceno2, Volby.Hlaso.Ukonceno2);
    VazTextHlasa(R_SEDOdrocenoD, Volby.Hlaso.OdrocenoDne, FTextyHlasa);
    cislo(R_SEdOdrocenoH, Volby.Hlaso.OdrocenoHod, 23, hodina);
    cislo(R_SEdOdrocenoM, Volby.Hlaso.OdrocenoMin, 59, minuta);
    VazTextHlasa(R_SEdDuvodOdroc, Volby.Hlaso.DuvodOdroceni, FTextyHlasa);
    VazTextHlasa(R_SEdProdlouzD, Volby.Hlaso.ProdlouzenoDne, FTextyHlasa);
    cislo(R_SEdProdlouzH, Volby.Hlaso.ProdlouzenoHod, 23, hodina);
    cislo(R_SEdProdlouzM, Volby.Hlaso.ProdlouzenoMin, 59, minuta);
    VazTextHlasa(R_SEdDuvodProdl, Volby.Hlaso.DuvodProdlouzeni, FTextyHlasa);
    VazTextHlasa(R_SEdPrerusD, Volby.Hlaso.PrerusenoDne, FTextyHlasa);
    cas(R_SEdPrerusOd, Volby.Hlaso.PrerusenoOd);
    cas(R_SEdPrerusDo, Volby.Hlaso.PrerusenoDo);
    VazTextHlasa(R_SEdDuvodPrer, Volby.Hlaso.DuvodPreruseni, FTextyHlasa);
    VazTextHlasa(R_SEdStizListu, Volby.Hlaso.StiznostiListu, FTextyHlasa);

    // A click on a radio button stores its letter at once: "B" for the button that states the event.
    const std::tuple<QRadioButton*, QRadioButton*, ShortString<1>*> volby[] = {
        {R_OdrocBRB, R_OdrocNRB, &Volby.Hlaso.Odroceno},       {R_ProdlBRB, R_ProdlNRB, &Volby.Hlaso.Prodlouzeno},
        {R_PrerusBRB, R_PrerusNRB, &Volby.Hlaso.Preruseno},    {R_StiznBRB, R_StiznNRB, &Volby.Hlaso.Stiznosti},
        {R_SchrankaBRB, R_SchrankaNRB, &Volby.Hlaso.Schranka},
    };
    // The order in the table matters: the first button of a pair stores "B", the second "N".
    // ProcNatahniHlasovani keeps the same pairs, so a new choice has to be entered in both tables.
    for (auto [b, n, pole] : volby) {
        for (auto [tlacitko, pismeno] : {std::pair{b, "B"}, std::pair{n, "N"}}) {
            // The signal comes from both buttons of a pair, from the one switched off too. Only
            // the one switched on stores its letter, while either call brings the tab stops up to
            // date.
            connect(tlacitko, &QRadioButton::toggled, this, [b, n, pole, pismeno](bool zapnuto) {
                if (zapnuto)
                    pole->setText(QString::fromLatin1(pismeno));
                NastavZastavkyVolby(b, n);
            });
            // The filter lets Enter on a radio button move on as Tab does.
            tlacitko->installEventFilter(this);
        }
        // No button has been toggled yet, so the tab stops need this first setting by hand.
        NastavZastavkyVolby(b, n);
    }
    connect(Dalsi_Btn, &QPushButton::clicked, this, [this] { ChytejChyby(this, [this] { Dalsi_BtnClick(); }); });
}

void TR_Vstupni_Form::ProcNatahniHlasovani()
{
    R_SEdDatumVoleb->setText(Volby.TerminVoleb);
    for (const auto& [pole, hodnota] : FTextyHlasa) {
        pole->setText(hodnota());
        pole->setCursorPosition(0); // a long text shows its beginning
    }
    const std::tuple<QRadioButton*, QRadioButton*, ShortString<1>*> volby[] = {
        {R_OdrocBRB, R_OdrocNRB, &Volby.Hlaso.Odroceno},       {R_ProdlBRB, R_ProdlNRB, &Volby.Hlaso.Prodlouzeno},
        {R_PrerusBRB, R_PrerusNRB, &Volby.Hlaso.Preruseno},    {R_StiznBRB, R_StiznNRB, &Volby.Hlaso.Stiznosti},
        {R_SchrankaBRB, R_SchrankaNRB, &Volby.Hlaso.Schranka},
    };
    for (auto [b, n, pole] : volby) {
        // Anything but "B", an empty value included, counts as "N". The letter is written here as
        // well because setChecked on a button that is already checked sends no signal, and the
        // record would keep its old content.
        if (*pole == "B") {
            b->setChecked(true);
        } else {
            n->setChecked(true);
            pole->setText(QStringLiteral("N"));
        }
    }
}

// ---- Show -----------------------------------------------------------------------------------------------

void TR_Vstupni_Form::Otevri()
{
    // Set only when FormShow has run to its end. After a failure the window is not shown at all,
    // and the save command, which FormShow turned off at its start, is turned on again for the
    // next opening.
    bool nacteno = false;
    ChytejChyby(parentWidget(), [&] {
        FormShow();
        nacteno = true;
    });
    if (!nacteno) {
        UlozitMI->setEnabled(true);
        return;
    }
    Modalni::Spust(*this);
}

void TR_Vstupni_Form::FormShow()
{
    // The flag may still be set from an earlier closing without saving; left so, the window would
    // store no page and show no message.
    StavVstupu.KonecVstupu = false;
    R_TN_T5->setCurrentIndex(0);
    // The save command stays off until the record and the fields are filled, so that F2 cannot
    // store a half-loaded precinct.
    UlozitMI->setEnabled(false);
    FOtazkaPriZavreni = true;
    if (parentWidget())
        move(parentWidget()->pos());

    for (TSEdit* e : {R_EdObec, R_EdOkrsek, R_EdT5KC_1}) {
        e->clear();
        e->setEnabled(false);
    }
    R_T5OpravaCB->hide();
    R_T5ZapisTNCB->hide();

    // The result is empty unless both state files were found; otherwise it is the state letter of
    // the file that was loaded. Both exist when a save ended between writing the new file and
    // deleting the old one.
    const QString novejsi = NactiDataOkrsku();
    if (!novejsi.isEmpty())
        Informace(this, Titulek(),
                  QStringLiteral("Data okrsku byla nalezena ve dvou souborech, protože předchozí ukládání nebylo "
                                 "dokončeno.\nNačtena jsou data uložená naposledy (soubor %1).")
                      .arg(JmenoArchivu(Volby.Stanice.Obec.text(), Volby.Stanice.Okrsek, novejsi)));
    NaplnJmenaKomise();
    const bool nalezen = NajdiOkrsek(Volby.AktOkrsek, Volby.Okrsky);
    // The identification is written over whatever the file contained, so that the record belongs
    // to this station and its precinct. The derived numbers are counted again only after that.
    Volby.DataT5.TypVety = 1;
    Volby.DataT5.Obec = CisloNeboNula(Volby.Stanice.Obec.bytes());
    Volby.DataT5.Okrsek = Volby.Stanice.Okrsek;
    R_LabNazevObce_Z->setText(Volby.Stanice.Nazev.text());
    R_LabNazevObce->setText(Volby.Stanice.Nazev.text());
    // A precinct missing from the code list would take the district of whatever row was read last: the
    // station's own district shows the candidates the commission has on its paper form.
    aktObvod = CisloNeboNula(nalezen ? Volby.Okrsky.Obvod.bytes() : Volby.Stanice.Obvod.bytes());
    Volby.DataT5.Obvod = Word(aktObvod);
    Volby.DataT5.Kolo = Word(CisloNeboNula(Volby.Stanice.Kolo.bytes()));
    PrepoctiKC1KC2();
    for (QWidget* w : std::initializer_list<QWidget*>{R_EdT5KC_1, R_LabNazevObce, R_EdObvod, R_EdKolo, R_EdZapsOsoby,
                                                      R_EdVydObalky, R_EdOdevzdObalky, R_EdPlatneHlasy, R_EdT5KC_2})
        w->show();
    ProcNatahniT5();
    ProcNatahniHlasovani();

    R_TN_T5->setCurrentIndex(0);
    R_SEdZahajeno1->setFocus(Qt::OtherFocusReason);
    UlozitMI->setEnabled(true);
}

// ---- Pages ----------------------------------------------------------------------------------------------

bool TR_Vstupni_Form::NastavStranku(int strana, bool umistitFokus)
{
    // The store runs before the page turns, while the page being left is still the current one;
    // false means that the store was refused and the page stays. Asking for the page already
    // showing stores nothing. `umistitFokus` is false where the caller places the focus itself.
    if (strana != R_TN_T5->currentIndex()) {
        if (!R_TN_T5Change())
            return false;
        R_TN_T5->setCurrentIndex(strana);
    }
    if (umistitFokus)
        R_TN_T5Click();
    return true;
}

void TR_Vstupni_Form::OpustPole()
{
    // Moving the focus to the tab bar makes the field run its exit handler now. The bar's NoFocus
    // policy does not prevent this, as it only concerns Tab and clicks. A focus outside the
    // current page is left alone.
    QWidget* fokus = focusWidget();
    if (fokus && R_TN_T5->currentWidget()->isAncestorOf(fokus))
        R_TN_T5->tabBar()->setFocus(Qt::OtherFocusReason);
}

// Decides whether the page may be left: true also when nothing is stored because the window is
// closing or a refusal is in progress, false when a count does not fit the archive.
bool TR_Vstupni_Form::R_TN_T5Change()
{
    // The field being left stores its value first: the figure typed last on the page is part of this store.
    OpustPole();
    // A message shown while a store is refused may bring up the page of its field: nothing is stored then.
    if (StavVstupu.KonecVstupu || FOdmita)
        return true;
    // UlozZadana would throw on the same condition. Asking first lets LzeUlozit lead the user to
    // the count that has to be corrected.
    if (!LzeUlozit())
        return false;
    UlozZadana();
    ZapisStanici(QStringLiteral("N"));
    return true;
}

void TR_Vstupni_Form::R_TN_T5Click()
{
    switch (R_TN_T5->currentIndex()) {
    case 0:
        R_SEdZahajeno1->setFocus(Qt::OtherFocusReason);
        break;
    case 1:
        R_EdZapsOsoby->setFocus(Qt::OtherFocusReason);
        break;
    case 2:
        // Candidate positions count from 1 and the array from 0: with minCKAND 3 the focus goes to
        // Kandidati[2]. A disabled field cannot take the focus, which then stays where it was.
        if (TSEdit* prvni = Kandidati[std::size_t(minCKAND - 1)].hlasy; prvni->isEnabled())
            prvni->setFocus(Qt::OtherFocusReason);
        break;
    default:
        R_SEdClenuOVKC->setFocus(Qt::OtherFocusReason);
        break;
    }
}

// The message object calls this before it gives the focus to a field. It goes through
// NastavStranku, so the page being left is stored as usual, and places no focus, because the
// caller does that next.
void TR_Vstupni_Form::ZobrazStrankuPole(QWidget* pole)
{
    for (int i = 0; i < kStranZalozek; ++i) {
        if (R_TN_T5->widget(i)->isAncestorOf(pole))
            NastavStranku(i, false);
    }
}

void TR_Vstupni_Form::Dalsi_BtnClick()
{
    NastavStranku(1, true);
}

void TR_Vstupni_Form::Dalsi2_BtnClick()
{
    NastavStranku(2, true);
}

void TR_Vstupni_Form::PageDownMIClick()
{
    // After the last page comes the first: (3 + 1) % 4 = 0.
    NastavStranku((R_TN_T5->currentIndex() + 1) % kStranZalozek, true);
}

void TR_Vstupni_Form::PageUpMIClick()
{
    // Adding the number of pages keeps the remainder from going negative: from page 0 it gives (0
    // + 4 - 1) % 4 = 3.
    NastavStranku((R_TN_T5->currentIndex() + kStranZalozek - 1) % kStranZalozek, true);
}

void TR_Vstupni_Form::KCisloMI1Click()
{
    // The last-candidate field is on page 2; on the other pages the shortcut does nothing.
    if (R_TN_T5->currentIndex() == 2)
        R_EdT5PoslKand->setFocus(Qt::OtherFocusReason);
}

// ---- Storing and saving ---------------------------------------------------------------------------------

void TR_Vstupni_Form::UlozZadana()
{
    // A count so large that a derived number no longer fits the archive is said before anything is stored.
    const QString mimo = PoleMimoSirku(Volby.DataT5);
    if (!mimo.isEmpty())
        throw EArchiv(mimo + QStringLiteral("\nZkontrolujte a opravte zadané počty. Data nebyla uložena."));
    // The new file first, then the old one goes: the data are on the disk at every moment.
    ZapisArchiv(Volby.AktOkrsek, QStringLiteral("E"));
    // The data have just been written as "E", so the older "O" file must go, or the next opening
    // would find two. Only Uloz turns them back to "O", after the checks.
    SmazSoubor(CestaDatOkrsku(QStringLiteral("O")));
    ZapisHlaso();
    UlozJmenaKomise();
}

bool TR_Vstupni_Form::LzeUlozit()
{
    // True when the counts fit the archive. Otherwise it reports the refusal, puts the focus into
    // the count to correct and returns false. `jmeno` gets the name of the record's field, from
    // which PoleKOprave finds the widget.
    QString jmeno;
    const QString mimo = PoleMimoSirku(Volby.DataT5, &jmeno);
    if (mimo.isEmpty())
        return true;
    // The messages below can lead back here through a page change or a save. The refusal is then
    // already being handled, and a second box would only repeat it.
    if (FOdmita)
        return false;
    FOdmita = true;
    // The destructor clears the flag on each way out, an exception included. A flag left set would
    // stop page changes from storing anything.
    struct Konec
    {
        bool& odmita;
        ~Konec() { odmita = false; }
    } konec{FOdmita};
    // The messages of the field just left come first, then the refusal.
    QCoreApplication::sendPostedEvents(h, THlaseni::WM_HLASKA);
    ChybovaZprava(this, mimo + QStringLiteral("\nZkontrolujte a opravte zadané počty. Data nebyla uložena."));
    // The window may have been closed while the messages were up; there is no field to go to then.
    if (!isVisible())
        return false;
    // The field was left for the page tab, which takes no keys: the focus goes into the count to correct, on
    // its page, without a store.
    TSEdit* pole = PoleKOprave(jmeno);
    // Without a usable field the focus goes to the usual first field of the current page, so that
    // it does not stay on the tab bar.
    if (!pole || !pole->isEnabled()) {
        R_TN_T5Click();
        return false;
    }
    for (int i = 0; i < kStranZalozek; ++i) {
        if (R_TN_T5->widget(i)->isAncestorOf(pole))
            R_TN_T5->setCurrentIndex(i);
    }
    // In an inactive window setFocus only notes the widget and the focus events come later, when
    // OnExit below is already back in place. The window is therefore activated first.
    if (!isActiveWindow()) {
        activateWindow();
        QApplication::setActiveWindow(this);
    }
    // The field the focus leaves now has been checked by this page change already: its exit handler stays
    // quiet, as when a message sends the user back.
    QPointer<TSEdit> opousteny = qobject_cast<TSEdit*>(focusWidget());
    // The handler is taken out for the length of one setFocus and put back right after it. The
    // QPointer covers the case that the field is destroyed in between.
    std::function<void()> obsluha = opousteny ? std::exchange(opousteny->OnExit, nullptr) : nullptr;
    pole->setFocus(Qt::OtherFocusReason);
    if (opousteny)
        opousteny->OnExit = std::move(obsluha);
    return false;
}

TSEdit* TR_Vstupni_Form::PoleKOprave(const QString& pole) const
{
    // Translates the name of a record field into the widget to correct. The derived numbers KC2,
    // KC3 and KC4 have no field to type in, so the count that contributes most to them is chosen.
    // An unknown name gives nullptr, which LzeUlozit handles.
    const TDataT5& d = Volby.DataT5;
    // The largest count of page 1 makes KČ2; the largest product of a candidate row makes KČ3.
    const auto nejvetsiStrany1 = [&] {
        const std::pair<TSEdit*, qint64> pocty[] = {{R_EdZapsOsoby, d.ZapsOsoby},
                                                    {R_EdVydObalky, d.VydObalky},
                                                    {R_EdOdevzdObalky, d.OdevzdObalky},
                                                    {R_EdPlatneHlasy, d.PlatneHlasy}};
        // Of equal counts max_element returns the first, so with 900, 900, 850 and 840 the focus
        // goes to R_EdZapsOsoby.
        return std::max_element(std::begin(pocty), std::end(pocty),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    };
    // With `nasobek` the votes are weighted by the position: 500 votes at position 1 make 500, 200
    // votes at position 3 make 600, so position 3 is chosen. The product is counted in 64 bits so
    // that large votes do not overflow. Of equal values the lowest position stays.
    const auto nejvetsiHlasy = [&](bool nasobek) {
        std::size_t nej = 0;
        for (std::size_t i = 1; i < d.Hlasy.size(); ++i) {
            const auto hodnota = [&](std::size_t j) { return qint64(d.Hlasy[j]) * (nasobek ? qint64(j + 1) : 1); };
            if (hodnota(i) > hodnota(nej))
                nej = i;
        }
        return Kandidati[nej].hlasy;
    };
    if (pole == QLatin1String("ZapsOsoby"))
        return R_EdZapsOsoby;
    if (pole == QLatin1String("VydObalky"))
        return R_EdVydObalky;
    if (pole == QLatin1String("OdevzdObalky"))
        return R_EdOdevzdObalky;
    if (pole == QLatin1String("PlatneHlasy"))
        return R_EdPlatneHlasy;
    if (pole == QLatin1String("KC2"))
        return nejvetsiStrany1();
    if (pole == QLatin1String("Hlasy"))
        return nejvetsiHlasy(false);
    if (pole == QLatin1String("KC3"))
        return nejvetsiHlasy(true);
    // KC4 is traced to the larger of KČ2 and KČ3, and from there to its largest count; when they
    // are equal, the counts of page 1 are taken.
    if (pole == QLatin1String("KC4"))
        return VypoctiKC2(d) >= VypoctiKC3(d) ? nejvetsiStrany1() : nejvetsiHlasy(true);
    return nullptr;
}

void TR_Vstupni_Form::UlozitMIClick()
{
    // F2 works from any page, so it first goes to section III, where the save button is. Moving
    // the focus to the button leaves the field as a mouse click would, and the same handler then
    // takes over.
    if (!NastavStranku(3, false))
        return;
    UlozitOkrBtn->setFocus(Qt::OtherFocusReason);
    ulozitBtnClick();
}

void TR_Vstupni_Form::ulozitBtnClick()
{
    if (FUklada)
        return;
    // A message raised by the field just left is answered first. "&Opravit" goes back to the field and nothing
    // is saved; going on clicks "Uložit" again, and that click saves.
    const int ulozeniPredtim = FPocetUlozeni;
    // Three things show that this click is settled: a higher count of saves (going on clicked the
    // button again and that click saved), a moved focus (the user went back to a field) or a
    // window no longer visible. Without the count, going on would save twice.
    QWidget* fokusPredtim = focusWidget();
    QCoreApplication::sendPostedEvents(h, THlaseni::WM_HLASKA);
    if (FPocetUlozeni != ulozeniPredtim || focusWidget() != fokusPredtim || !isVisible())
        return;
    Uloz();
}

void TR_Vstupni_Form::Uloz()
{
    // While the flag is set, ulozitBtnClick returns at once, so a click arriving during the checks
    // or a question starts no second save. The destructor below clears it on every return and on
    // an exception.
    FUklada = true;
    ++FPocetUlozeni;
    struct Konec
    {
        bool& uklada;
        ~Konec() { uklada = false; }
    } konec{FUklada};

    // The derived numbers are brought up to date before the width test, which judges them too.
    // NastavStranku tests the width only when the page really changes, so LzeUlozit is asked again
    // for a save started on page 0.
    ProcDopoctiT5();
    // A refused store leaves the user in the field to correct, and nothing is saved.
    if (!NastavStranku(0, false) || !LzeUlozit())
        return;
    // The data are on the disk as "E" before the checks start, so a failure during the checks
    // loses nothing that was typed.
    UlozZadana();
    FPostup->NastavVybrano(TVybrano::Kontroly);
    FPostup->KontrolyZUlozeni();
    // The date, time, random number and checksums of the stored data are those of this moment.
    ProcDopoctiT5();
    ZapisStanici(QStringLiteral("N"));
    FPostup->NastavVybrano(TVybrano::Porizeni);
    // Either way the new file is written before the one with the other state is deleted. An
    // interruption between the two steps leaves both files, which FormShow resolves at the next
    // opening.
    if (FPostup->KontrolyProsly()) {
        ZapisArchiv(Volby.AktOkrsek, QStringLiteral("O"));
        SmazSoubor(CestaDatOkrsku(QStringLiteral("E")));
        if (Otazka(this, Titulek(), QStringLiteral("Chcete pokračovat exportem dat a tiskem zápisu?"))) {
            // The mark tells the export command that its checks have just run. It is set back
            // afterwards, so that the main window is idle again.
            FPostup->NastavVybrano(TVybrano::ExportZUlozeni);
            FPostup->ExportTisk();
            FPostup->NastavVybrano(TVybrano::Porizeni);
        }
    } else {
        ZapisArchiv(Volby.AktOkrsek, QStringLiteral("E"));
        SmazSoubor(CestaDatOkrsku(QStringLiteral("O")));
    }
    // The data are saved, so closeEvent must not ask about leaving without saving.
    FOtazkaPriZavreni = false;
    close();
}

void TR_Vstupni_Form::zrusitBtnClick()
{
    close();
}

bool TR_Vstupni_Form::FormCloseQuery()
{
    // Leaving the field for "Zrušit" runs its exit handler, whose messages stay unshown.
    if (zrusitBtn->isVisible() && zrusitBtn->isEnabled())
        zrusitBtn->setFocus(Qt::OtherFocusReason);
    // A refusal leaves the window open with the focus on "Zrušit", and a further click on it asks
    // again.
    if (!OtazkaSNe(this, QStringLiteral("Opravdu ukončit pořizování bez uložení změn na aktuální záložce?")))
        return false;
    // Set before the page change below, so that R_TN_T5Change turns to page 0 without storing the
    // page being abandoned.
    StavVstupu.KonecVstupu = true;
    NastavStranku(0, false);
    return true;
}

void TR_Vstupni_Form::closeEvent(QCloseEvent* e)
{
    if (FOtazkaPriZavreni && !FZavira) {
        // Stays false if FormCloseQuery throws, so an error during the question leaves the window
        // open.
        bool zavrit = false;
        ChytejChyby(this, [&] { zavrit = FormCloseQuery(); });
        if (!zavrit) {
            e->ignore();
            return;
        }
    }
    // QDialog::closeEvent calls reject() on a visible dialog. The flag lets that call through to
    // QDialog::reject; otherwise reject() would call close() again.
    FZavira = true;
    QDialog::closeEvent(e);
    FZavira = false;
}

void TR_Vstupni_Form::reject()
{
    // A reject that does not come from closeEvent is turned into a close, so that the question
    // about unsaved changes is not bypassed.
    if (FZavira)
        QDialog::reject();
    else
        close();
}

void TR_Vstupni_Form::keyPressEvent(QKeyEvent* e)
{
    // Escape is "Zrušit" where that button is showing (page 1) and nothing elsewhere. Enter has moved on in
    // the field that had it; reaching the window it presses no default button.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // A click on the button, not a direct close, gives Escape the same course as the mouse.
        if (zrusitBtn->isVisible() && zrusitBtn->isEnabled())
            zrusitBtn->click();
        e->accept();
        return;
    }
    if (JeEnter(e)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- Messages -------------------------------------------------------------------------------------------

void TR_Vstupni_Form::Hlaska(int iChyba, const QString& iParam, TSEdit* oprEdit, bool iInfo, bool iPropust)
{
    // A window closing without saving has nothing more to say.
    if (StavVstupu.KonecVstupu || !isVisible())
        return;
    h->Hlaska(iChyba, iParam, oprEdit, iInfo, iPropust);
}

void TR_Vstupni_Form::Odmitni(TSEdit* pole, const QString& text)
{
    // A refused value is not reported once the user has decided to leave or the window is hidden,
    // for the focus could not usefully return to the field.
    if (StavVstupu.KonecVstupu || !isVisible())
        return;
    h->Odmitnuti(Titulek(), text, pole);
}

// ---- Keys and focus -------------------------------------------------------------------------------------

bool TR_Vstupni_Form::eventFilter(QObject* objekt, QEvent* e)
{
    const QEvent::Type typ = e->type();
    // Pages change only through the page-change handler: a click on a tab runs it, other ways are closed.
    if (objekt == R_TN_T5->tabBar()) {
        // The press is swallowed in each case, on a tab, beside the tabs or with another button,
        // so the bar never turns the page by itself. A left click on a tab runs NastavStranku,
        // which may refuse; tabAt gives -1 beside the tabs.
        if (typ == QEvent::MouseButtonPress) {
            auto* mys = static_cast<QMouseEvent*>(e);
            const int strana = R_TN_T5->tabBar()->tabAt(mys->position().toPoint());
            if (mys->button() == Qt::LeftButton && strana >= 0)
                ChytejChyby(this, [&] { NastavStranku(strana, true); });
            return true;
        }
        if (typ == QEvent::MouseButtonDblClick || typ == QEvent::Wheel || typ == QEvent::KeyPress)
            return true;
        return QDialog::eventFilter(objekt, e);
    }
    if (objekt == R_TN_T5) {
        // QTabWidget itself turns pages on some Ctrl combinations, which would bypass the store.
        // They are stopped here.
        if (typ == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->modifiers() & Qt::ControlModifier)) {
            const int klavesa = static_cast<QKeyEvent*>(e)->key();
            if (klavesa == Qt::Key_Tab || klavesa == Qt::Key_Backtab || klavesa == Qt::Key_PageUp ||
                klavesa == Qt::Key_PageDown)
                return true;
        }
        return QDialog::eventFilter(objekt, e);
    }
    // EnterKeyPress: Enter on a radio button moves on as Tab does.
    if (typ == QEvent::KeyPress && qobject_cast<QRadioButton*>(objekt) && JeEnter(static_cast<QKeyEvent*>(e))) {
        // The Tab is posted, not sent, so the focus moves only after the handling of Enter has
        // finished.
        QCoreApplication::postEvent(objekt, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return true;
    }
    // Entering a field: the focus comes into a field that was not focused (as the field itself counts it).
    if (typ == QEvent::FocusIn) {
        // Closing a popup such as a context menu also brings a FocusIn, though the user never left
        // the field; neither that nor a field already counted as focused starts the entry handlers
        // again. A candidate's votes field is known by its "Tag" of 1 or more; a field without one
        // reads as 0 and is passed over.
        auto* pole = qobject_cast<TSEdit*>(objekt);
        if (pole && !pole->Focused() && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            if (pole == R_EdT5PoslKand)
                R_EdT5PoslKandEnter();
            else if (const int a = pole->property("Tag").toInt(); a >= 1)
                R_PanVstupT5_2Enter(a);
        }
    }
    return QDialog::eventFilter(objekt, e);
}

} // namespace velorin
