/*
 * Fills and saves the program-wide state `Volby` and answers lookups in the code lists.
 * NastavAdresare has to run first, since the file functions build their paths from the folders it
 * sets. NactiStanici and NactiKandidaty then supply what DejKandidata reads from memory, while
 * lookups such as NajdiOkrsek and PocetKandidatu read their file again on each call. Changes to
 * the station record overwrite only its leading bytes and keep the rest of the file.
 */
#include "SElib.h"

#include "Prevody.h"
#include "Soubory.h"
#include "Vyjimky.h"

#include <botan/hash.h>
#include <botan/hex.h>

#include <QFileInfo>

#include <algorithm>

namespace velorin {

TVolbyStav Volby;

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
    Volby.ProgramDir = lomitko < 0 ? QString() : cestaProgramu.left(lomitko + 1);
    Volby.StationDir = Volby.ProgramDir;
    Volby.DataDir = Volby.ProgramDir + QStringLiteral("data/");
    // For "/opt/v/app", no parameter gives station folder "/opt/v/" and data folder
    // "/opt/v/data/"; the single parameter "P1" makes both "/opt/v/data/P1/". Two or more
    // parameters count as none.
    if (parametry.size() == 1) {
        Volby.StationDir = Volby.ProgramDir + QStringLiteral("data/") + parametry.first() + u'/';
        Volby.DataDir = Volby.StationDir;
    }
}

void NactiStanici()
{
    Volby.Stanice = CtiPrvniZaznam<TStanice>(NajdiSoubor(Volby.DataDir, kStanice));
}

void ZapisStanici(const QString& priznak)
{
    const QString cesta = NajdiSoubor(Volby.StationDir, kStanice);
    QByteArray obsah = CtiSoubor(cesta);
    if (obsah.size() < TStanice::Velikost)
        throw EInOutError(cesta, QStringLiteral("čtení za koncem souboru"));
    // The record in memory is replaced by the one on disk, so changes made only in `Volby.Stanice`
    // are lost here.
    Volby.Stanice = ZaznamZBajtu<TStanice>(obsah.constData());
    Volby.Stanice.Exportovano.setText(priznak);
    // Only the export flag changes: the record is written over the bytes as read.
    obsah.replace(0, TStanice::Velikost, ZaznamNaBajty(Volby.Stanice, obsah.left(TStanice::Velikost)));
    ZapisSouborAtomicky(cesta, obsah);
}

bool NajdiOkrsek(const TIdentOkrsku& ident, TOkrsky& radek)
{
    const auto radky = CtiAsponJedenZaznam<TOkrsky>(NajdiSoubor(Volby.DataDir, kOkrsky));
    for (const TOkrsky& r : radky) {
        // The row is handed out before it is tested, so after a false result `radek` holds the
        // last row read, not a match.
        radek = r;
        if (!(r.Obec == ident.Obec))
            continue;
        for (int i = 0; i < 10; ++i) {
            const int min = StrToInt(r.MinOkrsek[i].bytes());
            // A row holds up to ten ranges and a zero minimum ends them, except in the first,
            // which may start at 0. With ranges 1-20, 101-110 and then 0, precinct 105 matches the
            // second range, while 50 stops at the zero and the search goes on with the next row.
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
    // The comparison is byte for byte in CP1250, so the caller's text has to match the stored
    // number exactly.
    const QByteArray hledana = DoCp1250(obec);
    const auto radky = CtiAsponJedenZaznam<TOkrsky>(NajdiSoubor(Volby.ProgramDir, kOkrsky));
    return std::any_of(radky.begin(), radky.end(), [&](const TOkrsky& r) { return r.Obec.bytes() == hledana; });
}

int PocetKandidatu(Word obvod)
{
    const auto obvody = CtiAsponJedenZaznam<TObvody>(NajdiSoubor(Volby.StationDir, kObvody));
    for (const TObvody& o : obvody) {
        if (StrToInt(o.Obvod.bytes()) == int(obvod))
            return StrToInt(o.PocetKandidatu.bytes());
    }
    // An unknown district yields 0 rather than an error, but a non-numeric district in a row
    // before the match raises EConvertError.
    return 0;
}

// The dashes mark a row without a candidate: NactiKandidaty fills unused places with it and
// DejKandidata returns it for a position out of range.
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
    // Both slots are reset first, so that a shorter file leaves no candidates of an earlier load
    // behind.
    for (auto& slot : Volby.TabKandidatu)
        slot.fill(prazdny);
    const auto kandidati = CtiZaznamy<TKandidat>(NajdiSoubor(Volby.StationDir, kKandidat));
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
        // A new slot starts whenever the district differs from the previous row, so the file has
        // to be grouped by district. Districts 12, 12, 45 fill slot 0 twice and slot 1 once; with
        // 12, 45, 12 the last row counts as a third district and ends the loading.
        if (predchozi != -1 && obvod != predchozi) {
            if (slot == 1)
                break; // a third district has no place in the table
            slot = 1;
            pozice = 0;
        }
        predchozi = obvod;
        // More than 22 candidates of one district do not fit the table; the surplus is left out.
        if (pozice < MaxKandidatu)
            Volby.TabKandidatu[slot][pozice] = k;
        ++pozice;
    }
}

