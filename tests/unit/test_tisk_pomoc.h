#pragma once
// A realistic precinct for the printing tests: the program-wide data as the precinct program holds them when it
// prints, written into a temporary installation folder, a fixed print clock, and readers of the drawn pages.

#include "TestPomoc.h"
#include "UkazkovyOkrsek.h"
#include "test_validace_pomoc.h"

#include "common/Docasne.h"
#include "common/SElib.h"
#include "printing/SETISK.h"
#include "printing/Stranky.h"
#include "validation/SEchyby.h"

#include <QFontDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <functional>
#include <memory>
#include <optional>

namespace velorin::test {

inline const QDateTime kCasTisku(QDate(2024, 9, 21), QTime(14, 35, 7, 123));

// The catalogue texts of the codes the fixture's protocol holds.
inline void ZapisKatalog(const QString& slozka)
{
    ZapisKatalogChyb(slozka, {{7, "E", "Počet vydaných obálek je nulový"},
                              {14, "E", "Kandidát má více hlasů než je platných hlasů"},
                              {39, "E", "Neúplné údaje o komisi"},
                              {93, "E", "Počet zapsaných osob je menší než 2000"}});
}

// The sample precinct of the printing tests.
inline UkazkovyOkrsek TiskovyOkrsek()
{
    return {.obec = "538043",
            .nazev = S("Brandýs nad Labem-Stará Boleslav"),
            .okrsek = 7,
            .kolo = "1",
            .obvod = "26",
            .nazevObvodu = S("Praha 9")};
}

// The precinct 7 of Brandýs nad Labem-Stará Boleslav in district 26, six candidates, seven other members.
class TiskovaData
{
public:
    TiskovaData()
    {
        const QString slozka = tmp.path() + '/';
        ProgramDir = StationDir = DataDir = slozka;
        ZapisKatalog(slozka);
        const UkazkovyOkrsek okrsek = TiskovyOkrsek();
        ZapisRecords<TObvody>(slozka + "OBVODY.RCD", {okrsek.Obvod(" 6")});

        Stanice = okrsek.Stanice();
        Stanice.NazevOkresu.setText(S("Praha-východ"));
        Stanice.VerzeWindows.setText("99");
        TerminVoleb = S("20.09. - 21.09.2024");

        const char* jmena[][2] = {{"Jan", "Novák"},
                                  {"Marie", "Dvořáková"},
                                  {"Petr", "Černý"},
                                  {"Žofie", "Šťastná"},
                                  {"Bohuslav", "Vondráček-Přemyslovský"},
                                  {"Maximilián Alexandr", "Hohenzollern-Sigmaringen Lichtenštejnský"}};
        TabKandidatu = {};
        for (auto& slot : TabKandidatu)
            slot.fill(PrazdnyKandidat());
        for (int i = 0; i < 6; ++i)
            TabKandidatu[0][std::size_t(i)] = okrsek.Kandidat(i + 1, jmena[i][0], jmena[i][1], PrazdnyKandidat());

        DataT5 = TDataT5{};
        DataT5.TypVety = 1;
        DataT5.Obec = 538043;
        DataT5.Okrsek = 7;
        DataT5.Obvod = 26;
        DataT5.Kolo = 1;
        DataT5.ZapsOsoby = 1234;
        DataT5.VydObalky = 702;
        DataT5.OdevzdObalky = 700;
        const Word hlasy[6] = {201, 150, 99, 120, 60, 65};
        for (int i = 0; i < 6; ++i) {
            DataT5.Hlasy[std::size_t(i)] = hlasy[i];
            DataT5.PlatneHlasy += hlasy[i];
        }
        Dopocti(DataT5);

        Hlaso = THlaso{};
        Hlaso.Zahajeno1.setText("14:00");
        Hlaso.Ukonceno1.setText("22:00");
        Hlaso.Zahajeno2.setText("08:00");
        Hlaso.Ukonceno2.setText("14:00");
        Hlaso.Odroceno.setText("B");
        Hlaso.OdrocenoDne.setText(S("20.09.2024"));
        Hlaso.OdrocenoHod.setText("15");
        Hlaso.OdrocenoMin.setText("30");
        Hlaso.DuvodOdroceni.setText(
            S("Volební místnost byla v době zahájení hlasování uzavřena, protože správce budovy nedorazil s klíči "
              "včas; komise vyčkala jeho příchodu."));
        Hlaso.Prodlouzeno.setText("N");
        Hlaso.Preruseno.setText("B");
        Hlaso.PrerusenoDne.setText(S("21.09.2024"));
        Hlaso.PrerusenoOd.setText("10:15");
        Hlaso.PrerusenoDo.setText("10:45");
        Hlaso.DuvodPreruseni.setText(S("výpadek elektrického proudu"));
        Hlaso.Stiznosti.setText("B");
        Hlaso.StiznostiListu.setText("2");
        Hlaso.Schranka.setText("B");
        Hlaso.ClenuCelkem.setText("9");
        Hlaso.ClenuPritomno.setText("8");
        Hlaso.Ostatni.setText(S("Ing. Květoslava Řeháková, pozorovatelka"));
        Hlaso.PoverenaOsoba.setText(S("Josef Šimánek"));
        Hlaso.Zapisovatel.setText(S("Jana Horáková"));
        NastavClenyKomise(7);

        cisChyb = std::make_unique<TCisChyb>();
        prot = std::make_unique<TChybProt>(*cisChyb);
        katalog.emplace(CisChyb, cisChyb.get());
        protokol.emplace(ChybProt, prot.get());
        prot->PridejChybu(7);
        prot->PridejChybu(39, S("Nalezené problémy: chybí jméno zapisovatele"));
        prot->PridejChybu(93);
        NastavHodinyTisku([] { return kCasTisku; });
    }
    ~TiskovaData() { NastavHodinyTisku(nullptr); }

