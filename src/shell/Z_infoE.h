#pragma once
// TZ_infoE_F: tells the commission what the export command allows or has just done and what to do next; after
// an export to a USB drive it offers the drive's safe removal.

#include "Shell.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace velorin {

class TZ_infoE_F : public QDialog
{
    Q_OBJECT

public:
    explicit TZ_infoE_F(QWidget* rodic = nullptr);

    // Offers the safe removal of the drive mounted at `pozice` (an empty text hides the button).
    void NabidniOdebrani(const QString& pozice);

    void OK_BtnClick();
    // Safely removes the offered drive and reports the outcome.
    void Odebrat_BBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* titulek2;
    QLabel* titulek3;
    QPushButton* OK_Btn;
    QPushButton* Odebrat_Btn;
    QString m_disk; // the drive to remove
};

} // namespace velorin
