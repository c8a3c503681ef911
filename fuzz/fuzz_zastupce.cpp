// Desktop entries. The input read as an entry must give a typed error or a command; the input split at zero
// bytes into words must come back unchanged from an entry written for them.
#include "Pomoc.h"

#include "platform/Zastupci.h"

using namespace velorin;
using namespace velorin::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString cesta = Slozka() + QStringLiteral("vstup.desktop");
    ZapisVstup(cesta, data, size);
    TShellLinkInfo info;
    try {
        NactiZastupce(cesta, info);
        Over(!info.PrikazovyRadek.isEmpty() && info.PathName == info.PrikazovyRadek.first(), "zástupce bez programu");
    } catch (const EVelorin&) {
    }

    QStringList slova;
    for (const QByteArray& b : Bajty(data, size).split('\0'))
        slova << QString::fromUtf8(b);
    const QString zastupce = Slozka() + QStringLiteral("Zpět.desktop");
    if (!VytvorZastupce(slova.first(), slova.mid(1), zastupce, QString()))
        Selhani("zástupce nebyl vytvořen");
    TShellLinkInfo zpet;
    try {
        NactiZastupce(zastupce, zpet);
    } catch (const EVelorin& e) {
        Selhani("vytvořený zástupce nelze přečíst", e.zprava());
    }
    Over(zpet.PrikazovyRadek == slova, "příkaz zástupce se nečte zpět beze změny",
         slova.join(QStringLiteral(" | ")) + QStringLiteral(" -> ") + zpet.PrikazovyRadek.join(QStringLiteral(" | ")));
    Vycisti();
    return 0;
}
