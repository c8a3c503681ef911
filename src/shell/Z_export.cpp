/*
 * Copies the precinct's data file to a chosen drive or to the "Export" folder and accepts the copy
 * only after a flush and an equal read-back. Each showing refills the list through NactiSeznam,
 * which keeps m_disky in step with the first list items; Exportuj turns the chosen item back into
 * a drive or the folder and calls ExportujDataDo. A failed copy goes through VratPredchoziStav and
 * leaves the dialog open. A successful one puts its texts into `Shell`, runs the message window
 * and closes the dialog with Shell.ExportProveden set.
 */
#include "Z_export.h"

#include "Cekani.h"
#include "Vzhled.h"
#include "Z_infoE.h"
#include "common/Archiv.h"
#include "common/SElib.h"
#include "common/Soubory.h"
#include "controls/Modalni.h"
#include "controls/Okna.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace velorin {

namespace {

const QString kVymenne = QStringLiteral("vyjímatelné zařízení");
const QString kPredatZapis = QStringLiteral("\n\nS tímto souborem je nutno na PM předat jen zápis,\n"
                                            " který bude nyní vytisknut.\nZápis je nutno vytisknout ve 2 kopiích.");

QString JmenoExportu()
{
    return JmenoArchivu(Volby.Stanice.Obec.text(), Volby.Stanice.Okrsek, QStringLiteral("O"));
}

QString SlozkaExportu()
{
    return NajdiSoubor(Volby.ProgramDir, QStringLiteral("Export")) + u'/';
}

// The program's "Export" folder as the texts show it, with the system's separators ("C:\Veroz\...\Export" on
// Windows); the files are written through SlozkaExportu.
QString SlozkaExportuProUzivatele()
{
    return QDir::toNativeSeparators(Volby.ProgramDir + QStringLiteral("Export"));
}

QPushButton* Tlacitko(QWidget* rodic, const char* jmeno, const QString& text, QStyle::StandardPixmap glyf,
                      const QRect& misto)
{
    auto* b = new QPushButton(rodic->style()->standardIcon(glyf), text, rodic);
    b->setObjectName(QString::fromLatin1(jmeno));
    b->setGeometry(misto);
    return b;
}

} // namespace

// Failure is reported in two ways. A caught EVelorin or a drive exchanged during the copy fills
// `chyba`; a copy count below 1 or a differing read-back leaves it empty, and Exportuj then shows
// just its general message.
bool ExportujDataDo(const QString& cil, QString& chyba, const TZarExp* disk)
{
    chyba.clear();
    const QString n = JmenoExportu();
    // What lay on the medium before: a failed export leaves exactly that (an earlier export, or no file).
    std::optional<QByteArray> predtim;
    QString kopie;
    bool kopirovano = false;
    try {
        // Read before anything is written: an unreadable data file ends the export with the medium
        // untouched, and these bytes are the measure for the read-back.
        const QByteArray data = CtiSoubor(NajdiSoubor(Volby.DataDir, n));
        // Comes before the old copy is read, so `predtim` cannot be taken from another volume. The
        // throw happens while `kopirovano` is still false, so nothing is restored onto that volume
        // either.
        if (disk && !TentyzSvazek(*disk))
            throw EVelorin(QStringLiteral("Zařízení %1 již není připojeno nebo bylo vyměněno za jiné; soubor %2 "
                                          "nebyl uložen. Připojte zařízení znovu a zvolte „Znovu načíst zařízení“.")
                               .arg(disk->Pozice, n));
        kopie = NajdiSoubor(cil, n);
        if (QFileInfo::exists(kopie)) {
            try {
                predtim = CtiSoubor(kopie);
            } catch (const EVelorin&) {
                // An unreadable file is no export worth keeping: the new copy replaces it.
            }
        }
        // Set before the copy, not after it: a copy that throws halfway may already have changed
        // the file, and the restore below must still run.
        kopirovano = true;
        if (KopirujArchiv(QString(), cil, Volby.Stanice.Obec.text(), QStringLiteral("O"), Volby.Stanice.Okrsek,
                          false) >= 1) {
            const TCekaciKurzor cekani; // a USB drive may take a while to take the data
            // The flush precedes the read-back, so that the comparison is not made while the data
            // still wait to be written.
            Disky().ZapisNaMedium(kopie);
            if (CtiSoubor(kopie) == data) {
                // The one way to a true result. It returns past the restore below, so the new file
                // stays on the medium.
                if (!disk || TentyzSvazek(*disk))
                    return true;
                chyba = QStringLiteral("Zařízení %1 bylo během zápisu odpojeno nebo vyměněno za jiné; soubor %2 "
                                       "na něm uložen není.")
                            .arg(disk->Pozice, n);
            }
        }
    } catch (const EVelorin& e) {
        chyba = e.zprava();
    }
    // Failures end here. The flag is false when the data file could not be read or the drive had
    // already been exchanged, and the target is then left alone.
    if (kopirovano)
        VratPredchoziStav(kopie, predtim);
    return false;
}

