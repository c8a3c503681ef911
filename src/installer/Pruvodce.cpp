/*
 * Runs the installer's window as a chain of panels that lie on the same spot and are shown one
 * after another: password, target folder, round, and then either the precinct or the collection
 * point. The form itself decides little: it passes what was typed to m_inst, shows the answer and
 * moves the focus on or back. Button clicks and Enter keys mostly run their action through Proved,
 * which turns exceptions into message boxes or into the end of the program. Checks on leaving a
 * field start in PoOdchodu, which queues them behind the focus change. Two members steer this:
 * m_presun silences those checks while the form itself moves the focus, and m_kodKonce stops
 * further actions once the program is ending.
 */
#include "Pruvodce.h"

#include "SouboryInstalace.h"
#include "ZamkyInstalace.h"

#include "common/Soubory.h"
#include "controls/DialogSouboru.h"
#include "controls/Modalni.h"
#include "controls/Okna.h"
#include "controls/SEdit.h"
#include "platform/CilInstalace.h"
#include "platform/JedinaInstance.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace velorin {
namespace {

// Inicializace compares the start of an exception's message with this text to tell the missing
// font from other fatal errors, so it must stay equal to the beginning of the message thrown for
// the font.
const QString kFontNeniText = QStringLiteral("Nepodařilo se nastavit font");

// Panels made here share one rectangle and start hidden. The one in use must therefore be hidden
// before the next is shown, or they would cover each other. The parent widget owns the panel and
// deletes it.
QFrame* NovyPanel(QWidget* rodic, const char* jmeno)
{
    auto* p = new QFrame(rodic);
    p->setObjectName(QString::fromLatin1(jmeno));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setGeometry(30, 64, 572, 248);
    p->hide();
    return p;
}

QLabel* Popis(QWidget* rodic, const QString& text, int x, int y, int sirka = 170)
{
    auto* l = new QLabel(text, rodic);
    l->setGeometry(x, y, sirka, 20);
    return l;
}

// A `delka` of 0 leaves the length of the text unlimited. The type is set after the length, and
// the parent owns the field.
TSEdit* Pole(QWidget* rodic, const char* jmeno, int x, int y, int sirka, int delka = 0, TValueType typ = vtString)
{
    auto* e = new TSEdit(rodic);
    e->setObjectName(QString::fromLatin1(jmeno));
    e->setGeometry(x, y, sirka, 24);
    if (delka > 0)
        e->setMaxLength(delka);
    e->SetValueType(typ);
    return e;
}

QPushButton* Tlacitko(QWidget* rodic, const char* jmeno, const QString& text, int x, int y, int sirka = 130)
{
    auto* b = new QPushButton(text, rodic);
    b->setObjectName(QString::fromLatin1(jmeno));
    b->setGeometry(x, y, sirka, 28);
    // Enter on a focused button presses it, as in a dialog.
    b->setAutoDefault(true);
    return b;
}

QPlainTextEdit* Memo(QWidget* rodic, const char* jmeno, const QStringList& radky)
{
    auto* m = new QPlainTextEdit(rodic);
    m->setObjectName(QString::fromLatin1(jmeno));
    m->setReadOnly(true);
    // Without focus the memo is passed over by Tab and never takes the keyboard from the fields.
    m->setFocusPolicy(Qt::NoFocus);
    m->setPlainText(radky.join(u'\n'));
    return m;
}

// Lines written for a box of another width: one that ends with a space goes on in the next, so they are joined
// into paragraphs, which the memo wraps to its own width. The words stay as they stand.
QStringList Odstavce(const QStringList& radky)
{
    QStringList odstavce;
    // Starts as false, so the first line is always appended and last() is never called on an empty
    // list.
    bool pokracuje = false;
    for (const QString& radek : radky) {
        if (pokracuje)
            odstavce.last() += radek;
        else
            odstavce.append(radek);
        pokracuje = radek.endsWith(u' ');
    }
    return odstavce;
}

} // namespace

// Gives the folder in which the chooser opens. An empty or relative `adresar` is replaced by
// `nahradni`. With "/data/Veroz" typed the chooser opens in "/data", or in "/" when "/data" does
// not exist. The climb ends at the root at the latest, where the parent of a path is the path
// itself.
QString PocatekVyberu(const QString& adresar, const QString& nahradni)
{
    QString slozka = adresar.trimmed();
    if (slozka.isEmpty() || QDir::isRelativePath(slozka))
        slozka = nahradni;
    // Cleaning drops a trailing slash; with it, fileName() of "/data/Veroz/" would be empty and
    // the comparison below would miss the name.
    slozka = QDir::cleanPath(slozka);
    // The chooser picks the folder that gets "Veroz": the typed folder ending in it opens at its parent.
    if (QFileInfo(slozka).fileName() == QStringLiteral("Veroz"))
        slozka = QFileInfo(slozka).path();
    // A folder that is not there yet opens at the nearest one that is.
    while (!QFileInfo(slozka).isDir() && QFileInfo(slozka).path() != slozka)
        slozka = QFileInfo(slozka).path();
    return slozka;
}

// The services of a normal run. They are handed to the form as functions, so a caller can pass
// others in their place; the form tests pevneDisky, vyberSlozku and konec before calling them and
// goes on without one that is not set.
TSluzbyPruvodce VychoziSluzby()
{
    TSluzbyPruvodce s;
    s.pevneDisky = &PevneDisky;
    s.diskyPismeny = DiskyJsouPismena();
    s.vyberSlozku = [](QWidget* rodic, const QString& start) {
        return VyberSlozku(rodic, TForm1::kTitulekVyberu, start);
    };
    // This only asks the event loop to end and returns at once, so code that follows a call of
    // UkonciProgram still runs and has to return by itself.
    s.konec = [](int kod) { QCoreApplication::exit(kod); };
    return s;
}

