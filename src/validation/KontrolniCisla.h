#pragma once
// The control numbers and checksums of the record T/5: one set of formulas that the data-entry window uses
// to fill the record and the checks use to test it.
//
// Sums are taken in 64 bits, so a figure that does not fit its 32-bit field never equals its formula.
// KontrSoucet alone is the 32-bit sum the record has always carried (wrapping as 32-bit arithmetic does).

#include "common/Zaznamy.h"

#include <QByteArray>

#include <cstdint>

namespace velorin {

// KC1 = (Obec * 100000 + Okrsek) mod 7, remainder of the truncating division (0..6 for a valid precinct).
std::int64_t VypoctiKC1(std::int32_t obec, std::int32_t okrsek);
// KC2 = Obvod + Kolo + ZapsOsoby + VydObalky + OdevzdObalky + PlatneHlasy.
std::int64_t VypoctiKC2(const TDataT5& d);
// KC3 = sum of i * Hlasy[i] over the candidate numbers i = 1..22.
std::int64_t VypoctiKC3(const TDataT5& d);
// KC4 = KC2 + KC3 of the record.
std::int64_t VypoctiKC4(const TDataT5& d);
// The largest candidate number with votes, 0 when nobody has a vote.
int VypoctiPoslKand(const TDataT5& d);
// TypVety + Oprava + ChybaDat + Obec + Okrsek + KC1 + KC2 + KC3 + KC4 + PoslKand as a 32-bit sum.
std::int32_t VypoctiKontrSoucet(const TDataT5& d);
// (Datum + KontrSoucet + Cas as a 32-bit sum) + Rezerva + Nahodne, in extended precision. The record stores
// it as a double; check 71 compares the stored value with this one exactly.
long double VypoctiKontrSoucet2(const TDataT5& d);

// A decimal number of the record or a code list, 0 when the text is not one.
int CisloNeboNula(const QByteArray& text);

} // namespace velorin
