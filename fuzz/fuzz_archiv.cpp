// The archive line: 366 characters of fixed-width fields. A line the reader accepts must be one the writer can
// store again, and its line must read back to itself.
#include "Pomoc.h"

#include "common/Archiv.h"

#include <cmath>
#include <type_traits>

using namespace velorin;
using namespace velorin::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray radek = Bajty(data, size);
    TDataT5 zaznam;
    try {
        zaznam = ZRadkuArchivu(radek);
    } catch (const EVelorin&) {
        return 0; // refused with a typed error
    }
    // A number that is no number cannot be written back: the writer would store 0 in its place.
    TDataT5::pole(zaznam, [](const char* jmeno, const auto& f) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, double>)
            Over(std::isfinite(f), "přečtené číslo není konečné", QString::fromLatin1(jmeno));
    });
    QByteArray znovu;
    try {
        znovu = RadekArchivu(zaznam);
    } catch (const EVelorin& e) {
        Selhani("přečtený záznam nelze znovu zapsat", e.zprava());
    }
    Over(znovu.size() == DelkaRadkuArchivu, "zapsaný řádek nemá 366 znaků",
         QString::number(znovu.size()) + QStringLiteral(": ") + QString::fromLatin1(znovu));
    try {
        Over(RadekArchivu(ZRadkuArchivu(znovu)) == znovu, "zapsaný řádek se nečte zpět beze změny");
    } catch (const EVelorin& e) {
        Selhani("zapsaný řádek nelze přečíst", e.zprava());
    }
    return 0;
}