TKandidat DejKandidata(Word obvod, int pozice)
{
    if (pozice < 1 || pozice > MaxKandidatu)
        return PrazdnyKandidat();
    const int obvod2 = Volby.Stanice.Obvod2.isEmpty() ? 0 : StrToInt(Volby.Stanice.Obvod2.bytes());
    // Any district other than the station's second one reads slot 0, without a check that it is
    // the first. This relies on the second district's candidates coming second in the file.
    // Positions count from 1, so position 1 reads index 0.
    const int slot = int(obvod) == obvod2 ? 1 : 0;
    return Volby.TabKandidatu[slot][pozice - 1];
}

int PocetVolicu(const QString& obec, int okrsek)
{
    const QByteArray hledana = DoCp1250(obec);
    // Stays 0 when no record matches, so the caller cannot tell a missing precinct from one with
    // no voters.
    int vysledek = 0;
    for (const TServok& s : CtiZaznamy<TServok>(NajdiSoubor(Volby.ProgramDir, kServok))) {
        if (s.Obec.bytes() == hledana && s.Okrsek == okrsek)
            vysledek = s.VolSeznam; // the last matching record wins
    }
    return vysledek;
}

void AktualizujMD5Pristupy()
{
    const QString cesta = NajdiSoubor(Volby.StationDir, QStringLiteral("Stanice.rcd"));
    if (!QFileInfo::exists(cesta))
        return;
    QByteArray obsah = CtiSoubor(cesta);
    if (obsah.size() < TStanice::Velikost)
        throw EInOutError(cesta, QStringLiteral("čtení za koncem souboru"));
    TStanice stanice = ZaznamZBajtu<TStanice>(obsah.constData());
    // The digest covers the file's bytes as stored, not the list in memory, so the list has to be
    // written before this call, as UlozPristup does.
    const QByteArray pristupy = CtiSoubor(NajdiSoubor(Volby.ProgramDir, QStringLiteral("PRISTUPY.T")));
    auto md5 = Botan::HashFunction::create_or_throw("MD5");
    md5->update(reinterpret_cast<const std::uint8_t*>(pristupy.constData()), std::size_t(pristupy.size()));
    // The digest becomes 32 lowercase hexadecimal characters.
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
    // The district is compared as text, so "060" is not 60. Any numeric round other than 1, even 0
    // or 3, gives the later dates.
    if (obvod.trimmed() == QStringLiteral("60"))
        return k == 1 ? QStringLiteral("17.01. - 18.01.2025") : QStringLiteral("24.01. - 25.01.2025");
    return k == 1 ? QStringLiteral("20.09. - 21.09.2024") : QStringLiteral("27.09. - 28.09.2024");
}

QString JmenoArchivu(const QString& obec, int okrsek, const QString& prefix)
{
    // The round comes from the station record in memory, so the record has to be loaded before a
    // name is built.
    const QString kolo = Volby.Stanice.Kolo == "1" ? QStringLiteral("S") : QStringLiteral("T");
    return prefix + kolo + obec + u'.' + QString::number(okrsek).rightJustified(5, u'0');
}

void NactiHlaso()
{
    Volby.Hlaso = CtiPrvniZaznam<THlaso>(NajdiSoubor(Volby.DataDir, kHlaso));
}

void ZapisHlaso()
{
    ZapisZaznamy(NajdiSoubor(Volby.DataDir, kHlaso), std::vector<THlaso>{Volby.Hlaso});
}

void NastavPocetClenu(int pocet)
{
    // A count of -3 becomes 0 and 300 becomes 255. Shrinking drops the last members; growing
    // appends default records and keeps the existing names.
    Volby.Komise.resize(std::size_t(std::clamp(pocet, 0, MaxClenuKomise)));
}

void NactiKomisi()
{
    // The file is read into a local list first, so a failed read leaves the members in
    // `Volby.Komise` unchanged.
    std::vector<TKomise> clenove = CtiZaznamy<TKomise>(NajdiSoubor(Volby.DataDir, kKomise));
    if (clenove.size() > std::size_t(MaxClenuKomise))
        clenove.resize(MaxClenuKomise);
    Volby.Komise = std::move(clenove);
}

void ZapisKomisi()
{
    // The list is passed at its current size, so NastavPocetClenu decides how many members are
    // written.
    ZapisZaznamy(NajdiSoubor(Volby.DataDir, kKomise), Volby.Komise);
}

} // namespace velorin