// Tries the titles one by one and stops at the first lock it cannot get. A lock that was obtained
// lives only for one turn of the loop, as `zamek` is destroyed at its end.
bool BeziInstalovanyProgram(const QString& slozkaZamku)
{
    for (const QString& titulek : ZamkyProgramu()) {
        // Taking the lock for a moment tells whether a live process holds it; it is released at once.
        TJedinaInstance zamek(titulek, slozkaZamku);
        if (!zamek.Zamkni())
            return true;
    }
    return false;
}

TForm1::TForm1(TPlatformaInstalace& platforma, const QString& cestaInstalatoru, TSluzbyPruvodce sluzby, QWidget* rodic)
    : QWidget(rodic), m_inst(platforma, cestaInstalatoru), m_sluzby(std::move(sluzby))
{
    setObjectName(QStringLiteral("Form1"));
    Vytvor();
    // Set only after Vytvor, because both callbacks write into MLog, which exists from then on.
    // They capture `this`, which is sound because m_inst is a member and goes away with the form.
    m_inst.priZapisuLogu = [this](const QString& r) { MLog->appendPlainText(r); };
    m_inst.priOznameni = [this](const QString& r) { MLog->appendPlainText(r); };
}

TForm1::~TForm1() = default;

// Creates all the panels at once and leaves them hidden; Inicializace later decides which one
// appears first. The font is set before any child exists, so the children take it over from the
// form.
void TForm1::Vytvor()
{
    QFont pismo(QStringLiteral("Arial"));
    pismo.setPixelSize(13);
    pismo.setBold(true);
    setFont(pismo);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(622, 330);
    setWindowTitle(kCaption);

    LInstaluji = new QLabel(this);
    LInstaluji->setObjectName(QStringLiteral("LInstaluji"));
    LInstaluji->setGeometry(30, 4, 572, 18);
    LInstaluji->setStyleSheet(QStringLiteral("color: palette(highlight);"));
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(30, 24, 572, 24);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel1->setIndent(6);

    VytvorPanelHesla();
    VytvorPanelDisku();
    VytvorPanelKola();
    VytvorPanelOkrsku();
    VytvorPanelPrebiracihoMista();
    VytvorPanelOdinstalace();
    VytvorPanelTestu();

    MLog = new QPlainTextEdit(this);
    MLog->setObjectName(QStringLiteral("MLog"));
    MLog->setReadOnly(true);
    // Lies to the right of the normal window width of 622, so it can be seen only when the log
    // mode widens the form to 1000.
    MLog->setGeometry(656, 24, 312, 288);
    MLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    MLog->setFocusPolicy(Qt::ClickFocus);
    MLog->hide();
}

void TForm1::VytvorPanelHesla()
{
    PInstalacniHeslo = NovyPanel(this, "PInstalacniHeslo");
    Popis(PInstalacniHeslo, QStringLiteral("Instalační heslo"), 20, 22);
    EInstalacniHeslo = Pole(PInstalacniHeslo, "EInstalacniHeslo", 200, 20, 200);
    EInstalacniHeslo->SetCharCase(ecUpperCase);
    EInstalacniHeslo->setEchoMode(QLineEdit::Password);
    EInstalacniHeslo->OnKeyPress = [this](QChar& z) {
        // The only field of its panel: Enter checks it at once (keys typed meanwhile wait for the next panel).
        if (z == u'\r') {
            // The caller's character is replaced by a null one, so that Enter is not handed back
            // as typed input. The other Enter handlers of the form do the same.
            z = QChar();
            Proved([this] { KontrolaHesla(); });
        }
    };
}

