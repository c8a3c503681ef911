// The message window THlaskaF and the deferred messages of THlaseni.

#include "Pomoc.h"
#include "controls/SEdit.h"
#include "entry/Hlaseni.h"
#include "entry/M_hlaska.h"
#include "validation/SEchyby.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using namespace velorin;
using namespace velorin::test;

namespace {

// A catalogue with the codes 6, 17 and 96, published as the program's catalogue.
class SKatalogem : public GuiTest
{
protected:
    // The catalogue has to be on disk under ProgramDir before TCisChyb is constructed, because the
    // constructor is given no path.
    void SetUp() override
    {
        GuiTest::SetUp();
        // A fatal assertion returns from this function alone; GoogleTest then skips the test body
        // but still runs TearDown.
        ASSERT_TRUE(tmp.isValid());
        Volby.ProgramDir = tmp.path() + "/";
        ZapisKatalog(Volby.ProgramDir);
        katalog = std::make_unique<TCisChyb>();
        // The global holds a plain pointer while `katalog` keeps the ownership.
        Chyby.CisChyb = katalog.get();
    }
    void TearDown() override
    {
        // Cleared here because `katalog` is destroyed with the fixture after TearDown, and the
        // global would otherwise point to a deleted object.
        Chyby.CisChyb = nullptr;
        GuiTest::TearDown();
    }

    // Looks for a label first and then for a button, so `jmeno` must name one of the two: the
    // second lookup is not checked for null.
    static QString Text(const QWidget& okno, const char* jmeno)
    {
        return okno.findChild<QLabel*>(jmeno) ? okno.findChild<QLabel*>(jmeno)->text()
                                              : okno.findChild<QPushButton*>(jmeno)->text();
    }
    static QColor Barva(const QWidget& okno, const char* jmeno)
    {
        return okno.findChild<QLabel*>(jmeno)->palette().color(QPalette::WindowText);
    }

    QTemporaryDir tmp;
    std::unique_ptr<TCisChyb> katalog;
    THlaskaF hlaskaF;
};

// One row of the table: the first four fields are the arguments of NastavHlasku, the rest is what
// the window must then show.
struct Prezentace
{
    int kod;
    const char* param;
    // With both set, `info` wins: the second row for code 96 expects the texts and the colour of a
    // warning.
    bool info, propust;
    const char* chybaL;
    QColor barva;
    // "&Ignorovat" is expected when neither flag is set; either flag turns it into "&Potvrdit".
    const char* druheTlacitko;
    const char* hlaskaL;
    const char* druhL;   // the kind of the finding
    const char* exportL; // the closing line: only a fatal error blocks the export
};

} // namespace

TEST_F(SKatalogem, ShowsTheThreeKindsOfMessage)
{
    const QColor cervena(255, 0, 0), modra(0, 0, 255);
    const char* blokuje = "Data nelze exportovat, dokud tuto chybu neopravíte.";
    // Code 55 is absent from the catalogue, so the substitute text is expected with the parameter
    // in brackets, "Chyba nenalezena (x)". The kind still follows from the flags, and with both
    // false it blocks the export.
    const Prezentace pripady[] = {
        {17, "1234", false, false, "Chyba č. 17", cervena, "&Ignorovat", "Součet hlasů kandidátů nesouhlasí (1234)",
         "Druh: chyba", blokuje},
        {6, "", false, true, "Chyba č. 6", cervena, "&Potvrdit", "Počet vydaných obálek se liší od počtu odevzdaných",
         "Druh: propustitelná chyba", ""},
        {96, "412", true, false, "Upozornění (č. 96)", modra, "&Potvrdit", "Nízká volební účast v okrsku: 412",
         "Druh: upozornění", ""},
        {96, "", true, true, "Upozornění (č. 96)", modra, "&Potvrdit",
         "Nízká volební účast v okrsku:", "Druh: upozornění", ""},
        {55, "x", false, false, "Chyba č. 55", cervena, "&Ignorovat", "Chyba nenalezena (x)", "Druh: chyba", blokuje},
    };
    for (const Prezentace& p : pripady) {
        SCOPED_TRACE(p.chybaL);
        // The same window serves all rows, so each call must replace everything the previous one
        // set: row 1 leaves the blocking line in ExportL and row 2 expects it empty.
        hlaskaF.NastavHlasku(p.kod, S(p.param), p.info, p.propust);
        EXPECT_EQ(Text(hlaskaF, "ChybaL"), S(p.chybaL));
        EXPECT_EQ(Text(hlaskaF, "HlaskaL"), S(p.hlaskaL));
        EXPECT_EQ(Text(hlaskaF, "IgnorovatBtn"), S(p.druheTlacitko));
        EXPECT_EQ(Text(hlaskaF, "DruhL"), S(p.druhL));
        EXPECT_EQ(Text(hlaskaF, "ExportL"), S(p.exportL));
        for (const char* popisek : {"ChybaL", "DruhL", "HlaskaL", "ExportL"})
            EXPECT_EQ(Barva(hlaskaF, popisek), p.barva) << popisek;
        EXPECT_EQ(hlaskaF.aktColor, p.barva);
        // The frame runs along the window's edge in the message's colour.
        const QImage obraz = hlaskaF.grab().toImage();
        // Both points lie one pixel inside the edge, on the left and at the bottom. Widget sizes
        // serve as image coordinates here, which holds at a device pixel ratio of 1.
        EXPECT_EQ(obraz.pixelColor(1, hlaskaF.height() / 2), p.barva);
        EXPECT_EQ(obraz.pixelColor(hlaskaF.width() / 2, hlaskaF.height() - 2), p.barva);
    }
}

