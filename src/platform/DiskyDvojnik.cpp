#include "DiskyDvojnik.h"

#include <algorithm>

namespace velorin {

void TDiskyDvojnik::Pripoj(const QString& pozice, qint64 velikost, qint64 volno)
{
    Vytahni(pozice);
    m_disky.append(TZarExp{pozice, velikost, volno});
    std::sort(m_disky.begin(), m_disky.end(), [](const TZarExp& a, const TZarExp& b) { return a.Pozice < b.Pozice; });
}

void TDiskyDvojnik::Vytahni(const QString& pozice)
{
    m_disky.removeIf([&](const TZarExp& z) { return z.Pozice == pozice; });
}

QList<TZarExp> TDiskyDvojnik::VymenneDisky()
{
    ++Vypisu;
    return m_disky;
}

void TDiskyDvojnik::ZapisNaMedium(const QString& soubor)
{
    SynchronizujSoubor(soubor);
    if (PoZapisu)
        PoZapisu(soubor);
}

bool TDiskyDvojnik::Odpoj(const QString& pozice)
{
    const bool pripojen =
        std::any_of(m_disky.begin(), m_disky.end(), [&](const TZarExp& z) { return z.Pozice == pozice; });
    if (!pripojen || OdpojeniSelze)
        return false;
    Vytahni(pozice);
    Odpojene << pozice;
    return true;
}

} // namespace velorin