// Errors of the restore are swallowed here, so the caller's `chyba` still holds the reason of the
// export's own failure.
void VratPredchoziStav(const QString& kopie, const std::optional<QByteArray>& predtim)
{
    try {
        if (!predtim) {
            // What lies there now is not the data file: it must not pass for an export.
            SmazSoubor(kopie);
            return;
        }
        // Comparing first spares a second write to a medium that has just failed one.
        if (QFileInfo::exists(kopie) && CtiSoubor(kopie) == *predtim)
            return; // the copy failed before it replaced the earlier file
        ZapisSouborAtomicky(kopie, *predtim);
        Disky().ZapisNaMedium(kopie);
    } catch (const EVelorin&) {
        // The medium takes nothing more (pulled out, broken): what is there is left to the commission, who have
        // been told that the export failed.
    }
}

TZ_ExportDat_F::TZ_ExportDat_F(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Z_ExportDat_F"));
    BezTlacitekTitulku(*this);
    setWindowTitle(QStringLiteral("Export dat"));
    setFixedSize(384, 199);
    setProperty("HelpContext", 80);

    Z_ExportDat_Lbl =
        Popisek(this, "Z_ExportDat_Lbl", QStringLiteral("Zvolte zařízení, na které chcete data exportovat"),
                QRect(8, 16, 368, 20), 13, true);
    Z_ExportDat_Lbl->setAlignment(Qt::AlignCenter);

    Z_SeznZar_CB = new QComboBox(this);
    Z_SeznZar_CB->setObjectName(QStringLiteral("Z_SeznZar_CB"));
    Z_SeznZar_CB->setGeometry(16, 52, 352, 26);
    Z_SeznZar_CB->setEditable(true);
    Z_SeznZar_CB->setInsertPolicy(QComboBox::NoInsert);
    Z_SeznZar_CB->setCompleter(nullptr); // a typed text stands as typed, so that a wrong one resets at once
    // Enter may arrive at the box or at its inner line edit, so both are filtered; otherwise it
    // could go on to the dialog, where QDialog presses a default button.
    Z_SeznZar_CB->installEventFilter(this);
    Z_SeznZar_CB->lineEdit()->installEventFilter(this);
    // textEdited comes from the user's typing and not from setEditText, so the handler can put a
    // text back without calling itself again.
    connect(Z_SeznZar_CB->lineEdit(), &QLineEdit::textEdited, this, &TZ_ExportDat_F::Z_SeznZar_CBChange);
    connect(Z_SeznZar_CB, &QComboBox::currentTextChanged, Z_SeznZar_CB, &QWidget::setToolTip);

    Z_ZnovuNacist_Btn = Tlacitko(this, "Z_ZnovuNacist_Btn", QStringLiteral("Znovu načíst zařízení"),
                                 QStyle::SP_BrowserReload, QRect(102, 90, 180, 28));
    connect(Z_ZnovuNacist_Btn, &QPushButton::clicked, this, &TZ_ExportDat_F::Z_ZnovuNacist_BtnClick);

    Z_ExportDatOK_Btn = Tlacitko(this, "Z_ExportDatOK_Btn", QStringLiteral("Uložit"), QStyle::SP_DialogSaveButton,
                                 QRect(60, 144, 120, 36));
    connect(Z_ExportDatOK_Btn, &QPushButton::clicked, this, &TZ_ExportDat_F::Z_ExportDatOK_BtnClick);

    Z_ExportDatZrus_Btn = Tlacitko(this, "Z_ExportDatZrus_Btn", QStringLiteral("Zrušit"), QStyle::SP_DialogCancelButton,
                                   QRect(204, 144, 120, 36));
    connect(Z_ExportDatZrus_Btn, &QPushButton::clicked, this, &TZ_ExportDat_F::Z_ExportDatZrus_BtnClick);

    setTabOrder(Z_SeznZar_CB, Z_ZnovuNacist_Btn);
    setTabOrder(Z_ZnovuNacist_Btn, Z_ExportDatOK_Btn);
    setTabOrder(Z_ExportDatOK_Btn, Z_ExportDatZrus_Btn);
}

