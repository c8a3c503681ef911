#pragma once
// TZ_ExportDat_F: the commission picks a removable drive or the program's "Export" folder, and the accepted data
// file is copied there. The copy counts only once it has been flushed to the medium and read back equal to the
// data file; anything less is reported as a failed export.

#include "Shell.h"
#include "platform/Disky.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace velorin {

// Copies the accepted data file of the station's precinct into `cil` (a folder ending with "/"), flushes it to
// the medium and compares it byte for byte with the data file. On failure the medium is left as it was (an
// earlier export of the same name is put back, a new copy removed) and `chyba` holds the reason of an
// input/output error (empty when the copy read back different).
// With `disk` (the removable drive as listed, `cil` its mount point) nothing is written unless its mount point
// still holds the volume that was listed, and the copy counts only when it still does after the read-back: a
// drive pulled out leaves a writable empty folder on the internal disk behind.
bool ExportujDataDo(const QString& cil, QString& chyba, const TZarExp* disk = nullptr);
// After a failed copy: the file `kopie` gets the earlier content back, or is removed when there was none.
void VratPredchoziStav(const QString& kopie, const std::optional<QByteArray>& predtim);

class TZ_ExportDat_F : public QDialog
{
    Q_OBJECT

public:
    explicit TZ_ExportDat_F(QWidget* rodic = nullptr);

    // Handlers.
    void FormShow();
    void Z_SeznZar_CBChange();
    // Enter in the list acts as Tab; true when the key was used.
    bool Z_SeznZar_CBKeyPress(int klavesa);
    void Z_ZnovuNacist_BtnClick();
    void Z_ExportDatOK_BtnClick();
    void Z_ExportDatZrus_BtnClick();

    // The text of the folder item: "do adresáře " + the program's "Export" folder with the system's separators + " ".
    static QString PolozkaAdresare();

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void NactiSeznam();
    void Exportuj();

    QLabel* Z_ExportDat_Lbl;
    QComboBox* Z_SeznZar_CB;
    QPushButton* Z_ZnovuNacist_Btn;
    QPushButton* Z_ExportDatOK_Btn;
    QPushButton* Z_ExportDatZrus_Btn;
    QList<TZarExp> m_disky; // the drives of the list's first items, in their order
};

} // namespace velorin
