/*
 * Runs a table whose rows the callers count from 1, with 0 for the header, while QTableWidget
 * counts data rows from 0; the conversion is done in the methods that touch the table. Keys arrive
 * either in keyPressEvent or, while a cell is open, in the delegate's event filter, and both lead
 * to Enter, focusNextPrevChild or OnKeyPress. Movement ends in Edituj, which selects the row and
 * opens its cell. FEditor holds the open editor and FMaFokus tells whether the focus is counted as
 * inside.
 */
#include "BarevnaMrizka.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>

namespace velorin {

namespace {

bool JeEnter(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The typed character of a key press, or a null character for keys that type nothing printable.
QChar TistitelnyZnak(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QChar();
    const QString text = e->text();
    // Control characters and DEL also arrive as text of length one, so they are sorted out by
    // code.
    if (text.size() != 1 || text.front().unicode() < 32 || text.front() == QChar(0x7f))
        return QChar();
    return text.front();
}

} // namespace

// The in-place editor of the cells: a line edit whose keys the grid sees first. Enter commits the cell and moves
// on as Enter does in the grid; Tab commits it and moves on as Tab does in the grid.
class TEditorMrizky : public QStyledItemDelegate
{
public:
    explicit TEditorMrizky(TZColorStringGrid* mrizka) : QStyledItemDelegate(mrizka), m_mrizka(mrizka) {}

