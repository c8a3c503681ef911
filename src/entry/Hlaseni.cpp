#include "Hlaseni.h"

#include "M_hlaska.h"
#include "controls/Modalni.h"
#include "controls/SEdit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace velorin {

namespace {

class UdalostHlasky : public QEvent
{
public:
    explicit UdalostHlasky(TSEdit* oprEdit, const QString& titulek = {}, const QString& zprava = {})
        : QEvent(THlaseni::WM_HLASKA), oprEdit(oprEdit), titulek(titulek), zprava(zprava)
    {
    }
    QPointer<TSEdit> oprEdit;
    QString titulek;
    QString zprava;
};

} // namespace

THlaseni::THlaseni(QWidget* okno, THlaskaF* hlaskaF) : QObject(okno), FOkno(okno), FHlaskaF(hlaskaF) {}

void THlaseni::Hlaska(int iChyba, const QString& iParam, TSEdit* oprEdit, bool iInfo, bool iPropust)
{
    if (!FOkno || !FHlaskaF)
        return;
    // The user is leaving the window without saving: checks of the fields left on the way say nothing.
    if (FZrusitBtn && FOkno->focusWidget() == FZrusitBtn)
        return;
    // A message raised earlier in the same exit handler is shown completely before this one is prepared.
    QCoreApplication::sendPostedEvents(this, WM_HLASKA);
    FHlaskaF->NastavHlasku(iChyba, iParam, iInfo, iPropust);
    QCoreApplication::postEvent(this, new UdalostHlasky(oprEdit));
}

void THlaseni::Odmitnuti(const QString& titulek, const QString& text, TSEdit* oprEdit)
{
    if (!FOkno)
        return;
    if (FZrusitBtn && FOkno->focusWidget() == FZrusitBtn)
        return;
    QCoreApplication::sendPostedEvents(this, WM_HLASKA);
    QCoreApplication::postEvent(this, new UdalostHlasky(oprEdit, titulek, text));
}

void THlaseni::customEvent(QEvent* e)
{
    if (e->type() != WM_HLASKA) {
        QObject::customEvent(e);
        return;
    }
    auto* u = static_cast<UdalostHlasky*>(e);
    UkazHlasku(u->oprEdit, u->titulek, u->zprava);
}

void THlaseni::UkazHlasku(TSEdit* oprEdit, const QString& titulek, const QString& zprava)
{
    if (!FOkno || (zprava.isEmpty() && !FHlaskaF))
        return;
    QWidget* fokus = FOkno->focusWidget();
    QPointer<TSEdit> act = qobject_cast<TSEdit*>(fokus);
    if (act) {
        // Ends a mouse press that the message interrupts (the click that moved the focus into the field).
        const QPointF misto(0, 0);
        QCoreApplication::postEvent(act, new QMouseEvent(QEvent::MouseButtonRelease, misto, act->mapToGlobal(misto),
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    QPointer<QPushButton> btn = qobject_cast<QPushButton*>(fokus);
    QPointer<TSEdit> opravit = oprEdit;

    bool oprava = true;
    if (zprava.isEmpty())
        oprava = FHlaskaF->UkazHlasku();
    else
        Varovani(FOkno, titulek, zprava);
    if (!FOkno)
        return;

    if (oprava) {
        if (!opravit)
            return;
        // Leaving `act` for the faulty field runs no checks of `act`: its exit handler is detached meanwhile.
        struct Odpojeni
        {
            QPointer<TSEdit> pole;
            std::function<void()> obsluha;
            ~Odpojeni()
            {
                if (pole)
                    pole->OnExit = std::move(obsluha);
            }
        } odpojeni{act, act ? std::exchange(act->OnExit, nullptr) : nullptr};
        // The focus change below must happen now, with its focus events, not when the window becomes active.
        QWidget* okno = FOkno->window();
        if (!okno->isActiveWindow()) {
            okno->activateWindow();
            QApplication::setActiveWindow(okno);
        }
        FZobrazPole(opravit);
        if (opravit)
            opravit->setFocus(Qt::OtherFocusReason);
    } else if (btn && opravit != FBezOpakovani) {
        btn->click();
    }
}

void THlaseni::ZobrazStranky(QWidget* pole)
{
    // From the outermost notebook inwards, so that each page change sees its own page come up.
    QList<QWidget*> cesta;
    for (QWidget* w = pole; w && !w->isWindow(); w = w->parentWidget())
        cesta.prepend(w);
    for (QWidget* w : cesta) {
        auto* stoh = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stoh)
            continue;
        if (auto* zalozky = qobject_cast<QTabWidget*>(stoh->parentWidget()))
            zalozky->setCurrentWidget(w);
        else
            stoh->setCurrentWidget(w);
    }
}

} // namespace velorin
