// INI files: the deployment settings "nastaveni.ini" and the installer's settings beside the kit. Every key
// the reader lists must be found again by its name, and the keys of the settings are read as the programs
// read them.
#include "Pomoc.h"

#include "common/Kontejner.h"
#include "common/Nastaveni.h"

using namespace velorin;
using namespace velorin::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString cesta = Slozka() + QStringLiteral("nastaveni.ini");
    ZapisVstup(cesta, data, size);
    const TIniSoubor ini = TIniSoubor::ZeSouboru(cesta);
    for (const TIniSoubor::Sekce& s : ini.sekce()) {
        Over(ini.maSekci(s.jmeno), "sekce se nenajde podle jména", s.jmeno);
        for (const auto& [klic, hodnota] : s.hodnoty)
            Over(ini.maKlic(s.jmeno, klic), "klíč se nenajde podle jména", klic);
    }
    for (const char* klic : {"KlicSeznamu", "KlicArchivu", "HesloPredpona", "InstalacniHeslo", "KontaktniAdresa"}) {
        try {
            AsciiNastaveni(QString::fromLatin1(klic), 16, Slozka());
        } catch (const EVelorin&) {
            // ENastaveni names the key
        }
    }
    return 0;
}
