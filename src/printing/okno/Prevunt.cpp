/*
 * Builds the preview dialog, draws the current document into it and sends that same document to a
 * printer or a PDF file. Two printers are involved: m_tiskarnaNahledu only lays out the pages on
 * screen, while Tiskarna() is the one set up by the user and printed on. The page count, the
 * stored page range and the number of copies link the handlers: the set-up dialog changes the
 * range and copies, and the print button uses them. ObnovNahled has to run after the document
 * changes, since it redraws the pages and then brings the page label and buttons into line with
 * the new count.
 */
#include "Prevunt.h"

#include "TiskNaTiskarne.h"

#include "common/Vyjimky.h"
#include "controls/DialogSouboru.h"
#include "controls/Modalni.h"
#include "controls/Tiskarna.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorin {

namespace {

// The tool buttons sit at y = 4 and are 28 high, so 36 leaves the same 4 pixels below them.
constexpr int kVyskaListy = 36;

// The parent owns the button and supplies the style for its icon. No position is set here; the
// caller must do it, as the toolbar has no layout.
QToolButton* Tlacitko(QWidget* rodic, const char* jmeno, QStyle::StandardPixmap ikona, const QString& napoveda)
{
    auto* b = new QToolButton(rodic);
    b->setObjectName(QString::fromLatin1(jmeno));
    b->setIcon(rodic->style()->standardIcon(ikona));
    b->setToolTip(napoveda);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TpreviewF::TpreviewF(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("previewF"));
    setWindowTitle(QStringLiteral("Náhled tisku"));
    // KontextNapovedy reads this property while climbing from the focused control, so F1 on a
    // control here without its own context opens the help for 20.
    setProperty("HelpContext", 20);
    resize(900, 720);

    m_listaNastroju = new QWidget(this);
    m_listaNastroju->setObjectName(QStringLiteral("ToolBar"));
    m_listaNastroju->setFixedHeight(kVyskaListy);
    auto* lupa = new QLabel(QStringLiteral("Lupa:"), m_listaNastroju);
    lupa->setGeometry(8, 8, 40, 20);
    zoomCB = new QComboBox(m_listaNastroju);
    zoomCB->setObjectName(QStringLiteral("zoomCB"));
    // zoomCBChange and showEvent compare or select these entries by their text, so a changed
    // wording must be changed there too.
    zoomCB->addItems({QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("Celá šířka"),
                      QStringLiteral("Celá strana"), QStringLiteral("1000%")});
    zoomCB->setToolTip(QStringLiteral("Změna náhledu"));
    zoomCB->setGeometry(50, 5, 110, 26);
    firstSB = Tlacitko(m_listaNastroju, "firstSB", QStyle::SP_MediaSkipBackward, QStringLiteral("První strana"));
    priorSB = Tlacitko(m_listaNastroju, "priorSB", QStyle::SP_MediaSeekBackward, QStringLiteral("Předchozí strana"));
    nextSB = Tlacitko(m_listaNastroju, "nextSB", QStyle::SP_MediaSeekForward, QStringLiteral("Následující strana"));
    lastSB = Tlacitko(m_listaNastroju, "lastSB", QStyle::SP_MediaSkipForward, QStringLiteral("Poslední strana"));
    int x = 170;
    // The buttons land at x = 170, 200, 230 and 260; x ends at 290, which puts the page label at
    // 298.
    for (QToolButton* b : {firstSB, priorSB, nextSB, lastSB}) {
        b->setGeometry(x, 4, 28, 28);
        x += 30;
    }
    pageNL = new QLabel(m_listaNastroju);
    pageNL->setObjectName(QStringLiteral("pageNL"));
    pageNL->setGeometry(x + 8, 8, 150, 20);
    printerSetupSB = Tlacitko(m_listaNastroju, "printerSetupSB", QStyle::SP_FileDialogDetailedView,
                              QStringLiteral("Nastavení tiskárny"));
    pdfBtn = new QPushButton(QStringLiteral("Uložit PDF"), m_listaNastroju);
    pdfBtn->setObjectName(QStringLiteral("pdfBtn"));
    pdfBtn->setToolTip(QStringLiteral("Uložení dokumentu jako PDF"));
    printBtn = new QPushButton(QStringLiteral("Tisk"), m_listaNastroju);
    printBtn->setObjectName(QStringLiteral("printBtn"));
    printBtn->setToolTip(QStringLiteral("Tisk dle nastavení"));
    zavritBtn = new QPushButton(QStringLiteral("Zavřít"), m_listaNastroju);
    zavritBtn->setObjectName(QStringLiteral("zavritBtn"));
    zavritBtn->setToolTip(QStringLiteral("Ukončení náhledu"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press one of them,
    // for instance start a print.
    for (QPushButton* b : {pdfBtn, printBtn, zavritBtn})
        b->setAutoDefault(false);

    m_tiskarnaNahledu = new QPrinter(QPrinter::ScreenResolution);
    m_tiskarnaNahledu->setFullPage(true);
    NastavA4(*m_tiskarnaNahledu);
    // The preview widget uses this printer but does not take ownership of it, hence the explicit
    // deletes in the destructor.
    PrintPreviewWidget = new QPrintPreviewWidget(m_tiskarnaNahledu, this);
    PrintPreviewWidget->setObjectName(QStringLiteral("PrintPreview"));

    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(0);
    rozvrzeni->addWidget(m_listaNastroju);
    rozvrzeni->addWidget(PrintPreviewWidget, 1);
    // The status line says where the last print went, so that the clerk knows the job has left.
    auto* stavovyRadek = new QStatusBar(this);
    stavovyRadek->setObjectName(QStringLiteral("StatusBar"));
    stavovyRadek->setSizeGripEnabled(false);
    StavTisku_Lbl = new QLabel(stavovyRadek);
    StavTisku_Lbl->setObjectName(QStringLiteral("StavTisku_Lbl"));
    stavovyRadek->addWidget(StavTisku_Lbl, 1);
    rozvrzeni->addWidget(stavovyRadek);

    // Runs whenever the preview regenerates its pages. It passes 1 and -1, not the stored range,
    // so a range chosen for printing does not narrow what is shown.
    connect(PrintPreviewWidget, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        if (PocetStran > 0)
            PrehrajDokument(*p, p->resolution(), PrintPreview.Dokument, 1, -1);
    });
    // The current page also changes by scrolling, without any of the buttons, and the label must
    // follow.
    connect(PrintPreviewWidget, &QPrintPreviewWidget::previewChanged, this, &TpreviewF::PrintPreviewChange);
    // Connected only after the list was filled, because adding the first entries selects one and
    // would already run the handler.
    connect(zoomCB, &QComboBox::currentIndexChanged, this, &TpreviewF::zoomCBChange);
    connect(firstSB, &QToolButton::clicked, this, &TpreviewF::firstSBClick);
    connect(priorSB, &QToolButton::clicked, this, &TpreviewF::priorSBClick);
    connect(nextSB, &QToolButton::clicked, this, &TpreviewF::nextSBClick);
    connect(lastSB, &QToolButton::clicked, this, &TpreviewF::lastSBClick);
    connect(printerSetupSB, &QToolButton::clicked, this, &TpreviewF::printerSetupSBClick);
    connect(printBtn, &QPushButton::clicked, this, &TpreviewF::printBtnClick);
    connect(pdfBtn, &QPushButton::clicked, this, &TpreviewF::pdfBtnClick);
    connect(zavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    RozmistiTlacitka();
    AktualizujTlacitka();
}

// The order matters: the widget holds a pointer to the printer, so it goes first. Left to the
// QDialog destructor as a child, it would outlive the printer.
TpreviewF::~TpreviewF()
{
    delete PrintPreviewWidget;
    delete m_tiskarnaNahledu;
}

void TpreviewF::ObnovNahled()
{
    // Makes the widget emit paintRequested, which replays the document through the lambda
    // connected in the constructor.
    PrintPreviewWidget->updatePreview();
    AktualizujTlacitka();
}

void TpreviewF::ZobrazModalne()
{
    ObnovNahled();
    Modalni::Spust(*this);
}

QString TpreviewF::JmenoTiskarny() const
{
    // The qualifier is needed: the member of the same name hides the free function.
    return velorin::JmenoTiskarny(Tiskarna());
}

// Screen DPI, width and height separated by spaces, for example "96 900 720" at 96 DPI and the
// initial size.
QString TpreviewF::RozmeryOkna() const
{
    return QStringLiteral("%1 %2 %3").arg(logicalDpiX()).arg(width()).arg(height());
}

void TpreviewF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // With signals on, the change of text would run zoomCBChange, which also moves the focus. The
    // fit is called directly instead, which also works when the entry is already selected and no
    // signal would come.
    zoomCB->blockSignals(true);
    zoomCB->setCurrentText(QStringLiteral("Celá šířka"));
    zoomCB->blockSignals(false);
    PrintPreviewWidget->fitToWidth();
    // The copy count lives both here and in the printer, so both go back to 1 whenever the window
    // is shown. The page range is not touched.
    PocetKopii = 1;
    Tiskarna().setCopyCount(1);
    RozmistiTlacitka();
}

void TpreviewF::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    // What the status line said belongs to the document just closed.
    StavTisku_Lbl->clear();
}

void TpreviewF::resizeEvent(QResizeEvent* e)
{
    // The nested resize brings a new event that is 600 wide and passes this test, so the recursion
    // ends there. A resize to 450 x 700 thus becomes 600 x 700.
    if (e->size().width() < 600) {
        resize(600, e->size().height());
        return;
    }
    QDialog::resizeEvent(e);
    RozmistiTlacitka();
}

// Places the right-hand group from the right edge inwards, each button measured from the one
// placed before it, so the order of these lines must stay. At a width of 900 the left edges are
// 800 for close, 690 for print, 647 for set-up and 532 for PDF.
void TpreviewF::RozmistiTlacitka()
{
    const int w = std::max(width(), 600);
    zavritBtn->setGeometry(w - 20 - 80, 4, 80, 28);
    printBtn->setGeometry(zavritBtn->x() - 30 - 80, 4, 80, 28);
    printerSetupSB->setGeometry(printBtn->x() - 15 - 28, 4, 28, 28);
    pdfBtn->setGeometry(printerSetupSB->x() - 15 - 100, 4, 100, 28);
}

void TpreviewF::zoomCBChange()
{
    const QString volba = zoomCB->currentText();
    if (volba == QStringLiteral("50%")) {
        PrintPreviewWidget->setZoomFactor(0.5);
    } else if (volba == QStringLiteral("100%")) {
        PrintPreviewWidget->setZoomFactor(1.0);
    } else if (volba == QStringLiteral("Celá šířka")) {
        PrintPreviewWidget->fitToWidth();
    } else if (volba == QStringLiteral("Celá strana")) {
        PrintPreviewWidget->fitInView();
    } else if (volba == QStringLiteral("1000%")) {
        PrintPreviewWidget->setZoomFactor(10.0);
    }
    // Takes the focus off the combo box, so that the keys scroll the pages instead of changing the
    // zoom again.
    PrintPreviewWidget->setFocus();
}

void TpreviewF::PrintPreviewChange()
{
    AktualizujTlacitka();
}

// Derives the label and all button states from the page count and the preview's current page; it
// changes neither, so it can be called at any time after construction.
void TpreviewF::AktualizujTlacitka()
{
    const int pocet = PocetStran;
    // std::clamp requires its lower bound not to exceed the upper one, so an empty document is
    // handled apart and gives page 0.
    const int strana = pocet > 0 ? std::clamp(PrintPreviewWidget->currentPage(), 1, pocet) : 0;
    if (pocet > 0)
        pageNL->setText(QStringLiteral("Strana %1 z %2").arg(strana).arg(pocet));
    else
        pageNL->setText(QStringLiteral("Prázdný dokument"));
    // With no pages, 0 <= 1 and 0 >= 0 both hold, so all four paging buttons go off. On page 2 of
    // 3 neither holds and all four are on.
    const bool prvni = strana <= 1, posledni = strana >= pocet;
    firstSB->setEnabled(!prvni);
    priorSB->setEnabled(!prvni);
    nextSB->setEnabled(!posledni);
    lastSB->setEnabled(!posledni);
    printBtn->setEnabled(pocet > 0);
    pdfBtn->setEnabled(pocet > 0);
}

void TpreviewF::firstSBClick()
{
    if (PrintPreviewWidget->currentPage() > 1)
        PrintPreviewWidget->setCurrentPage(1);
    AktualizujTlacitka();
}

void TpreviewF::priorSBClick()
{
    if (PrintPreviewWidget->currentPage() > 1)
        PrintPreviewWidget->setCurrentPage(PrintPreviewWidget->currentPage() - 1);
    AktualizujTlacitka();
}

void TpreviewF::nextSBClick()
{
    // The limit is the document's own page count, the same one the label shows.
    if (PrintPreviewWidget->currentPage() < PocetStran)
        PrintPreviewWidget->setCurrentPage(PrintPreviewWidget->currentPage() + 1);
    AktualizujTlacitka();
}

void TpreviewF::lastSBClick()
{
    if (PrintPreviewWidget->currentPage() < PocetStran)
        PrintPreviewWidget->setCurrentPage(PocetStran);
    AktualizujTlacitka();
}

void TpreviewF::printerSetupSBClick()
{
    QPrinter& tiskarna = Tiskarna();
    // Hands the stored count to the printer so that the dialog opens with it; after acceptance the
    // count is read back from the same printer.
    tiskarna.setCopyCount(PocetKopii);
    QPrintDialog PrintDialog(&tiskarna, this);
    PrintDialog.setObjectName(QStringLiteral("PrintDialog"));
    PrintDialog.setOption(QAbstractPrintDialog::PrintPageRange);
    // An empty document would give the range 1 to 0; the lower limit of 1 keeps it valid. The next
    // line likewise raises an end that lies before the start.
    PrintDialog.setMinMax(1, std::max(PocetStran, 1));
    PrintDialog.setFromTo(odStrany, std::max(doStrany, odStrany));
    // On cancel the stored range and copies stay as they were.
    if (Modalni::Spust(PrintDialog) != QDialog::Accepted)
        return;
    PocetKopii = std::max(tiskarna.copyCount(), 1);
    if (PrintDialog.printRange() == QAbstractPrintDialog::PageRange) {
        // The start is clamped first because it is the lower bound for the end. In a document of
        // 10 pages, 5 to 3 becomes 5 to 5.
        odStrany = std::clamp(PrintDialog.fromPage(), 1, std::max(PocetStran, 1));
        doStrany = std::clamp(PrintDialog.toPage(), odStrany, std::max(PocetStran, 1));
    } else {
        odStrany = 1;
        doStrany = PocetStran;
    }
}

void TpreviewF::printBtnClick()
{
    // The flag stops a second click from starting another print while Vytiskni is still running.
    if (!m_tiskne && PocetStran > 0)
        Vytiskni(PrintPreview.Dokument, odStrany, doStrany, PocetKopii);
    PrintPreviewWidget->setFocus();
}

void TpreviewF::pdfBtnClick()
{
    QString jmeno = PrintPreview.Dokument.Titulek;
    // The test ignores case, so "Zapis.PDF" stays as it is and "Zapis" becomes "Zapis.pdf".
    if (!jmeno.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        jmeno += QStringLiteral(".pdf");
    // Declared before the dialog and therefore destroyed after it, so it spans the dialog's whole
    // life.
    const TBezStopyDialogu bezStopy; // the dialog's state stays out of the user's folders
    QFileDialog dialog(this, QStringLiteral("Uložit jako PDF"), QDir::homePath(),
                       QStringLiteral("Dokument PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("PdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(jmeno);
    if (Modalni::Spust(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString cesta = dialog.selectedFiles().first();
    try {
        // The range and copies from the printer set-up are not passed on here; they apply to
        // printing only.
        ZapisPdf(PrintPreview.Dokument, cesta);
    } catch (const EVelorin& e) {
        StavTisku_Lbl->setText(QStringLiteral("Dokument nebyl uložen."));
        Varovani(this, QStringLiteral("Uložení PDF"), e.zprava());
        return;
    }
    StavTisku_Lbl->setText(QStringLiteral("Uloženo do ") + QDir::toNativeSeparators(cesta));
}

// Prints one copy without showing the window, and ignores the stored range and copies, which
// belong to the previewed document.
void TpreviewF::VytiskniPrimo(const TDokument& dokument)
{
    Vytiskni(dokument, 1, -1, 1);
}

// Common end of both ways to print. The parameter doStrany hides the stored value of that name, so
// the range comes from the caller alone. An EVelorin failure arrives as text, not as an exception,
// so the cursor and the flag are restored before any warning opens.
void TpreviewF::Vytiskni(const TDokument& dokument, int od, int doStrany, int kopie)
{
    m_tiskne = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString chyba = VytiskniNaTiskarne(Tiskarna(), dokument, od, doStrany, kopie);
    QGuiApplication::restoreOverrideCursor();
    m_tiskne = false;
    if (!chyba.isEmpty()) {
        StavTisku_Lbl->setText(QStringLiteral("Dokument nebyl vytištěn."));
        // In a direct print this window may be hidden and cannot serve as the owner of a visible
        // message, so its parent, possibly null, is used.
        Varovani(isVisible() ? this : parentWidget(), QStringLiteral("Tisk"), chyba);
        return;
    }
    StavTisku_Lbl->setText(KamTisk(Tiskarna(), kopie));
}

// The window is made without a parent and held by pointer, so no static destructor touches a
// widget at exit, when QApplication may be gone.
TpreviewF& OknoNahledu()
{
    static TpreviewF* okno = nullptr;
    if (!okno)
        okno = new TpreviewF;
    return *okno;
}

} // namespace velorin
