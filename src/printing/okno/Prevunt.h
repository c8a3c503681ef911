#pragma once
// TpreviewF: the preview window through which every document is printed. It shows the pages of the current
// document, zooms and pages through them, lets the user choose the printer, a page range and the copies,
// prints, and saves the document as PDF under its job title.

#include "printing/Nahled.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QToolButton;

namespace velorin {

class TpreviewF : public QDialog, public TNahledTisku
{
    Q_OBJECT

public:
    explicit TpreviewF(QWidget* rodic = nullptr);
    ~TpreviewF() override;

    void ZobrazModalne() override;
    QString JmenoTiskarny() const override;
    QString RozmeryOkna() const override;

    // Shows the pages of the current document again (after it has been drawn).
    void ObnovNahled();

    QPrintPreviewWidget* PrintPreviewWidget;
    QComboBox* zoomCB;
    QToolButton* firstSB;
    QToolButton* priorSB;
    QToolButton* nextSB;
    QToolButton* lastSB;
    QLabel* pageNL;
    QToolButton* printerSetupSB;
    QPushButton* pdfBtn;
    QPushButton* printBtn;
    QPushButton* zavritBtn;
    QLabel* StavTisku_Lbl; // the status line: where the last print of this document went

    // Handlers.
    void zoomCBChange();
    void PrintPreviewChange();
    void firstSBClick();
    void priorSBClick();
    void nextSBClick();
    void lastSBClick();
    void printerSetupSBClick();
    void printBtnClick();
    void pdfBtnClick();

protected:
    void VytiskniPrimo(const TDokument& dokument) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void AktualizujTlacitka();
    void RozmistiTlacitka();
    void Vytiskni(const TDokument& dokument, int od, int doStrany, int kopie);

    QWidget* m_listaNastroju;
    QPrinter* m_tiskarnaNahledu;
    bool m_tiskne = false;
};

// The preview window of the program, created on first use and reused for every print.
TpreviewF& OknoNahledu();

} // namespace velorin
