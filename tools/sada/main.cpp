// velorin-sada: writes an installation kit for tests and demonstrations.
//
//   velorin-sada (POPIS.json | --demo | --narodni) CIL --nastaveni SOUBOR [--program SOUBOR]... [--instalator SOUBOR]
//                [--beh SLOZKA]

#include "Sada.h"

#include "common/Soubory.h"
#include "common/Vyjimky.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Exit code 2 stands for bad usage and for a failed run alike, so a calling script can tell them
// apart only by the text on stderr.
int Pouziti()
{
    std::fputs("Použití: velorin-sada (POPIS.json | --demo | --narodni) CÍL --nastaveni SOUBOR\n"
               "                      [--program SOUBOR]... [--instalator SOUBOR] [--beh SLOŽKA]\n"
               "Zapíše do složky CÍL instalační sadu: soubor nastavení instalátoru, archiv sady s programy,\n"
               "nastavením a číselníky XML a zašifrované číselníky SE*.kxml. Složku programu --program zabalí\n"
               "pod jejím vlastním jménem. --beh: běhové prostředí z baleni/pribal.sh (lib, plugins,\n"
               "translations, qt.conf) vedle instalátoru.\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    QString popis, cil;
    velorin::sada::TVstupySady vstupy;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // An option in last place has no value to take, so it falls through to the check for
        // unknown "--" names and ends in the usage text.
        const bool maHodnotu = i + 1 < a.size();
        // The word after an option is taken unchecked, even one starting with "--": "--nastaveni
        // --demo" makes "--demo" the settings path. A repeated option overwrites its earlier
        // value, except --program, which adds to the list.
        if (a[i] == QStringLiteral("--nastaveni") && maHodnotu)
            vstupy.nastaveni = a[++i];
        else if (a[i] == QStringLiteral("--program") && maHodnotu)
            vstupy.programy << a[++i];
        else if (a[i] == QStringLiteral("--instalator") && maHodnotu)
            vstupy.instalator = a[++i];
        else if (a[i] == QStringLiteral("--beh") && maHodnotu)
            vstupy.beh = a[++i];
        else if (a[i].startsWith(QStringLiteral("--")) && a[i] != QStringLiteral("--demo") &&
                 a[i] != QStringLiteral("--narodni"))
            return Pouziti();
        else if (popis.isEmpty())
            popis = a[i];
        else if (cil.isEmpty())
            cil = a[i];
        else
            return Pouziti();
    }
    // --demo and --narodni fill the description's slot like a file name, so they must come before
    // the target folder; options may stand anywhere between.
    if (popis.isEmpty() || cil.isEmpty() || vstupy.nastaveni.isEmpty())
        return Pouziti();
    try {
        const velorin::sada::TPopisSady p = popis == QStringLiteral("--demo") ? velorin::sada::PopisDemo()
                                            : popis == QStringLiteral("--narodni")
                                                ? velorin::sada::PopisNarodni()
                                                : velorin::sada::PopisZJson(velorin::CtiSoubor(popis));
        // The names are printed only after VytvorSadu has returned, so when it throws EVelorin,
        // stdout stays empty and only the reason goes to stderr.
        for (const QString& s : velorin::sada::VytvorSadu(p, vstupy, cil))
            std::printf("%s\n", s.toUtf8().constData());
        return 0;
    } catch (const velorin::EVelorin& e) {
        std::fprintf(stderr, "%s\n", e.zprava().toUtf8().constData());
        return 2;
    }
}
