// The record files of a station and their readers. The first byte chooses the file, the rest is its content;
// every file also goes through the JSON dump of the technicians' tool, which must give valid JSON.
#include "Pomoc.h"

#include "common/SElib.h"
#include "common/Seznamy.h"
#include "common/Soubory.h"
#include "common/ZaznamyJson.h"
#include "validation/SEchyby.h"

#include <QJsonDocument>

#include <cstring>

using namespace velorin;
using namespace velorin::fuzz;

namespace {

const char* const kSoubory[] = {"STANICE.RCD", "OKRSKY.RCD",  "OBVODY.RCD",  "KANDIDAT.RCD", "SERVOK.RCD", "HLASO.RCD",
                                "KOMISE.RCD",  "CISCHYB.RCD", "CISAKCE.RCD", "MONITOR.RCD",  "Seznam"};

// Offset of the export flag in the station record, found by the record's own field list.
int PoziceExportu()
{
    int pozice = -1;
    rozlozeni::Pozice p;
    TStanice s;
    TStanice::pole(s, [&](const char* jmeno, auto& f) {
        using F = std::remove_cvref_t<decltype(f)>;
        const int kde = p.template dalsi<F>();
        if (std::strcmp(jmeno, "Exportovano") == 0)
            pozice = kde;
    });
    return pozice;
}

TIdentOkrsku Ident(const QByteArray& obec, int okrsek)
{
    TIdentOkrsku k;
    k.Obec.setBytes(obec);
    k.Okrsek = okrsek;
    return k;
}

void Stanice_(const QString& cesta, const QByteArray& obsah)
{
    NactiStanici();
    JmenoArchivu(Volby.Stanice.Obec.text(), Volby.Stanice.Okrsek, QStringLiteral("O"));
    VyberTerminVoleb(Volby.Stanice.Obvod.text(), Volby.Stanice.Kolo.text());
    try {
        DejKandidata(5, 1);
    } catch (const EConvertError&) {
        // a second district that is not a number
    }
    // Setting the export flag changes its two bytes and nothing else.
    ZapisStanici(QStringLiteral("A"));
    const QByteArray po = CtiSoubor(cesta);
    const int od = PoziceExportu();
    Over(po.size() == obsah.size(), "zápis příznaku exportu změnil délku souboru");
    for (qsizetype i = 0; i < po.size(); ++i)
        Over(po[i] == obsah[i] || (i >= od && i < od + 2), "zápis příznaku exportu změnil jiný bajt",
             QString::number(i));
}

void Okrsky_(const QByteArray& obsah)
{
    TOkrsky radek;
    // The first record's own municipality and a precinct from its bytes, so that lookups also find something.
    const QByteArray obec = obsah.mid(1, std::clamp<int>(obsah.isEmpty() ? 0 : std::uint8_t(obsah[0]), 0, 6));
    NajdiOkrsek(Ident(obec, obsah.size() > 8 ? std::uint8_t(obsah[8]) : 1), radek);
    NajdiOkrsek(Ident("999999", 999), radek);
    ExistujeObec(QStringLiteral("999999"));
}

void Kandidati()
{
    NactiKandidaty();
    for (Word obvod : {Word(0), Word(5), Word(60)})
        for (int pozice = -1; pozice <= MaxKandidatu + 1; ++pozice)
            DejKandidata(obvod, pozice);
}

void Hlaso_()
{
    NactiHlaso();
    const THlaso prvni = Volby.Hlaso;
    ZapisHlaso();
    NactiHlaso();
    Over(ZaznamNaBajty(Volby.Hlaso) == ZaznamNaBajty(prvni), "HLASO.RCD se nečte zpět beze změny");
}

void Komise_()
{
    NactiKomisi();
    Over(Volby.Komise.size() <= std::size_t(MaxClenuKomise), "víc členů komise než dovoleno");
    const auto clenove = Volby.Komise;
    ZapisKomisi();
    NactiKomisi();
    Over(Volby.Komise.size() == clenove.size(), "KOMISE.RCD se nečte zpět beze změny");
}

void CisChyb_()
{
    const TCisChyb cis;
    for (int kod : {-1, 0, 1, 6, 14, 99, 1000})
        cis.NajdiChybu(kod);
}

void Seznam_(const QByteArray& obsah)
{
    Volby.SeznamText = obsah;
    TSeznamOkrsku s;
    if (NajdiVSeznamu(Ident("999999", 999), s))
        Over(s.Pozice >= 1 && s.Pozice + DelkaZaznamuSeznamu - 1 <= Volby.SeznamText.size(),
             "položka seznamu mimo text");
    NajdiVSeznamu(Ident(obsah.left(6), obsah.size() > 10 ? obsah.mid(6, 5).trimmed().toInt() : 0), s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t pocet = sizeof(kSoubory) / sizeof(kSoubory[0]);
    if (size < 1)
        return 0;
    const std::size_t ktery = data[0] % pocet;
    Volby.ProgramDir = Volby.StationDir = Volby.DataDir = Slozka();
    const QString cesta = Slozka() + QString::fromLatin1(kSoubory[ktery]);
    const QByteArray obsah = Bajty(data + 1, size - 1);
    ZapisVstup(cesta, obsah);
    try {
        switch (ktery) {
        case 0:
            Stanice_(cesta, obsah);
            break;
        case 1:
            Okrsky_(obsah);
            break;
        case 2:
            PocetKandidatu(5);
            PocetKandidatu(60);
            break;
        case 3:
            Kandidati();
            break;
        case 4:
            PocetVolicu(QStringLiteral("999999"), 999);
            break;
        case 5:
            Hlaso_();
            break;
        case 6:
            Komise_();
            break;
        case 7:
            CisChyb_();
            break;
        case 10:
            Seznam_(obsah);
            break;
        default:
            break;
        }
    } catch (const EVelorin&) {
        // a typed error with its message
    }
    if (ktery < 10) {
        try {
            ZapisVstup(cesta, obsah); // the readers above may have written the file
            const QByteArray json = ZaznamySouboruJakoJson(cesta);
            QJsonParseError chyba{};
            QJsonDocument::fromJson(json, &chyba);
            Over(chyba.error == QJsonParseError::NoError, "výpis záznamů není platný JSON", chyba.errorString());
        } catch (const EVelorin&) {
        }
    }
    Vycisti();
    return 0;
}
