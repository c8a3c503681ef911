#include "Napoveda.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velorin {

namespace {

QPointer<TNapovedaF> napoveda;

int KontextPolozky(const QAction* a)
{
    return a ? a->property("HelpContext").toInt() : 0;
}

class TKlavesaF1 : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* cil, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent*>(e)->modifiers() != Qt::NoModifier || !cil->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(cil);
        int kontext = 0;
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            kontext = KontextPolozky(menu->activeAction());
            // An open menu closes first, as the help window takes the keyboard. A popup that is still open after
            // its close (the close refused, or a window system that cannot hide it) ends the closing, so that F1
            // always returns.
            for (QWidget* popup = QApplication::activePopupWidget(); popup;) {
                popup->close();
                QWidget* dalsi = QApplication::activePopupWidget();
                popup = dalsi == popup ? nullptr : dalsi;
            }
            if (!kontext)
                kontext = KontextNapovedy(QApplication::activeWindow());
        } else {
            kontext = KontextNapovedy(w);
        }
        ZobrazNapovedu(kontext);
        return true;
    }
};

} // namespace

TNapovedaF::TNapovedaF(QWidget* rodic) : QWidget(rodic, Qt::Window)
{
    setObjectName(QStringLiteral("NapovedaF"));
    setWindowTitle(QStringLiteral("Nápověda"));
    resize(620, 560);
    FProhlizec = new QTextBrowser(this);
    FProhlizec->setObjectName(QStringLiteral("NapovedaTB"));
    FProhlizec->setOpenExternalLinks(false);
    FProhlizec->setSearchPaths({SlozkaNapovedy()});
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->setContentsMargins(0, 0, 0, 0);
    rozlozeni->addWidget(FProhlizec);
}

QString TNapovedaF::SlozkaNapovedy()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/napoveda/");
}

QString TNapovedaF::StrankaKontextu(int kontext)
{
    const QString stranka = SlozkaNapovedy() + QString::number(kontext) + QStringLiteral(".html");
    if (kontext > 0 && QFileInfo::exists(stranka))
        return stranka;
    return SlozkaNapovedy() + QStringLiteral("index.html");
}

void TNapovedaF::Zobraz(int kontext)
{
    const QString stranka = StrankaKontextu(kontext);
    if (QFileInfo::exists(stranka)) {
        FProhlizec->setSource(QUrl::fromLocalFile(stranka));
    } else {
        FProhlizec->setHtml(QStringLiteral("<h2>Nápověda není k dispozici</h2><p>Soubor %1 nebyl nalezen. "
                                           "Program zřejmě nebyl nainstalován celý.</p>")
                                .arg(stranka.toHtmlEscaped()));
    }
}

void TNapovedaF::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TNapovedaF::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // The clerk goes on where F1 was pressed.
    QPointer<QWidget> odkud = FOdkud;
    if (!odkud || !odkud->isVisible())
        return;
    QWidget* okno = odkud->window();
    okno->activateWindow();
    QApplication::setActiveWindow(okno);
    odkud->setFocus(Qt::OtherFocusReason);
}

int KontextNapovedy(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const int kontext = w->property("HelpContext").toInt();
        if (kontext > 0)
            return kontext;
    }
    return 0;
}

void ZobrazNapovedu(int kontext)
{
    // A window outside a modal window cannot be used while that is open; the help window therefore belongs to
    // the modal window that is open, else to the active window.
    QWidget* vlastnik = QApplication::activeModalWidget();
    if (!vlastnik)
        vlastnik = QApplication::activeWindow();
    // F1 in the help window itself keeps it with its owner; with no window active at all it has none.
    if (napoveda && vlastnik == napoveda.data())
        vlastnik = napoveda->parentWidget();
    QWidget* odkud = QApplication::focusWidget();
    if (!odkud || (napoveda && (odkud == napoveda.data() || napoveda->isAncestorOf(odkud))))
        odkud = napoveda && (vlastnik == napoveda->parentWidget()) ? napoveda->Odkud() : vlastnik;
    if (!napoveda)
        napoveda = new TNapovedaF(vlastnik);
    else if (napoveda->parentWidget() != vlastnik)
        napoveda->setParent(vlastnik, Qt::Window);
    napoveda->setAttribute(Qt::WA_DeleteOnClose, vlastnik == nullptr);
    napoveda->NastavOdkud(odkud);
    napoveda->Zobraz(kontext);
    napoveda->show();
    napoveda->raise();
    napoveda->activateWindow();
}

TNapovedaF* OknoNapovedy()
{
    return napoveda.data();
}

void NastavKlavesuF1(QObject* aplikace)
{
    aplikace->installEventFilter(new TKlavesaF1(aplikace));
}

} // namespace velorin
