// TSEdit: the character filter, the paste, Enter as Tab, the default value and the order of a focus exit, the
// selection on entry, and the painting while unfocused.

#include "Pomoc.h"
#include "controls/SEdit.h"

#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velorin;
using namespace velorin::test;

namespace {

class SEditTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        okno.resize(300, 200);
        auto* rozlozeni = new QVBoxLayout(&okno);
        for (TSEdit*& e : pole) {
            e = new TSEdit(&okno);
            rozlozeni->addWidget(e);
        }
        Aktivuj(okno);
        pole[0]->setFocus();
        Zpracuj();
    }

    QWidget okno;
    std::array<TSEdit*, 2> pole{};
};

struct Filtr
{
    TValueType typ;
    const char* prijate;   // typed characters that get in
    const char* odmitnute; // typed characters refused with a beep
};

} // namespace

TEST_F(SEditTest, FiltersTypedCharactersByValueType)
{
    // Letters above code 255 (č, ř, Š) are never tested; ä (0xE4) is not one of the Windows-1250 Czech codes.
    const Filtr pripady[] = {
        {vtString, "a7 ,Žč~", ""},
        {vtCharNumber, "x-9", ""},
        {vtNumber, "0189čŘ", "a -,"},
        {vtUserName, "aZ09", " -.é"},
        {vtUserName2018, "aZ9éÁýÝíčŠ", " -ä"},
    };
    TSEdit* e = pole[0];
    for (const Filtr& p : pripady) {
        SCOPED_TRACE(p.prijate);
        e->SetValueType(p.typ);
        e->clear();
        pipnuti = 0;
        Pis(e, S(p.prijate) + S(p.odmitnute));
        EXPECT_EQ(e->text(), S(p.prijate));
        EXPECT_EQ(pipnuti, S(p.odmitnute).size());
    }
}

TEST_F(SEditTest, TestsOnlyCodes32To255)
{
    // Boundaries of a digits-only field: below 32 and above 255 nothing is tested.
    const std::pair<ushort, bool> pripady[] = {{31, true},  {32, false},  {47, false}, {48, true},     {57, true},
                                               {58, false}, {255, false}, {256, true}, {0x0158, true}, {0x20AC, true}};
    for (const auto& [kod, povolen] : pripady)
        EXPECT_EQ(ZnakPovolen(vtNumber, QChar(kod)), povolen) << kod;
}

struct Vlozeni
{
    TValueType typ;
    int delka;           // the field's maximum length (0: none)
    const char* predtim; // the field's text, selected whole as on entry
    const char* schranka;
    const char* potom; // the field's text afterwards
    bool odmitnuto;    // refused with a beep
};

// A paste goes in only when typing would put it in whole; otherwise the field keeps what it held and beeps.
TEST_F(SEditTest, PasteTakesOnlyWhatTypingWouldTake)
{
    const Vlozeni pripady[] = {
        {vtNumber, 5, "850", "1a2", "850", true}, // a letter in a count: the 850 stays
        {vtNumber, 5, "850", "12", "12", false},
        {vtNumber, 5, "850", "912\n", "912", false}, // a copied line: its line break is left out
        {vtNumber, 5, "850", " 12", "850", true},    // a blank is not typed into a count either
        {vtNumber, 5, "", "123456", "", true},       // cut to five digits it would be another number
        {vtNumber, 5, "", "1\t2", "", true},         // control characters never get in
        {vtUserName, 0, "ab", "c d", "ab", true},
        {vtString, 0, "", "Jan Novák", "Jan Novák", false},
    };
    TSEdit* e = pole[0];
    for (const Vlozeni& p : pripady) {
        SCOPED_TRACE(p.schranka);
        e->SetValueType(p.typ);
        e->setMaxLength(p.delka > 0 ? p.delka : 32767);
        e->setText(S(p.predtim));
        e->selectAll();
        pipnuti = 0;
        QApplication::clipboard()->setText(S(p.schranka));
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e->text(), S(p.potom));
        EXPECT_EQ(pipnuti, p.odmitnuto ? 1 : 0);
    }
}

