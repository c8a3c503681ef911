// The control protocol of a check run: the precinct's identification, one line per protocol entry in a
// fixed-pitch font, continuation sheets, and the date and time of printing.

#include "SETISK.h"
#include "Tisky.h"

#include "common/SElib.h"
#include "validation/SEchyby.h"

namespace velorin {

namespace {

// Built once per command by TiskProtokolu and drawn at the foot of the closing sheet by
// PatickaProtokolu.
QString g_patickaProtokolu;

QString T(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr int kDelkaRadku = 80;

// Lines below this would not fit above the footer line.
int KonecTextu()
{
    // With the default layout this is 0 + 2800 - 35 = 2765.
    return BehTisku.HorniOkraj + BehTisku.DolniOkraj - BehTisku.RezervaPaticky;
}

// Advances first, then draws. That advance can raise CisloListu, so follow it with KontrolaListu
// wherever the text may run past the sheet.
void RadekProtokolu(const QString& text)
{
    TiskTextu(1, BehTisku.LevyOkraj, 0, text);
}

} // namespace

// Used for first and continuation sheets; CisloListu selects the title. From y 200 it advances
// eight pitches, so at the default pitch of 50 the body starts below 600, in the basic size.
void HlavickaProtokolu()
{
    NastavPismo(QStringLiteral("Courier New"));
    NastavVelikost(BehTisku.VelikostZakladni);
    BehTisku.AktY = BehTisku.HorniOkraj + 200;
    TiskTextu(0, BehTisku.PravyOkraj - 400, 0, T("List č.: ") + CisloVpravo(BehTisku.CisloListu, 2));
    NastavVelikost(BehTisku.VelikostNadpisu);
    TiskNaStred(2, BehTisku.LevyOkraj, BehTisku.PravyOkraj,
                BehTisku.CisloListu == 1 ? T("PROTOKOL O KONTROLÁCH ZA OKRSEK")
                                         : T("PROTOKOL O KONTROLÁCH ZA OKRSEK - pokračování"),
                QStringLiteral("B"), 0);
    NastavVelikost(BehTisku.VelikostZakladni);
    TiskTextu(2, BehTisku.LevyOkraj, 0, T("                      Obec   Okrsek   KČ1  Název obce"));
    TiskTextu(1, BehTisku.LevyOkraj, 0,
              T("Identifikace okrsku:") + QStringLiteral("  ") + QString::number(Volby.DataT5.Obec) + u' ' +
                  CisloVpravo(Volby.DataT5.Okrsek, 5) + CisloVpravo(Volby.DataT5.KC1, 5) + QStringLiteral("    ") +
                  BezMezerNaKonci(Volby.Stanice.Nazev.text()));
    // The label takes 7 characters, which leaves 20 for the district name.
    TiskTextu(1, BehTisku.LevyOkraj, 0, (QStringLiteral("Obvod: ") + Volby.Stanice.NazevObvodu.text()).left(27));
    TiskTextu(0, BehTisku.PravyOkraj - 200, 0, QStringLiteral("Kolo: ") + Volby.Stanice.Kolo.text());
    RadekProtokolu(Opakuj(QStringLiteral("-"), kDelkaRadku));
    RadekProtokolu(QString());
}

// A line advance only counts the sheet; the page itself is opened here, when CisloListu differs
// from PosledniList. With 2 against 1 it draws sheet 2 and its heading, then makes the counters
// equal so that further calls do nothing until the next overflow.
void KontrolaListu()
{
    if (BehTisku.CisloListu == BehTisku.PosledniList)
        return;
    NovaStranka();
    HlavickaProtokolu();
    BehTisku.PosledniList = BehTisku.CisloListu;
    BehTisku.HlidatKonec = true;
}

void PatickaProtokolu()
{
    NastavPismo(QStringLiteral("Courier New"));
    NastavVelikost(BehTisku.VelikostZakladni);
    // The closing lines stay together: when they would pass the footer line, they go on a new sheet.
    if (BehTisku.AktY + 4 * BehTisku.Radkovani > KonecTextu()) {
        // Sets the counters exactly one apart, which makes KontrolaListu open one sheet although
        // no line has overflowed yet. At pitch 50, AktY 2600 needs 2800 and moves on, while 2550
        // needs 2750 and stays.
        BehTisku.PosledniList = BehTisku.CisloListu;
        ++BehTisku.CisloListu;
        KontrolaListu();
    }
    RadekProtokolu(QString());
    RadekProtokolu(Opakuj(QStringLiteral("-"), kDelkaRadku));
    // The padding brings this line and the time line to the same 46 characters: 7 + 10 + 29 and 7
    // + 5 + 34.
    RadekProtokolu(QStringLiteral("Datum: ") + BehTisku.DatumTisku + Opakuj(QStringLiteral(" "), 29));
    RadekProtokolu(T("Čas  : ") + BehTisku.CasTisku + Opakuj(QStringLiteral(" "), 34));
    TiskTextu(0, BehTisku.PravyOkraj - SirkaTextu(g_patickaProtokolu), BehTisku.DolniOkraj, g_patickaProtokolu);
}

void KresliProtokol()
{
    TNahledTisku& n = Nahled();
    n.ZacatekTisku();
    NovaStranka();
    BehTisku.HlidatKonec = true;
    HlavickaProtokolu();
    Platno().Font.Tucne = false;
    // A missing protocol counts as an empty one and prints the line saying that no errors were
    // found.
    const int pocet = Chyby.ChybProt ? Chyby.ChybProt->Pocet() : 0;
    for (int i = 0; i < pocet; ++i) {
        QString radek = CisloVpravo(Chyby.ChybProt->VratChybu(i).Chyba, 2) + QStringLiteral(" - ") +
                        Chyby.ChybProt->VratHlaskuParam(i);
        // The limit counts characters, but the break is found by measured width. When no break is
        // found, the rest is printed as it stands.
        while (radek.size() > kDelkaRadku) {
            const int b = MistoZlomu(radek, BehTisku.LevyOkraj, BehTisku.PravyOkraj);
            if (b == 0)
                break;
            RadekProtokolu(radek.left(b));
            // Five blanks match the number and dash before the message, as in "12 - ", so
            // continuations line up under its text.
            radek = QStringLiteral("     ") + radek.mid(b).trimmed();
            KontrolaListu();
        }
        if (!radek.trimmed().isEmpty())
            RadekProtokolu(radek);
        // Also runs after the last entry, so the closing lines may begin on a fresh sheet.
        KontrolaListu();
    }
    if (pocet == 0)
        RadekProtokolu(T("Nebyly zjištěny žádné chyby"));
    PatickaProtokolu();
    n.KonecTisku();
}

void TiskProtokolu(TNahledTisku& okno, bool nahled, int kopie)
{
    // Must come first: it resets BehTisku, from which the footer text below takes its mark, and
    // binds the preview that KresliProtokol draws on.
    PripravTisk(okno);
    okno.PrintPreview.PrintJobTitle = QStringLiteral("SEKCH.pdf");
    // Municipality 500011, precinct 3 and round 1 give "500011-3 SE 1. kolo" with the default
    // mark.
    g_patickaProtokolu = QStringLiteral("%1-%2 %3 %4. kolo")
                             .arg(Volby.DataT5.Obec)
                             .arg(Volby.DataT5.Okrsek)
                             .arg(BehTisku.ZnackaPaticky)
                             .arg(Volby.DataT5.Kolo);
    kopie = std::max(kopie, 1);
    // A preview is drawn once, whatever the number of copies.
    if (nahled) {
        KresliProtokol();
        okno.ZobrazModalne();
    } else {
        for (int i = 0; i < kopie; ++i) {
            // Drawing leaves the counters at the last sheet. Without this reset, a copy after a
            // two-sheet protocol would start as sheet 2 with the continuation title.
            BehTisku.CisloListu = BehTisku.PosledniList = 1;
            okno.PrintPreview.DirectPrint = true;
            KresliProtokol();
            okno.PrintPreview.DirectPrint = false;
        }
    }
    KonecBehuTisku();
}

} // namespace velorin