void TForm1::VytvorPanelDisku()
{
    PDiskAdresar = NovyPanel(this, "PDiskAdresar");
    Popis(PDiskAdresar, QStringLiteral("Instalovat na disk"), 20, 10);
    // The visible text of an item may be just a drive letter; the full path travels as the item's
    // data, which Disk() reads.
    EInstalovatNaDisk = new QComboBox(PDiskAdresar);
    EInstalovatNaDisk->setObjectName(QStringLiteral("EInstalovatNaDisk"));
    EInstalovatNaDisk->setGeometry(200, 8, 362, 24);
    EInstalovatNaDisk->installEventFilter(this);
    LDisky = new QLabel(PDiskAdresar);
    LDisky->setObjectName(QStringLiteral("LDisky"));
    // The offered file systems on a line of their own: mount points are longer than drive letters.
    LDisky->setGeometry(200, 33, 362, 18);
    // A copy of the inherited bold font, made thinner and smaller for the long mount points and
    // for the hint below.
    QFont drobne = LDisky->font();
    drobne.setBold(false);
    drobne.setPixelSize(12);
    LDisky->setFont(drobne);
    Popis(PDiskAdresar, QStringLiteral("Adresář"), 20, 56);
    EAdresar = Pole(PDiskAdresar, "EAdresar", 200, 54, 362);
    if (m_sluzby.diskyPismeny) {
        // Drive letters: the hint about typing the letter of a drive, its lines as they stand.
        MDiskAdresar =
            Memo(PDiskAdresar, "MDiskAdresar",
                 Odstavce({QStringLiteral("Změna cílového disku: zadáním písmene "), QStringLiteral("označujícího "),
                           QStringLiteral("příslušný disk v řádce instalovat na disk."), QString(),
                           QStringLiteral("Program provede instalaci do adresáře uvedeného v "),
                           QStringLiteral("řádce "), QStringLiteral("Adresář."), QString(),
                           QStringLiteral("Volbou Změnit adresář můžete změnit cílový adresář, "),
                           QStringLiteral("kam "), QStringLiteral("bude aplikace nainstalována.")}));
    } else {
        // One paragraph a line: the memo wraps them to its width.
        MDiskAdresar = Memo(PDiskAdresar, "MDiskAdresar",
                            {QStringLiteral("Změna cílového disku: v řádce Instalovat na disk vyberte šipkami nahoru a "
                                            "dolů jeden z nabízených adresářů, ve kterých jsou disky připojeny."),
                             QString(),
                             QStringLiteral("Program provede instalaci do adresáře uvedeného v řádce Adresář. Klávesou "
                                            "Enter v této řádce nebo volbou Pokračovat instalaci do něj potvrdíte."),
                             QString(),
                             QStringLiteral("Volbou Změnit adresář vyberete jiný adresář, ve kterém bude vytvořen "
                                            "adresář Veroz pro instalaci aplikace.")});
    }
    MDiskAdresar->setGeometry(20, 84, 400, 160);
    MDiskAdresar->setFont(drobne);
    MDiskAdresar->document()->setDocumentMargin(2);
    MDiskAdresar->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MDiskAdresar->setWordWrapMode(QTextOption::WordWrap);
    MDiskAdresar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);   // the whole text fits
    MDiskAdresar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // and wraps to the width
    MDiskAdresar->setStyleSheet(QStringLiteral("color: red;"));
    BZmenitAdresar = Tlacitko(PDiskAdresar, "BZmenitAdresar", QStringLiteral("Změnit adresář"), 432, 84);
    BPokracovat = Tlacitko(PDiskAdresar, "BPokracovat", QStringLiteral("Pokračovat"), 432, 124);
    // Clearing the list sends index -1, which must not touch the folder field. Any real choice
    // overwrites the folder, including one typed by hand.
    connect(EInstalovatNaDisk, &QComboBox::currentIndexChanged, this, [this] {
        if (EInstalovatNaDisk->currentIndex() >= 0)
            EAdresar->setText(QDir::toNativeSeparators(VychoziAdresar(Disk())));
    });
    // Enter in the folder field goes on with the folder typed, as "Pokračovat" does.
    EAdresar->OnKeyPress = [this](QChar& z) {
        if (z == u'\r') {
            z = QChar();
            Proved([this] { Pokracovat(); });
        }
    };
    connect(BZmenitAdresar, &QPushButton::clicked, this, [this] { Proved([this] { ZmenitAdresar(); }); });
    connect(BPokracovat, &QPushButton::clicked, this, [this] { Proved([this] { Pokracovat(); }); });
}

void TForm1::VytvorPanelKola()
{
    PKolo = NovyPanel(this, "PKolo");
    Popis(PKolo, QStringLiteral("Kolo"), 20, 22);
    EKolo = Pole(PKolo, "EKolo", 200, 20, 40, 1);
    // The round cannot be typed, it comes from m_inst.PrepniKolo(). The field still takes the
    // focus, because Enter pressed in it is what moves the wizard on.
    EKolo->setReadOnly(true);
    LKolo = new QLabel(PKolo);
    LKolo->setObjectName(QStringLiteral("LKolo"));
    LKolo->setGeometry(20, 60, 532, 40);
    LKolo->setWordWrap(true);
    EKolo->OnKeyPress = [this](QChar& z) {
        if (z == u'\r') {
            z = QChar();
            Proved([this] { Kolo(); });
        }
    };
}

// The municipality has up to six digits and the precinct up to five. The install button stays
// hidden until ECisloOkrskuExit has accepted the precinct.
void TForm1::VytvorPanelOkrsku()
{
    POkrsek = NovyPanel(this, "POkrsek");
    Popis(POkrsek, QStringLiteral("Číslo obce"), 20, 22);
    ECisloObce = Pole(POkrsek, "ECisloObce", 200, 20, 100, 6, vtNumber);
    LNazevObce = Popis(POkrsek, QString(), 310, 22, 252);
    LNazevObce->setObjectName(QStringLiteral("LNazevObce"));
    Popis(POkrsek, QStringLiteral("Číslo okrsku"), 20, 58);
    ECisloOkrsku = Pole(POkrsek, "ECisloOkrsku", 200, 56, 100, 5, vtNumber);
    BInstalovaOkrsek = Tlacitko(POkrsek, "BInstalovaOkrsek", QStringLiteral("Instalovat"), 200, 96);
    BInstalovaOkrsek->hide();
    MDemoverze = Memo(POkrsek, "MDemoverze",
                      {QStringLiteral("Demoverze programu:"), QStringLiteral("Zadejte obec = 999999, okrsek = 999")});
    MDemoverze->setGeometry(20, 150, 400, 56);
    MDemoverze->hide();
    // Checks on leaving a field go through PoOdchodu and never straight to the handler, because a
    // handler may open a message box or move the focus again.
    ECisloObce->OnExit = [this] { PoOdchodu(&TForm1::ECisloObceExit); };
    ECisloOkrsku->OnExit = [this] { PoOdchodu(&TForm1::ECisloOkrskuExit); };
    // Not wrapped in Proved here: BInstalovat does that itself around the installation only, since
    // it has to restore the panel afterwards, whether that succeeded or not.
    connect(BInstalovaOkrsek, &QPushButton::clicked, this, [this] { BInstalovat(); });
}

