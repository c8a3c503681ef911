#pragma once
// Conversion of the XML code lists of a station into the record files OKRSKY.RCD, KANDIDAT.RCD, OBVODY.RCD
// and SERVOK.RCD.

#include "common/Zaznamy.h"

#include <QString>

#include <cstdint>

namespace velorin {

// Imports the lists of `slozka` (ending with "/") for the station record `stanice` (round, collection point,
// municipality, districts) into record files of `slozka`, and deletes the candidate and voter lists it has read.
// Errors (missing or malformed list, a CPOU, OKRSEK or VOL_SEZNAM that is no decimal number, file errors)
// propagate; nothing is caught.
void ImportCiselniku(const QString& slozka, const TStanice& stanice);

// Candidates and voters of a collection point from "SERK" + round + "K" + pm3 + ".XML" and
// "SERVOK" + round + "K" + pm3 + ".XML" of `slozka` (pm3: CisloPM in three digits); no OBVODY.RCD.
void ImportCiselnikuPM(const QString& slozka, const TStanice& stanice);

// Strict decimal conversion within 64 bits (leading blanks, optional sign, digits); EConvertError otherwise.
std::int64_t StrToInt64(const QString& text);

// Stores a text cut to the field after pre-setting the first `mezer` bytes of the field (the length byte
// included) to blanks, as the installer's record buffers hold them.
template <int N> void NastavSMezerami(ShortString<N>& pole, const QString& text, int mezer = N + 1)
{
    const QByteArray b = DoCp1250(text).left(N);
    pole.buf.fill(0);
    std::fill_n(pole.buf.begin(), std::min(mezer, N + 1), std::uint8_t(' '));
    pole.buf[0] = std::uint8_t(b.size());
    std::copy_n(reinterpret_cast<const std::uint8_t*>(b.constData()), b.size(), pole.buf.begin() + 1);
}

} // namespace velorin