QString TZ_ExportDat_F::PolozkaAdresare()
{
    return QStringLiteral("do adresáře ") + SlozkaExportuProUzivatele() + u' ';
}

void TZ_ExportDat_F::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for example after the window was minimised;
    // it must not reload the drives and drop the choice made.
    if (!e->spontaneous())
        FormShow();
}

void TZ_ExportDat_F::FormShow()
{
    VycentrujNaObrazovce(*this);
    // Cleared at each showing, so that the result of an earlier export is not taken for this one.
    Shell.ExportProveden = false;
    NactiSeznam();
}

// The list and m_disky are filled in one pass, so item i is drive i and the folder comes last.
// With three drives found and one of them full, items 0 and 1 are drives and item 2 is the folder;
// with no usable drive the folder is item 0 and thus preselected.
void TZ_ExportDat_F::NactiSeznam()
{
    Z_SeznZar_CB->clear();
    m_disky.clear();
    NactiZarizeni();
    // A drive without free space has no medium in it (or no room for the file).
    for (const TZarExp& z : Mechaniky.ZarExp) {
        if (z.Free > 0) {
            // This entry keeps the volume as it was listed; ExportujDataDo later checks the
            // connected drive against it.
            m_disky.append(z);
            Z_SeznZar_CB->addItem(z.Pozice + QStringLiteral(" - ") + kVymenne);
        }
    }
    Z_SeznZar_CB->addItem(PolozkaAdresare());
    // Mount points and the program's folder are longer than the list: its drop-down shows them whole.
    int sirka = Z_SeznZar_CB->width();
    for (int i = 0; i < Z_SeznZar_CB->count(); ++i) {
        Z_SeznZar_CB->setItemData(i, Z_SeznZar_CB->itemText(i), Qt::ToolTipRole);
        sirka = std::max(sirka, Z_SeznZar_CB->fontMetrics().horizontalAdvance(Z_SeznZar_CB->itemText(i)) + 32);
    }
    Z_SeznZar_CB->view()->setMinimumWidth(sirka);
    Z_SeznZar_CB->setCurrentIndex(0);
    Z_SeznZar_CB->setEditText(Z_SeznZar_CB->itemText(0));
    Z_SeznZar_CB->setFocus();
}

void TZ_ExportDat_F::Z_SeznZar_CBChange()
{
    const QString text = Z_SeznZar_CB->currentText();
    // The match is exact and case-sensitive: one extra letter gives -1 and the box returns to its
    // first item, while the full text of another item selects that item.
    const int i = Z_SeznZar_CB->findText(text);
    if (i < 0) {
        Z_SeznZar_CB->setCurrentIndex(0);
        // Needed beside the index: item 0 may already be the current one while the typed text
        // differs from it.
        Z_SeznZar_CB->setEditText(Z_SeznZar_CB->itemText(0));
    } else if (i != Z_SeznZar_CB->currentIndex()) {
        Z_SeznZar_CB->setCurrentIndex(i);
    }
}