// The fields lead the focus from the station through the password and its repetition to the
// installing person's name, and each check moves it one step on or back. The number of the
// collection point is read-only, because it follows from the station.
void TForm1::VytvorPanelPrebiracihoMista()
{
    PPrebiraciMisto = NovyPanel(this, "PPrebiraciMisto");
    Popis(PPrebiraciMisto, QStringLiteral("Stanice"), 20, 12);
    EStanice = Pole(PPrebiraciMisto, "EStanice", 200, 10, 40, 2, vtNumber);
    Popis(PPrebiraciMisto, QStringLiteral("Číslo PM"), 20, 42);
    ECisloPM = Pole(PPrebiraciMisto, "ECisloPM", 200, 40, 50, 3);
    ECisloPM->setReadOnly(true);
    ECisloPM->setFocusPolicy(Qt::NoFocus);
    LNazevPM = Popis(PPrebiraciMisto, QString(), 260, 42, 302);
    LNazevPM->setObjectName(QStringLiteral("LNazevPM"));
    CheckBox1 = new QCheckBox(QStringLiteral("Částečná instalace"), PPrebiraciMisto);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(400, 10, 162, 24);
    // Hidden until ZobrazPrebiraciMisto finds an existing installation. BInstalovat also reads its
    // visibility, so a hidden box never means a partial installation.
    CheckBox1->hide();
    // The key presses are taken over in eventFilter, which gives Enter and the text keys a meaning
    // of their own on this box.
    CheckBox1->installEventFilter(this);
    Popis(PPrebiraciMisto, QStringLiteral("Heslo pro uživatele"), 20, 78);
    Popis(PPrebiraciMisto, QStringLiteral("SPRAVCE"), 20, 94);
    EHesloSpravce = Pole(PPrebiraciMisto, "EHesloSpravce", 200, 80, 180, 15);
    Popis(PPrebiraciMisto, QStringLiteral("Opakování hesla"), 20, 124);
    EOpakovaniHesla = Pole(PPrebiraciMisto, "EOpakovaniHesla", 200, 122, 180, 15);
    for (TSEdit* e : {EHesloSpravce, EOpakovaniHesla}) {
        e->SetCharCase(ecUpperCase);
        e->setEchoMode(QLineEdit::Password);
    }
    Popis(PPrebiraciMisto, QStringLiteral("Instaluje"), 20, 160);
    EInstaluje = Pole(PPrebiraciMisto, "EInstaluje", 200, 158, 180, 15);
    BInstalovatPM = Tlacitko(PPrebiraciMisto, "BInstalovatPM", QStringLiteral("Instalovat"), 200, 200);
    BInstalovatPM->hide();
    EStanice->OnExit = [this] { PoOdchodu(&TForm1::EStaniceExit); };
    EHesloSpravce->OnExit = [this] { PoOdchodu(&TForm1::EHesloSpravceExit); };
    EOpakovaniHesla->OnExit = [this] { PoOdchodu(&TForm1::EOpakovaniHeslaExit); };
    EInstaluje->OnExit = [this] { PoOdchodu(&TForm1::EInstalujeExit); };
    connect(BInstalovatPM, &QPushButton::clicked, this, [this] { BInstalovat(); });
}

// NaplnSeznam fills the list later; here it stays empty. The event filter lets Enter in the list
// jump to the button instead of acting on the current row.
void TForm1::VytvorPanelOdinstalace()
{
    POdinstalace = NovyPanel(this, "POdinstalace");
    Popis(POdinstalace, QStringLiteral("Odebrat"), 20, 8);
    CheckListBox1 = new QListWidget(POdinstalace);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setGeometry(20, 30, 390, 176);
    CheckListBox1->installEventFilter(this);
    CheckBox2 = new QCheckBox(QStringLiteral("Vše"), POdinstalace);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(20, 212, 120, 24);
    BOdebrat = Tlacitko(POdinstalace, "BOdebrat", QStringLiteral("Odebrat"), 432, 30);
    // Each change of the box copies its state to all entries, so clearing it also clears entries
    // that were ticked one by one.
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { OdebratVse(); });
    connect(BOdebrat, &QPushButton::clicked, this, [this] { Proved([this] { BOdebratClick(); }); });
}

// The panel appears after an installation in log mode, when BInstalovat does not end the program.
// The number typed under CASE picks the branch of Test().
void TForm1::VytvorPanelTestu()
{
    PTest = NovyPanel(this, "PTest");
    Popis(PTest, QStringLiteral("CASE"), 10, 6, 60);
    ETCase = Pole(PTest, "ETCase", 10, 26, 70, 0, vtNumber);
    ETCase->SetDefaultValue(QStringLiteral("0"));
    int x = 90;
    // Addresses of the members, so that the loop can fill ETP1 to ETP4. With a step of 118 the
    // fields start at 90, 208, 326 and 444, and the last ends at 554, inside the panel's width of
    // 572.
    std::array<TSEdit**, 4> pole{&ETP1, &ETP2, &ETP3, &ETP4};
    for (int i = 0; i < 4; ++i, x += 118) {
        Popis(PTest, QStringLiteral("LETP%1").arg(i + 1), x, 6, 110);
        *pole[std::size_t(i)] = Pole(PTest, QStringLiteral("ETP%1").arg(i + 1).toLatin1().constData(), x, 26, 110);
    }
    BTest = Tlacitko(PTest, "BTest", QStringLiteral("Test"), 10, 58, 80);
    MTest = new QPlainTextEdit(PTest);
    MTest->setObjectName(QStringLiteral("MTest"));
    MTest->setReadOnly(true);
    MTest->setGeometry(10, 92, 552, 146);
    MTest->setLineWrapMode(QPlainTextEdit::NoWrap);
    MTest->setFocusPolicy(Qt::ClickFocus);
    connect(BTest, &QPushButton::clicked, this, [this] {
        // Proved catches the errors of the test, so the focus returns to the case number after a
        // failed one too.
        Proved([this] { Test(); });
        Zaostri(ETCase);
    });
}

