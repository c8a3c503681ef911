/*
 * Keeps a sorted in-memory list of plugged-in drives that plugging, pulling, swapping and
 * unmounting edit and the layer's queries read.
 */
#include "DiskyDvojnik.h"

#include <algorithm>

namespace velorin {

void TDiskyDvojnik::Pripoj(const QString& pozice, qint64 velikost, qint64 volno)
{
    // A position stays unique: plugging in over an existing drive replaces it, and the new volume
    // gets a fresh id.
    Vytahni(pozice);
    m_disky.append(TZarExp{pozice, velikost, volno, m_dalsiId++});
    std::sort(m_disky.begin(), m_disky.end(), [](const TZarExp& a, const TZarExp& b) { return a.Pozice < b.Pozice; });
}

void TDiskyDvojnik::Vytahni(const QString& pozice)
{
    m_disky.removeIf([&](const TZarExp& z) { return z.Pozice == pozice; });
}

void TDiskyDvojnik::Vymen(const QString& pozice)
{
    // Ids only count up, so a drive listed with id 1 and swapped gets, say, 2, and an earlier
    // listing no longer matches.
    for (TZarExp& z : m_disky)
        if (z.Pozice == pozice)
            z.IdSvazku = m_dalsiId++;
}

std::optional<quint64> TDiskyDvojnik::IdSvazku(const QString& pozice)
{
    for (const TZarExp& z : m_disky)
        if (z.Pozice == pozice)
            return z.IdSvazku;
    return std::nullopt;
}

QList<TZarExp> TDiskyDvojnik::VymenneDisky()
{
    ++Vypisu;
    return m_disky;
}

void TDiskyDvojnik::ZapisNaMedium(const QString& soubor)
{
    SynchronizujSoubor(soubor);
    // Runs after the flush, so its changes or exception come last.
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