    QWidget* createEditor(QWidget* rodic, const QStyleOptionViewItem& volby, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(rodic);
        editor->setFrame(false);
        editor->setFont(volby.font);
        // The grid remembers the editor here, since the view offers no call that returns the one
        // being edited.
        m_mrizka->FEditor = editor;
        Q_UNUSED(index);
        return editor;
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        auto* editor = qobject_cast<QLineEdit*>(objekt);
        if (!editor || e->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(objekt, e);
        auto* klavesa = static_cast<QKeyEvent*>(e);
        if (JeEnter(klavesa)) {
            // The cell must be committed and closed first: Enter() changes the current cell and
            // may open another editor.
            Potvrd(editor);
            m_mrizka->Enter();
            return true;
        }
        if ((klavesa->key() == Qt::Key_Tab || klavesa->key() == Qt::Key_Backtab) &&
            !(klavesa->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Shift+Tab usually comes as Key_Backtab, but Key_Tab with Shift is taken as backward
            // too.
            const bool dal = klavesa->key() == Qt::Key_Tab && !(klavesa->modifiers() & Qt::ShiftModifier);
            Potvrd(editor);
            m_mrizka->focusNextPrevChild(dal);
            return true;
        }
        QChar znak = TistitelnyZnak(klavesa);
        if (!znak.isNull() && m_mrizka->OnKeyPress) {
            // The handler gets the character by reference; when it clears it, the key is swallowed
            // before the line edit sees it.
            m_mrizka->OnKeyPress(znak);
            if (znak.isNull())
                return true;
        }
        return QStyledItemDelegate::eventFilter(objekt, e);
    }

private:
    void Potvrd(QLineEdit* editor)
    {
        // The text is written to the cell before the editor is given up. NoHint keeps the view
        // from moving to another cell by itself, as the grid decides where to go.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

    TZColorStringGrid* m_mrizka;
};

TZColorStringGrid::TZColorStringGrid(int sloupcu, QWidget* rodic) : QTableWidget(1, sloupcu, rodic)
{
    // Must be filled before SetRowCount below, which creates the cells and reads their editability
    // from here.
    FEditovatelne = QList<bool>(sloupcu, true);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // With the view's own Tab handling off, Tab reaches focusNextPrevChild.
    setTabKeyNavigation(false);
    setWordWrap(true);
    setItemDelegate(new TEditorMrizky(this));
    SetRowCount(2);
    // Watching the whole application lets a move between the grid and its cell editor count as
    // staying inside.
    connect(qApp, &QApplication::focusChanged, this, &TZColorStringGrid::ZmenaFokusu);
}

void TZColorStringGrid::SetRowCount(int radku)
{
    // The header is not a table row: 5 gives 4 table rows, and 0 or 1 still gives one row of data.
    setRowCount(std::max(radku, 2) - 1);
    for (int r = 1; r < RowCount(); ++r) {
        for (int s = 0; s < columnCount(); ++s)
            Polozka(s, r);
    }
}

int TZColorStringGrid::Row() const
{
    // With no current cell currentRow() is -1, and the result is then row 1.
    return std::max(currentRow(), 0) + 1;
}

int TZColorStringGrid::Col() const
{
    return std::max(currentColumn(), 0);
}

void TZColorStringGrid::SetRow(int radek)
{
    int sloupec = currentColumn();
    // The current column is kept if it can be edited; otherwise the first editable one is used, or
    // column 0 when there is none. value() gives false for an index outside the list.
    if (sloupec < 0 || !FEditovatelne.value(sloupec)) {
        const auto prvni = std::find(FEditovatelne.begin(), FEditovatelne.end(), true);
        sloupec = prvni == FEditovatelne.end() ? 0 : int(prvni - FEditovatelne.begin());
    }
    // With RowCount() 5, row 9 is limited to 4, which is table row 3.
    setCurrentCell(std::clamp(radek, 1, RowCount() - 1) - 1, sloupec);
}

QTableWidgetItem* TZColorStringGrid::Polozka(int sloupec, int radek)
{
    // Creates a missing cell with the flags of its column; setItem hands its ownership to the
    // table. The caller must pass a row and column inside the grid.
    QTableWidgetItem* p = item(radek - 1, sloupec);
    if (!p) {
        p = new QTableWidgetItem;
        if (!FEditovatelne.value(sloupec))
            p->setFlags(p->flags() & ~Qt::ItemIsEditable);
        setItem(radek - 1, sloupec, p);
    }
    return p;
}

QString TZColorStringGrid::Cells(int sloupec, int radek) const
{
    const QTableWidgetItem* p = item(radek - 1, sloupec);
    return p ? p->text() : QString();
}

void TZColorStringGrid::SetCells(int sloupec, int radek, const QString& text)
{
    // A position outside the grid, the header row included, is silently ignored.
    if (radek >= 1 && radek < RowCount() && sloupec >= 0 && sloupec < columnCount())
        Polozka(sloupec, radek)->setText(text);
}

void TZColorStringGrid::VymazBunky()
{
    // The items stay and only their text is emptied, so the flags of label columns survive.
    for (int r = 1; r < RowCount(); ++r) {
        for (int s = 0; s < columnCount(); ++s)
            SetCells(s, r, QString());
    }
}

void TZColorStringGrid::SetHeaderCell(int sloupec, const QString& text)
{
    auto* hlavicka = horizontalHeaderItem(sloupec);
    if (!hlavicka) {
        hlavicka = new QTableWidgetItem;
        setHorizontalHeaderItem(sloupec, hlavicka);
    }
    hlavicka->setText(text);
}

void TZColorStringGrid::SetColWidth(int sloupec, int sirka)
{
    setColumnWidth(sloupec, sirka);
}

void TZColorStringGrid::SetColEditable(int sloupec, bool lze)
{
    if (sloupec < 0 || sloupec >= FEditovatelne.size())
        return;
    FEditovatelne[sloupec] = lze;
    // Existing cells need their flags changed here; cells created later take them from
    // FEditovatelne in Polozka.
    for (int r = 1; r < RowCount(); ++r) {
        QTableWidgetItem* p = Polozka(sloupec, r);
        p->setFlags(lze ? p->flags() | Qt::ItemIsEditable : p->flags() & ~Qt::ItemIsEditable);
    }
}

void TZColorStringGrid::NastavBarvyVyberu(const QColor& pozadi, const QColor& text)
{
    QPalette p = palette();
    // Both groups get the same colours, so the selected cell looks the same when the window is
    // inactive.
    for (QPalette::ColorGroup skupina : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(skupina, QPalette::Highlight, pozadi);
        p.setColor(skupina, QPalette::HighlightedText, text);
    }
    setPalette(p);
}

QString TZColorStringGrid::TextAktualniBunky() const
{
    if (QLineEdit* editor = Editor())
        return editor->text();
    return Cells(Col(), Row());
}

QLineEdit* TZColorStringGrid::Editor() const
{
    // The pointer counts only while the view is in the editing state.
    return state() == QAbstractItemView::EditingState ? FEditor.data() : nullptr;
}

void TZColorStringGrid::keyPressEvent(QKeyEvent* e)
{
    if (JeEnter(e)) {
        Enter();
        e->accept();
        return;
    }
    QChar znak = TistitelnyZnak(e);
    // Space is left to the base class and does not open a cell.
    if (!znak.isNull() && znak != QChar(u' ') && state() != QAbstractItemView::EditingState) {
        if (OnKeyPress)
            OnKeyPress(znak);
        if (!znak.isNull()) {
            // Taken after OnKeyPress, so a character the handler has substituted is the one that
            // starts the new text.
            const QString text(znak);
            Edituj(Row(), &text);
        }
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void TZColorStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Forgets only the editor being closed, so a different one already remembered is kept.
    if (editor == FEditor)
        FEditor = nullptr;
    QTableWidget::closeEditor(editor, hint);
}

bool TZColorStringGrid::focusNextPrevChild(bool dalsi)
{
    // Tab (Shift+Tab) while the grid has the focus moves between the rows' cells; past the last (first) row the
    // focus leaves the grid.
    const int radek = Row();
    // With RowCount() 5, Tab moves on from rows 1 to 3 and Shift+Tab from rows 4 to 2; otherwise
    // the base class passes the focus on.
    if (PatriKMrizce(QApplication::focusWidget()) && (dalsi ? radek < RowCount() - 1 : radek > 1)) {
        // Coming from the delegate, the editor is already closed and this is skipped.
        if (QLineEdit* editor = Editor()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        Edituj(dalsi ? radek + 1 : radek - 1, nullptr);
        return true;
    }
    return QTableWidget::focusNextPrevChild(dalsi);
}

void TZColorStringGrid::Enter()
{
    const int radek = Row();
    if (radek >= RowCount() - 1) {
        // The first row is made current before the focus leaves, ready for the next visit; no cell
        // is opened.
        SetRow(1);
        if (KamDale)
            KamDale->setFocus(Qt::TabFocusReason);
        return;
    }
    SetRow(radek + 1);
    Edituj(radek + 1, nullptr);
}

void TZColorStringGrid::Edituj(int radek, const QString* novyText)
{
    SetRow(radek);
    const QModelIndex index = currentIndex();
    // A label cell becomes current but is not opened.
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEditable))
        return;
    edit(index);
    QLineEdit* editor = Editor();
    if (!editor)
        return;
    // A typed character replaces the old text and the cursor goes behind it, so typing continues.
    // Otherwise the whole text is selected, and the first key overwrites it.
    if (novyText) {
        editor->setText(*novyText);
        editor->end(false);
    } else {
        editor->selectAll();
    }
}

bool TZColorStringGrid::PatriKMrizce(const QWidget* w) const
{
    return w && (w == this || isAncestorOf(w));
}

void TZColorStringGrid::ZmenaFokusu(QWidget* predtim, QWidget* ted)
{
    Q_UNUSED(predtim);
    // OnEnter and OnExit are called only when this differs from FMaFokus. When no widget has the
    // focus, `ted` is null and the grid still counts as entered, so coming back does not call
    // OnEnter again.
    const bool je = PatriKMrizce(ted);
    if (je && !FMaFokus) {
        FMaFokus = true;
        // The view has made a cell current on its own; the current cell is the selected one of the editable
        // column, drawn in the selection colours.
        SetRow(Row());
        if (OnEnter)
            OnEnter();
    } else if (!je && FMaFokus && ted) {
        // Another window taking the focus (a message box) is no leaving of the grid.
        if (ted->window() != window())
            return;
        // Cleared before the callback, so a focus change made inside OnExit already finds the grid
        // left.
        FMaFokus = false;
        if (OnExit)
            OnExit();
    }
}

} // namespace velorin
