/*
 * Builds the state that printing reads from the globals Volby and Chyby, and offers helpers to
 * look into what was drawn. Creating a TiskovaData writes the catalogue and the district file to a
 * temporary folder, fills Volby, points Chyby at an error catalogue and protocol of its own, and
 * stops the print clock; its end gives back the pointers and the clock. Since all of this is
 * shared by the whole process, only one such object should live at a time, and it must outlive the
 * printing. The helpers search the items of a drawn page, or run pdftotext over a written PDF.
 */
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

// Falls on the second voting day, 35 minutes after the 14:00 end of voting set below, so printed
// times are the same in each run.
inline const QDateTime kCasTisku(QDate(2024, 9, 21), QTime(14, 35, 7, 123));

// The catalogue texts of the codes the fixture's protocol holds.
inline void ZapisKatalog(const QString& slozka)
{
    // The constructor of TiskovaData puts codes 7, 39 and 93 into the protocol; 14 has a text here
    // as well.
    ZapisKatalogChyb(slozka, {{7, "E", "Počet vydaných obálek je nulový"},
                              {14, "E", "Kandidát má více hlasů než je platných hlasů"},
                              {39, "E", "Neúplné údaje o komisi"},
                              {93, "E", "Počet zapsaných osob je menší než 2000"}});
}

