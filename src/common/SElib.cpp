#include "SElib.h"

#include "Prevody.h"
#include "Soubory.h"
#include "Vyjimky.h"

#include <botan/hash.h>
#include <botan/hex.h>

#include <QFileInfo>

#include <algorithm>

namespace velorin {

QString ProgramDir;
QString StationDir;
QString DataDir;
TStanice Stanice;
TOkrsky Okrsky;
TIdentOkrsku AktOkrsek;
QString TerminVoleb;
TTabKandidatu TabKandidatu;
THlaso Hlaso;
std::vector<TKomise> Komise;
TDataT5 DataT5;

namespace {

constexpr auto kStanice = "STANICE.RCD";
constexpr auto kOkrsky = "OKRSKY.RCD";
constexpr auto kObvody = "OBVODY.RCD";
constexpr auto kKandidat = "KANDIDAT.RCD";
constexpr auto kServok = "SERVOK.RCD";
constexpr auto kHlaso = "HLASO.RCD";
constexpr auto kKomise = "KOMISE.RCD";

// Records of a lookup file that is read "at least once": a file without a whole record is a read error.
template <class T> std::vector<T> CtiAsponJedenZaznam(const QString& cesta)
{
    std::vector<T> zaznamy = CtiZaznamy<T>(cesta);
    if (zaznamy.empty())
        throw EInOutError(cesta, QStringLiteral("čtení za koncem souboru"));
    return zaznamy;
}

} // namespace

void NastavAdresare(const QString& cestaProgramu, const QStringList& parametry)
{
    const qsizetype lomitko = cestaProgramu.lastIndexOf(u'/');
    ProgramDir = lomitko < 0 ? QString() : cestaProgramu.left(lomitko + 1);
    StationDir = ProgramDir;
    DataDir = ProgramDir + QStringLiteral("data/");
    if (parametry.size() == 1) {
        StationDir = ProgramDir + QStringLiteral("data/") + parametry.first() + u'/';
        DataDir = StationDir;
    }
}

void NactiStanici()
{
    Stanice = CtiPrvniZaznam<TStanice>(NajdiSoubor(DataDir, kStanice));
}

void ZapisStanici(const QString& priznak)
{
    const QString cesta = NajdiSoubor(StationDir, kStanice);
    QByteArray obsah = CtiSoubor(cesta);
    if (obsah.size() < TStanice::Velikost)
        throw EInOutError(cesta, QStringLiteral("čtení za koncem souboru"));
    Stanice = ZaznamZBajtu<TStanice>(obsah.constData());
    Stanice.Exportovano.setText(priznak);
    // Only the export flag changes: the record is written over the bytes as read.
    obsah.replace(0, TStanice::Velikost, ZaznamNaBajty(Stanice, obsah.left(TStanice::Velikost)));
    ZapisSouborAtomicky(cesta, obsah);
}

bool NajdiOkrsek(const TIdentOkrsku& ident, TOkrsky& radek)
{
    const auto radky = CtiAsponJedenZaznam<TOkrsky>(NajdiSoubor(DataDir, kOkrsky));
    for (const TOkrsky& r : radky) {
        radek = r;
        if (!(r.Obec == ident.Obec))
            continue;
        for (int i = 0; i < 10; ++i) {
            const int min = StrToInt(r.MinOkrsek[i].bytes());
            if (min == 0 && i > 0)
                break;
            if (ident.Okrsek >= min && StrToInt(r.MaxOkrsek[i].bytes()) >= ident.Okrsek)
                return true;
        }
    }
    return false;
}

bool ExistujeObec(const QString& obec)
{
    const QByteArray hledana = DoCp1250(obec);
    const auto radky = CtiAsponJedenZaznam<TOkrsky>(NajdiSoubor(ProgramDir, kOkrsky));
    return std::any_of(radky.begin(), radky.end(), [&](const TOkrsky& r) { return r.Obec.bytes() == hledana; });
}

int PocetKandidatu(Word obvod)
{
    const auto obvody = CtiAsponJedenZaznam<TObvody>(NajdiSoubor(StationDir, kObvody));
    for (const TObvody& o : obvody) {
        if (StrToInt(o.Obvod.bytes()) == int(obvod))
            return StrToInt(o.PocetKandidatu.bytes());
    }
    return 0;
}

TKandidat PrazdnyKandidat()
{
    TKandidat k;
    k.Obvod.setText(QStringLiteral("--"));
    k.CisloKandidata.setText(QStringLiteral("--"));
    k.Jmeno.setText(QString(15, u'-'));
    k.Prijmeni.setText(QString(20, u'-'));
    return k;
}

void NactiKandidaty()
{
    const TKandidat prazdny = PrazdnyKandidat();
    for (auto& slot : TabKandidatu)
        slot.fill(prazdny);
    const auto kandidati = CtiZaznamy<TKandidat>(NajdiSoubor(StationDir, kKandidat));
    int slot = 0;
    int pozice = 0;
    int predchozi = -1;
    for (const TKandidat& k : kandidati) {
        int obvod = 0;
        try {
            obvod = StrToInt(k.Obvod.bytes());
        } catch (const EConvertError&) {
            obvod = 0; // a district that is not a number groups as district 0
        }
        if (predchozi != -1 && obvod != predchozi) {
            if (slot == 1)
                break; // a third district has no place in the table
            slot = 1;
            pozice = 0;
        }
        predchozi = obvod;
        // More than 22 candidates of one district do not fit the table; the surplus is left out.
        if (pozice < MaxKandidatu)
            TabKandidatu[slot][pozice] = k;
        ++pozice;
    }
}

TKandidat DejKandidata(Word obvod, int pozice)
{
    if (pozice < 1 || pozice > MaxKandidatu)
        return PrazdnyKandidat();
    const int obvod2 = Stanice.Obvod2.isEmpty() ? 0 : StrToInt(Stanice.Obvod2.bytes());
    const int slot = int(obvod) == obvod2 ? 1 : 0;
    return TabKandidatu[slot][pozice - 1];
}

int PocetVolicu(const QString& obec, int okrsek)
{
    const QByteArray hledana = DoCp1250(obec);
    int vysledek = 0;
    for (const TServok& s : CtiZaznamy<TServok>(NajdiSoubor(ProgramDir, kServok))) {
        if (s.Obec.bytes() == hledana && s.Okrsek == okrsek)
            vysledek = s.VolSeznam; // the last matching record wins
    }
    return vysledek;
}

void AktualizujMD5Pristupy()
{
    const QString cesta = NajdiSoubor(StationDir, QStringLiteral("Stanice.rcd"));
    if (!QFileInfo::exists(cesta))
        return;
    QByteArray obsah = CtiSoubor(cesta);
    if (obsah.size() < TStanice::Velikost)
        throw EInOutError(cesta, QStringLiteral("čtení za koncem souboru"));
    TStanice stanice = ZaznamZBajtu<TStanice>(obsah.constData());
    const QByteArray pristupy = CtiSoubor(NajdiSoubor(ProgramDir, QStringLiteral("PRISTUPY.T")));
    auto md5 = Botan::HashFunction::create_or_throw("MD5");
    md5->update(reinterpret_cast<const std::uint8_t*>(pristupy.constData()), std::size_t(pristupy.size()));
    const std::string hex = Botan::hex_encode(md5->final(), false);
    stanice.MD5Pristupy.setBytes(QByteArray::fromStdString(hex));
    obsah.replace(0, TStanice::Velikost, ZaznamNaBajty(stanice, obsah.left(TStanice::Velikost)));
    ZapisSouborAtomicky(cesta, obsah);
}

QString VyberTerminVoleb(const QString& obvod, const QString& kolo)
{
    bool cislo = false;
    int k = kolo.trimmed().toInt(&cislo);
    if (!cislo)
        k = 1;
    if (obvod.trimmed() == QStringLiteral("60"))
        return k == 1 ? QStringLiteral("17.01. - 18.01.2025") : QStringLiteral("24.01. - 25.01.2025");
    return k == 1 ? QStringLiteral("20.09. - 21.09.2024") : QStringLiteral("27.09. - 28.09.2024");
}

QString JmenoArchivu(const QString& obec, int okrsek, const QString& prefix)
{
    const QString kolo = Stanice.Kolo == "1" ? QStringLiteral("S") : QStringLiteral("T");
    return prefix + kolo + obec + u'.' + QString::number(okrsek).rightJustified(5, u'0');
}

void NactiHlaso()
{
    Hlaso = CtiPrvniZaznam<THlaso>(NajdiSoubor(DataDir, kHlaso));
}

void ZapisHlaso()
{
    ZapisZaznamy(NajdiSoubor(DataDir, kHlaso), std::vector<THlaso>{Hlaso});
}

void NastavPocetClenu(int pocet)
{
    Komise.resize(std::size_t(std::clamp(pocet, 0, MaxClenuKomise)));
}

void NactiKomisi()
{
    std::vector<TKomise> clenove = CtiZaznamy<TKomise>(NajdiSoubor(DataDir, kKomise));
    if (clenove.size() > std::size_t(MaxClenuKomise))
        clenove.resize(MaxClenuKomise);
    Komise = std::move(clenove);
}

void ZapisKomisi()
{
    ZapisZaznamy(NajdiSoubor(DataDir, kKomise), Komise);
}

} // namespace velorin
