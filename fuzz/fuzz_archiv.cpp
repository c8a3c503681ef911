// The archive line: 366 characters of fixed-width fields. A line the reader accepts must be one the writer can
// store again, and its line must read back to itself.
#include "Pomoc.h"

#include "common/Archiv.h"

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
