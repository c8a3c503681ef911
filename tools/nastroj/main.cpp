// velorin-nastroj: command-line helpers for technicians and tests.

#include "common/Vyjimky.h"
#include "common/ZaznamyJson.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace velorin;

namespace {

void Napoveda()
{
    std::fputs("Použití:\n"
               "  velorin-nastroj zaznamy SOUBOR   vypíše záznamy souboru .RCD jako pole JSON\n",
               stderr);
}

int Zaznamy(const QStringList& argumenty)
{
    if (argumenty.size() != 1) {
        Napoveda();
        return 2;
    }
    const QByteArray json = ZaznamySouboruJakoJson(argumenty.first());
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumenty = app.arguments().mid(1);
    if (argumenty.isEmpty()) {
        Napoveda();
        return 2;
    }
    const QString prikaz = argumenty.first();
    try {
        if (prikaz == QLatin1String("zaznamy"))
            return Zaznamy(argumenty.mid(1));
        std::fprintf(stderr, "Neznámý příkaz „%s“.\n", qPrintable(prikaz));
        Napoveda();
        return 2;
    } catch (const EVelorin& e) {
        std::fprintf(stderr, "%s\n", e.zprava().toUtf8().constData());
        return 2;
    }
}
