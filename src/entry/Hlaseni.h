#pragma once
// THlaseni: raising messages from the exit handlers of a window's fields.
//
// A field's exit handler runs in the middle of a focus change. A message is therefore prepared at once and shown
// later, from a posted event (WM_HLASKA), when the focus has settled. On "&Opravit" the focus goes to the field
// named in the message (its notebook page is brought up first) without running the exit handler of the field
// being left; on "&Ignorovat"/"&Potvrdit" the button whose click was interrupted is clicked again. Several
// messages raised by one exit handler are shown one after another in the order raised.
//
// The data-entry window owns one THlaseni and only calls Hlaska.

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace velorin {

class THlaskaF;
class TSEdit;

class THlaseni : public QObject
{
    Q_OBJECT

public:
    // The posted event standing for the window message "first user message + 100".
    static constexpr QEvent::Type WM_HLASKA = QEvent::Type(QEvent::User + 100);

    // `okno` is the window whose fields raise messages; `hlaskaF` the message window that shows them.
    THlaseni(QWidget* okno, THlaskaF* hlaskaF);

    // The button that leaves the window without saving: while it has the focus, no message is shown.
    void NastavZrusitBtn(QWidget* zrusitBtn) { FZrusitBtn = zrusitBtn; }
    // Going on after a message for this field does not repeat the interrupted click.
    void NastavBezOpakovani(QWidget* pole) { FBezOpakovani = pole; }
    // How a field is made visible before it gets the focus. By default every notebook page (tab or stack)
    // on the way to the field is brought up, which runs the window's page-change handlers.
    void NastavZobrazeniPole(std::function<void(QWidget*)> zobraz) { FZobrazPole = std::move(zobraz); }

    // Raises a message for the field `oprEdit`, the field the user is sent back to on "&Opravit".
    void Hlaska(int iChyba, const QString& iParam, TSEdit* oprEdit, bool iInfo, bool iPropust);

    // A value the field refuses: a short warning box (`titulek`, `text`), then the focus goes back to `oprEdit`,
    // as after "&Opravit".
    void Odmitnuti(const QString& titulek, const QString& text, TSEdit* oprEdit);

    // Brings up every notebook page on the way from the window to `pole`.
    static void ZobrazStranky(QWidget* pole);

protected:
    void customEvent(QEvent* e) override;

private:
    // `zprava` empty: the prepared message of the message window; else a warning box with this caption and text.
    void UkazHlasku(TSEdit* oprEdit, const QString& titulek = {}, const QString& zprava = {});

    QPointer<QWidget> FOkno;
    QPointer<THlaskaF> FHlaskaF;
    QPointer<QWidget> FZrusitBtn;
    QPointer<QWidget> FBezOpakovani;
    std::function<void(QWidget*)> FZobrazPole = &THlaseni::ZobrazStranky;
};

} // namespace velorin
