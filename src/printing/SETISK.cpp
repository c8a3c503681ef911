/*
 * Holds the state of one print run and turns print calls into text on the preview's pages.
 * PripravTisk comes first: it stores the preview, resets BehTisku and fixes the date and time;
 * before it, Nahled() throws. TiskTextu, TiskSeStylem and TiskNaStred move AktY, draw on the page
 * that Platno() gives and finally restore a temporary size. The dot functions and MistoZlomu
 * measure in that page's font, so it must be set before they are called.
 */
#include "SETISK.h"

#include "common/SElib.h"
#include "common/Vyjimky.h"
#include "platform/Pisma.h"

#include <cstdlib>

namespace velorin {

TBehTisku BehTisku;

namespace {

// Not owned: the preview must outlive the drawing, and KonecBehuTisku leaves this pointer set.
TNahledTisku* g_nahled = nullptr;
std::function<QDateTime()> g_hodiny;
int g_docasnaPuvodni = 0;
bool g_docasna = false;

// Rounds n x procent / 100 to the nearest integer, a half to the even neighbour, without floating point.
int ZaokrouhliProcenta(int n, int procent)
{
    // Widened first so that the product can't overflow an int. 25 x 102 = 2550 leaves 50 over an
    // odd 25 and gives 26; 75 x 102 = 7650 leaves 50 over an even 76 and stays 76.
    const long long soucin = (long long)n * procent;
    long long q = soucin / 100;
    const long long r = soucin % 100;
    if (r > 50 || (r == 50 && q % 2 != 0))
        ++q;
    return int(q);
}

// The smallest count from 1 to 500 of dots wider than the gap; 0 when x1 > x2, when it is 500 or when even 500
// dots fit. The width grows with the count, so the search halves the range.
int NejmensiPresah(int x1, int x2)
{
    if (x1 > x2)
        return 0;
    const int mezera = x2 - x1;
    const QString tecka = QStringLiteral(".");
    if (SirkaTextu(Opakuj(tecka, 500)) <= mezera)
        return 0;
    // 500 dots are known to be too wide, so horni keeps to a count wider than the gap and the ends
    // meet at the smallest one.
    int dolni = 1, horni = 500;
    while (dolni < horni) {
        const int stred = (dolni + horni) / 2;
        if (SirkaTextu(Opakuj(tecka, stred)) > mezera)
            horni = stred;
        else
            dolni = stred + 1;
    }
    return dolni == 500 ? 0 : dolni;
}

void Posun(int radky)
{
    if (radky <= 0)
        return;
    BehTisku.AktY += radky * BehTisku.Radkovani;
    // Passing the limit counts one sheet: with HlidatKonec off, further lines don't raise
    // CisloListu until it is set again.
    if (BehTisku.HlidatKonec && BehTisku.AktY > BehTisku.HorniOkraj + BehTisku.DolniOkraj - BehTisku.RezervaPaticky) {
        BehTisku.PosledniList = BehTisku.CisloListu;
        ++BehTisku.CisloListu;
        BehTisku.HlidatKonec = false;
    }
}

void ObnovDocasnouVelikost()
{
    if (g_docasna) {
        Platno().Font.Velikost = g_docasnaPuvodni;
        g_docasna = false;
    }
}

// Only the first character counts and any other style is cleared, so bold set by NastavTucne does
// not survive TiskSeStylem or TiskNaStred.
void PouzijStyl(const QString& styl)
{
    TPismo& f = Platno().Font;
    const QChar c = styl.isEmpty() ? QChar(u' ') : styl.front();
    f.Preskrtnute = c == u'-';
    f.Tucne = c == u'B';
    f.Kurziva = c == u'I';
    f.Podtrzene = c == u'U';
}

void NormalniStyl()
{
    PouzijStyl(QString());
}

} // namespace

TNahledTisku& Nahled()
{
    if (!g_nahled)
        throw EVelorin(QStringLiteral("Tisk nebyl připraven."));
    return *g_nahled;
}

TStranka& Platno()
{
    return Nahled().AktualniStranka();
}

TStranka& NovaStranka()
{
    TNahledTisku& n = Nahled();
    // After ZacatekTisku the old pages are still there, so the count must be checked too. Font and
    // pen are copied before VratCanvas, whose first call replaces the document.
    const bool predchozi = n.PocetStran > 0 && !n.PrintPreview.Dokument.Stranky.empty();
    const TPismo pismo = predchozi ? n.PrintPreview.Dokument.Stranky.back().Font : TPismo{};
    const int pero = predchozi ? n.PrintPreview.Dokument.Stranky.back().PenWidth : 1;
    TStranka& s = n.VratCanvas();
    s.Font = pismo;
    s.PenWidth = pero;
    return s;
}

void NastavHodinyTisku(std::function<QDateTime()> hodiny)
{
    g_hodiny = std::move(hodiny);
}

QDateTime TedTisk()
{
    return g_hodiny ? g_hodiny() : QDateTime::currentDateTime();
}

void PripravTisk(TNahledTisku& nahled)
{
    NastavNahradniPisma();
    g_nahled = &nahled;
    nahled.PrintPreview.DirectPrint = false;
    nahled.PrintPreview.Portrait = true;
    nahled.PrintPreview.A4 = true;
    BehTisku = TBehTisku{};
    g_docasna = false;
    const QDateTime ted = TedTisk();
    BehTisku.DatumTisku = ted.toString(QStringLiteral("dd.MM.yyyy"));
    BehTisku.CasTisku = ted.toString(QStringLiteral("hh:mm"));
    BehTisku.PismoCE = Volby.Stanice.PismoCE.text();
}

void KonecBehuTisku()
{
    g_docasna = false;
}

int SirkaTextu(const QString& text, const TPismo& pismo)
{
    return SirkaTextuPisma(text, pismo);
}

int SirkaTextu(const QString& text)
{
    return SirkaTextuPisma(text, Platno().Font);
}

void NastavPismo(const QString& jmeno)
{
    QString rodina = QStringLiteral("Arial");
    if (jmeno == QStringLiteral("Courier New") || jmeno == QStringLiteral("Courier"))
        rodina = QStringLiteral("Courier New");
    Platno().Font.Jmeno = rodina + BehTisku.PismoCE;
}

void NastavVelikost(int velikost)
{
    Platno().Font.Velikost = velikost;
}

void NastavTucne(bool tucne)
{
    Platno().Font.Tucne = tucne;
}

void DocasnaVelikost(int velikost)
{
    // Only the first of several calls saves the size, so the next print call restores the original
    // and not an earlier temporary one.
    if (!g_docasna) {
        g_docasnaPuvodni = Platno().Font.Velikost;
        g_docasna = true;
    }
    Platno().Font.Velikost = velikost;
}

void TiskTextu(int radky, int x, int y, const QString& text)
{
    Posun(radky);
    // Zero means the current line, a negative y an offset up from it, a positive y an absolute
    // position: with AktY 500, -20 gives 480 and 100 gives 100.
    const int yy = y == 0 ? BehTisku.AktY : (y < 0 ? BehTisku.AktY + y : y);
    if (!text.isEmpty())
        Platno().TextOut(x, yy, text);
    ObnovDocasnouVelikost();
}

void TiskSeStylem(int radky, int x, int y, const QString& text, const QString& styl)
{
    Posun(radky);
    PouzijStyl(styl);
    if (!text.isEmpty())
        Platno().TextOut(x, BehTisku.AktY + y, text);
    NormalniStyl();
    ObnovDocasnouVelikost();
}

void TiskNaStred(int radky, int x1, int x2, const QString& text, const QString& styl, int y)
{
    Posun(radky);
    PouzijStyl(styl);
    // Measured after PouzijStyl because the style can change the width. From 100 to 500 with text
    // 120 wide, x is 100 + 200 - 60 = 240.
    const int x = x1 + (x2 - x1) / 2 - SirkaTextu(text) / 2;
    int yy = y != 0 ? BehTisku.AktY + y : BehTisku.AktY;
    if (yy < 1)
        yy = BehTisku.AktY;
    if (!text.isEmpty())
        Platno().TextOut(x, yy, text);
    NormalniStyl();
    ObnovDocasnouVelikost();
}

QString Opakuj(const QString& text, int n)
{
    return n > 0 ? text.repeated(n) : QString();
}

QString CisloVpravo(long long hodnota, int n)
{
    const QString s = QString::number(hodnota);
    // A number that is too long loses its leading digits: 12345 in 3 places becomes "345".
    if (s.size() > n)
        return s.right(n);
    return s.rightJustified(n, u' ');
}

QString BezMezerNaKonci(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

int PocetTecek(int x1, int x2)
{
    const int i = NejmensiPresah(x1, x2);
    return i == 0 ? 0 : ZaokrouhliProcenta(i, 102);
}

QString TeckyDo(int x1, int x2)
{
    const int i = NejmensiPresah(x1, x2);
    if (i == 0)
        return QString();
    const TPismo& f = Platno().Font;
    const int n = f.Velikost <= 24 && f.Jmeno.contains(QStringLiteral("Arial")) ? ZaokrouhliProcenta(i, 113) : i;
    return Opakuj(QStringLiteral("."), n);
}

int MistoZlomu(const QString& text, int x1, int x2)
{
    if (x1 > x2)
        return 0;
    const QString t = BezMezerNaKonci(text);
    const int sirka = x2 - x1;
    if (SirkaTextu(t) <= sirka)
        return 0;
    // The tolerance around the edge. With a gap of 300 and w of 80, the first break character
    // ending past 220 is taken, even beyond 300; without one the text is cut once it passes 380.
    const int w = SirkaTextu(QStringLiteral("DlouhéSlovo"));
    static const QString zlomove = QStringLiteral(" -.:;");
    for (int i = 1; i <= t.size(); ++i) {
        const int s = SirkaTextu(t.left(i));
        if (s > sirka - w && zlomove.contains(t.at(i - 1)))
            return i;
        if (s > sirka + w)
            return i;
    }
    return 0;
}

int ZlomMeziSlovy(const QString& text, int x1, int x2, const TPismo& pismo, bool lamatSlovo)
{
    const QString t = BezMezerNaKonci(text);
    const int sirka = x2 - x1;
    if (SirkaTextuPisma(t, pismo) <= sirka)
        return int(t.size());
    int zlom = 0;
    for (int i = 1; i < t.size(); ++i) {
        // A break falls before a blank or after a hyphen. Of several blanks only the first
        // qualifies, so a line doesn't end in blanks.
        const bool mezi = t.at(i) == u' ' || t.at(i - 1) == u'-';
        if (!mezi || t.at(i - 1) == u' ')
            continue;
        if (SirkaTextuPisma(t.left(i), pismo) > sirka)
            break;
        zlom = i;
    }
    if (zlom > 0 || !lamatSlovo)
        return zlom;
    // No whole word fits: cut inside it, taking at least one character even if that is too wide,
    // so that the caller can advance.
    int i = 1;
    while (i < t.size() && SirkaTextuPisma(t.left(i + 1), pismo) <= sirka)
        ++i;
    return i;
}

QString TeckyKOkraji(int x1, int x2)
{
    if (x1 >= x2)
        return QString();
    const int mezera = x2 - x1;
    const QString tecka = QStringLiteral(".");
    // A first estimate, corrected both ways below because a run's width need not be a multiple of
    // one dot's. With a gap of 100 and dots of 6, 16 dots end 4 short and 17 end 2 past, so 17 is
    // taken; a tie keeps the smaller count.
    int n = mezera / std::max(SirkaTextu(tecka), 1);
    while (n > 0 && SirkaTextu(Opakuj(tecka, n)) > mezera)
        --n;
    while (SirkaTextu(Opakuj(tecka, n + 1)) <= mezera)
        ++n;
    // n dots fit, n + 1 pass x2: take the count whose end lies nearer to x2.
    if (std::abs(SirkaTextu(Opakuj(tecka, n + 1)) - mezera) < std::abs(mezera - SirkaTextu(Opakuj(tecka, n))))
        ++n;
    return Opakuj(tecka, n);
}

} // namespace velorin