// Runs an action of the form and lets no standard or program exception out into Qt's event loop.
// EKonecInstalatoru shows its message and ends the program; the other errors are only reported,
// and the form stays open for another try. A caller that must know whether the action got to its
// end has to set a flag inside it, as BInstalovat does.
void TForm1::Proved(const std::function<void()>& akce)
{
    if (m_kodKonce)
        return;
    try {
        akce();
    } catch (const EKonecInstalatoru& e) {
        Konec(e.zprava());
    } catch (const EVelorin& e) {
        ChybovaZprava(this, e.zprava());
    } catch (const std::exception& e) {
        ChybovaZprava(this, QString::fromLocal8Bit(e.what()));
    }
}

void TForm1::Konec(const QString& zprava, int kod)
{
    // The message box is modal, so the program ends only after the user has closed it.
    Varovani(this, kCaption, zprava);
    UkonciProgram(kod);
}

void TForm1::UkonciProgram(int kod)
{
    if (m_kodKonce)
        return;
    // Stored before the form is hidden: hiding takes the focus from a field, and PoOdchodu would
    // otherwise queue a check for a program that is ending.
    m_kodKonce = kod;
    hide();
    if (m_sluzby.konec)
        m_sluzby.konec(kod);
}

// Moves the focus without starting the check of the field being left. Qt delivers the focus events
// inside setFocus, so the flag needs to be up only during that call.
void TForm1::Zaostri(QWidget* w)
{
    // The former value is put back instead of false, so that a call nested in another one does not
    // switch the checks on too early.
    const bool bylo = m_presun;
    m_presun = true;
    w->setFocus(Qt::OtherFocusReason);
    m_presun = bylo;
}

// Hiding a widget that holds the focus makes Qt pass it on, which would look like the user leaving
// the field; the flag covers that change as well.
void TForm1::Skryj(QWidget* w)
{
    const bool bylo = m_presun;
    m_presun = true;
    w->hide();
    m_presun = bylo;
}

// Queues the handler for a field that the user has left. The flags are read now, while the cause
// of the focus change is still known. The handler runs later, when its panel may already be
// hidden, which is why several handlers test the visibility first. With `this` as the context, Qt
// drops the call if the form is destroyed before.
void TForm1::PoOdchodu(void (TForm1::*obsluha)())
{
    if (m_presun || m_kodKonce)
        return;
    // After the focus change: a message box or a focus change of the handler does not run inside it.
    QMetaObject::invokeMethod(
        this, [this, obsluha] { Proved([this, obsluha] { (this->*obsluha)(); }); }, Qt::QueuedConnection);
}

void TForm1::ZapisLog(const QString& radek)
{
    m_inst.ZapisLog(radek);
}

// Starts the engine and chooses the first panel. Removal mode goes its own way. A collection point
// starts with the password even when the root is known; otherwise a known root leads straight to
// the round and an unknown one to the choice of the disk.
void TForm1::Inicializace()
{
    Proved([this] {
        // The inner block deals only with the missing font. Other fatal errors are thrown on to
        // Proved, which shows them and ends the program.
        try {
            m_inst.Inicializace([this] {
                QMessageBox box(QMessageBox::NoIcon, kCaption, QStringLiteral("Okrsek"),
                                QMessageBox::Yes | QMessageBox::No, this);
                box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
                box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
                // True only for "Ano"; "Ne" gives false.
                return Modalni::Spust(box) == QMessageBox::Yes;
            });
        } catch (const EKonecInstalatoru& e) {
            // Without the monospaced font the form stays open without a panel and can only be closed.
            if (!e.zprava().startsWith(kFontNeniText))
                throw;
            Varovani(this, kCaption, e.zprava());
            return;
        }
        if (m_inst.RezimOdebrani()) {
            RezimOdebrani();
            return;
        }
        setWindowTitle(kCaption);
        Panel1->setText(m_inst.Titulek());
        if (m_inst.LogRezim()) {
            // Wide enough for MLog, which starts at 656 and is 312 wide, so it ends at 968.
            setFixedSize(1000, 340);
            MLog->show();
        }
        MDemoverze->setVisible(m_inst.Demo());
        if (m_inst.PrebiraciMisto()) {
            PInstalacniHeslo->show();
            Zaostri(EInstalacniHeslo);
        } else if (m_inst.KorenZnam()) {
            PrepniKolo();
        } else {
            ZobrazDisky();
        }
    });
}

// An accepted password leads on as Inicializace would have done without one: to the round when the
// root is known, else to the disks.
void TForm1::KontrolaHesla()
{
    if (!PInstalacniHeslo->isVisible())
        return;
    if (!m_inst.KontrolaHesla(EInstalacniHeslo->text()).prijato) {
        // A wrong password is only cleared.
        EInstalacniHeslo->clear();
        Zaostri(EInstalacniHeslo);
        return;
    }
    Skryj(PInstalacniHeslo);
    if (m_inst.KorenZnam())
        PrepniKolo();
    else
        ZobrazDisky();
}

// The full path of the chosen file system, not the text shown. It is an empty string when nothing
// is selected.
QString TForm1::Disk() const
{
    return EInstalovatNaDisk->currentData().toString();
}

