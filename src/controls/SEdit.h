#pragma once
// TSEdit: the single-line field of every typed value in both programs. On top of QLineEdit it
// - refuses typed characters that its ValueType does not allow, with a beep;
// - takes pasted or dropped text only when typing it would put it in whole: a paste with a character the field
//   refuses, or one longer than the room left, is refused with a beep and the field keeps what it held;
// - turns Enter into Tab, so a whole page can be typed without the mouse;
// - puts DefaultValue into a field that is left empty, before the exit handler sees the text;
// - shows its text right-aligned or centred while it does not have the focus;
// - with CharCase, shows and keeps its text in upper (or lower) case, whether typed, pasted or set.
// OnExit is where the data-entry window runs its checks; the order of a focus exit is fixed: default value,
// unfocused state and repaint, caret to position 0, then OnExit.

#include <QLineEdit>

#include <functional>
#include <optional>

namespace velorin {

enum TValueType { vtString, vtUserName, vtNumber, vtUserName2018, vtCharNumber };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Whether ValueType `typ` lets the typed character through. Only codes 32 to 255 are tested.
bool ZnakPovolen(TValueType typ, QChar znak);

class TSEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TSEdit(QWidget* rodic = nullptr);

    TValueType ValueType() const { return FValueType; }
    void SetValueType(TValueType typ) { FValueType = typ; }
    const QString& DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const QString& hodnota) { FDefaultValue = hodnota; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment zarovnani);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase velikost);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool ano) { FAutoSelect = ano; }
    // The field has the input focus (entered and not yet left).
    bool Focused() const { return FFocused; }
    int TextMargin() const { return FTextMargin; }

    // Selects the whole text (the undo-the-edit operation of a masked field).
    void Reset();

    // Runs when the field is left, after the default value has been put in.
    std::function<void()> OnExit;
    // Sees every typed character before the filter; setting it to QChar() drops the key. A pasted text passes
    // it character by character as well.
    std::function<void(QChar&)> OnKeyPress;

    // Inserts `text` in place of the selection as a paste does, when the field takes it whole (see above); a
    // single line break at its end (a copied line) is left out. False, with a beep, when it is refused.
    bool Vloz(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // What a paste of `text` would put into the field, character by character as typed; empty optional when
    // the field refuses it. `nahrazeno` characters of the field are replaced by it.
    std::optional<QString> VkladanyText(QString text, qsizetype nahrazeno);
    void PrekresliPodleZarovnani();
    void UpravVelikostPismen();

    TAlignment FAlignment = taLeftJustify;
    TEditCharCase FCharCase = ecNormal;
    bool FFocused = false;
    bool FAutoSelect = true;
    static constexpr int FTextMargin = 2;
    TValueType FValueType = vtString;
    QString FDefaultValue;
};

} // namespace velorin
