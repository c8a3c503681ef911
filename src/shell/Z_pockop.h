#pragma once
// TZ_PocetKopii_F: how many copies of the record T/5 to print after the export (1 to 9).

#include "Shell.h"

#include <QDialog>

class QPushButton;

namespace velorin {

class TSEdit;

class TZ_PocetKopii_F : public QDialog
{
    Q_OBJECT

public:
    explicit TZ_PocetKopii_F(QWidget* rodic = nullptr);

    // Takes the count from the field and closes the dialog.
    void Z_PKOK_BtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    // The dialog has only OK: Escape and a close from the window manager do nothing, so that no count other
    // than the one typed is printed.
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TSEdit* Z_PocetKopii_SE;
    QPushButton* Z_PKOK_Btn;
};

} // namespace velorin
