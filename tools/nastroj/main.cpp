// velorin-nastroj: command-line helpers for technicians and tests.

#include "Prikazy.h"

#include "common/Vyjimky.h"

#include <QCoreApplication>

#include <cstdio>
#include <map>

namespace nastroj {
namespace {

struct Prikaz
{
    const char* popis;
    FunkcePrikazu funkce;
};

std::map<QString, Prikaz>& Prikazy()
{
    static std::map<QString, Prikaz> prikazy;
    return prikazy;
}

} // namespace

bool RegistrujPrikaz(const char* jmeno, const char* popis, FunkcePrikazu funkce)
{
    Prikazy()[QString::fromLatin1(jmeno)] = {popis, funkce};
    return true;
}

int Pouziti()
{
    std::fputs("Použití:\n", stderr);
    for (const auto& [jmeno, prikaz] : Prikazy())
        std::fprintf(stderr, "  velorin-nastroj %s %s\n", jmeno.toUtf8().constData(), prikaz.popis);
    return 2;
}

void Vypis(const QByteArray& data)
{
    std::fwrite(data.constData(), 1, std::size_t(data.size()), stdout);
    std::fflush(stdout);
}

} // namespace nastroj

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumenty = app.arguments().mid(1);
    if (argumenty.isEmpty())
        return nastroj::Pouziti();
    const auto it = nastroj::Prikazy().find(argumenty.first());
    if (it == nastroj::Prikazy().end()) {
        std::fprintf(stderr, "Neznámý příkaz „%s“.\n", argumenty.first().toUtf8().constData());
        return nastroj::Pouziti();
    }
    try {
        return it->second.funkce(argumenty.mid(1));
    } catch (const velorin::EVelorin& e) {
        std::fprintf(stderr, "%s\n", e.zprava().toUtf8().constData());
        return 2;
    }
}
