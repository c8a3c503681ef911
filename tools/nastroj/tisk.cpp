// velorin-nastroj tisk-zapisu / tisk-protokolu / tisk-zkusebni SLOZKA VYSTUP.pdf: the printed documents of a
// stored precinct written as PDF, without a window.

#include "DataOkrsku.h"
#include "Prikazy.h"

#include "common/Docasne.h"
#include "common/SElib.h"
#include "common/Soubory.h"
#include "printing/Stranky.h"
#include "printing/Tisky.h"
#include "validation/SEchyby.h"
#include "validation/Sekontr.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <functional>

namespace nastroj {
namespace {

using namespace velorin;

// Loads the precinct of the folder, runs the full check run when asked, draws the document into a quiet
// preview and writes what the preview would show.
int Vytiskni(const QStringList& argumenty, bool kontroly, TSpusteniKontrol spusteni,
             const std::function<void(TNahledTisku&)>& tisk)
{
    if (argumenty.size() != 2)
        return Pouziti();
    const QString slozka = NajdiCestu(QDir::cleanPath(QFileInfo(argumenty.at(0)).absoluteFilePath()));
    if (!QFileInfo(slozka).isDir())
        throw EInOutError(slozka, PopisSystemoveChyby(ENOENT));
    const QString vystup = QFileInfo(argumenty.at(1)).absoluteFilePath();
    NastavSlozkyOkrsku(slozka);
    NactiDataOkrsku();

    TCisChyb cisChyb;
    TChybProt prot(cisChyb);
    TTichyNahled nahled(QStringLiteral("PDF: ") + vystup);
    {
        const TDocasne katalog(Chyby.CisChyb, &cisChyb);
        const TDocasne protokol(Chyby.ChybProt, &prot);
        if (kontroly)
            ProvedKontroly(spusteni);
        tisk(nahled);
    }
    if (nahled.Zobrazeno.empty())
        throw EVelorin(QStringLiteral("Dokument nebyl vytvořen."));
    ZapisPdf(nahled.Zobrazeno.back(), vystup);
    return 0;
}

int TiskZapisuPrikaz(const QStringList& a)
{
    return Vytiskni(a, true, TSpusteniKontrol::Jine, [](TNahledTisku& n) { TiskZapisu(n, true, false, 1); });
}

int TiskProtokoluPrikaz(const QStringList& a)
{
    return Vytiskni(a, true, TSpusteniKontrol::KontrolaNeboUlozeni, [](TNahledTisku& n) { TiskProtokolu(n, true, 1); });
}

int TiskZkusebniPrikaz(const QStringList& a)
{
    return Vytiskni(a, false, TSpusteniKontrol::Jine, [](TNahledTisku& n) { TiskZkusebniStrany(n, true); });
}

const bool registrovano =
    RegistrujPrikaz("tisk-zapisu", "SLOZKA VYSTUP.pdf   zápis T/5 okrsku ve složce stanice jako PDF", &TiskZapisuPrikaz,
                    true) &&
    RegistrujPrikaz("tisk-protokolu", "SLOZKA VYSTUP.pdf   protokol o kontrolách okrsku jako PDF", &TiskProtokoluPrikaz,
                    true) &&
    RegistrujPrikaz("tisk-zkusebni", "SLOZKA VYSTUP.pdf   zkušební stránka jako PDF", &TiskZkusebniPrikaz, true);

} // namespace
} // namespace nastroj
