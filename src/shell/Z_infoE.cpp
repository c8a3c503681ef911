/*
 * Shows a heading and a text with an OK button and, on request, a button that ejects a drive. The
 * caller fills Shell.InfoTitulek and Shell.InfoText before showing the dialog, because showEvent
 * copies them into the labels. NabidniOdebrani stores the mount point, which both decides whether
 * the eject button is visible and tells its handler what to unmount.
 */
#include "Z_infoE.h"

#include "Cekani.h"
#include "Vzhled.h"
#include "controls/Modalni.h"
#include "controls/Okna.h"
#include "platform/Disky.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace velorin {

namespace {

// The eject glyph: a triangle over a bar.
QIcon IkonaVysunuti()
{
    QPixmap obraz(24, 24);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 160));
    // The triangle ends at y = 13 and the bar covers 16 to 20, which leaves a gap of three pixels
    // in the 24-pixel square.
    p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(21, 13), QPointF(3, 13)}));
    p.drawRect(QRectF(3, 16, 18, 4));
    return QIcon(obraz);
}

} // namespace

TZ_infoE_F::TZ_infoE_F(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Z_infoE_F"));
    setWindowTitle(QStringLiteral("Export dat a tisk zápisu"));
    setFixedSize(460, 315);
    setProperty("HelpContext", 80);

    titulek2 = Popisek(this, "titulek2", QString(), QRect(10, 16, 440, 25), 16);
    titulek2->setAlignment(Qt::AlignCenter);
    // Taller than the one-letter drives of old needed: a mount point makes the lines of the body longer.
    titulek3 = Popisek(this, "titulek3", QString(), QRect(10, 52, 440, 190), 16, true);
    titulek3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titulek3->setWordWrap(true);

    OK_Btn = TlacitkoOK(this, "OK_Btn", QRect(185, 264, 90, 32));
    connect(OK_Btn, &QPushButton::clicked, this, &TZ_infoE_F::OK_BtnClick);

    Odebrat_Btn = new QPushButton(IkonaVysunuti(), QString(), this);
    Odebrat_Btn->setObjectName(QStringLiteral("Odebrat_Btn"));
    Odebrat_Btn->setGeometry(410, 264, 33, 33);
    Odebrat_Btn->setIconSize(QSize(24, 24));
    Odebrat_Btn->setToolTip(QStringLiteral("Bezpečně odebrat USB disk"));
    // Push buttons in a QDialog are auto-default, which lets Enter press them; switching that off
    // keeps Enter from ejecting the drive.
    Odebrat_Btn->setAutoDefault(false);
    Odebrat_Btn->hide();
    connect(Odebrat_Btn, &QPushButton::clicked, this, &TZ_infoE_F::Odebrat_BBtnClick);
}

void TZ_infoE_F::NabidniOdebrani(const QString& pozice)
{
    // The path is kept for the click handler, so visibility and target change together: an empty
    // text clears both.
    m_disk = pozice;
    Odebrat_Btn->setVisible(!pozice.isEmpty());
}

void TZ_infoE_F::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    VycentrujNaObrazovce(*this);
    // The texts are read at each show, not in the constructor, so one dialog object can serve
    // different messages.
    titulek2->setText(Shell.InfoTitulek);
    titulek3->setText(Shell.InfoText);
    OK_Btn->setFocus();
}

void TZ_infoE_F::OK_BtnClick()
{
    accept();
}

void TZ_infoE_F::Odebrat_BBtnClick()
{
    // Declared outside the block because the result is needed after it; the block itself destroys
    // the cursor object before a message opens.
    bool odebran = false;
    {
        const TCekaciKurzor cekani; // the unmount may wait for a busy drive for several seconds
        odebran = BezpecneVysun(m_disk);
    }
    // After a failure m_disk and the button stay as they were, so the user can try again.
    if (!odebran) {
        ZobrazZpravu(QStringLiteral("Odebrání se nepovedlo."));
        return;
    }
    // The message needs m_disk, so it must come before the call that clears it.
    ZobrazZpravu(QStringLiteral("Odebrán vyjímatelný disk ") + m_disk + QStringLiteral("."));
    // The drive is gone: there is nothing left to remove.
    NabidniOdebrani(QString());
    // The eject button that was clicked is now hidden, so the focus goes to the button that
    // remains.
    OK_Btn->setFocus();
}

} // namespace velorin
