// Velorinst: installs the precinct program or the collection-point program from the kit that lies beside it.
// This build carries the batch mode; the wizard window drives the same engine.

#include "Davka.h"
#include "PlatformaQt.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList argumenty;
    for (int i = 1; i < argc; ++i)
        argumenty << QString::fromLocal8Bit(argv[i]);
    const bool davka = velorin::JeDavka(argumenty);
    // The batch mode shows no window; without a display nothing could be shown anyway.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        (davka || (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto hlaseni = [](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        std::fflush(stderr);
    };
    if (!davka) {
        hlaseni(QStringLiteral("Průvodce instalací zatím není k dispozici; použijte dávkový režim --davka."));
        return velorin::KodChyba;
    }
    QFile vstup;
    if (!vstup.open(stdin, QIODevice::ReadOnly)) {
        hlaseni(QStringLiteral("Standardní vstup nelze otevřít."));
        return velorin::KodChyba;
    }
    velorin::TPlatformaQt platforma;
    return velorin::SpustDavku(argumenty, QCoreApplication::applicationFilePath(), platforma, vstup, hlaseni);
}
