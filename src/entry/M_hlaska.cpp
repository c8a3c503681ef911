/*
 * Asks the user about one failed check and returns the answer. NastavHlasku fills in the texts and
 * the colour and has to run before UkazHlasku, which only shows what was prepared. Showing the
 * window resets the answer Opravit to true, a click on a button sets it and closes the window, and
 * UkazHlasku then reads it. The object can serve one message after another, because each call of
 * NastavHlasku rewrites the labels, the second button's caption and the colour.
 */
#include "M_hlaska.h"

#include "controls/Modalni.h"
#include "controls/Okna.h"
#include "validation/SEchyby.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace velorin {

const QColor THlaskaF::Cervena = QColor(255, 0, 0);
const QColor THlaskaF::Modra = QColor(0, 0, 255);

namespace {

// The label becomes a child of `rodic`, which deletes it, so the returned pointer is never freed
// here. The font size is in pixels, so the text keeps its proportion to the fixed geometry
// whatever the screen's DPI.
QLabel* Popisek(QWidget* rodic, const char* jmeno, const QRect& misto, const QString& text, int velikost = 16)
{
    auto* l = new QLabel(text, rodic);
    l->setObjectName(QString::fromLatin1(jmeno));
    l->setGeometry(misto);
    l->setAlignment(Qt::AlignCenter);
    QFont pismo(QStringLiteral("Arial"));
    pismo.setPixelSize(velikost);
    pismo.setBold(true);
    l->setFont(pismo);
    return l;
}

void Obarvi(QLabel* l, const QColor& barva)
{
    // The palette is copied, changed and set back, so the label's other colours stay as they are.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, barva);
    l->setPalette(p);
}

QString TextChyby(int iChyba)
{
    // Without a loaded catalogue the window still opens, with a fixed text in place of the error's
    // own.
    if (!Chyby.CisChyb)
        return QStringLiteral("Chyba nenalezena");
    return Chyby.CisChyb->NajdiChybu(iChyba).ZkrText.text();
}

} // namespace

QString THlaskaF::DruhChyby(int iChyba)
{
    // A class outside the three named ones also ends at "chyba", the strictest kind.
    switch (TridaChyby(iChyba)) {
    case TTridaChyby::tcPropustitelna:
        return QStringLiteral("Druh: propustitelná chyba");
    case TTridaChyby::tcUpozorneni:
        return QStringLiteral("Druh: upozornění");
    case TTridaChyby::tcChyba:
        break;
    }
    return QStringLiteral("Druh: chyba");
}

QString THlaskaF::TextBlokujeExport()
{
    return QStringLiteral("Data nelze exportovat, dokud tuto chybu neopravíte.");
}

THlaskaF::THlaskaF(QWidget* rodic)
    : QDialog(rodic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), aktColor(Cervena), FRamecek(Cervena)
{
    setObjectName(QStringLiteral("HlaskaF"));
    setWindowTitle(QStringLiteral("Pořízení dat"));
    setProperty("HelpContext", 45);
    // Taller than the bare message by the lines of the kind and of the export's fate.
    setFixedSize(678, 170);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    ChybaL = Popisek(this, "ChybaL", QRect(154, 14, 369, 20), QStringLiteral("Chyba č. 99"));
    DruhL = Popisek(this, "DruhL", QRect(154, 36, 369, 18), QString(), 13);
    HlaskaL = Popisek(this, "HlaskaL", QRect(8, 60, 662, 25), QString());
    ExportL = Popisek(this, "ExportL", QRect(8, 90, 662, 20), QString(), 14);
    for (QLabel* l : {ChybaL, DruhL, HlaskaL, ExportL})
        Obarvi(l, Cervena);

    OpravitBtn = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Opravit"), this);
    OpravitBtn->setObjectName(QStringLiteral("OpravitBtn"));
    OpravitBtn->setGeometry(202, 128, 97, 33);
    IgnorovatBtn =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("&Ignorovat"), this);
    IgnorovatBtn->setObjectName(QStringLiteral("IgnorovatBtn"));
    IgnorovatBtn->setGeometry(370, 128, 105, 33);
    connect(OpravitBtn, &QPushButton::clicked, this, &THlaskaF::OpravitBtnClick);
    connect(IgnorovatBtn, &QPushButton::clicked, this, &THlaskaF::IgnorovatBtnClick);
}

void THlaskaF::NastavHlasku(int iChyba, const QString& iParam, bool iInfo, bool iPropust)
{
    const QString kod = QString::number(iChyba);
    // A warning takes precedence: with iInfo set, iPropust is not looked at. iPropust only changes
    // the button's caption; the colour stays red.
    if (iInfo) {
        aktColor = Modra;
        ChybaL->setText(QStringLiteral("Upozornění (č. ") + kod + u')');
        IgnorovatBtn->setText(QStringLiteral("&Potvrdit"));
    } else {
        aktColor = Cervena;
        ChybaL->setText(QStringLiteral("Chyba č. ") + kod);
        IgnorovatBtn->setText(iPropust ? QStringLiteral("&Potvrdit") : QStringLiteral("&Ignorovat"));
    }
    Ramecek(aktColor);
    for (QLabel* l : {ChybaL, DruhL, HlaskaL, ExportL})
        Obarvi(l, aktColor);
    // The kind comes from the class of the code, which also decides in the full check run whether the data
    // may be exported: a fatal error says so at once, not only when the export is refused.
    DruhL->setText(DruhChyby(iChyba));
    ExportL->setText(TridaChyby(iChyba) == TTridaChyby::tcChyba ? TextBlokujeExport() : QString());

    const QString text = TextChyby(iChyba);
    // Check 96 gets its figure straight after the text, the others in brackets: with "850" the
    // text of 96 ends in " 850", while 19 with "7" ends in " (7)". An empty parameter adds
    // nothing.
    if (iParam.isEmpty())
        HlaskaL->setText(text);
    else if (iChyba == 96)
        HlaskaL->setText(text + u' ' + iParam);
    else
        HlaskaL->setText(text + QStringLiteral(" (") + iParam + u')');
}

bool THlaskaF::UkazHlasku()
{
    // A second modal run of the same window must not start inside the first one, and the message
    // already showing keeps its own answer.
    if (isVisible())
        return true;
    Modalni::Spust(*this);
    // The value is the one left by the last button; closing by other means leaves the true set in
    // FormShow.
    return Opravit;
}

void THlaskaF::Ramecek(const QColor& iColor)
{
    FRamecek = iColor;
    update();
}

void THlaskaF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. They must not reset the answer, move the window or beep again.
    if (!e->spontaneous())
        FormShow();
}

void THlaskaF::FormShow()
{
    // Enter or Space pressed at once therefore goes back to the field and does not pass over the
    // error.
    OpravitBtn->setFocus();
    Opravit = true;
    VycentrujNaObrazovce(*this);
    Pipni();
}

void THlaskaF::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void THlaskaF::FormActivate()
{
    Ramecek(aktColor);
}

void THlaskaF::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(FRamecek, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(0, 0, width(), height()));
}

void THlaskaF::keyPressEvent(QKeyEvent* e)
{
    // Escape presses "&Opravit", the window's cancel button.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Clicking the button, not closing the dialog directly, keeps one path for the answer
        // "fix".
        OpravitBtn->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void THlaskaF::OpravitBtnClick()
{
    Opravit = true;
    close();
}

void THlaskaF::IgnorovatBtnClick()
{
    Opravit = false;
    close();
}

} // namespace velorin