// The sample precinct of the printing tests.
inline UkazkovyOkrsek TiskovyOkrsek()
{
    // The constructor of TiskovaData repeats 538043, 7, 26 and 1 as numbers in Volby.DataT5, so a
    // change here has to be made there too.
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
        // The three folders are one, and the path ends with a slash because file names are
        // appended to it directly.
        Volby.ProgramDir = Volby.StationDir = Volby.DataDir = slozka;
        ZapisKatalog(slozka);
        const UkazkovyOkrsek okrsek = TiskovyOkrsek();
        ZapisRecords<TObvody>(slozka + "OBVODY.RCD", {okrsek.Obvod(" 6")});

        // This assignment replaces the whole record, so the two fields set after it must stay
        // after it.
        Volby.Stanice = okrsek.Stanice();
        Volby.Stanice.NazevOkresu.setText(S("Praha-východ"));
        Volby.Stanice.VerzeWindows.setText("99");
        Volby.TerminVoleb = S("20.09. - 21.09.2024");

        const char* jmena[][2] = {{"Jan", "Novák"},
                                  {"Marie", "Dvořáková"},
                                  {"Petr", "Černý"},
                                  {"Žofie", "Šťastná"},
                                  {"Bohuslav", "Vondráček-Přemyslovský"},
                                  {"Maximilián Alexandr", "Hohenzollern-Sigmaringen Lichtenštejnský"}};
        // The table is global and may hold candidates of an earlier object, so each slot is
        // emptied before the first six places of slot 0 are filled.
        Volby.TabKandidatu = {};
        for (auto& slot : Volby.TabKandidatu)
            slot.fill(PrazdnyKandidat());
        for (int i = 0; i < 6; ++i)
            Volby.TabKandidatu[0][std::size_t(i)] = okrsek.Kandidat(i + 1, jmena[i][0], jmena[i][1], PrazdnyKandidat());

        // The reset also matters for the sum below: PlatneHlasy is only added to and has to start
        // from zero.
        Volby.DataT5 = TDataT5{};
        Volby.DataT5.TypVety = 1;
        Volby.DataT5.Obec = 538043;
        Volby.DataT5.Okrsek = 7;
        Volby.DataT5.Obvod = 26;
        Volby.DataT5.Kolo = 1;
        Volby.DataT5.ZapsOsoby = 1234;
        Volby.DataT5.VydObalky = 702;
        Volby.DataT5.OdevzdObalky = 700;
        const Word hlasy[6] = {201, 150, 99, 120, 60, 65};
        for (int i = 0; i < 6; ++i) {
            Volby.DataT5.Hlasy[std::size_t(i)] = hlasy[i];
            // The sum goes 201, 351, 450, 570, 630, 695, so 695 valid votes stand against 700
            // returned and 702 issued envelopes.
            Volby.DataT5.PlatneHlasy += hlasy[i];
        }
        // Called once the envelopes and votes are in, so that it works on the filled record.
        Dopocti(Volby.DataT5);

        Volby.Hlaso = THlaso{};
        Volby.Hlaso.Zahajeno1.setText("14:00");
        Volby.Hlaso.Ukonceno1.setText("22:00");
        Volby.Hlaso.Zahajeno2.setText("08:00");
        Volby.Hlaso.Ukonceno2.setText("14:00");
        // Odroceno, Preruseno and Stiznosti hold B and have their details filled in; Prodlouzeno
        // holds N and has none.
        Volby.Hlaso.Odroceno.setText("B");
        Volby.Hlaso.OdrocenoDne.setText(S("20.09.2024"));
        Volby.Hlaso.OdrocenoHod.setText("15");
        Volby.Hlaso.OdrocenoMin.setText("30");
        Volby.Hlaso.DuvodOdroceni.setText(
            S("Volební místnost byla v době zahájení hlasování uzavřena, protože správce budovy nedorazil s klíči "
              "včas; komise vyčkala jeho příchodu."));
        Volby.Hlaso.Prodlouzeno.setText("N");
        Volby.Hlaso.Preruseno.setText("B");
        Volby.Hlaso.PrerusenoDne.setText(S("21.09.2024"));
        Volby.Hlaso.PrerusenoOd.setText("10:15");
        Volby.Hlaso.PrerusenoDo.setText("10:45");
        Volby.Hlaso.DuvodPreruseni.setText(S("výpadek elektrického proudu"));
        Volby.Hlaso.Stiznosti.setText("B");
        Volby.Hlaso.StiznostiListu.setText("2");
        Volby.Hlaso.Schranka.setText("B");
        Volby.Hlaso.ClenuCelkem.setText("9");
        Volby.Hlaso.ClenuPritomno.setText("8");
        Volby.Hlaso.Ostatni.setText(S("Ing. Květoslava Řeháková, pozorovatelka"));
        Volby.Hlaso.PoverenaOsoba.setText(S("Josef Šimánek"));
        Volby.Hlaso.Zapisovatel.setText(S("Jana Horáková"));
        // Seven members, with PoverenaOsoba and Zapisovatel, make the nine of ClenuCelkem.
        NastavClenyKomise(7);

        // The catalogue comes first because the protocol is built on a reference to it.
        cisChyb = std::make_unique<TCisChyb>();
        prot = std::make_unique<TChybProt>(*cisChyb);
        katalog.emplace(Chyby.CisChyb, cisChyb.get());
        protokol.emplace(Chyby.ChybProt, prot.get());
        prot->PridejChybu(7);
        prot->PridejChybu(39, S("Nalezené problémy: chybí jméno zapisovatele"));
        prot->PridejChybu(93);
        NastavHodinyTisku([] { return kCasTisku; });
    }
    ~TiskovaData() { NastavHodinyTisku(nullptr); }

    // Static, so a test can set another number of members at any time; the old list is dropped
    // first, and 0 leaves it empty. After 16 names they repeat with the index added, so member 16
    // is "Eva Malá 16" and no two are the same.
    static void NastavClenyKomise(int pocet)
    {
        static const char* const jmena[] = {"Eva Malá",       "Ivan Bílý",         "Olga Krátká",    "Tomáš Řezníček",
                                            "Hana Šustrová",  "Lubomír Žáček",     "Věra Čermáková", "Karel Dušek",
                                            "Alena Ptáčková", "Zdeněk Hrubý",      "Irena Vlčková",  "Radek Kos",
                                            "Dana Liška",     "Miroslav Koudelka", "Jitka Černá",    "Pavel Svoboda"};
        Volby.Komise.clear();
        for (int i = 0; i < pocet; ++i) {
            TKomise k;
            k.clen.setText(QString::fromUtf8(jmena[i % 16]) + (i >= 16 ? QStringLiteral(" %1").arg(i) : QString()));
            Volby.Komise.push_back(k);
        }
    }

    // Members are destroyed from the bottom up: the protocol goes before the catalogue it refers
    // to, and the folder goes last.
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

// Takes the first text item that equals the text exactly, as a copy; nullopt when there is none.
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
    // Only items made wholly of dots count; empty ones are ruled out separately, as 0 dots would
    // equal their length 0. Of several, the one reaching furthest right wins: with ends at 900 and
    // 1500 it is the second. The y must match exactly.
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
    // A program that does not start, runs over a minute or ends with an error gives an empty
    // string, which a caller cannot tell from no output.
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
    // The PDF stays at cesta after the call, so a test can examine it further.
    ZapisPdf(d, cesta);
    return Vystup("pdftotext", {"-raw", "-enc", "UTF-8", cesta, "-"});
}

} // namespace velorin::test
