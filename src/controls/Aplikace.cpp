/*
 * Every event passes through TAplikace::notify, which runs the delivery inside ChytejChyby and
 * offers the event to EnterNaTlacitku first. Only an event not taken there goes on to the normal
 * delivery of QApplication.
 */
#include "Aplikace.h"

#include "Okna.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace velorin {

TAplikace::TAplikace(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplikace::notify(QObject* prijemce, QEvent* udalost)
{
    // Stays false when an exception cuts the delivery short before the assignment.
    bool vysledek = false;
    ChytejChyby(activeWindow(),
                [&] { vysledek = EnterNaTlacitku(prijemce, udalost) || QApplication::notify(prijemce, udalost); });
    return vysledek;
}

bool EnterNaTlacitku(QObject* prijemce, QEvent* udalost)
{
    if (udalost->type() != QEvent::KeyPress || !prijemce->isWidgetType())
        return false;
    auto* klavesa = static_cast<QKeyEvent*>(udalost);
    // The keypad's Enter carries KeypadModifier, so that one is ignored; Enter with Shift, Ctrl or
    // Alt is not taken.
    if ((klavesa->key() != Qt::Key_Return && klavesa->key() != Qt::Key_Enter) ||
        (klavesa->modifiers() & ~Qt::KeypadModifier))
        return false;
    auto* tlacitko = qobject_cast<QAbstractButton*>(prijemce);
    if (!tlacitko || qobject_cast<QRadioButton*>(tlacitko) || qobject_cast<QCheckBox*>(tlacitko))
        return false;
    if (auto* pb = qobject_cast<QPushButton*>(tlacitko); pb && (pb->autoDefault() || pb->isDefault()))
        return false;
    if (!tlacitko->isEnabled() || !tlacitko->isVisible())
        return false;
    // A held key presses the button once.
    if (!klavesa->isAutoRepeat())
        tlacitko->click();
    return true;
}

} // namespace velorin