// Shift+Insert and the context menu's "Vložit" paste by the same rule as Ctrl+V.
TEST_F(SEditTest, EveryWayOfPastingFollowsTheRule)
{
    TSEdit* e = pole[0];
    e->SetValueType(vtNumber);
    e->setMaxLength(5);
    const std::function<void()> cesty[] = {
        [e] { QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier); },
        [e] {
            QContextMenuEvent udalost(QContextMenuEvent::Keyboard, QPoint(2, 2), e->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(e, &udalost);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* vlozit = menu->findChild<QAction*>("edit-paste");
            ASSERT_NE(vlozit, nullptr);
            vlozit->trigger();
            menu->close();
        },
    };
    for (const auto& vloz : cesty) {
        e->setText("850");
        e->selectAll();
        pipnuti = 0;
        QApplication::clipboard()->setText("1a2");
        vloz();
        Zpracuj();
        EXPECT_EQ(e->text(), "850");
        EXPECT_EQ(pipnuti, 1);
        QApplication::clipboard()->setText("4");
        e->selectAll();
        vloz();
        Zpracuj();
        EXPECT_EQ(e->text(), "4");
    }
}

TEST_F(SEditTest, UpperCaseFieldKeepsTypedPastedAndSetTextInUpperCase)
{
    TSEdit* e = pole[0];
    e->setText(S("ab"));
    e->SetCharCase(ecUpperCase); // text already in the field is converted too
    EXPECT_EQ(e->text(), S("AB"));
    e->setCursorPosition(1);
    Pis(e, S("žx")); // typed into the middle: the caret stays behind the typed letters
    EXPECT_EQ(e->text(), S("AŽXB"));
    EXPECT_EQ(e->cursorPosition(), 3);
    EXPECT_TRUE(e->isModified());
    e->end(false);
    QApplication::clipboard()->setText(S("heslo č"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), S("AŽXBHESLO Č"));
    e->setText(S("řeka"));
    EXPECT_EQ(e->text(), S("ŘEKA"));
    // Password fields store the upper-cased text behind their stars.
    e->setEchoMode(QLineEdit::Password);
    e->clear();
    Pis(e, S("tajne1"));
    EXPECT_EQ(e->text(), S("TAJNE1"));
    e->SetCharCase(ecLowerCase);
    EXPECT_EQ(e->text(), S("tajne1"));
    e->SetCharCase(ecNormal);
    Pis(e, S("X"));
    EXPECT_EQ(e->text(), S("tajne1X"));
}

TEST_F(SEditTest, OnKeyPressCanDropAKeyBeforeTheFilter)
{
    TSEdit* e = pole[0];
    e->SetValueType(vtNumber);
    e->OnKeyPress = [](QChar& znak) {
        if (znak == u'5')
            znak = QChar();
    };
    Pis(e, S("456"));
    EXPECT_EQ(e->text(), S("46"));
    EXPECT_EQ(pipnuti, 0);
}

TEST_F(SEditTest, EnterMovesTheFocusLikeTabAlsoIntoTheNextContainer)
{
    QWidget w;
    auto* rozlozeni = new QVBoxLayout(&w);
    auto* skupina1 = new QGroupBox(&w);
    auto* skupina2 = new QGroupBox(&w);
    auto* a = new TSEdit(skupina1);
    auto* b = new TSEdit(skupina1);
    auto* c = new TSEdit(skupina2);
    auto* tlacitko = new QPushButton(S("Pokračovat"), skupina2);
    new QVBoxLayout(skupina1);
    skupina1->layout()->addWidget(a);
    skupina1->layout()->addWidget(b);
    new QVBoxLayout(skupina2);
    skupina2->layout()->addWidget(c);
    skupina2->layout()->addWidget(tlacitko);
    rozlozeni->addWidget(skupina1);
    rozlozeni->addWidget(skupina2);
    int kliknuti = 0;
    QObject::connect(tlacitko, &QPushButton::clicked, [&] { ++kliknuti; });
    Aktivuj(w);
    a->setFocus();

    for (QWidget* dalsi : std::initializer_list<QWidget*>{b, c, tlacitko}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Zpracuj();
        EXPECT_EQ(QApplication::focusWidget(), dalsi);
    }
    EXPECT_EQ(a->text(), QString()); // Enter itself is not typed
    EXPECT_EQ(kliknuti, 0);
}

TEST_F(SEditTest, ExitPutsTheDefaultValueInBeforeTheExitHandler)
{
    TSEdit* e = pole[0];
    e->SetDefaultValue("0");
    e->SetAlignment(taRightJustify);
    QString videl;
    bool zaostreno = true;
    int kurzor = -1;
    int volani = 0;
    e->OnExit = [&] {
        ++volani;
        videl = e->text();
        zaostreno = e->Focused();
        kurzor = e->cursorPosition();
    };

    pole[1]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(volani, 1);
    EXPECT_EQ(videl, "0");
    EXPECT_FALSE(zaostreno);
    EXPECT_EQ(kurzor, 0);

    // A typed value stays; the caret goes back to the start.
    e->setFocus(Qt::TabFocusReason);
    Pis(e, "123");
    pole[1]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(volani, 2);
    EXPECT_EQ(videl, "123");
    EXPECT_EQ(kurzor, 0);
}

