/*
 * Builds the about dialog from a table of text rows placed as centred labels on a sunken panel,
 * with an OK button that accepts it. The dialog has a fixed size and centres itself when the
 * program shows it.
 */
#include "Z_oprog.h"

#include "Vzhled.h"
#include "controls/Okna.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace velorin {

TZ_OProgramu_F::TZ_OProgramu_F(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Z_OProgramu_F"));
    BezTlacitekTitulku(*this);
    setWindowTitle(QStringLiteral("O programu"));
    setFixedSize(420, 256);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(8, 8, 404, 190);

    const QColor modra(0, 0, 255), cervena(255, 0, 0);
    struct Radek
    {
        const char* jmeno;
        const char* text;
        int y, velikost;
        bool tucne;
        QColor barva;
    };
    // The y values count from the top of the panel, which itself sits at 8: the first row, y = 16,
    // is 24 pixels below the dialog's top. The last row ends at 148 + 24 = 172, inside the panel's
    // height of 190. A new row must fit below that or the panel must grow.
    const Radek radky[] = {
        // The program's name as every window title gives it.
        {"Label1", "VEROZ do SENÁTU Parlamentu ČR", 16, 18, true, modra},
        {"Label2", "POŘÍZENÍ VÝSLEDKŮ HLASOVÁNÍ", 52, 16, true, cervena},
        {"Label3", "okrskovými volebními komisemi", 78, 16, true, cervena},
        {"Label4", "verze 13.0", 118, 14, false, QColor()},
        {"Label5", "------------------------------------------------------------", 148, 13, false, QColor()},
    };
    for (const Radek& r : radky) {
        // The table holds plain char literals with Czech letters, so the text is converted
        // explicitly from UTF-8.
        QLabel* l =
            Popisek(panel, r.jmeno, QString::fromUtf8(r.text), QRect(4, r.y, 396, 24), r.velikost, r.tucne, r.barva);
        l->setAlignment(Qt::AlignCenter);
    }

    QPushButton* ok = TlacitkoOK(this, "Z_OProgramu_BBtn", QRect(165, 212, 90, 32));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TZ_OProgramu_F::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centring is skipped for shows that the window system causes, so a restored window keeps its
    // place.
    if (!e->spontaneous())
        VycentrujNaObrazovce(*this);
}

} // namespace velorin
