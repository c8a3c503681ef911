/*
 * Asks how many copies to print and hands the number over in Shell.KopieZapisu. Each show by the
 * program starts again from 2, and OK replaces that with the corrected content of the field.
 * Escape and closing by the window manager are swallowed, so the user leaves through OK and the
 * caller can read the count straight afterwards.
 */
#include "Z_pockop.h"

#include "Vzhled.h"
#include "controls/Okna.h"
#include "controls/SEdit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace velorin {

namespace {

// The count for the text of the field: a single digit 1 to 9 stands; anything else (an empty text, "0", a
// letter) becomes "1".
int PocetKopii(QString& text)
{
    // These are text comparisons: "" and "0" sort before "1" and a letter sorts after "9", so all
    // become "1". The text is passed by reference so that the caller can show the correction.
    if (text < QStringLiteral("1") || text > QStringLiteral("9"))
        text = QStringLiteral("1");
    bool cislo = false;
    const int pocet = text.toInt(&cislo);
    // Catches what text order lets through: "12" sorts between "1" and "9" but is above 9 as a
    // number, and "1x" is no number. Both give 1.
    if (!cislo || pocet < 1 || pocet > 9) {
        text = QStringLiteral("1");
        return 1;
    }
    return pocet;
}

} // namespace

TZ_PocetKopii_F::TZ_PocetKopii_F(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Z_PocetKopii_F"));
    BezTlacitekTitulku(*this);
    setWindowTitle(QStringLiteral("Tisk zápisu"));
    setProperty("HelpContext", 85);
    setFixedSize(398, 143);

    Popisek(this, "Label1", QStringLiteral("Zadejte počet kopií při tisku zápisu T/5:"), QRect(20, 26, 300, 22), 15);
    Popisek(this, "Label2", QStringLiteral("(bude automaticky vytištěno min. 1krát)"), QRect(20, 54, 300, 20), 13);

    Z_PocetKopii_SE = new TSEdit(this);
    Z_PocetKopii_SE->setObjectName(QStringLiteral("Z_PocetKopii_SE"));
    Z_PocetKopii_SE->setGeometry(332, 24, 36, 26);
    Z_PocetKopii_SE->setMaxLength(1);
    Z_PocetKopii_SE->SetAlignment(taCenter);
    Z_PocetKopii_SE->SetDefaultValue(QStringLiteral("2"));
    Z_PocetKopii_SE->SetValueType(vtString);
    QFont pismo(QStringLiteral("Arial"));
    pismo.setPixelSize(16);
    pismo.setBold(true);
    Z_PocetKopii_SE->setFont(pismo);

    Z_PKOK_Btn = TlacitkoOK(this, "Z_PKOK_Btn", QRect(154, 96, 90, 32));
    // Enter in the field moves the focus to this button; only a click or Enter on it closes the dialog.
    Z_PKOK_Btn->setDefault(false);
    connect(Z_PKOK_Btn, &QPushButton::clicked, this, &TZ_PocetKopii_F::Z_PKOK_BtnClick);
    setTabOrder(Z_PocetKopii_SE, Z_PKOK_Btn);
}

void TZ_PocetKopii_F::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    VycentrujNaObrazovce(*this);
    Z_PocetKopii_SE->setText(QStringLiteral("2"));
    // Set together with the field, so the shared count matches what is displayed and no value from
    // an earlier printing remains.
    Shell.KopieZapisu = 2;
    Z_PocetKopii_SE->setFocus();
}

void TZ_PocetKopii_F::keyPressEvent(QKeyEvent* e)
{
    // QDialog would treat Escape as a rejection and close, so the key is consumed before it gets
    // there.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TZ_PocetKopii_F::closeEvent(QCloseEvent* e)
{
    // Spontaneous means that the window system asked for the close; a close() called by the
    // program still goes through.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TZ_PocetKopii_F::Z_PKOK_BtnClick()
{
    QString text = Z_PocetKopii_SE->text();
    Shell.KopieZapisu = PocetKopii(text);
    // The field then shows the count really used, for example "1" after "0" was typed.
    Z_PocetKopii_SE->setText(text);
    accept();
}

} // namespace velorin
