/*
 * Turns the XML lists in Volby.StationDir into record files in the same folder, choosing rows by
 * the station record in Volby.Stanice, so both have to be set before a call. ImportCiselniku
 * converts the municipalities first, then the candidates, whose counts per district go into
 * OBVODY.RCD, and the voters last; ImportCiselnikuPM does the candidates and voters alone.
 * Candidate and voter lists are deleted once their records are written, so a second run needs them
 * delivered again. Errors leave as exceptions, and files written up to then stay.
 */
#include "ImportCiselniku.h"

#include "SouboryInstalace.h"
#include "XmlSeznam.h"

#include "common/Prevody.h"
#include "common/SElib.h"
#include "common/Soubory.h"

#include <vector>

namespace velorin {
namespace {

const QString kPomlcky = QString(20, u'-');

// The list of StationDir that the mask names first; EInOutError when there is none.
QString CestaSeznamu(const QString& maska)
{
    const QString jmeno = PrvniSoubor(Volby.StationDir, maska);
    if (jmeno.isEmpty())
        throw EInOutError(Volby.StationDir + maska, QStringLiteral("soubor nenalezen"));
    return Volby.StationDir + jmeno;
}

// Drops one leading zero, so a station's district "05" becomes "5" and can equal the OBVOD of the
// list; "00" becomes "0".
QString BezUvodniNuly(const QString& obvod)
{
    return obvod.startsWith(u'0') ? obvod.mid(1) : obvod;
}

// Candidates of the station's districts from `seznam` into KANDIDAT.RCD; returns the two counts.
std::pair<int, int> ImportKandidatu(const QString& seznam)
{
    const QString d1 = BezUvodniNuly(Volby.Stanice.Obvod.text());
    const QString d2 = BezUvodniNuly(Volby.Stanice.Obvod2.text());
    const bool kolo1 = Volby.Stanice.Kolo == "1";
    // A list for each district keeps the file in district order, whatever the order of the rows.
    std::vector<TKandidat> prvni;
    std::vector<TKandidat> druhy;
    for (const TXmlRadek& r : *NactiXmlSeznam(seznam)) {
        const QString obvod = r.text(QStringLiteral("OBVOD"));
        // An empty district of the station matches no row, also a row without OBVOD.
        int ktery = 0;
        if (!d1.isEmpty() && obvod == d1)
            ktery = 1;
        if (!d2.isEmpty() && obvod == d2)
            ktery = 2;
        if (ktery == 0)
            continue;
        TKandidat k;
        k.Obvod = ktery == 1 ? Volby.Stanice.Obvod : Volby.Stanice.Obvod2;
        const QString ckand = r.text(QStringLiteral("CKAND"));
        // Brings the number to two characters with a leading blank: "7" becomes " 7", "12" stays.
        k.CisloKandidata.setText(ckand.size() == 2 ? ckand : u' ' + ckand);
        // A candidate who is not to be shown still gets a record, with dashes for the names, and
        // still counts. Round 1 looks at PLATNOST, any other at ZVOLEN_K1.
        const bool ukazat =
            kolo1 ? r.text(QStringLiteral("PLATNOST")) == u'A' : r.text(QStringLiteral("ZVOLEN_K1")) == u'2';
        NastavSMezerami(k.Jmeno, ukazat ? r.text(QStringLiteral("JMENO")) : kPomlcky);
        NastavSMezerami(k.Prijmeni, ukazat ? r.text(QStringLiteral("PRIJMENI")) : kPomlcky);
        (ktery == 1 ? prvni : druhy).push_back(k);
    }
    // Counted before the second list is appended to the first, which would add both together.
    const std::pair<int, int> pocty{int(prvni.size()), int(druhy.size())};
    prvni.insert(prvni.end(), druhy.begin(), druhy.end());
    ZapisZaznamy(NajdiSoubor(Volby.StationDir, QStringLiteral("KANDIDAT.RCD")), prvni);
    SmazSoubor(seznam);
    return pocty;
}

// Takes over every row of the list. A number that cannot be converted throws before SERVOK.RCD is
// written, so the list is not deleted either.
void ImportVolicu(const QString& seznam)
{
    const auto radky = NactiXmlSeznam(seznam);
    std::vector<TServok> zaznamy;
    zaznamy.reserve(radky->size());
    for (const TXmlRadek& r : *radky) {
        TServok s;
        s.Obec.setText(r.text(QStringLiteral("OBEC")));
        // Converted as 64-bit numbers and stored in 32 bits.
        s.Okrsek = std::int32_t(StrToInt64(r.text(QStringLiteral("OKRSEK"))));
        s.VolSeznam = std::int32_t(StrToInt64(r.text(QStringLiteral("VOL_SEZNAM"))));
        zaznamy.push_back(s);
    }
    ZapisZaznamy(NajdiSoubor(Volby.StationDir, QStringLiteral("SERVOK.RCD")), zaznamy);
    SmazSoubor(seznam);
}

void ImportObci()
{
    const auto okresy = NactiXmlSeznam(NajdiSoubor(Volby.StationDir, QStringLiteral("cnumnuts.xml")));
    const auto obce = NactiXmlSeznam(NajdiSoubor(Volby.StationDir, QStringLiteral("secoco.xml")));
    const int cisloPm = StrToInt(Volby.Stanice.CisloPM.text());
    const QString obec = Volby.Stanice.Obec.text();
    QString kodOkresu = QStringLiteral("0000");
    QString nazevOkresu;
    static const QStringList kMin = [] {
        QStringList l;
        for (int i = 1; i <= 9; ++i)
            l << QStringLiteral("MINOKRSEK%1").arg(i);
        // The tenth column drops the K, so its name is ten characters long like the other nine.
        return l << QStringLiteral("MINOKRSE10");
    }();
    static const QStringList kMax = [] {
        QStringList l;
        for (int i = 1; i <= 9; ++i)
            l << QStringLiteral("MAXOKRSEK%1").arg(i);
        return l << QStringLiteral("MAXOKRSE10");
    }();
    std::vector<TOkrsky> zaznamy;
    for (const TXmlRadek& r : *obce) {
        // A row stays if its CPOU equals the station's collection point or its OBEC the station's
        // municipality. CPOU is compared as a number, so "007" equals 7, and is converted in each
        // row, also where OBEC would match.
        if (StrToInt(r.text(QStringLiteral("CPOU"))) != cisloPm && r.text(QStringLiteral("OBEC")) != obec)
            continue;
        TOkrsky o;
        o.Obec.setText(r.text(QStringLiteral("OBEC")));
        o.NazevObce.setText(r.text(QStringLiteral("NAZEVOBCE")));
        o.Obvod.setText(r.text(QStringLiteral("OBVOD")));
        const QString okres = r.text(QStringLiteral("OKRES"));
        // The county list is searched only when the county changes; the last matching row wins.
        if (okres != kodOkresu) {
            for (const TXmlRadek& n : *okresy) {
                if (n.text(QStringLiteral("NUMNUTS")) == okres) {
                    kodOkresu = okres.left(4);
                    nazevOkresu = n.text(QStringLiteral("NAZEVNUTS")).left(20);
                }
            }
        }
        for (int i = 0; i < 10; ++i) {
            o.MinOkrsek[std::size_t(i)].setText(r.text(kMin[i]));
            o.MaxOkrsek[std::size_t(i)].setText(r.text(kMax[i]));
        }
        o.Okres.setText(kodOkresu);
        o.NazevOkresu.setText(nazevOkresu);
        zaznamy.push_back(o);
    }
    ZapisZaznamy(NajdiSoubor(Volby.StationDir, QStringLiteral("OKRSKY.RCD")), zaznamy);
}

TObvody Obvod(const ShortString<2>& obvod, const ShortString<20>& nazev, int pocet)
{
    TObvody o;
    o.Obvod = obvod;
    o.NazevObvodu = nazev;
    o.PocetKandidatu.setText(QString::number(pocet).rightJustified(2, u' '));
    return o;
}

// Anything but "1" counts as round 2.
QString Kolo()
{
    return Volby.Stanice.Kolo == "1" ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

std::int64_t StrToInt64(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const QStringView zbytek = QStringView(text).mid(i);
    bool ok = !zbytek.isEmpty();
    // A sign is accepted only as the first character. A sign alone passes this test and is
    // rejected by toLongLong, as is a number beyond 64 bits; a blank behind the digits fails here.
    for (qsizetype j = 0; ok && j < zbytek.size(); ++j)
        ok = (zbytek[j] >= u'0' && zbytek[j] <= u'9') || (j == 0 && (zbytek[j] == u'-' || zbytek[j] == u'+'));
    const qlonglong v = ok ? zbytek.toLongLong(&ok) : 0;
    if (!ok)
        throw EConvertError(text);
    return v;
}

void ImportCiselniku()
{
    ImportObci();
    // The counts come from the candidate import, so OBVODY.RCD cannot be written before it. The
    // first district gets a record even with no candidates, the second only with some.
    const auto [c1, c2] = ImportKandidatu(CestaSeznamu(QStringLiteral("SERK%1*.XML").arg(Kolo())));
    std::vector<TObvody> obvody{Obvod(Volby.Stanice.Obvod, Volby.Stanice.NazevObvodu, c1)};
    if (c2 > 0)
        obvody.push_back(Obvod(Volby.Stanice.Obvod2, Volby.Stanice.NazevObvodu2, c2));
    ZapisZaznamy(NajdiSoubor(Volby.StationDir, QStringLiteral("OBVODY.RCD")), obvody);
    ImportVolicu(CestaSeznamu(QStringLiteral("SERVOK%1*.XML").arg(Kolo())));
}

void ImportCiselnikuPM()
{
    // Collection point 7 in round 1 gives SERK1K007.XML; the name is built whole, not searched by
    // a mask.
    const QString pm3 = QString::number(StrToInt(Volby.Stanice.CisloPM.text())).rightJustified(3, u'0');
    ImportKandidatu(NajdiSoubor(Volby.StationDir, QStringLiteral("SERK%1K%2.XML").arg(Kolo(), pm3)));
    ImportVolicu(NajdiSoubor(Volby.StationDir, QStringLiteral("SERVOK%1K%2.XML").arg(Kolo(), pm3)));
}

} // namespace velorin
