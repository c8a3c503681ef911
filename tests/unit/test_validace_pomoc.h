#pragma once
// Helpers shared by the validation tests.

#include "validation/KontrolniCisla.h"

namespace velorin::test {

// Recomputes every derived figure of a record from its counts and votes, as the data-entry window does.
inline void Dopocti(TDataT5& d)
{
    d.KC1 = Word(VypoctiKC1(d.Obec, d.Okrsek));
    d.KC2 = std::int32_t(VypoctiKC2(d));
    d.KC3 = std::int32_t(VypoctiKC3(d));
    d.KC4 = std::int32_t(VypoctiKC4(d));
    d.PoslKand = Word(VypoctiPoslKand(d));
    d.KontrSoucet = VypoctiKontrSoucet(d);
    d.KontrSoucet2 = double(VypoctiKontrSoucet2(d));
}

} // namespace velorin::test
