#pragma once
// Qt's own file dialogs in Czech, leaving nothing behind in the user's folders.

#include <QString>

class QWidget;

namespace velorin {

// Qt's file dialog keeps its state (last folder, history, column widths) in the user's settings of Qt: the file
// QtProject.conf in the user's configuration folder (on Windows in the registry). While a guard lives, those
// settings go to a folder of the program's own that is deleted when the program ends; a QtProject.conf that
// appears in the user's folder all the same, where there was none before, is removed when the guard ends.
// Create the guard before the dialog, so that it outlives it (the dialog writes its state when destroyed).
class TBezStopyDialogu
{
public:
    TBezStopyDialogu();
    ~TBezStopyDialogu();
    TBezStopyDialogu(const TBezStopyDialogu&) = delete;
    TBezStopyDialogu& operator=(const TBezStopyDialogu&) = delete;

    // The file Qt's file dialog would write in the user's configuration folder.
    static QString SouborNastaveniQt();

private:
    bool m_bylSoubor;
};

// Qt's folder chooser (not the system's), in Czech whether or not Qt's translation is loaded: the caption,
// the labels and buttons, the column headers and the type of a folder. It opens at `start` and shows folders
// only; the chosen folder, or an empty string when cancelled. Object name "VyberSlozky"; runs through
// Modalni, so that a test can answer it.
QString VyberSlozku(QWidget* rodic, const QString& titulek, const QString& start);

} // namespace velorin
