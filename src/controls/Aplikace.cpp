#include "Aplikace.h"

#include "Okna.h"

namespace velorin {

TAplikace::TAplikace(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplikace::notify(QObject* prijemce, QEvent* udalost)
{
    bool vysledek = false;
    ChytejChyby(activeWindow(), [&] { vysledek = QApplication::notify(prijemce, udalost); });
    return vysledek;
}

} // namespace velorin