    static void NastavClenyKomise(int pocet)
    {
        static const char* const jmena[] = {"Eva Malá",       "Ivan Bílý",         "Olga Krátká",    "Tomáš Řezníček",
                                            "Hana Šustrová",  "Lubomír Žáček",     "Věra Čermáková", "Karel Dušek",
                                            "Alena Ptáčková", "Zdeněk Hrubý",      "Irena Vlčková",  "Radek Kos",
                                            "Dana Liška",     "Miroslav Koudelka", "Jitka Černá",    "Pavel Svoboda"};
        Komise.clear();
        for (int i = 0; i < pocet; ++i) {
            TKomise k;
            k.clen.setText(QString::fromUtf8(jmena[i % 16]) + (i >= 16 ? QStringLiteral(" %1").arg(i) : QString()));
            Komise.push_back(k);
        }
    }

    QTemporaryDir tmp;
    std::unique_ptr<TCisChyb> cisChyb;
    std::unique_ptr<TChybProt> prot;
    // Declared after what they point at, so that they are restored before it goes.
    std::optional<TDocasne<TCisChyb*>> katalog;
    std::optional<TDocasne<TChybProt*>> protokol;
};

// The text items of a page, and lookups by text.
inline std::vector<TPolozka> Texty(const TStranka& s)
{
    std::vector<TPolozka> out;
    for (const TPolozka& p : s.Polozky())
        if (p.druh == TPolozka::Text)
            out.push_back(p);
    return out;
}

inline std::optional<TPolozka> NajdiText(const TStranka& s, const QString& text)
{
    for (const TPolozka& p : s.Polozky())
        if (p.druh == TPolozka::Text && p.text == text)
            return p;
    return std::nullopt;
}

inline std::optional<TPolozka> NajdiZacatek(const TStranka& s, const QString& zacatek)
{
    for (const TPolozka& p : s.Polozky())
        if (p.druh == TPolozka::Text && p.text.startsWith(zacatek))
            return p;
    return std::nullopt;
}

// The dots item that ends the line of the text item `radek` (same y, starts where the text ends).
inline std::optional<TPolozka> TeckyZa(const TStranka& s, const TPolozka& radek)
{
    std::optional<TPolozka> nejdal;
    for (const TPolozka& p : s.Polozky())
        if (p.druh == TPolozka::Text && p.y1 == radek.y1 && p.x1 >= radek.x1 && !p.text.isEmpty() &&
            p.text.count(u'.') == p.text.size() && (!nejdal || p.x2 > nejdal->x2))
            nejdal = p;
    return nejdal;
}

// Output of a program (pdftotext and the like).
inline QString Vystup(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline bool MaNastroj(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Writes the document as a PDF into `slozka` and gives its text as pdftotext reads it (in drawing order).
inline QString TextPdf(const TDokument& d, const QString& cesta)
{
    ZapisPdf(d, cesta);
    return Vystup("pdftotext", {"-raw", "-enc", "UTF-8", cesta, "-"});
}

} // namespace velorin::test