// For example "/mnt/data" gives "/mnt/data/Veroz". The comparison relies on m_diskDomova, which
// ZobrazDisky must set before it fills the list.
QString TForm1::VychoziAdresar(const QString& pripojeni) const
{
    // The home folder when it lies on that file system, else the mount point itself.
    if (pripojeni == m_diskDomova)
        return m_inst.VychoziKoren();
    return SeLomitkem(pripojeni) + QStringLiteral("Veroz");
}

// Offers the file systems with enough room, the one with the home folder first unless they are
// drive letters, and fills in a default folder. When none has enough room it throws
// EKonecInstalatoru, so under Proved the program ends with a message.
void TForm1::ZobrazDisky()
{
    // The slash at the end matters for the prefix tests below: "/home/ab/" does not start with
    // "/home/a/", though "/home/ab" does start with "/home/a".
    const QString domov = SeLomitkem(QDir::cleanPath(QDir::homePath()));
    QStringList kandidati = m_sluzby.pevneDisky ? m_sluzby.pevneDisky() : QStringList();
    // Where the mount table lists no file system holding the home folder (a chroot, some containers), the home
    // folder itself stands for its file system; its free space is read from the folder.
    if (!m_sluzby.diskyPismeny && std::none_of(kandidati.cbegin(), kandidati.cend(),
                                               [&](const QString& d) { return domov.startsWith(SeLomitkem(d)); }))
        kandidati << QDir::cleanPath(QDir::homePath());
    QStringList disky;
    QString nezname; // the first file system whose free space cannot be read
    for (const QString& d : kandidati) {
        const auto misto = m_inst.MistoProInstalaci(d);
        if (misto == TInstalator::TMisto::Dost)
            disky << d;
        else if (misto == TInstalator::TMisto::Nezname && nezname.isEmpty())
            nezname = d;
    }
    // A file system whose space could not be read takes precedence in the message, which then
    // names it; otherwise the message says that there is too little room.
    if (disky.isEmpty())
        throw EKonecInstalatoru(TInstalator::ZpravaOMistu(
            nezname.isEmpty() ? TInstalator::TMisto::Malo : TInstalator::TMisto::Nezname, nezname));
    // The file system of the home folder (the longest mount point above it) comes first.
    m_diskDomova.clear();
    // With the home folder "/home/x/" both "/" and "/home" match, and the longer "/home" wins. If
    // no offered file system matches, m_diskDomova stays empty and the order is left alone.
    for (const QString& d : disky)
        if (domov.startsWith(SeLomitkem(d)) && d.size() > m_diskDomova.size())
            m_diskDomova = d;
    // Drive letters keep their order from A to Z, and "[CD]" lists them.
    if (!m_diskDomova.isEmpty() && !m_sluzby.diskyPismeny)
        disky.move(disky.indexOf(m_diskDomova), 0);
    // For drives the names are single letters, joined without a gap as "[CD]"; for mount points
    // they are the paths themselves, as in "[/home, /mnt]".
    QStringList nazvy;
    for (const QString& d : disky)
        nazvy << (m_sluzby.diskyPismeny ? d.left(1) : d);
    LDisky->setText(u'[' + nazvy.join(m_sluzby.diskyPismeny ? QString() : QStringLiteral(", ")) + u']');
    // The line has a fixed width, so the tooltip shows the whole list when it is cut.
    LDisky->setToolTip(LDisky->text());
    PDiskAdresar->show();
    // A second call must not add to the old items. Clearing reports index -1, which the handler of
    // the combo box ignores.
    EInstalovatNaDisk->clear();
    for (qsizetype i = 0; i < disky.size(); ++i)
        EInstalovatNaDisk->addItem(nazvy[i], disky[i]);
    EInstalovatNaDisk->setCurrentIndex(0);
    // Set directly as well, because the combo box selects the first added item by itself and
    // setCurrentIndex(0) then reports no change.
    EAdresar->setText(QDir::toNativeSeparators(VychoziAdresar(disky.first())));
    BZmenitAdresar->setEnabled(true);
    BPokracovat->setEnabled(true);
    Zaostri(BPokracovat);
}

// Called by eventFilter on Enter in the list of disks. It puts the default folder of the chosen
// disk back even if the index has not changed, so a folder typed earlier is replaced.
void TForm1::EInstalovatNaDiskExit()
{
    if (EInstalovatNaDisk->currentIndex() < 0)
        EInstalovatNaDisk->setCurrentIndex(0);
    EAdresar->setText(QDir::toNativeSeparators(VychoziAdresar(Disk())));
    Zaostri(BPokracovat);
}

void TForm1::ZmenitAdresar()
{
    if (!m_sluzby.vyberSlozku)
        return;
    // The chooser starts from the typed folder or, when that is empty or relative, from the chosen
    // disk. It gets the path with "/" as separator, while the field shows the system's own.
    const QString vybrana =
        m_sluzby.vyberSlozku(this, PocatekVyberu(QDir::fromNativeSeparators(EAdresar->text()), Disk()));
    // A cancelled chooser leaves the field as it was.
    if (vybrana.isEmpty())
        return;
    // The chosen folder is the parent of the installation: choosing "/data" fills in
    // "/data/Veroz".
    EAdresar->setText(QDir::toNativeSeparators(SeLomitkem(QDir::cleanPath(vybrana)) + QStringLiteral("Veroz")));
    Zaostri(BPokracovat);
}

