#pragma once
// Help: Czech HTML pages in the folder "napoveda" beside the program, one per help context ("1.html" for
// context 1, ...) and the default topic "index.html", shown in a help window of the program. F1 opens the help
// context of the menu item under the cursor, else of the focused control or the nearest window around it that
// has one (property "HelpContext"), else the default topic.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace velorin {

class TNapovedaF : public QWidget
{
    Q_OBJECT

public:
    explicit TNapovedaF(QWidget* rodic = nullptr);
    // Shows the page of the help context (0 or a context without its page: the default topic).
    void Zobraz(int kontext);
    QTextBrowser* Prohlizec() const { return FProhlizec; }
    // The widget that had the focus when the help was asked for: it gets the focus back when the help window
    // closes.
    void NastavOdkud(QWidget* odkud) { FOdkud = odkud; }
    QWidget* Odkud() const { return FOdkud.data(); }

    // The folder of the help pages: "napoveda/" in the program's folder.
    static QString SlozkaNapovedy();
    // The page of a help context.
    static QString StrankaKontextu(int kontext);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QTextBrowser* FProhlizec;
    QPointer<QWidget> FOdkud;
};

// The help context that F1 opens for this widget: its own or that of the nearest parent with one; 0 for none.
int KontextNapovedy(const QWidget* w);

// Opens the help window at the page of this context. The window is kept usable while a modal window is open;
// it needs no active window (F1 may come while none is active). Escape closes it and the focus goes back.
void ZobrazNapovedu(int kontext);
// The open help window, if any.
TNapovedaF* OknoNapovedy();

// Makes F1 open the help in every window of the program.
void NastavKlavesuF1(QObject* aplikace);

} // namespace velorin
