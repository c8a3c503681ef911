// velorin-nastroj zaznamy SOUBOR: the records of a record file as JSON.

#include "Prikazy.h"

#include "common/ZaznamyJson.h"

namespace nastroj {
namespace {

int Zaznamy(const QStringList& argumenty)
{
    if (argumenty.size() != 1)
        return Pouziti();
    Vypis(velorin::ZaznamySouboruJakoJson(argumenty.first()));
    return 0;
}

const bool registrovano = RegistrujPrikaz("zaznamy", "SOUBOR   vypíše záznamy souboru .RCD jako pole JSON", &Zaznamy);

} // namespace
} // namespace nastroj
