#include "SEdit.h"

#include "Okna.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <array>

namespace velorin {

namespace {

bool JeAsciiPismenoNeboCislice(ushort kod)
{
    return (kod >= '0' && kod <= '9') || (kod >= 'A' && kod <= 'Z') || (kod >= 'a' && kod <= 'z');
}

// Windows-1250 codes of the Czech letters Š Ť Ž š ť ž Á Č É Ě Í Ď Ň Ó Ř Ů Ú Ý á č é ě í ď ň ó ř ů ú ý, compared
// with the character's own code as the field has always done.
constexpr std::array<ushort, 30> kCeskaPismena1250 = {0x8A, 0x8D, 0x8E, 0x9A, 0x9D, 0x9E, 0xC1, 0xC8, 0xC9, 0xCC,
                                                      0xCD, 0xCF, 0xD2, 0xD3, 0xD8, 0xD9, 0xDA, 0xDD, 0xE1, 0xE8,
                                                      0xE9, 0xEC, 0xED, 0xEF, 0xF2, 0xF3, 0xF8, 0xF9, 0xFA, 0xFD};

} // namespace

bool ZnakPovolen(TValueType typ, QChar znak)
{
    const ushort kod = znak.unicode();
    if (kod < 32 || kod > 255)
        return true;
    switch (typ) {
    case vtNumber:
        return kod >= '0' && kod <= '9';
    case vtUserName:
        return JeAsciiPismenoNeboCislice(kod);
    case vtUserName2018:
        return JeAsciiPismenoNeboCislice(kod) ||
               std::find(kCeskaPismena1250.begin(), kCeskaPismena1250.end(), kod) != kCeskaPismena1250.end();
    case vtString:
    case vtCharNumber:
        break;
    }
    return true;
}

TSEdit::TSEdit(QWidget* rodic) : QLineEdit(rodic)
{
    // Every change of the text passes here, typed, pasted or set by the program alike.
    connect(this, &QLineEdit::textChanged, this, &TSEdit::UpravVelikostPismen);
}

void TSEdit::SetCharCase(TEditCharCase velikost)
{
    FCharCase = velikost;
    UpravVelikostPismen();
}

void TSEdit::UpravVelikostPismen()
{
    if (FCharCase == ecNormal)
        return;
    const QString puvodni = text();
    const QString upraveny = FCharCase == ecUpperCase ? puvodni.toUpper() : puvodni.toLower();
    if (upraveny == puvodni)
        return;
    const int kurzor = cursorPosition() + int(upraveny.size() - puvodni.size());
    const bool zmeneno = isModified();
    setText(upraveny); // emits textChanged again, which then finds nothing to change
    setCursorPosition(std::clamp(kurzor, 0, int(upraveny.size())));
    setModified(zmeneno);
}

void TSEdit::SetAlignment(TAlignment zarovnani)
{
    if (zarovnani == FAlignment)
        return;
    FAlignment = zarovnani;
    update();
}

void TSEdit::Reset()
{
    selectAll();
}

void TSEdit::PrekresliPodleZarovnani()
{
    if (FAlignment != taLeftJustify && inputMask().isEmpty())
        update();
}

void TSEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && !inputMask().isEmpty() && isModified()) {
        Reset();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            Vloz(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    const QString text = e->text();
    // Keys with Ctrl or Meta are commands, not typed characters.
    if (text.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    QString propustene;
    bool enter = false;
    for (QChar znak : text) {
        if (OnKeyPress)
            OnKeyPress(znak);
        if (znak.isNull())
            continue;
        if (!ZnakPovolen(FValueType, znak)) {
            Pipni();
            continue;
        }
        if (znak == QChar(u'\r')) {
            enter = true;
            continue;
        }
        propustene += znak;
    }
    if (enter) {
        // A posted Tab moves the focus exactly as the Tab key does, also into the next container.
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    }
    if (propustene == text) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (!propustene.isEmpty()) {
        QKeyEvent upravena(QEvent::KeyPress, Qt::Key_unknown, e->modifiers(), propustene);
        QLineEdit::keyPressEvent(&upravena);
    }
    e->accept();
}

std::optional<QString> TSEdit::VkladanyText(QString text, qsizetype nahrazeno)
{
    // A copied line brings its line break along; typed, that would be Enter, not a character of the value.
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.endsWith(u'\r'))
        text.chop(1);
    QString vkladany;
    for (QChar znak : text) {
        if (OnKeyPress)
            OnKeyPress(znak);
        if (znak.isNull())
            continue;
        // Control characters (a tab, a line break inside) are never typed into the text.
        if (znak.unicode() < 32 || !ZnakPovolen(FValueType, znak))
            return std::nullopt;
        vkladany += znak;
    }
    // The field would cut a longer text to its room: a number cut short is another number.
    if (this->text().size() - nahrazeno + vkladany.size() > maxLength())
        return std::nullopt;
    return vkladany;
}

bool TSEdit::Vloz(const QString& text)
{
    if (isReadOnly())
        return false;
    const std::optional<QString> vkladany = VkladanyText(text, selectedText().size());
    if (!vkladany) {
        Pipni();
        return false;
    }
    insert(*vkladany);
    return true;
}

void TSEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu's "Vložit" pastes through the same door as Ctrl+V.
    // The toolkit's menu names its items only by their (translated) texts.
    QPointer<QMenu> menu = createStandardContextMenu();
    const QString vlozitText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* akce : menu->actions()) {
        if (akce->text().section(u'\t', 0, 0) != vlozitText)
            continue;
        akce->setObjectName(QStringLiteral("edit-paste"));
        disconnect(akce, &QAction::triggered, this, nullptr);
        connect(akce, &QAction::triggered, this, [this] { Vloz(QGuiApplication::clipboard()->text()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TSEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection of the X11 desktop: the same rule as any paste.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            Vloz(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TSEdit::dragEnterEvent(QDragEnterEvent* e)
{
    QLineEdit::dragEnterEvent(e);
    if (e->source() != this && e->mimeData()->hasText() && !VkladanyText(e->mimeData()->text(), 0))
        e->ignore();
}

void TSEdit::dragMoveEvent(QDragMoveEvent* e)
{
    QLineEdit::dragMoveEvent(e);
    if (e->source() != this && e->mimeData()->hasText() && !VkladanyText(e->mimeData()->text(), 0))
        e->ignore();
}

void TSEdit::dropEvent(QDropEvent* e)
{
    // Text moved inside the field itself holds nothing new; text from elsewhere must be one the field takes.
    if (e->source() == this || !e->mimeData()->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    const std::optional<QString> vkladany = VkladanyText(e->mimeData()->text(), 0);
    if (!vkladany || isReadOnly()) {
        Pipni();
        e->ignore();
        return;
    }
    QMimeData upravena;
    upravena.setText(*vkladany);
    QDropEvent prijata(e->position(), e->possibleActions(), &upravena, e->buttons(), e->modifiers(), e->type());
    prijata.setDropAction(e->dropAction());
    QLineEdit::dropEvent(&prijata);
    e->setAccepted(prijata.isAccepted());
    e->setDropAction(prijata.dropAction());
}

void TSEdit::focusInEvent(QFocusEvent* e)
{
    // Activating the window again or closing a popup menu is no new entry into the field.
    if (!FFocused && e->reason() != Qt::PopupFocusReason) {
        FFocused = true;
        PrekresliPodleZarovnani();
        if (FAutoSelect) {
            // Queued, so that it comes after the mouse click that gave the focus and the whole text ends up
            // selected also when the field is entered by the mouse.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (FFocused)
                        selectAll();
                },
                Qt::QueuedConnection);
        }
    }
    QLineEdit::focusInEvent(e);
}

void TSEdit::focusOutEvent(QFocusEvent* e)
{
    // Another window becoming active or a popup menu opening does not leave the field; a field that was
    // never entered is not left either.
    const Qt::FocusReason duvod = e->reason();
    const bool odchod = FFocused && duvod != Qt::ActiveWindowFocusReason && duvod != Qt::PopupFocusReason &&
                        duvod != Qt::MenuBarFocusReason;
    QLineEdit::focusOutEvent(e);
    if (!odchod)
        return;
    if (text().isEmpty())
        setText(FDefaultValue);
    FFocused = false;
    PrekresliPodleZarovnani();
    setCursorPosition(0);
    if (OnExit) {
        const auto obsluha = OnExit; // the handler may replace OnExit while it runs
        obsluha();
    }
}

void TSEdit::hideEvent(QHideEvent* e)
{
    // A window that is closed is not left field by field: no exit handler, but the next showing of the window
    // enters the field afresh. (A field hidden with its notebook page is left by the focus change that follows.)
    if (!window()->isVisible())
        FFocused = false;
    QLineEdit::hideEvent(e);
}

void TSEdit::paintEvent(QPaintEvent* e)
{
    if (FAlignment == taLeftJustify || FFocused) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    // The rectangle inside the border as left, top and exclusive right, bottom. A bordered field keeps the
    // style's own frame, so that entering it changes nothing but the alignment; the frame counts as one pixel.
    int vlevo = 0, nahore = 0, vpravo = width(), dole = height();
    if (hasFrame()) {
        QStyleOptionFrame ramecek;
        initStyleOption(&ramecek);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &ramecek, &p, this);
        ++vlevo, ++nahore, --vpravo, --dole;
    }
    const QRect obdelnik(vlevo, nahore, vpravo - vlevo, dole - nahore);
    if (!hasFrame())
        p.fillRect(obdelnik, palette().color(QPalette::Active, QPalette::Base));

    const QString zobrazeny = displayText(); // password characters when the field hides its text
    const QFontMetrics fm(font());
    const int sirka = fm.horizontalAdvance(zobrazeny);
    const int okraj = hasFrame() ? FTextMargin : 0;
    const int x = FAlignment == taRightJustify ? vpravo - sirka - okraj : (vlevo + vpravo - sirka) / 2;
    // Vertically the text stands where the focused field shows it, so that only its alignment changes.
    const int y = nahore + (obdelnik.height() - fm.height() + 1) / 2;

    p.setClipRect(obdelnik);
    p.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::Text) : QColor(128, 128, 128));
    p.drawText(x, y + fm.ascent(), zobrazeny);
}

} // namespace velorin