// Checks the typed folder in turn: its form, whether the engine takes it as a root, the free
// space, and the reason that ProcNelzeKoren may give against it. The first failure keeps the panel
// open with the focus in the field, so m_inst.Pokracovat gets only a folder that has passed them
// all.
void TForm1::Pokracovat()
{
    // Typed with either separator; the engine takes "/".
    const QString adresar = QDir::fromNativeSeparators(EAdresar->text().trimmed());
    // An empty or relative folder is replaced by the default without a message, and the user has
    // to confirm again.
    if (adresar.isEmpty() || QDir::isRelativePath(adresar)) {
        EAdresar->setText(QDir::toNativeSeparators(VychoziAdresar(Disk())));
        Zaostri(EAdresar);
        return;
    }
    const TOdpoved koren = m_inst.KontrolaKorene(adresar);
    if (!koren.prijato) {
        Varovani(this, kCaption, koren.zprava);
        Zaostri(EAdresar);
        return;
    }
    if (const auto misto = m_inst.MistoProInstalaci(adresar); misto != TInstalator::TMisto::Dost) {
        Varovani(this, kCaption, TInstalator::ZpravaOMistu(misto, adresar));
        Zaostri(EAdresar);
        return;
    }
    if (const QString duvod = m_inst.ProcNelzeKoren(adresar); !duvod.isEmpty()) {
        Varovani(this, kCaption, duvod);
        Zaostri(EAdresar);
        return;
    }
    // Comes before the panel is hidden: if it throws, Proved reports the error and the user is
    // still at the folder field.
    m_inst.Pokracovat(adresar);
    Skryj(PDiskAdresar);
    PrepniKolo();
}

// Shows the panel of the round with the value the engine gives, and puts the focus into the
// read-only field so that Enter gets to Kolo().
void TForm1::PrepniKolo()
{
    LKolo->setText(
        QStringLiteral("Kolo voleb je dáno dnešním datem. Klávesou Enter pokračujete zadáním ") +
        (m_inst.PrebiraciMisto() ? QStringLiteral("údajů přebíracího místa.") : QStringLiteral("obce a okrsku.")));
    PKolo->show();
    EKolo->setText(m_inst.PrepniKolo());
    Zaostri(EKolo);
}

void TForm1::Kolo()
{
    if (!PKolo->isVisible())
        return;
    const QString k = EKolo->text();
    // Only "1" and "2" are passed on. With anything else the engine is asked again and the panel
    // stays.
    if (k != u'1' && k != u'2') {
        EKolo->setText(m_inst.PrepniKolo());
        Zaostri(EKolo);
        return;
    }
    // The result tells whether there are earlier data to fill in, and the next panel uses it to
    // choose its first field.
    const bool existuje = m_inst.Kolo(k);
    Skryj(PKolo);
    if (m_inst.PrebiraciMisto())
        ZobrazPrebiraciMisto(existuje);
    else
        ZobrazOkrsek(existuje);
}

// With `existuje` the municipality is filled in from m_inst and only the precinct is left to type;
// otherwise both are asked for.
void TForm1::ZobrazOkrsek(bool existuje)
{
    POkrsek->show();
    if (existuje) {
        ECisloObce->setText(m_inst.obec);
        LNazevObce->setText(m_inst.nazevObce);
        Zaostri(ECisloOkrsku);
    } else {
        Zaostri(ECisloObce);
    }
}

// With `existuje` the station is taken over and locked, and a partial installation is offered as
// the preset choice. Without it the box stays hidden and the user starts with the station.
void TForm1::ZobrazPrebiraciMisto(bool existuje)
{
    PPrebiraciMisto->show();
    if (existuje) {
        EStanice->setText(m_inst.stanice);
        ECisloPM->setText(m_inst.cisloPm);
        LNazevPM->setText(m_inst.nazevPm);
        // A disabled field cannot be edited, and EStaniceExit also returns early for it, so the
        // values taken over stay as they are.
        EStanice->setEnabled(false);
        ECisloPM->setEnabled(false);
        CheckBox1->show();
        CheckBox1->setChecked(true);
        Zaostri(CheckBox1);
    } else {
        Zaostri(EStanice);
    }
}

// Asks the engine about the municipality and shows its name. A refusal empties the field and
// brings the focus back; a message appears only when the engine gives one.
void TForm1::ECisloObceExit()
{
    if (!POkrsek->isVisible())
        return;
    // The button belongs to a precinct accepted for the earlier municipality, so the precinct has
    // to be checked again before it returns.
    BInstalovaOkrsek->hide();
    const TOdpoved o = m_inst.ECisloObce(ECisloObce->text());
    if (o.prijato) {
        LNazevObce->setText(m_inst.nazevObce);
        return;
    }
    LNazevObce->clear();
    if (!o.zprava.isEmpty())
        Varovani(this, kCaption, o.zprava);
    ECisloObce->clear();
    Zaostri(ECisloObce);
}

// The engine checks the precinct after the municipality, and its consent brings the install button
// up with the focus on it, so Enter starts the installation.
void TForm1::ECisloOkrskuExit()
{
    if (!POkrsek->isVisible())
        return;
    const TOdpoved o = m_inst.ECisloOkrsku(ECisloOkrsku->text());
    if (o.prijato) {
        BInstalovaOkrsek->show();
        Zaostri(BInstalovaOkrsek);
        return;
    }
    BInstalovaOkrsek->hide();
    if (!o.zprava.isEmpty())
        Varovani(this, kCaption, o.zprava);
    ECisloOkrsku->clear();
    Zaostri(ECisloOkrsku);
}

