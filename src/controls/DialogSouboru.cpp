#include "DialogSouboru.h"

#include "Modalni.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velorin {
namespace {

// Once per program: Qt's user settings (of which the file dialogs are the only user in our programs) go to a
// temporary folder that is deleted when the program ends. The format is the INI file on every system, so that
// the folder takes them also where the native format would be the registry.
void PresmerujNastaveniQt()
{
    static QTemporaryDir slozka(QDir::tempPath() + QStringLiteral("/velorin-qt-XXXXXX"));
    static const bool hotovo = [] {
        if (!slozka.isValid())
            return false;
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, slozka.path());
        return true;
    }();
    (void)hotovo;
}

// The columns of the file list and the type of a folder in Czech, also without Qt's translation.
class TCeskeSloupce : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int sekce, Qt::Orientation smer, int role) const override
    {
        static const QStringList kSloupce = {QStringLiteral("Název"), QStringLiteral("Velikost"), QStringLiteral("Typ"),
                                             QStringLiteral("Datum změny")};
        if (smer == Qt::Horizontal && role == Qt::DisplayRole && sekce >= 0 && sekce < kSloupce.size())
            return kSloupce[sekce];
        return QIdentityProxyModel::headerData(sekce, smer, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == 2 && role == Qt::DisplayRole) {
            const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
            if (model && model->isDir(mapToSource(index)))
                return QStringLiteral("Složka");
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QString TBezStopyDialogu::SouborNastaveniQt()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/QtProject.conf");
}

TBezStopyDialogu::TBezStopyDialogu() : m_bylSoubor(QFileInfo::exists(SouborNastaveniQt()))
{
    PresmerujNastaveniQt();
}

TBezStopyDialogu::~TBezStopyDialogu()
{
    // What the dialog left in the user's folder although it should not have, and only that.
    if (m_bylSoubor)
        return;
    const QString soubor = SouborNastaveniQt();
    for (const QString& s : {soubor, soubor + QStringLiteral(".lock")})
        if (QFileInfo(s).isFile())
            QFile::remove(s);
}

QString VyberSlozku(QWidget* rodic, const QString& titulek, const QString& start)
{
    const TBezStopyDialogu bezStopy;
    QFileDialog dialog(rodic, titulek, start);
    dialog.setObjectName(QStringLiteral("VyberSlozky"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setProxyModel(new TCeskeSloupce(&dialog));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Hledat v:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Adresář:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Zobrazit:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Vybrat"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Zrušit"));
    dialog.setDirectory(start);
    if (Modalni::Spust(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace velorin
