/*
 * Runs modal dialogs and the Czech message boxes built on them. The box functions go through
 * SpustBox to Modalni::Spust, which either lets a person answer in exec() or hands the dialog to
 * SpustSOdpovedi, which shows it, records it and lets a prepared function act on it. Both paths
 * end in AktivujDalsiOkno, which gives the focus to the window that goes on. The answer queue, the
 * record and the count of unexpected windows live in one Stav shared by the whole program, so
 * tests call Vymaz between cases.
 */
#include "Modalni.h"

#include "Okna.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <deque>

namespace velorin {

namespace {

struct Stav
{
    bool testovaciRezim = false;
    std::deque<Modalni::Odpoved> odpovedi;
    QList<Modalni::Zaznam> zobrazena;
    int neocekavanych = 0;
};

Stav& S()
{
    static Stav stav;
    return stav;
}

Modalni::Zaznam Zaznamenej(QDialog& okno)
{
    Modalni::Zaznam z;
    // className() gives the nearest class that has Q_OBJECT, so a dialog subclass without that
    // macro is recorded under its base's name.
    z.trida = QString::fromLatin1(okno.metaObject()->className());
    z.jmeno = okno.objectName();
    z.titulek = okno.windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(&okno)) {
        z.text = box->text();
        z.ikona = box->icon();
    }
    return z;
}

// After a modal window has closed, the window that goes on is activated and gets the keyboard focus: a window
// manager may leave the focus nowhere when the window it had focused goes away. That is the innermost modal
// window still open, else the window that was active before, else the window the closed one belongs to.
void AktivujDalsiOkno(QDialog& zavrene, const QPointer<QWidget>& predtim)
{
    QWidget* dalsi = nullptr;
    // Gives null for a missing, hidden or just closed widget, so that the search falls through to
    // the next candidate; otherwise the top-level window that holds the widget.
    const auto zobrazene = [&](QWidget* w) { return w && w != &zavrene && w->isVisible() ? w->window() : nullptr; };
    if (QWidget* modalni = zobrazene(QApplication::activeModalWidget()))
        dalsi = modalni;
    else if (QWidget* aktivni = zobrazene(predtim.data()))
        dalsi = aktivni;
    else if (QWidget* rodic = zavrene.parentWidget())
        dalsi = zobrazene(rodic->window());
    if (!dalsi)
        return;
    dalsi->activateWindow();
    QApplication::setActiveWindow(dalsi);
}

int SpustSOdpovedi(QDialog& okno)
{
    Stav& s = S();
    Modalni::Odpoved odpoved;
    // The answer leaves the queue before it runs. With answers A and B prepared, a window that A
    // itself opens takes B, not A again.
    if (!s.odpovedi.empty()) {
        odpoved = std::move(s.odpovedi.front());
        s.odpovedi.pop_front();
    }
    const QPointer<QWidget> predtim = QApplication::activeWindow();
    // show() does not block as exec() does, so modality is set by hand here and the dialog's own
    // setting is put back after the answer.
    const bool bylModalni = okno.testAttribute(Qt::WA_ShowModal);
    okno.setAttribute(Qt::WA_ShowModal, true);
    // Clears the code of an earlier run of the same dialog; an answer that only hides the window
    // therefore yields Rejected.
    okno.setResult(QDialog::Rejected);
    okno.show();
    okno.activateWindow();
    QApplication::setActiveWindow(&okno);
    // Lets the events of showing run first, so the record and the answer see the window as it then
    // stands.
    QCoreApplication::processEvents();
    s.zobrazena.append(Zaznamenej(okno));
    if (odpoved)
        odpoved(okno);
    else
        ++s.neocekavanych;
    if (okno.isVisible())
        okno.reject();
    okno.setAttribute(Qt::WA_ShowModal, bylModalni);
    AktivujDalsiOkno(okno, predtim);
    QCoreApplication::processEvents();
    return okno.result();
}

QMessageBox::StandardButton SpustBox(QWidget* rodic, QMessageBox::Icon ikona, const QString& titulek,
                                     const QString& text, QMessageBox::StandardButtons tlacitka,
                                     QMessageBox::StandardButton vychozi)
{
    QMessageBox box(ikona, titulek, text, tlacitka, rodic);
    box.setDefaultButton(vychozi);
    const std::pair<QMessageBox::StandardButton, const char*> ceske[] = {
        {QMessageBox::Yes, "&Ano"}, {QMessageBox::No, "&Ne"}, {QMessageBox::Ok, "OK"}};
    // box.button() is null for a button the box does not have, so one table serves both the Yes/No
    // and the OK boxes.
    for (const auto& [tlacitko, popis] : ceske) {
        if (QAbstractButton* b = box.button(tlacitko))
            b->setText(QString::fromUtf8(popis));
    }
    // A rejected box returns 0, which is not Yes: an unanswered question in a test counts as
    // refused.
    return QMessageBox::StandardButton(Modalni::Spust(box));
}

} // namespace

int Modalni::Spust(QDialog& okno)
{
    // A prepared answer is used even without the test mode. Without that mode, the first window
    // after the queue runs empty waits for a person again.
    if (!S().testovaciRezim && S().odpovedi.empty()) {
        const QPointer<QWidget> predtim = QApplication::activeWindow();
        const int vysledek = okno.exec();
        AktivujDalsiOkno(okno, predtim);
        return vysledek;
    }
    return SpustSOdpovedi(okno);
}

void Modalni::setNextAnswer(Odpoved odpoved)
{
    S().odpovedi.push_back(std::move(odpoved));
}

void Modalni::setNextAnswer(int tlacitko)
{
    // Clicking the real button runs whatever is connected to it. A dialog that is no message box,
    // or a box lacking that button, is closed with the number itself as its result.
    setNextAnswer([tlacitko](QDialog& okno) {
        if (auto* box = qobject_cast<QMessageBox*>(&okno)) {
            if (QAbstractButton* b = box->button(QMessageBox::StandardButton(tlacitko))) {
                b->click();
                return;
            }
        }
        okno.done(tlacitko);
    });
}

void Modalni::ZapniTestovaciRezim()
{
    S().testovaciRezim = true;
}

const QList<Modalni::Zaznam>& Modalni::Zobrazena()
{
    return S().zobrazena;
}

int Modalni::Neocekavanych()
{
    return S().neocekavanych;
}

int Modalni::PripravenychOdpovedi()
{
    return int(S().odpovedi.size());
}

// The test mode stays on, so later windows without an answer are still rejected instead of
// waiting.
void Modalni::Vymaz()
{
    S().odpovedi.clear();
    S().zobrazena.clear();
    S().neocekavanych = 0;
}

bool Otazka(QWidget* rodic, const QString& titulek, const QString& text)
{
    return SpustBox(rodic, QMessageBox::Question, titulek, text, QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::Yes) == QMessageBox::Yes;
}

bool OtazkaSNe(QWidget* rodic, const QString& titulek, const QString& text)
{
    return SpustBox(rodic, QMessageBox::Question, titulek, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void Varovani(QWidget* rodic, const QString& titulek, const QString& text)
{
    SpustBox(rodic, QMessageBox::Warning, titulek, text, QMessageBox::Ok, QMessageBox::Ok);
}

void Informace(QWidget* rodic, const QString& titulek, const QString& text)
{
    SpustBox(rodic, QMessageBox::Information, titulek, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ZobrazZpravu(const QString& text)
{
    SpustBox(nullptr, QMessageBox::NoIcon, TitulekAplikace(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void ChybovaZprava(QWidget* rodic, const QString& text)
{
    SpustBox(rodic, QMessageBox::Critical, TitulekAplikace(), text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace velorin