// A refused station only brings the focus back, with the text kept and no message. An accepted one
// is written back from the engine together with the number and name of the collection point.
void TForm1::EStaniceExit()
{
    if (!PPrebiraciMisto->isVisible() || !EStanice->isEnabled())
        return;
    if (!m_inst.EStanice(EStanice->text()).prijato) {
        Zaostri(EStanice);
        return;
    }
    EStanice->setText(m_inst.stanice);
    ECisloPM->setText(m_inst.cisloPm);
    LNazevPM->setText(m_inst.nazevPm);
    Zaostri(EHesloSpravce);
}

// Tests the length only: six characters clear the field, seven pass. EOpakovaniHeslaExit then
// compares the two passwords and hands them to the engine.
void TForm1::EHesloSpravceExit()
{
    if (EHesloSpravce->text().size() < 7) {
        EHesloSpravce->clear();
        Zaostri(EHesloSpravce);
        return;
    }
}

void TForm1::EOpakovaniHeslaExit()
{
    const QString heslo = EHesloSpravce->text();
    // The engine is asked only for two equal, non-empty passwords. Otherwise both fields are
    // cleared, since it cannot be known which of them was mistyped, and the input starts again at
    // the first.
    if (!heslo.isEmpty() && EOpakovaniHesla->text() == heslo && m_inst.EHesloSpravce(heslo, heslo).prijato) {
        Zaostri(EInstaluje);
        return;
    }
    EHesloSpravce->clear();
    EOpakovaniHesla->clear();
    Zaostri(EHesloSpravce);
}

// The last check of the panel: only an accepted name brings up the install button, and a refused
// one hides it again.
void TForm1::EInstalujeExit()
{
    if (!PPrebiraciMisto->isVisible())
        return;
    if (!m_inst.EInstaluje(EInstaluje->text()).prijato) {
        BInstalovatPM->hide();
        EInstaluje->clear();
        Zaostri(EInstaluje);
        return;
    }
    BInstalovatPM->show();
    Zaostri(BInstalovatPM);
}

// Gets the keys that eventFilter takes from the box. Enter accepts the present state and goes on,
// to the name for a partial installation or to the password for a full one. Another key ticks the
// box again.
void TForm1::CastecnaInstalace(QChar klavesa)
{
    if (klavesa == u'\r') {
        // A partial installation needs no new password.
        Zaostri(CheckBox1->isChecked() ? static_cast<QWidget*>(EInstaluje) : EHesloSpravce);
        return;
    }
    CheckBox1->show();
    CheckBox1->setChecked(true);
    Zaostri(CheckBox1);
}

// Starts the installation for both kinds of target. The panel is disabled meanwhile, and success
// either ends the program or, in log mode, opens the test panel.
void TForm1::BInstalovat()
{
    if (m_kodKonce)
        return;
    QWidget* panel = m_inst.PrebiraciMisto() ? PPrebiraciMisto : POkrsek;
    // The box counts only while it is visible, that is, when an existing collection point was
    // found.
    const bool castecna = m_inst.PrebiraciMisto() && CheckBox1->isVisible() && CheckBox1->isChecked();
    if (m_inst.PrebiraciMisto() && !castecna) {
        // Passwords that were skipped with the mouse are asked for first.
        const QString heslo = EHesloSpravce->text();
        // The same conditions as in the checks on leaving the fields, repeated because a click on
        // the button need not have passed through them.
        if (heslo.size() < 7 || EOpakovaniHesla->text() != heslo || !m_inst.EHesloSpravce(heslo, heslo).prijato) {
            EHesloSpravce->clear();
            EOpakovaniHesla->clear();
            Zaostri(EHesloSpravce);
            return;
        }
    }
    LInstaluji->setText(QStringLiteral("Instaluji..."));
    panel->setEnabled(false);
    repaint();
    // Lets the label and the disabled panel be painted before the long call. User input is held
    // back, so a second click cannot start another installation from inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Proved swallows the exceptions, so this flag is the only sign that the installation got to
    // its end.
    bool hotovo = false;
    Proved([&] {
        m_inst.NastavCastecnou(castecna);
        m_inst.BInstalovat();
        hotovo = true;
    });
    // Done after a failure too, so that the user can correct the input and try again.
    LInstaluji->clear();
    panel->setEnabled(true);
    repaint();
    if (!hotovo || m_kodKonce)
        return;
    Informace(this, kCaption, QStringLiteral("Konec instalace"));
    if (m_inst.LogRezim()) {
        // Both are hidden without asking which was in use; hiding a hidden panel does no harm. The
        // program stays open, so that the log can be read and tests run.
        Skryj(PPrebiraciMisto);
        Skryj(POkrsek);
        PTest->show();
        Zaostri(ETCase);
        return;
    }
    UkonciProgram(0);
}

// Watches the list of disks, the box for partial installation and the removal list. A key handled
// here returns true and does not reach the widget; everything else goes on to QWidget.
bool TForm1::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (udalost->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(udalost);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (objekt == EInstalovatNaDisk && enter) {
            EInstalovatNaDiskExit();
            return true;
        }
        // Space keeps toggling the box, so that a full reinstallation can be chosen without the mouse.
        if (objekt == CheckBox1 && !k->text().isEmpty() && k->key() != Qt::Key_Space &&
            !(k->modifiers() & Qt::ControlModifier)) {
            // Both Enter keys arrive as '\r', which CastecnaInstalace tests for. Keys without
            // text, such as the arrows, and combinations with Ctrl never get here and keep their
            // usual effect.
            CastecnaInstalace(enter ? QChar(u'\r') : k->text().front());
            return true;
        }
        if (objekt == CheckListBox1 && enter) {
            Zaostri(BOdebrat);
            return true;
        }
    }
    return QWidget::eventFilter(objekt, udalost);
}

} // namespace velorin
