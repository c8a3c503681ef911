// The yardstick of bench_start: a bare Qt main window with a menu and a status line, built in the same build as
// Velorin and started the same way. It does nothing else.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv)
{
    QApplication aplikace(argc, argv);
    QMainWindow okno;
    okno.setWindowTitle(QStringLiteral("Holé okno"));
    QMenu* menu = okno.menuBar()->addMenu(QStringLiteral("Okrsek"));
    menu->addAction(QStringLiteral("&Pořízení a oprava dat"));
    menu->addAction(QStringLiteral("K&onec"), &okno, &QWidget::close);
    okno.menuBar()->addMenu(QStringLiteral("Nápověda"))->addAction(QStringLiteral("&O programu"));
    okno.statusBar()->addWidget(new QLabel(QStringLiteral("Obec: 999999 - Ukázková obec")));
    okno.setCentralWidget(new QLabel(QStringLiteral("Okrsek")));
    okno.resize(743, 600);
    okno.show();
    return QApplication::exec();
}