TEST_F(SEditTest, AnotherWindowBecomingActiveDoesNotLeaveTheField)
{
    TSEdit* e = pole[0];
    int volani = 0;
    e->OnExit = [&] { ++volani; };
    QWidget jine;
    Aktivuj(jine);
    Aktivuj(okno);
    EXPECT_EQ(volani, 0);
    EXPECT_TRUE(e->Focused());
    pole[1]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(volani, 1);
}

TEST_F(SEditTest, EnteringByMouseSelectsTheWholeText)
{
    TSEdit* e = pole[1];
    e->setText("4711");
    QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(4, e->height() / 2));
    Zpracuj();
    EXPECT_EQ(QApplication::focusWidget(), e);
    EXPECT_EQ(e->selectedText(), "4711");

    // Typing then replaces the value.
    Pis(e, "5");
    EXPECT_EQ(e->text(), "5");
}

namespace {

struct Inkoust
{
    int vlevo = -1, vpravo = -1; // first and last column with text pixels
    QColor nejtmavsi = Qt::white;
};

// Columns of the pixels darker than the background, inside `oblast`.
Inkoust NajdiInkoust(const QImage& obraz, const QRect& oblast)
{
    Inkoust vysledek;
    for (int x = oblast.left(); x <= oblast.right(); ++x) {
        for (int y = oblast.top(); y <= oblast.bottom(); ++y) {
            const QColor c = obraz.pixelColor(x, y);
            if (c.lightness() > 200)
                continue;
            if (vysledek.vlevo < 0)
                vysledek.vlevo = x;
            vysledek.vpravo = x;
            if (c.lightness() < vysledek.nejtmavsi.lightness())
                vysledek.nejtmavsi = c;
        }
    }
    return vysledek;
}

struct Zarovnani
{
    TAlignment zarovnani;
    bool ramecek;
    int pravyOkraj; // free columns right of the text: frame (1) + margin (2), or none without a border
};

} // namespace

TEST_F(SEditTest, PaintsAlignedWhileUnfocused)
{
    TSEdit* e = pole[1];
    e->setFixedSize(120, 24);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    e->setPalette(p);
    e->setText("8888");
    const int sirka = QFontMetrics(e->font()).horizontalAdvance("8888");
    const QRect uvnitr(1, 1, e->width() - 2, e->height() - 2); // inside a frame

    const Zarovnani pripady[] = {
        {taRightJustify, false, 0},
        {taRightJustify, true, 1 + 2},
    };
    for (const Zarovnani& z : pripady) {
        SCOPED_TRACE(z.ramecek);
        e->setFrame(z.ramecek);
        e->SetAlignment(z.zarovnani);
        const Inkoust ink = NajdiInkoust(e->grab().toImage(), uvnitr);
        // The glyphs of "8" stand inside their advance; the text ends at most its side bearing left of the edge.
        const int konecTextu = e->width() - z.pravyOkraj;
        EXPECT_LT(ink.vpravo, konecTextu);
        EXPECT_GE(ink.vpravo, konecTextu - 3);
        EXPECT_GE(ink.vlevo, konecTextu - sirka);
    }

    e->setFrame(false);
    e->SetAlignment(taCenter);
    const Inkoust stred = NajdiInkoust(e->grab().toImage(), uvnitr);
    EXPECT_NEAR(stred.vlevo, e->width() - 1 - stred.vpravo, 2);

    // Left-aligned or focused, the field paints as an ordinary line edit: the text starts at the left.
    e->SetAlignment(taLeftJustify);
    EXPECT_LT(NajdiInkoust(e->grab().toImage(), uvnitr).vpravo, e->width() / 2);
    e->SetAlignment(taRightJustify);
    e->setFocus();
    EXPECT_LT(NajdiInkoust(e->grab().toImage(), uvnitr).vpravo, e->width() / 2);
}

TEST_F(SEditTest, DisabledAlignedFieldShowsItsValueInGrey)
{
    TSEdit* e = pole[1];
    e->setFixedSize(120, 24);
    e->setFrame(false);
    e->SetAlignment(taRightJustify);
    e->setText("8888");
    e->setEnabled(false);
    const Inkoust ink = NajdiInkoust(e->grab().toImage(), e->rect());
    ASSERT_GE(ink.vlevo, 0);
    EXPECT_EQ(ink.nejtmavsi, QColor(128, 128, 128));
}
