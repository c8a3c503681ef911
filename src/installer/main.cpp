// Velorinst: installs the precinct program or the collection-point program from the kit that lies beside it.
// Without arguments it opens the wizard (or, started as the uninstaller copy, the removal); --davka runs the
// batch mode without a window.

#include "Davka.h"
#include "PlatformaQt.h"
#include "Pruvodce.h"
#include "ZamkyInstalace.h"

#include "common/Vyjimky.h"
#include "controls/Aplikace.h"
#include "controls/Modalni.h"
#include "controls/Okna.h"
#include "platform/Pisma.h"
#include "platform/Terminal.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {

int Pruvodce(QApplication& aplikace)
{
    using namespace velorin;
    NastavNahradniPisma();
    auto* preklad = new QTranslator(&aplikace);
    if (preklad->load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(preklad);
    NastavTitulekAplikace(TForm1::kCaption);
    // Two installers never share the work folder, and none runs beside the program it would replace: the locks
    // are held until the window has done its work, so that no program starts meanwhile.
    TZamkyInstalace zamky;
    try {
        if (zamky.Zamkni() != TZamkyInstalace::Stav::Zamceno) {
            Varovani(nullptr, TForm1::kCaption, QStringLiteral("Aplikace je spuštěna!!!"));
            return 1;
        }
    } catch (const EVelorin& e) {
        ChybovaZprava(nullptr, e.zprava());
        return 1;
    }
    TPlatformaQt platforma;
    TForm1 okno(platforma, QCoreApplication::applicationFilePath(), VychoziSluzby());
    okno.Inicializace();
    if (const auto kod = okno.Ukonceno())
        return *kod;
    VycentrujNaObrazovce(okno);
    okno.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    const QStringList argumenty = velorin::ArgumentyProgramu(argc, argv);
    const bool davka = velorin::JeDavka(argumenty);
    // The batch mode talks through the standard streams, also when the window program is run from a prompt.
    if (davka)
        velorin::PripojKonzoliRodice();
    // The batch mode shows no window.
    if (davka && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", velorin::PlatformaBezOken());
    auto hlaseni = [](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        std::fflush(stderr);
    };
    if (!davka && !velorin::MaGrafickyDisplej()) {
        hlaseni(
            QStringLiteral("Průvodce instalací potřebuje grafický displej; bez něj použijte dávkový režim --davka."));
        return velorin::KodChyba;
    }
    velorin::TAplikace app(argc, argv);
    if (!davka)
        return Pruvodce(app);
    QFile vstup;
    if (!vstup.open(stdin, QIODevice::ReadOnly)) {
        hlaseni(QStringLiteral("Standardní vstup nelze otevřít."));
        return velorin::KodChyba;
    }
    velorin::TPlatformaQt platforma;
    // The passwords typed on a terminal are not shown.
    const velorin::TSkrytyVstup skryty(velorin::kStandardniVstup);
    return velorin::SpustDavku(argumenty, QCoreApplication::applicationFilePath(), platforma, vstup, hlaseni);
}
