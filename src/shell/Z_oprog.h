#pragma once
// TZ_OProgramu_F: the about dialog.

#include "Shell.h"

#include <QDialog>

namespace velorin {

class TZ_OProgramu_F : public QDialog
{
    Q_OBJECT

public:
    explicit TZ_OProgramu_F(QWidget* rodic = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace velorin
