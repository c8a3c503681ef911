#pragma once
// TZ_Info_F: shown once after start so that the commission checks the computer's date and time, which are
// written into the stored data and printed on the record. The clock keeps running while the dialog is open.

#include "Shell.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace velorin {

class TZ_Info_F : public QDialog
{
    Q_OBJECT

public:
    explicit TZ_Info_F(QWidget* rodic = nullptr);

    // Refreshes the date and the time (each tick of datumCasTimer).
    void datumCasTimerTimer();
    QTimer* datumCasTimer() const { return FTimer; }

    // The clock the dialog shows; tests set their own.
    static std::function<QDateTime()> Hodiny;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QLabel* Datum_LBL;
    QLabel* Cas_LBL;
    QPushButton* Z_OK_Btn;
    QTimer* FTimer;
};

} // namespace velorin
