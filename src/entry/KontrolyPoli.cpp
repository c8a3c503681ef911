#include "KontrolyPoli.h"

#include "common/SElib.h"
#include "common/Vyjimky.h"
#include "validation/Sekontr.h"

namespace velorin::vstup {

namespace {

using enum TPodaniHlasky;
using enum TPoSelhani;

// Conditions and figures of the rows that need them.

// Check 93 judges the size of the precinct by the count alone only where there is no reference count to hold
// the count against (96, which ran before it, found none).
bool BezReference(const TBehKontrol& beh)
{
    return beh.reference == 0;
}

// Check 15 (the sum of the votes) runs when the last candidate's votes have been typed, not at every row.
bool PosledniKandidat(const TBehKontrol& beh)
{
    return beh.kandidat == beh.posledniKandidat;
}

QString Reference(const TBehKontrol& beh)
{
    return QString::number(beh.reference);
}

QString OcekavanyKandidat(const TBehKontrol& beh)
{
    return QString::number(beh.ocekavany);
}

// The checks that have a quiet mode run quietly: leaving a field marks no code in the data (the full run of the
// save does). 14, 15, 16 and 91 to 97 have none.
// clang-format off
const std::vector<TKontrolyPole> kKontrolyPoli = {
    // code, check, presentation, after a failure, [condition, figure of the message, field to fix]
    {"R_EdKolo", false, {
        {5, [](TBehKontrol&) { return Kontrola05(true); }, Chyba, Konci},
    }},
    {"R_EdZapsOsoby", false, {
        {6, [](TBehKontrol&) { return Kontrola06(true); }, Propustitelna, Konci},
        {96, [](TBehKontrol& b) { return Kontrola96(&b.reference); }, Upozorneni, Konci, nullptr, Reference},
        {93, [](TBehKontrol&) { return Kontrola93(); }, Upozorneni, Konci, BezReference},
    }},
    {"R_EdVydObalky", false, {
        {7, [](TBehKontrol&) { return Kontrola07(true); }, Propustitelna, Konci},
        {8, [](TBehKontrol&) { return Kontrola08(true); }, Propustitelna, Konci},
        {91, [](TBehKontrol&) { return Kontrola91(); }, Upozorneni, Konci},
        {97, [](TBehKontrol&) { return Kontrola97(); }, Upozorneni, Konci},
        {94, [](TBehKontrol&) { return Kontrola94(); }, Upozorneni, Konci},
    }},
    {"R_EdOdevzdObalky", false, {
        {9, [](TBehKontrol&) { return Kontrola09(true); }, Propustitelna, Konci},
        {10, [](TBehKontrol&) { return Kontrola10(true); }, Propustitelna, Konci},
        {92, [](TBehKontrol&) { return Kontrola92(); }, Upozorneni, Konci},
    }},
    {"R_EdPlatneHlasy", false, {
        {11, [](TBehKontrol&) { return Kontrola11(true); }, Propustitelna, Konci},
        {12, [](TBehKontrol&) { return Kontrola12(true); }, Propustitelna, Konci},
        {95, [](TBehKontrol&) { return Kontrola95(); }, Upozorneni, Konci},
    }},
    // Every failure of a candidate row raises its message; the sum is fixed from the first candidate's field.
    {"R_EdHlasy", true, {
        {15, [](TBehKontrol&) { return Kontrola15(); }, Chyba, Pokracuje, PosledniKandidat, nullptr,
         TPoleOpravy::PrvniKandidat},
        {14, [](TBehKontrol& b) { return Kontrola14(b.kandidat); }, Chyba, Pokracuje},
        {16, [](TBehKontrol&) { return Kontrola16(); }, Chyba, Pokracuje},
    }},
    {"R_EdT5PoslKand", false, {
        {20, [](TBehKontrol&) { return Kontrola20(true); }, Chyba, Konci},
        {19, [](TBehKontrol& b) { return Kontrola19(true, &b.ocekavany); }, Chyba, Konci, nullptr,
         OcekavanyKandidat},
    }},
};
// clang-format on

// The position in a votes field's name after the row's name: 1 to MaxKandidatu, else 0.
int PoziceVeJmenu(const QString& jmenoPole, const QString& radek)
{
    if (!jmenoPole.startsWith(radek))
        return 0;
    bool cislo = false;
    const QString zbytek = jmenoPole.mid(radek.size());
    const int pozice = zbytek.toInt(&cislo);
    if (!cislo || zbytek != QString::number(pozice) || pozice < 1 || pozice > MaxKandidatu)
        return 0;
    return pozice;
}

} // namespace

const std::vector<TKontrolyPole>& KontrolyPoli()
{
    return kKontrolyPoli;
}

const TKontrolyPole& KontrolyPole(const QString& jmenoPole, int* kandidat)
{
    for (const TKontrolyPole& radek : kKontrolyPoli) {
        const QString jmeno = QString::fromLatin1(radek.pole);
        const int pozice = radek.sPozici ? PoziceVeJmenu(jmenoPole, jmeno) : 0;
        if (radek.sPozici ? pozice == 0 : jmenoPole != jmeno)
            continue;
        if (kandidat)
            *kandidat = pozice;
        return radek;
    }
    throw EVelorin(QStringLiteral("Pole „%1“ nemá v tabulce kontrol žádný řádek.").arg(jmenoPole));
}

void ProvedKontrolyPole(const TKontrolyPole& radek, TBehKontrol& beh,
                        const std::function<void(const TKontrolaPole&, const QString& parametr)>& hlasit)
{
    for (const TKontrolaPole& k : radek.kontroly) {
        if (k.podminka && !k.podminka(beh))
            continue;
        if (k.kontrola(beh))
            continue;
        hlasit(k, k.parametr ? k.parametr(beh) : QString());
        if (k.poSelhani == Konci)
            return;
    }
}

} // namespace velorin::vstup
