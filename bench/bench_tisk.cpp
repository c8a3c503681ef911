// Speed of the printed documents: one copy of the record T/5 drawn and written as PDF, and the control
// protocol of 60 entries drawn and written as PDF. Not a test: run it by hand,
//   build/bench/bench_tisk [REPEATS]

#include "common/Docasne.h"
#include "common/SElib.h"
#include "common/Soubory.h"
#include "printing/Stranky.h"
#include "printing/Tisky.h"
#include "validation/SEchyby.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace velorin;

namespace {

// Fills the global Volby and writes two record files. The folder must end with "/", as file names
// are appended directly. Meant for one call per process: a second would append nine more members
// to Komise.
void PripravData(const QString& slozka)
{
    Volby.ProgramDir = Volby.StationDir = Volby.DataDir = slozka;
    TChybaInfo c;
    // The same number that main passes to PridejChybu.
    c.Chyba = 93;
    c.ZkrText.setText(QStringLiteral("Počet zapsaných osob je menší než 2000"));
    ZapisZaznamy<TChybaInfo>(slozka + "CISCHYB.RCD", {c});
    TObvody o;
    o.Obvod.setText("26");
    o.NazevObvodu.setText(QStringLiteral("Praha 9"));
    o.PocetKandidatu.setText("12");
    ZapisZaznamy<TObvody>(slozka + "OBVODY.RCD", {o});
    Volby.Stanice.Nazev.setText(QStringLiteral("Brandýs nad Labem-Stará Boleslav"));
    Volby.Stanice.NazevOkresu.setText(QStringLiteral("Praha-východ"));
    Volby.Stanice.Obvod.setText("26");
    Volby.Stanice.NazevObvodu.setText(QStringLiteral("Praha 9"));
    Volby.Stanice.Kolo.setText("1");
    Volby.TerminVoleb = QStringLiteral("20.09. - 21.09.2024");
    // Every slot gets the empty candidate first; the loop below then fills 12 places of slot 0, as
    // many as PocetKandidatu states.
    for (auto& slot : Volby.TabKandidatu)
        slot.fill(PrazdnyKandidat());
    for (int i = 0; i < 12; ++i) {
        TKandidat& k = Volby.TabKandidatu[0][std::size_t(i)];
        k.Jmeno.setText(QStringLiteral("Kandidát"));
        k.Prijmeni.setText(QStringLiteral("Příjmení %1").arg(i + 1));
        // Votes run from 100 to 111, 1266 in all.
        Volby.DataT5.Hlasy[std::size_t(i)] = Word(100 + i);
    }
    // District 26 and round 1 repeat as numbers what Volby.Stanice holds as text; change them
    // together.
    Volby.DataT5.Obec = 538043;
    Volby.DataT5.Okrsek = 7;
    Volby.DataT5.Obvod = 26;
    Volby.DataT5.Kolo = 1;
    Volby.Hlaso.Odroceno.setText("B");
    // The sentence with its closing space has 33 characters, so six copies make 198, within the
    // limit of 200.
    Volby.Hlaso.DuvodOdroceni.setText(
        QString(QStringLiteral("Dlouhý důvod odročení hlasování. ")).repeated(6).left(200));
    Volby.Hlaso.Ostatni.setText(QStringLiteral("Ing. Květoslava Řeháková, pozorovatelka"));
    for (int i = 0; i < 9; ++i) {
        TKomise k;
        k.clen.setText(QStringLiteral("Člen komise %1").arg(i + 1));
        Volby.Komise.push_back(k);
    }
}

// Median of the repeats, in milliseconds.
double Zmer(int opakovani, const std::function<void()>& akce)
{
    // Needs at least one repeat, which main ensures; otherwise the last line would index an empty
    // vector.
    std::vector<double> casy;
    for (int i = 0; i < opakovani; ++i) {
        QElapsedTimer t;
        t.start();
        akce();
        casy.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(casy.begin(), casy.end());
    // For an even count this is the upper of the two middle values: with 20 repeats index 10, the
    // 11th shortest.
    return casy[casy.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede QGuiApplication, which picks its platform plugin when constructed. A platform
    // set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Text that is no number gives 0 from atoi and is raised to 1.
    const int opakovani = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir tmp;
    const QString slozka = tmp.path() + '/';
    PripravData(slozka);
    TCisChyb cisChyb;
    TChybProt prot(cisChyb);
    // Declared after prot and so destroyed before it, while the object it points to still exists.
    const TDocasne chyby(Chyby.ChybProt, &prot);
    for (int i = 0; i < 60; ++i)
        prot.PridejChybu(93, QStringLiteral("(záznam %1) s doplňujícím textem, který řádek protokolu zalomí").arg(i));

    TTichyNahled nahled;
    // Its document stays in Zobrazeno; the first timed repeat writes the newest one, back(), and
    // then clears the list.
    TiskZapisu(nahled, true, false, 1); // fonts loaded once, as in a running program
    const double t5 = Zmer(opakovani, [&] {
        TiskZapisu(nahled, true, false, 1);
        ZapisPdf(nahled.Zobrazeno.back(), slozka + "SET5.pdf");
        nahled.Zobrazeno.clear();
    });
    // Clearing is part of the timed work and keeps documents from piling up over the repeats; the
    // PDF goes to the same path each time.
    const double protokol = Zmer(opakovani, [&] {
        TiskProtokolu(nahled, true, 1);
        ZapisPdf(nahled.Zobrazeno.back(), slozka + "SEKCH.pdf");
        nahled.Zobrazeno.clear();
    });
    std::printf("record T/5 drawn and written as PDF:      %8.1f ms (median of %d; goal under 300 ms)\n", t5,
                opakovani);
    std::printf("control protocol of 60 entries as PDF:    %8.1f ms (median of %d)\n", protokol, opakovani);
    return 0;
}
