/*
 * Builds labels and OK buttons whose lifetime belongs to the parent passed in, and strips a
 * window's title bar of its buttons.
 */
#include "Vzhled.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace velorin {

QLabel* Popisek(QWidget* rodic, const char* jmeno, const QString& text, const QRect& misto, int velikost, bool tucne,
                const QColor& barva)
{
    auto* l = new QLabel(text, rodic);
    l->setObjectName(QString::fromLatin1(jmeno));
    l->setGeometry(misto);
    QFont pismo(QStringLiteral("Arial"));
    pismo.setPixelSize(velikost);
    pismo.setBold(tucne);
    l->setFont(pismo);
    // The default `QColor()` is invalid, so a label without an explicit colour keeps the palette
    // it inherits.
    if (barva.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, barva);
        l->setPalette(p);
    }
    return l;
}

QPushButton* TlacitkoOK(QWidget* rodic, const char* jmeno, const QRect& misto)
{
    auto* b = new QPushButton(rodic->style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), rodic);
    b->setObjectName(QString::fromLatin1(jmeno));
    b->setGeometry(misto);
    b->setDefault(true);
    return b;
}

void BezTlacitekTitulku(QWidget& okno)
{
    // Replaces the whole set of flags, and Qt hides a visible window on this call, so it belongs
    // before the first show.
    okno.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

} // namespace velorin
