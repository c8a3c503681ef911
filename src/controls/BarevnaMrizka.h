#pragma once
// TZColorStringGrid: a grid of text cells with one fixed header row, edited in place, as the names of the
// commission are typed. The selected cell is drawn in one pair of colours while the grid (or its cell editor)
// has the focus and in another while it has not. Enter moves down a row and opens its cell for editing; Enter
// in the last row goes back to the first row and hands the focus on to KamDale. Tab moves to the next row's
// cell and opens it for editing, Shift+Tab to the previous one; from the last (first) row they leave the grid
// as they leave any control. A printable character typed
// while no cell is being edited opens the current cell with that character as its new text.
//
// Rows are counted as the form counts them: row 0 is the header row, the rows of data are 1 .. RowCount() - 1.
// Cells of a column that SetColEditable turned off are labels the user cannot change.

#include <QPointer>
#include <QTableWidget>

#include <functional>

class QLineEdit;

namespace velorin {

class TZColorStringGrid : public QTableWidget
{
    Q_OBJECT

public:
    TZColorStringGrid(int sloupcu, QWidget* rodic = nullptr);

    // Rows including the header row; at least 2 (the header and one row of data).
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int radku);
    // The current row of data (1 ..) and column.
    int Row() const;
    int Col() const;
    void SetRow(int radek);
    // The text of a cell; a cell outside the grid is empty.
    QString Cells(int sloupec, int radek) const;
    void SetCells(int sloupec, int radek, const QString& text);
    // Empties every cell of the rows of data.
    void VymazBunky();
    void SetHeaderCell(int sloupec, const QString& text);
    void SetColWidth(int sloupec, int sirka);
    void SetColEditable(int sloupec, bool lze);
    // Colours of the selected cell.
    void NastavBarvyVyberu(const QColor& pozadi, const QColor& text);

    // The text of the current cell as it stands: the editor's text while the cell is being edited.
    QString TextAktualniBunky() const;
    // The editor of the cell being edited, or nullptr.
    QLineEdit* Editor() const;

    // The control that gets the focus when Enter is pressed in the last row.
    QPointer<QWidget> KamDale;
    // The focus came into the grid (or its editor) from elsewhere / went from them elsewhere.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    // Sees every printable character typed into the grid or its editor before it is used; setting it to
    // QChar() drops the key.
    std::function<void(QChar&)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool focusNextPrevChild(bool dalsi) override;

private:
    friend class TEditorMrizky;
    void ZmenaFokusu(QWidget* predtim, QWidget* ted);
    bool PatriKMrizce(const QWidget* w) const;
    // Enter: down a row and edit it, or from the last row back to the first and on to KamDale.
    void Enter();
    void Edituj(int radek, const QString* novyText);
    QTableWidgetItem* Polozka(int sloupec, int radek);

    QPointer<QLineEdit> FEditor;
    QList<bool> FEditovatelne;
    bool FMaFokus = false;
};

} // namespace velorin