TEST_F(SKatalogem, AnswersFixOrGoOn)
{
    hlaskaF.NastavHlasku(6, QString(), false, true);
    struct Pripad
    {
        const char* jak;
        std::function<void(QDialog&)> odpoved;
        // The expected result of UkazHlasku: true sends the user back to fix the value, false lets
        // them go on.
        bool opravit;
    };
    const Pripad pripady[] = {
        {"Ignorovat", [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("IgnorovatBtn"), Qt::LeftButton); },
         false},
        {"Opravit", [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("OpravitBtn"), Qt::LeftButton); },
         true},
        {"Enter on the focused button", [](QDialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
         true},
        // Escape presses "&Opravit" even when the focus is on the other button.
        {"Escape",
         [](QDialog& d) {
             // With the focus moved away, a result of true cannot come from the button that merely
             // had the focus.
             d.findChild<QPushButton*>("IgnorovatBtn")->setFocus();
             QTest::keyClick(&d, Qt::Key_Escape);
             EXPECT_FALSE(d.isVisible());
         },
         true},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        pipnuti = 0;
        Modalni::setNextAnswer([&](QDialog& d) {
            // The focus must start on "Opravit" at each showing, also after an earlier case has
            // used the other button of the same window.
            EXPECT_EQ(QApplication::focusWidget(), d.findChild<QPushButton*>("OpravitBtn"));
            p.odpoved(d);
        });
        EXPECT_EQ(hlaskaF.UkazHlasku(), p.opravit);
        EXPECT_FALSE(hlaskaF.isVisible());
        EXPECT_EQ(pipnuti, 1);
    }
}

namespace {

// A data-entry window in small: a notebook of two pages; page 0 holds the fields A and B, "Pokračovat" and
// "Zrušit", page 1 the field C.
class Protokol : public SKatalogem
{
protected:
    void SetUp() override
    {
        SKatalogem::SetUp();
        auto* rozlozeni = new QVBoxLayout(&okno);
        zalozky = new QTabWidget(&okno);
        rozlozeni->addWidget(zalozky);
        auto* strana0 = new QWidget;
        auto* strana1 = new QWidget;
        zalozky->addTab(strana0, "0");
        zalozky->addTab(strana1, "1");
        auto* r0 = new QVBoxLayout(strana0);
        for (TSEdit** e : {&A, &B}) {
            *e = new TSEdit(strana0);
            r0->addWidget(*e);
        }
        pokracovat = new QPushButton(S("Pokračovat"), strana0);
        zrusit = new QPushButton(S("Zrušit"), strana0);
        r0->addWidget(pokracovat);
        r0->addWidget(zrusit);
        C = new TSEdit(strana1);
        (new QVBoxLayout(strana1))->addWidget(C);
        A->setObjectName("A");
        B->setObjectName("B");
        C->setObjectName("C");
        hlaseni = new THlaseni(&okno, &hlaskaF);
        hlaseni->NastavZrusitBtn(zrusit);
        for (TSEdit* e : {A, B, C}) {
            e->OnExit = [this, e] { odchody << e->objectName(); };
        }
        QObject::connect(pokracovat, &QPushButton::clicked, [this] { ++kliknuti; });
        // Connected after the pages are added, since QTabWidget already reports a change when its
        // first page goes in; `stranky` thus starts empty.
        QObject::connect(zalozky, &QTabWidget::currentChanged, [this](int i) { stranky << i; });
        Aktivuj(okno);
        A->setFocus();
        Zpracuj();
    }

    // A's exit handler raises these messages (code, parameter, field to fix, warning, passable).
    void PriOdchoduZA(std::vector<std::tuple<int, QString, TSEdit*, bool, bool>> hlasky)
    {
        // Replaces the recording handler from SetUp, so it has to note "A" itself. The messages
        // are captured by value because the handler runs after this function has returned.
        A->OnExit = [this, hlasky] {
            odchody << "A";
            for (const auto& [kod, param, pole, info, propust] : hlasky)
                hlaseni->Hlaska(kod, param, pole, info, propust);
        };
    }
    // The next message is recorded ("code text | message text") and answered.
    void Odpovez(bool opravit)
    {
        // Answers are used up in the order they were queued, so a test calls this once for each
        // message it expects, before the action that raises it.
        Modalni::setNextAnswer([this, opravit](QDialog& d) {
            zobrazene << Text(d, "ChybaL") + " | " + Text(d, "HlaskaL");
            d.findChild<QPushButton*>(opravit ? "OpravitBtn" : "IgnorovatBtn")->click();
        });
    }

