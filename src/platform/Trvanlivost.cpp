// What the platforms' durable-store calls share: the recorder of the calls that succeeded.

#include "Trvanlivost.h"

#include <utility>

namespace velorin::trvanlivost {

namespace {

std::function<void(const TZaznamUkonu&)>& Zapisovac()
{
    static std::function<void(const TZaznamUkonu&)> zapisovac;
    return zapisovac;
}

} // namespace

void NastavZapisovac(std::function<void(const TZaznamUkonu&)> zapisovac)
{
    Zapisovac() = std::move(zapisovac);
}

int Zaznamenej(int vysledek, TUkon ukon, const QString& cesta, const QString& cil, int fd)
{
    if (vysledek == 0 && Zapisovac())
        Zapisovac()(TZaznamUkonu{ukon, cesta, cil, fd});
    return vysledek;
}

} // namespace velorin::trvanlivost