bool TZ_ExportDat_F::Z_SeznZar_CBKeyPress(int klavesa)
{
    if (klavesa != Qt::Key_Return && klavesa != Qt::Key_Enter)
        return false;
    // By the tab order set in the constructor, the focus moves from the list to the reload button.
    focusNextChild();
    return true;
}

bool TZ_ExportDat_F::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Z_SeznZar_CB || o == Z_SeznZar_CB->lineEdit()) && e->type() == QEvent::KeyPress &&
        Z_SeznZar_CBKeyPress(static_cast<QKeyEvent*>(e)->key()))
        return true;
    return QDialog::eventFilter(o, e);
}

void TZ_ExportDat_F::Z_ZnovuNacist_BtnClick()
{
    NactiSeznam();
}

void TZ_ExportDat_F::Z_ExportDatOK_BtnClick()
{
    // Exportuj can throw, for instance when the folder cannot be created, and an exception must
    // not leave a Qt slot.
    ChytejChyby(this, [this] { Exportuj(); });
}

void TZ_ExportDat_F::Exportuj()
{
    const QString n = JmenoExportu();
    // A text not in the list gives -1, which counts as the first item. With two drives, index 1 is
    // still a drive, while index 2 is not below m_disky.size() and means the folder.
    const int vybrana = std::max(Z_SeznZar_CB->findText(Z_SeznZar_CB->currentText()), 0);
    const bool naDisk = vybrana < m_disky.size();
    const QString cil = naDisk ? KorenDisku(m_disky[vybrana].Pozice) : SlozkaExportu();
    // Just the program's own folder is created when missing. Creating a missing mount point would
    // make an ordinary folder on the internal disk.
    if (!naDisk && !QDir().mkpath(cil))
        throw EInOutError(cil, PopisSystemoveChyby(errno));

    QString chyba;
    // The pointer leads into m_disky, so the list must not be reloaded until the copy has ended.
    if (!ExportujDataDo(cil, chyba, naDisk ? &m_disky[vybrana] : nullptr)) {
        if (!chyba.isEmpty())
            ChybovaZprava(this, chyba);
        ZobrazZpravu(QStringLiteral("Export se nepovedl."));
        Shell.ExportProveden = false;
        // The dialog stays open, so that another device can be chosen at once (or the export cancelled).
        Z_SeznZar_CB->setFocus();
        return;
    }

    if (naDisk) {
        Shell.InfoTitulek = QStringLiteral("Export dat na ") + kVymenne + QStringLiteral(" proveden.");
        Shell.InfoText = QStringLiteral("Soubor ") + n + u'\n' + QStringLiteral("je uložen na ") + kVymenne +
                         QStringLiteral(" v jednotce ") + KorenDiskuProUzivatele(m_disky[vybrana].Pozice) + u'.';
    } else {
        Shell.InfoTitulek = QStringLiteral("Export dat na pevný disk proveden.");
        Shell.InfoText = QStringLiteral("Soubor ") + n + u'\n' + QStringLiteral("je uložen v adresáři ") +
                         SlozkaExportuProUzivatele() + u'.' + u'\n' +
                         QStringLiteral("Soubor překopírujte na technický nosič.");
    }
    Shell.InfoText += kPredatZapis;
    if (Shell.Z_infoE_F) {
        Shell.Z_infoE_F->setWindowTitle(QStringLiteral("Export dat a tisk zápisu"));
        // The drive is handed over for this one showing and taken back afterwards; for an export
        // to the folder it is empty from the start.
        Shell.Z_infoE_F->NabidniOdebrani(naDisk ? m_disky[vybrana].Pozice : QString());
        Modalni::Spust(*Shell.Z_infoE_F);
        Shell.Z_infoE_F->NabidniOdebrani(QString());
    }
    // Set before accept(), so that whoever ran the dialog finds the result as soon as it closes.
    Shell.ExportProveden = true;
    accept();
}

void TZ_ExportDat_F::Z_ExportDatZrus_BtnClick()
{
    reject();
}

// Escape and the cancel button both end here, so each way of giving up clears the result.
void TZ_ExportDat_F::reject()
{
    Shell.ExportProveden = false;
    QDialog::reject();
}

} // namespace velorin