    QWidget okno;
    QTabWidget* zalozky = nullptr;
    TSEdit *A = nullptr, *B = nullptr, *C = nullptr;
    QPushButton* pokracovat = nullptr;
    QPushButton* zrusit = nullptr;
    THlaseni* hlaseni = nullptr;
    QStringList odchody, zobrazene;
    QList<int> stranky;
    int kliknuti = 0;
};

} // namespace

TEST_F(Protokol, TwoMessagesOfOneExitHandlerShowInOrderAndFixGoesToTheNamedField)
{
    // The first message names C but is answered by going on, so the page must not decide anything;
    // only the second, answered by fixing, sends the focus to its field A.
    PriOdchoduZA({{17, "1234", C, false, false}, {96, "412", A, true, false}});
    Odpovez(false);
    Odpovez(true);

    QTest::keyClick(A, Qt::Key_Return); // Enter: on to B, A's checks fail
    Zpracuj();

    EXPECT_EQ(zobrazene, QStringList({S("Chyba č. 17 | Součet hlasů kandidátů nesouhlasí (1234)"),
                                      S("Upozornění (č. 96) | Nízká volební účast v okrsku: 412")}));
    EXPECT_EQ(QApplication::focusWidget(), A);
    EXPECT_EQ(odchody, QStringList({"A"})); // B was left for A without its checks
    EXPECT_TRUE(A->Focused());
    EXPECT_FALSE(B->Focused());
}

TEST_F(Protokol, FixBringsUpThePageOfTheField)
{
    PriOdchoduZA({{17, "", C, false, false}});
    Odpovez(true);

    B->setFocus(Qt::TabFocusReason);
    Zpracuj();

    EXPECT_EQ(zalozky->currentIndex(), 1);
    // Exactly one page change: the notebook goes straight to C's page, without passing through
    // another.
    EXPECT_EQ(stranky, QList<int>({1}));
    EXPECT_EQ(QApplication::focusWidget(), C);
    EXPECT_EQ(odchody, QStringList({"A"}));

    // The field is entered afresh: leaving it runs its own checks.
    zalozky->setCurrentIndex(0);
    // Hiding page 1 takes the focus from C, and its handler runs within the call. The skipping of
    // exit checks that spared B must therefore have ended once C was entered.
    EXPECT_EQ(odchody, QStringList({"A", "C"}));
}

TEST_F(Protokol, GoingOnRepeatsTheInterruptedClick)
{
    struct Pripad
    {
        const char* jak;
        bool opravit;
        bool bezOpakovani; // the message concerns the field after which a click is not repeated
        int kliknuti;
    };
    const Pripad pripady[] = {
        {"go on", false, false, 1},
        {"fix", true, false, 0},
        {"go on, field without repeat", false, true, 0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        // Going on leaves the focus on the button, so each case has to put it back into A, or the
        // press would not leave the field.
        A->setFocus(Qt::TabFocusReason);
        kliknuti = 0;
        zobrazene.clear();
        // Passing null removes the setting, so no case inherits it from another.
        hlaseni->NastavBezOpakovani(p.bezOpakovani ? A : nullptr);
        PriOdchoduZA({{6, "", A, false, true}});
        Odpovez(p.opravit);

        // The press on the button moves the focus and A's checks fail; the message comes before the release.
        QTest::mousePress(pokracovat, Qt::LeftButton);
        Zpracuj();
        QTest::mouseRelease(pokracovat, Qt::LeftButton);
        Zpracuj();

        EXPECT_EQ(zobrazene.size(), 1);
        // One means that the click interrupted by the message is neither lost nor counted a second
        // time when the release arrives.
        EXPECT_EQ(kliknuti, p.kliknuti);
        // Without the repeat the focus still moves on to the button; only the click is dropped.
        // The cast gives both branches a common pointer type.
        EXPECT_EQ(QApplication::focusWidget(), p.opravit ? static_cast<QWidget*>(A) : pokracovat);
    }
}

TEST_F(Protokol, NoMessageWhileTheFocusIsOnZrusit)
{
    PriOdchoduZA({{17, "", A, false, false}});
    QTest::mousePress(zrusit, Qt::LeftButton);
    Zpracuj();
    QTest::mouseRelease(zrusit, Qt::LeftButton);
    Zpracuj();
    // A's handler did run and did ask for message 17, so the empty list below shows that the
    // message was held back, not that it was never raised.
    EXPECT_EQ(odchody, QStringList({"A"}));
    EXPECT_TRUE(Modalni::Zobrazena().isEmpty());
}
