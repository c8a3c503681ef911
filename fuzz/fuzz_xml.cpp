// The XML code lists of the kit and their import into record files. The first byte chooses the list the rest
// stands for; the other lists of the import are small valid ones, as the kit maker writes them.
#include "Pomoc.h"

#include "Sada.h"

#include "ImportCiselniku.h"
#include "XmlSeznam.h"
#include "common/SElib.h"

using namespace velorin;
using namespace velorin::fuzz;

namespace {

using Radky = std::vector<std::vector<std::pair<QString, QString>>>;

struct TSeznam
{
    QString jmeno;
    QByteArray obsah;
};

std::vector<TSeznam> PlatneSeznamy()
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    Radky obce{{{s("OBEC"), s("999999")},
                {s("NAZEVOBCE"), s("Ukázková obec")},
                {s("OBVOD"), s("5")},
                {s("OKRES"), s("CZ0999")},
                {s("CPOU"), s("0")},
                {s("MINOKRSEK1"), s("1")},
                {s("MAXOKRSEK1"), s("999")}}};
    Radky okresy{{{s("NUMNUTS"), s("CZ0999")}, {s("NAZEVNUTS"), s("Ukázkový okres")}}};
    Radky kandidati{{{s("OBVOD"), s("5")},
                     {s("CKAND"), s("1")},
                     {s("JMENO"), s("Jan")},
                     {s("PRIJMENI"), s("Novák")},
                     {s("PLATNOST"), s("A")}}};
    Radky volici{{{s("OBEC"), s("999999")}, {s("OKRSEK"), s("999")}, {s("VOL_SEZNAM"), s("500")}}};
    return {
        {s("secoco.xml"), sada::XmlSeznam(s("SE_COCO"), s("SE_COCO_ROW"), obce)},
        {s("cnumnuts.xml"), sada::XmlSeznam(s("CNUMNUTS"), s("CNUMNUTS_ROW"), okresy)},
        {s("SERK1.XML"), sada::XmlSeznam(s("SE_RK"), s("SE_RK_ROW"), kandidati)},
        {s("SERVOK1.XML"), sada::XmlSeznam(s("SE_RVOK"), s("SE_RVOK_ROW"), volici)},
        {s("SERK1K000.XML"), sada::XmlSeznam(s("SE_RK"), s("SE_RK_ROW"), kandidati)},
        {s("SERVOK1K000.XML"), sada::XmlSeznam(s("SE_RVOK"), s("SE_RVOK_ROW"), volici)},
    };
}

void NastavStanici()
{
    Volby.Stanice = TStanice{};
    Volby.Stanice.CisloPM.setText(QStringLiteral("000"));
    Volby.Stanice.Obec.setText(QStringLiteral("999999"));
    Volby.Stanice.Okrsek = 999;
    Volby.Stanice.Kolo.setText(QStringLiteral("1"));
    Volby.Stanice.Obvod.setText(QStringLiteral("05"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<TSeznam> seznamy = PlatneSeznamy();
    if (size < 1)
        return 0;
    const std::size_t ktery = data[0] % seznamy.size();
    const QByteArray obsah = Bajty(data + 1, size - 1);
    Volby.StationDir = Volby.ProgramDir = Volby.DataDir = Slozka();
    ZapomenXmlSeznamy();
    NastavStanici();
    for (std::size_t i = 0; i < seznamy.size(); ++i)
        ZapisVstup(Slozka() + seznamy[i].jmeno, i == ktery ? obsah : seznamy[i].obsah);
    try {
        const auto radky = NactiXmlSeznam(Slozka() + seznamy[ktery].jmeno);
        for (const TXmlRadek& r : *radky)
            r.text(QStringLiteral("OBEC"));
    } catch (const EVelorin&) {
        // EXml names the file and the line
    }
    try {
        // Lists 4 and 5 are those of a collection point, the others those of a precinct.
        if (ktery >= 4)
            ImportCiselnikuPM(Volby.StationDir, Volby.Stanice);
        else
            ImportCiselniku(Volby.StationDir, Volby.Stanice);
    } catch (const EVelorin&) {
    }
    Vycisti();
    return 0;
}
