#pragma once
// Modal windows and message boxes.
//
// Every modal window of the programs runs through Modalni::Spust. In the program that is QDialog::exec(). A
// test prepares its answers beforehand: each modal window then takes the next answer at once instead of waiting
// for a person, and every window shown so is recorded with its caption and text.

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace velorin {

class Modalni
{
public:
    // Shows the window modally and returns its result code. Afterwards the window that goes on is activated and
    // has the keyboard focus: the innermost modal window still open, else the window that was active before,
    // else the window the closed one belongs to.
    static int Spust(QDialog& okno);

    // ---- Test hooks ----
    // The function that answers a window: it gets the window while it is shown (and active) and acts on it
    // like a person, e.g. types and clicks a button. A window still open afterwards is rejected.
    using Odpoved = std::function<void(QDialog&)>;
    // The next modal window is answered by this function.
    static void setNextAnswer(Odpoved odpoved);
    // The next modal window is answered with this button (a QMessageBox::StandardButton) or result code.
    static void setNextAnswer(int tlacitko);
    // Turns on answering: from now on a modal window runs as above; one without a prepared answer is
    // rejected at once and counted as unexpected.
    static void ZapniTestovaciRezim();
    // One shown window: class name, object name, caption, text (of a message box) and icon.
    struct Zaznam
    {
        QString trida;
        QString jmeno;
        QString titulek;
        QString text;
        QMessageBox::Icon ikona = QMessageBox::NoIcon;
    };
    static const QList<Zaznam>& Zobrazena();
    static int Neocekavanych();
    static int PripravenychOdpovedi();
    // Forgets prepared answers, the record and the count of unexpected windows.
    static void Vymaz();
};

// Message boxes; modal, Czech buttons.
// A question with Yes and No (Yes is the default button); true for Yes.
bool Otazka(QWidget* rodic, const QString& titulek, const QString& text);
// A question whose Yes deletes or discards data: No is the default button, so that Enter pressed without
// reading changes nothing. True for Yes.
bool OtazkaSNe(QWidget* rodic, const QString& titulek, const QString& text);
// A refusal or a condition that stops the program (warning icon, OK).
void Varovani(QWidget* rodic, const QString& titulek, const QString& text);
// A report (information icon, OK).
void Informace(QWidget* rodic, const QString& titulek, const QString& text);
// A plain message without icon, captioned with the application's title.
void ZobrazZpravu(const QString& text);
// The default error box for an error that escaped a handler.
void ChybovaZprava(QWidget* rodic, const QString& text);

} // namespace velorin
