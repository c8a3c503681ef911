// The protected container: Base64 text, Blowfish CFB-8, the packed layer (header and zlib stream). The first
// byte chooses the entry: the whole reading sequence, the packed layer alone, the cipher layers alone, or a
// write and read back of the rest as the payload.
#include "Pomoc.h"

#include "common/Kontejner.h"

using namespace velorin;
using namespace velorin::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString slozka = Slozka();
    const QString vstup = slozka + QStringLiteral("vstup");
    const QString vystup = slozka + QStringLiteral("vystup");
    const QByteArray obsah = Bajty(data + 1, size - 1);
    ZapisVstup(vstup, obsah);
    try {
        switch (data[0] % 4) {
        case 0: {
            const QByteArray payload = CtiKontejner(vstup, kKlic, slozka);
            Over(payload.size() <= MaxVelikostDat, "payload větší než dovolený");
            break;
        }
        case 1:
            Rozbal(vstup, vystup);
            Over(QFileInfo(vystup).size() <= MaxVelikostDat, "rozbalená data větší než dovolená");
            break;
        case 2:
            Desifruj(vstup, vystup, kKlic);
            break;
        default: {
            const QString kontejner = slozka + QStringLiteral("kontejner");
            ZapisKontejner(obsah, kontejner, kKlic, slozka);
            Over(CtiKontejner(kontejner, kKlic, slozka) == obsah, "zapsaný kontejner se nečte zpět beze změny");
            break;
        }
        }
    } catch (const EVelorin&) {
        // A typed error with its message is the answer to a bad file.
    }
    // The work files hold plaintext: they never outlive the operation, whether it failed or not.
    Over(!QFileInfo::exists(slozka + QStringLiteral("data.temp")) &&
             !QFileInfo::exists(slozka + QStringLiteral("data.comp")),
         "pracovní soubor s otevřeným textem zůstal na disku");
    Vycisti();
    return 0;
}
