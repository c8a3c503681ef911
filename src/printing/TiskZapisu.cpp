// The record T/5: both pages of the official form with the commission's data printed over the dotted
// placeholders, alternatives that do not apply struck through, and a footer on every page.

#include "SETISK.h"
#include "Tisky.h"

#include "common/SElib.h"
#include "validation/SEchyby.h"

#include <cmath>
#include <initializer_list>

namespace velorin {

namespace {

QString T(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kTecka = QStringLiteral(".");
QString g_casovaZnacka; // print timestamp of the command

// A piece of a line with its style code.
struct Cast
{
    QString text;
    QString styl = QStringLiteral(" ");
};

// Draws the pieces one after the other from x on the current line; returns the x after the last one.
int Casti(int x, std::initializer_list<Cast> casti)
{
    for (const Cast& c : casti) {
        TiskSeStylem(0, x, 0, c.text, c.styl);
        TPismo f = Platno().Font;
        f.Tucne = c.styl.startsWith(u'B');
        x += SirkaTextu(c.text, f);
    }
    return x;
}

// Dots from x to where `konec` begins, so that the line ends at x2.
int TeckyAKonec(int x, int x2, const QString& konec = QString())
{
    const QString tecky = TeckyKOkraji(x, x2 - SirkaTextu(konec));
    TiskTextu(0, x, 0, tecky);
    x += SirkaTextu(tecky);
    if (!konec.isEmpty()) {
        TiskTextu(0, x, 0, konec);
        x += SirkaTextu(konec);
    }
    return x;
}

// A value over its placeholder, raised above the line.
void Hodnota(int x, const QString& text, bool tucne, int zdvih = 12)
{
    TiskSeStylem(0, x, -zdvih, BezMezerNaKonci(text), tucne ? QStringLiteral("B") : QStringLiteral(" "));
}

// A value right-aligned to end at x.
void HodnotaKonciV(int x, const QString& text, bool tucne = false, int zdvih = 0)
{
    TPismo f = Platno().Font;
    f.Tucne = tucne;
    Hodnota(x - SirkaTextu(text, f), text, tucne, zdvih);
}

// A full dotted line from margin to margin, one line down.
void PlnyRadekTecek()
{
    TiskTextu(1, BehTisku.LevyOkraj, 0, TeckyKOkraji(BehTisku.LevyOkraj, BehTisku.PravyOkraj));
}

// A long text from x on the current line, broken at MistoZlomu onto following dotted lines; the continuation
// starts after the break. Returns whether it was broken.
bool TextSeZlomy(int x, const QString& text, bool tucne, int zdvih, int zdvihPokracovani, int konecPokracovani)
{
    QString zbytek = BezMezerNaKonci(text).trimmed();
    int b = MistoZlomu(zbytek, x, BehTisku.PravyOkraj);
    Hodnota(x, b > 0 ? zbytek.left(b) : zbytek, tucne, zdvih);
    const bool zlomeno = b > 0;
    while (b > 0) {
        zbytek = zbytek.mid(b).trimmed();
        TiskTextu(1, BehTisku.LevyOkraj, 0, TeckyKOkraji(BehTisku.LevyOkraj, konecPokracovani));
        b = MistoZlomu(zbytek, BehTisku.LevyOkraj, konecPokracovani);
        Hodnota(BehTisku.LevyOkraj, b > 0 ? zbytek.left(b) : zbytek, tucne, zdvihPokracovani);
    }
    return zlomeno;
}

// A long text of part III from x on the current line, broken between words onto following dotted lines that end
// at `konecPokracovani`: no piece passes the end of its line (a first word that does not fit after x starts the
// next line), measured in the weight it is printed in. Returns whether it was broken.
bool TextMeziSlovy(int x, const QString& text, bool tucne, int zdvih, int zdvihPokracovani, int konecPokracovani)
{
    TPismo pismo = Platno().Font;
    pismo.Tucne = tucne;
    QString zbytek = BezMezerNaKonci(text).trimmed();
    int b = ZlomMeziSlovy(zbytek, x, BehTisku.PravyOkraj, pismo, x <= BehTisku.LevyOkraj);
    if (b > 0)
        Hodnota(x, zbytek.left(b), tucne, zdvih);
    const bool zlomeno = b < zbytek.size();
    zbytek = zbytek.mid(b).trimmed();
    while (!zbytek.isEmpty()) {
        TiskTextu(1, BehTisku.LevyOkraj, 0, TeckyKOkraji(BehTisku.LevyOkraj, konecPokracovani));
        b = ZlomMeziSlovy(zbytek, BehTisku.LevyOkraj, konecPokracovani, pismo, true);
        Hodnota(BehTisku.LevyOkraj, zbytek.left(b), tucne, zdvihPokracovani);
        zbytek = zbytek.mid(b).trimmed();
    }
    return zlomeno;
}

bool Je(const ShortString<1>& pole, char16_t c)
{
    return pole.text() == QString(QChar(c));
}

// One line of section I about an event (adjournment, extension, interruption) and its reason.
struct Udalost
{
    QString uvod;       // "Zahájení hlasování   "
    QString ne, ano;    // "nebylo", "bylo"
    QString slovo;      // "odročeno dne "
    QString misto[3];   // the placeholders of the date and the two times
    QString zaver;      // "z důvodu ." ending the last placeholder
    QString hodnoty[3]; // date and the two times
    QString duvod;
    bool stalo = false;
    int zdvih = 12;
};

void TiskUdalosti(int radky, const Udalost& u)
{
    const int tecka = SirkaTextu(kTecka);
    TiskTextu(radky, BehTisku.LevyOkraj, 0, QString());
    int x = Casti(BehTisku.LevyOkraj, {{u.uvod},
                                       {u.ne, u.stalo ? QStringLiteral("-") : QStringLiteral(" ")},
                                       {QStringLiteral(" *) ")},
                                       {u.ano, u.stalo ? QStringLiteral(" ") : QStringLiteral("-")},
                                       {QStringLiteral(" *) ")},
                                       {u.slovo}});
    int xHodnot[3];
    for (int i = 0; i < 3; ++i) {
        xHodnot[i] = x + (i == 0 ? tecka : 0);
        x = Casti(x, {{u.misto[i]}});
    }
    x = Casti(x, {{u.zaver}});
    const int xDuvodu = x;
    TeckyAKonec(x, BehTisku.PravyOkraj);

    // The date and times belong to an event that happened; otherwise the placeholders stay empty.
    if (u.stalo) {
        const QString den = BezMezerNaKonci(u.hodnoty[0]);
        if (den.size() > 12)
            DocasnaVelikost(BehTisku.VelikostMala);
        Hodnota(xHodnot[0], den, false, u.zdvih);
        Hodnota(xHodnot[1], u.hodnoty[1], false, u.zdvih);
        Hodnota(xHodnot[2], u.hodnoty[2], false, u.zdvih);
    }

    const QString duvod = BezMezerNaKonci(u.duvod);
    if (u.stalo && !duvod.isEmpty()) {
        const int velikost = Platno().Font.Velikost;
        NastavVelikost(duvod.size() < 161 ? BehTisku.VelikostZakladni : BehTisku.VelikostZakladni - 2);
        const int b = MistoZlomu(duvod, xDuvodu, BehTisku.PravyOkraj);
        Hodnota(xDuvodu, b > 0 ? duvod.left(b) : duvod, false, u.zdvih);
        NastavVelikost(velikost);
        PlnyRadekTecek();
        if (b > 0) {
            NastavVelikost(duvod.size() < 161 ? BehTisku.VelikostZakladni : BehTisku.VelikostZakladni - 2);
            TextSeZlomy(BehTisku.LevyOkraj, duvod.mid(b), false, 12, 12, BehTisku.PravyOkraj);
            NastavVelikost(velikost);
        }
    } else {
        PlnyRadekTecek();
    }
}

// A count of section II: its label, the value right-aligned in a thick box at the end of the line.
void Pocet(int radky, const QString& popis, long long hodnota, int sirkaRamecku, int znaku = 0)
{
    TiskTextu(radky, BehTisku.LevyOkraj, 0, popis);
    HodnotaKonciV(BehTisku.PravyOkraj - 20, znaku > 0 ? CisloVpravo(hodnota, znaku) : QString::number(hodnota));
    TStranka& s = Platno();
    s.PenWidth = 8;
    s.Rectangle(BehTisku.PravyOkraj - sirkaRamecku, BehTisku.AktY - 10, BehTisku.PravyOkraj,
                BehTisku.AktY - 10 + BehTisku.Radkovani);
    s.PenWidth = 1;
}

QString Cislo(const ShortString<2>& s)
{
    return s.text().trimmed();
}

// The title of the form and its mark T/5.
void NadpisZapisu()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    NastavVelikost(BehTisku.VelikostNadpisu);
    TiskNaStred(0, L, R, T("ZÁPIS O PRŮBĚHU A VÝSLEDKU HLASOVÁNÍ VE VOLEBNÍM OKRSKU"), QStringLiteral(" "), 0);
    TiskSeStylem(2, R - 50, 0, QStringLiteral("T/5"), QStringLiteral("B"));
    NastavVelikost(BehTisku.VelikostTextu);
}

// The opening paragraph: precinct, municipality, district, electoral district, voting days and round.
void IdentifikaceOkrsku()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    const QString okrsekText = T("Ve volebním okrsku č.  ...");
    const QString obecText =
        T(".......... v obci (městysu, městě, městské části, městském obvodu, katastrálním území) ....");
    TiskTextu(2, L, 0, okrsekText + obecText);
    const int xNazvu = L + SirkaTextu(okrsekText + obecText);
    TeckyAKonec(xNazvu, R);
    Hodnota(L + SirkaTextu(okrsekText) - 30, CisloVpravo(Volby.DataT5.Okrsek, 5), true);
    // A short name goes to the start of the next line; a long one starts here and goes on there.
    const QString nazev = BezMezerNaKonci(Volby.Stanice.Nazev.text());
    QString zbytekNazvu;
    if (nazev.size() < 20) {
        zbytekNazvu = nazev;
    } else {
        const int b = MistoZlomu(nazev, xNazvu, R);
        Hodnota(xNazvu, b > 0 ? nazev.left(b) : nazev, true);
        if (b > 0)
            zbytekNazvu = nazev.mid(b).trimmed();
    }

    const QString okresText = Opakuj(kTecka, 52) + QStringLiteral("  okres  ...");
    TiskTextu(1, L, 0, okresText);
    TeckyAKonec(L + SirkaTextu(okresText), R, T(" náležejícímu k volebnímu obvodu"));
    Hodnota(L, zbytekNazvu, true);
    Hodnota(L + SirkaTextu(okresText), Volby.Stanice.NazevOkresu.text(), true);

    const QString obvodText = T("(číslo a sídlo) ...");
    const QString dnyText = obvodText + Opakuj(kTecka, 60) + T(" proběhlo ve dnech  ....");
    TiskTextu(1, L, 0, dnyText);
    TeckyAKonec(L + SirkaTextu(dnyText), R);
    bool cislo = false;
    const int obvod1 = Volby.Stanice.Obvod.text().trimmed().toInt(&cislo);
    if (cislo && obvod1 == Volby.DataT5.Obvod)
        Hodnota(L + SirkaTextu(obvodText),
                Cislo(Volby.Stanice.Obvod) + QStringLiteral(", ") + Volby.Stanice.NazevObvodu.text(), true);
    const int obvod2 = Volby.Stanice.Obvod2.text().trimmed().toInt(&cislo);
    if (cislo && obvod2 == Volby.DataT5.Obvod)
        Hodnota(L + SirkaTextu(obvodText),
                Cislo(Volby.Stanice.Obvod2) + QStringLiteral(", ") + Volby.Stanice.NazevObvodu2.text(), true);
    Hodnota(L + SirkaTextu(dnyText), Volby.TerminVoleb, true);

    TiskTextu(1, L, 0, QString());
    const QString koloText = QStringLiteral("hlasování v ..");
    Casti(L, {{koloText + T("............ kole voleb do   ")},
              {T(" SENÁTU "), QStringLiteral("B")},
              {T(" Parlamentu České republiky.")}});
    Hodnota(L + SirkaTextu(koloText) + 10, QString::number(Volby.DataT5.Kolo) + kTecka, true);
}

// Section I: its heading and the times the chairman opened and closed the voting on both days.
void CasyHlasovani()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    TiskNaStred(3, L, R, QStringLiteral("I."), QStringLiteral("B"), 0);
    const QString vety[4] = {T("Předseda komise zahájil hlasování první den voleb v "),
                             T("Předseda komise ukončil hlasování první den voleb v "),
                             T("Předseda komise zahájil hlasování druhý den voleb v "),
                             T("Předseda komise ukončil hlasování druhý den voleb v ")};
    const QString casy[4] = {Volby.Hlaso.Zahajeno1.text(), Volby.Hlaso.Ukonceno1.text(), Volby.Hlaso.Zahajeno2.text(),
                             Volby.Hlaso.Ukonceno2.text()};
    const int xCasu = L + SirkaTextu(vety[0]) + 8 * SirkaTextu(kTecka);
    for (int i = 0; i < 4; ++i) {
        TiskTextu(i == 0 ? 2 : 1, L, 0, vety[i] + T(".................... hodin."));
        Hodnota(xCasu, casy[i], false);
    }
}

// Section I: whether the voting was adjourned, extended or interrupted, when and why.
void UdalostiHlasovani()
{
    const QString den = QStringLiteral("...................... ");
    Udalost u;
    u.uvod = T("Zahájení hlasování   ");
    u.ne = QStringLiteral("nebylo");
    u.ano = QStringLiteral("bylo");
    u.slovo = T("odročeno dne ");
    u.misto[0] = den + QStringLiteral("o ");
    u.misto[1] = QStringLiteral("..... hodin ");
    u.misto[2] = QStringLiteral("..... ");
    u.zaver = T("minut z důvodu .");
    u.hodnoty[0] = Volby.Hlaso.OdrocenoDne.text();
    u.hodnoty[1] = Volby.Hlaso.OdrocenoHod.text();
    u.hodnoty[2] = Volby.Hlaso.OdrocenoMin.text();
    u.duvod = Volby.Hlaso.DuvodOdroceni.text();
    u.stalo = Je(Volby.Hlaso.Odroceno, u'B');
    TiskUdalosti(2, u);

    u.uvod = T("Doba hlasování    ");
    u.ne = QStringLiteral("nebyla");
    u.ano = QStringLiteral("byla");
    u.slovo = T("prodloužena dne ");
    u.hodnoty[0] = Volby.Hlaso.ProdlouzenoDne.text();
    u.hodnoty[1] = Volby.Hlaso.ProdlouzenoHod.text();
    u.hodnoty[2] = Volby.Hlaso.ProdlouzenoMin.text();
    u.duvod = Volby.Hlaso.DuvodProdlouzeni.text();
    u.stalo = Je(Volby.Hlaso.Prodlouzeno, u'B');
    TiskUdalosti(1, u);

    u.uvod = T("Hlasování   ");
    u.ne = QStringLiteral("nebylo");
    u.ano = QStringLiteral("bylo");
    u.slovo = T("přerušeno dne ");
    u.misto[0] = den + QStringLiteral("na dobu od ");
    u.misto[1] = QStringLiteral("......... do ");
    u.misto[2] = QStringLiteral("......... ");
    u.zaver = T("hodin z důvodu .");
    u.hodnoty[0] = Volby.Hlaso.PrerusenoDne.text();
    u.hodnoty[1] = Volby.Hlaso.PrerusenoOd.text();
    u.hodnoty[2] = Volby.Hlaso.PrerusenoDo.text();
    u.duvod = Volby.Hlaso.DuvodPreruseni.text();
    u.stalo = Je(Volby.Hlaso.Preruseno, u'B');
    u.zdvih = 16;
    TiskUdalosti(1, u);
}

// Section I: whether complaints were lodged (and on how many sheets) and whether a portable box was used.
void StiznostiASchranka()
{
    const int L = BehTisku.LevyOkraj;
    const bool stiznostiB = Je(Volby.Hlaso.Stiznosti, u'B'), stiznostiN = Je(Volby.Hlaso.Stiznosti, u'N');
    TiskTextu(2, L, 0, QString());
    Casti(L, {{T("Při hlasování a zjišťování výsledků hlasování      ")},
              {QStringLiteral("nebyly"), stiznostiB ? QStringLiteral("-") : QStringLiteral(" ")},
              {QStringLiteral("  *) ")},
              {QStringLiteral("byly"), stiznostiN ? QStringLiteral("-") : QStringLiteral(" ")},
              {QStringLiteral(" *)     ")},
              {T("  okrskové   volební   komisi  podány  stížnosti  nebo")}});
    TiskTextu(1, L, 0,
              T("oznámení.   Jejich   stručný   obsah,   přijatá   usnesení   a   jejich   stručné  zdůvodnění  jsou   "
                "uvedeny   v   příloze    na"));
    TiskTextu(1, L, 0, T("...................   listech."));
    if (stiznostiB)
        Hodnota(L + 50, Volby.Hlaso.StiznostiListu.text(), false);
    else if (stiznostiN)
        Hodnota(L + 50, QStringLiteral("---"), true);

    const bool schranka = Je(Volby.Hlaso.Schranka, u'B');
    TiskTextu(2, L, 0, QString());
    Casti(L, {{T("Ve volebním okrsku  ")},
              {QStringLiteral("nebyla"), schranka ? QStringLiteral("-") : QStringLiteral(" ")},
              {QStringLiteral(" *) ")},
              {QStringLiteral("byla"), schranka ? QStringLiteral(" ") : QStringLiteral("-")},
              {QStringLiteral(" *) ")},
              {T("použita přenosná volební schránka.")}});
}

// Section II: its heading and the boxed identification of the precinct (municipality, precinct, KČ1).
void IdentifikaceVOddiluII()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    TiskNaStred(3, L, R, QStringLiteral("II."), QStringLiteral("B"), 0);
    TiskTextu(2, L, 0, T("Ve volebním okrsku byly zjištěny následující výsledky hlasování:"));
    TiskTextu(1, R - 30, 0, QStringLiteral("**)"));
    TiskTextu(1, L, 0, QString());
    const int yHlavy = BehTisku.AktY;
    HodnotaKonciV(R - 350, QStringLiteral("Obec"));
    HodnotaKonciV(R - 120, QStringLiteral("Okrsek"));
    HodnotaKonciV(R - 20, T("KČ1"));
    TiskTextu(1, L, 0, T("Identifikace volebního okrsku"));
    HodnotaKonciV(R - 350, CisloVpravo(Volby.DataT5.Obec, 10));
    HodnotaKonciV(R - 120, CisloVpravo(Volby.DataT5.Okrsek, 5));
    HodnotaKonciV(R - 20, CisloVpravo(Volby.DataT5.KC1, 10));
    TStranka& s = Platno();
    const int y0 = yHlavy - 10;
    s.PenWidth = 3;
    s.Rectangle(R - 700, y0, R, y0 + 120);
    s.PenWidth = 8;
    s.Rectangle(R - 700, y0 + 50, R, y0 + 120);
    s.PenWidth = 3;
    for (int x : {R - 340, R - 100}) {
        s.MoveTo(x, y0);
        s.LineTo(x, y0 + 120);
    }
    s.PenWidth = 1;
}

// Section II: the counts in their boxes at a wider pitch, then the footnotes of page 1 smaller and closer.
void PoctyOddiluII()
{
    const int L = BehTisku.LevyOkraj;
    const int radkovani = BehTisku.Radkovani;
    BehTisku.Radkovani = radkovani + 5;
    Pocet(3, T("Číslo volebního obvodu"), Volby.DataT5.Obvod, 150);
    Pocet(1, T("Kolo voleb"), Volby.DataT5.Kolo, 100);
    Pocet(1, T("Počet osob zapsaných do výpisů ze stálého a zvláštního seznamu voličů celkem"), Volby.DataT5.ZapsOsoby,
          250);
    Pocet(1, T("Počet voličů, kterým byly vydány úřední obálky"), Volby.DataT5.VydObalky, 250);
    Pocet(1, T("Počet odevzdaných úředních obálek"), Volby.DataT5.OdevzdObalky, 250);
    Pocet(1, T("Počet platných hlasů ve volebním okrsku celkem"), Volby.DataT5.PlatneHlasy, 250);
    Pocet(1, T("Kontrolní číslo 2"), Volby.DataT5.KC2, 300);
    BehTisku.Radkovani = radkovani - 15;
    const int velikost = Platno().Font.Velikost;
    NastavVelikost(velikost - 4);
    TiskTextu(3, L, 0, T(" *) nehodící se škrtněte"));
    TiskTextu(1, L, 0, T("**) KČ1 ... kontrolní číslo 1"));
    BehTisku.Radkovani = radkovani;
    NastavVelikost(velikost);
}

void Strana1()
{
    NovaStranka();
    NastavPismo(QStringLiteral("Arial"));
    BehTisku.AktY = BehTisku.HorniOkraj + 100;
    NadpisZapisu();
    IdentifikaceOkrsku();
    CasyHlasovani();
    UdalostiHlasovani();
    StiznostiASchranka();
    IdentifikaceVOddiluII();
    PoctyOddiluII();
}

// The columns of the candidate table: number, name, votes and multiple, twice, in 40ths of the line.
struct TSloupceKandidatu
{
    int SirkaSloupce[8];
    int zacatek[9]; // left edges of the columns; the last one is the right edge of the table
};

TSloupceKandidatu SloupceKandidatu()
{
    const int u = (BehTisku.PravyOkraj - BehTisku.LevyOkraj) / 40;
    TSloupceKandidatu t = {{2 * u, 11 * u, 3 * u, 4 * u, 2 * u, 11 * u, 3 * u, 4 * u}, {}};
    t.zacatek[0] = BehTisku.LevyOkraj;
    for (int i = 0; i < 8; ++i)
        t.zacatek[i + 1] = t.zacatek[i] + t.SirkaSloupce[i];
    return t;
}

// The three heading lines of the table in a smaller font: titles, units and column numbers.
void ZahlaviKandidatu(const TSloupceKandidatu& t)
{
    const int L = BehTisku.LevyOkraj;
    const int velikost = Platno().Font.Velikost;
    NastavVelikost(BehTisku.VelikostZakladni - 4);
    auto naStred = [&](int sloupec, const QString& text, int y) {
        TiskNaStred(0, t.zacatek[sloupec], t.zacatek[sloupec + 1], text, QStringLiteral(" "), y);
    };
    for (int pul : {0, 4}) {
        naStred(pul + 0, T("Čís."), 0);
        naStred(pul + 1, T("Jméno a příjmení"), 20);
        naStred(pul + 2, QStringLiteral("Počet"), 0);
        naStred(pul + 3, T("Násobek"), 0);
    }
    TiskTextu(1, L, 0, QString());
    for (int pul : {0, 4}) {
        naStred(pul + 0, QStringLiteral("kand."), 0);
        naStred(pul + 2, T("hlasů"), 0);
    }
    naStred(3, QStringLiteral("sl.1 x sl.3"), 0);
    naStred(7, QStringLiteral("sl.5 x sl.7"), 0);
    TiskTextu(1, L, 0, QString());
    for (int i = 0; i < 8; ++i)
        naStred(i, QStringLiteral("sl.%1").arg(i + 1), 0);
    NastavVelikost(velikost);
}

// Candidate k in the half of the current row that starts at column `pul`: the number, the name (with the
// first name as its initial, or in two small lines, when it does not fit; a line for an empty or withdrawn
// slot), the votes and their multiple. `velikost` is the font size of the table.
void KandidatVTabulce(const TSloupceKandidatu& t, int pul, int k, int pocet, int velikost)
{
    const int posun = pul == 0 ? 0 : 5;
    TiskTextu(0, t.zacatek[pul] + posun, 0, CisloVpravo(k, 3) + kTecka);
    const TKandidat kand = DejKandidata(Volby.DataT5.Obvod, k);
    const QString jmeno = BezMezerNaKonci(kand.Jmeno.text());
    const QString prijmeni = BezMezerNaKonci(kand.Prijmeni.text());
    const int xJmena = t.zacatek[pul + 1] + 10;
    const int sirka = t.SirkaSloupce[pul + 1] - (pul == 0 ? 10 : 0);
    if (k > pocet || jmeno.startsWith(u'-')) {
        // The line ends at the name column's edge: running on through the votes column it would strike
        // out the "0" printed there.
        int podtrzitek = 38;
        while (podtrzitek > 1 && xJmena + SirkaTextu(Opakuj(QStringLiteral("_"), podtrzitek)) > t.zacatek[pul + 2] - 10)
            --podtrzitek;
        TiskTextu(0, xJmena, -17, Opakuj(QStringLiteral("_"), podtrzitek));
    } else if (SirkaTextu(jmeno + u' ' + prijmeni) <= sirka) {
        TiskTextu(0, xJmena, 0, jmeno + u' ' + prijmeni);
    } else if (SirkaTextu(jmeno.left(1) + QStringLiteral(". ") + prijmeni) <= sirka) {
        TiskTextu(0, xJmena, 0, jmeno.left(1) + QStringLiteral(". ") + prijmeni);
    } else {
        const int mala = std::max(int(std::lround(velikost * 3.0 / 5.0)), 12);
        DocasnaVelikost(mala);
        TiskTextu(0, xJmena, -8, jmeno);
        DocasnaVelikost(mala);
        TiskTextu(0, xJmena, BehTisku.AktY + 15, prijmeni);
    }
    if (k <= pocet) {
        const int hlasy = Volby.DataT5.Hlasy[std::size_t(k - 1)];
        HodnotaKonciV(t.zacatek[pul + 3] - 15, CisloVpravo(hlasy, 6), true);
        HodnotaKonciV(t.zacatek[pul + 4] - 15, CisloVpravo((long long)k * hlasy, 8));
    }
}

// The grid of the table from `horni` down over 14 lines, with thick frames around the votes columns.
void MrizkaKandidatu(const TSloupceKandidatu& t, int horni)
{
    const int L = BehTisku.LevyOkraj;
    const int vyska = 14 * BehTisku.Radkovani;
    TStranka& s = Platno();
    s.PenWidth = 3;
    s.Rectangle(L, horni, t.zacatek[8], horni + vyska);
    for (int i = 2; i <= 14; ++i) {
        s.MoveTo(L, horni + i * BehTisku.Radkovani);
        s.LineTo(t.zacatek[8], horni + i * BehTisku.Radkovani);
    }
    for (int i = 1; i < 8; ++i) {
        s.MoveTo(t.zacatek[i], horni);
        s.LineTo(t.zacatek[i], horni + vyska);
    }
    s.PenWidth = 8;
    for (int sloupec : {2, 6})
        s.Rectangle(t.zacatek[sloupec], horni + 3 * BehTisku.Radkovani, t.zacatek[sloupec + 1], horni + vyska);
    s.PenWidth = 1;
}

// The candidate table of page 2: candidates 1-11 on the left, 12-22 on the right.
void TabulkaKandidatu()
{
    const TSloupceKandidatu t = SloupceKandidatu();
    const int horni = BehTisku.AktY - 10;
    const int velikost = Platno().Font.Velikost;
    ZahlaviKandidatu(t);
    const int pocet = PocetKandidatu(Volby.DataT5.Obvod);
    for (int radek = 1; radek <= 11; ++radek) {
        TiskTextu(1, BehTisku.LevyOkraj, 0, QString());
        for (int pul : {0, 4})
            KandidatVTabulce(t, pul, radek + (pul == 0 ? 0 : 11), pocet, velikost);
    }
    MrizkaKandidatu(t, horni);
}

void NadpisPokracovani(const QString& nadpis, int radky)
{
    BehTisku.AktY = BehTisku.HorniOkraj + 100;
    NastavPismo(QStringLiteral("Arial"));
    NastavVelikost(BehTisku.VelikostTextu);
    TiskNaStred(radky, BehTisku.LevyOkraj, BehTisku.PravyOkraj, nadpis, QStringLiteral("B"), 0);
}

// A new page of part III when the next lines would not fit above the footer.
void NovaStranaCastiIII()
{
    NovaStranka();
    NadpisPokracovani(T("III. - pokračování"), 2);
}

// Section III: its heading, the members present out of all, and the other persons present.
void PritomniClenove()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    TiskNaStred(2, L, R, QStringLiteral("III."), QStringLiteral("B"), 0);
    const QString celkemText = T("Z celkového počtu ");
    const QString castiClenu = celkemText + T("..................  členů  okrskové  volební komise  je  v  ") +
                               T("době  vyhotovení  zápisu  přítomno ");
    TiskTextu(1, L, 0, castiClenu + T("............................ ,"));
    const int tecka = SirkaTextu(kTecka);
    Hodnota(L + SirkaTextu(celkemText) + 2 * tecka, Volby.Hlaso.ClenuCelkem.text(), false);
    Hodnota(L + SirkaTextu(castiClenu) + 4 * tecka, Volby.Hlaso.ClenuPritomno.text(), false);
    TiskTextu(1, L, 0, T("tj. nadpoloviční většina."));

    const QString pritomniText = T("Dále byli přítomni: ....");
    TiskTextu(1, L, 0, pritomniText);
    TeckyAKonec(L + SirkaTextu(pritomniText), R);
    TextMeziSlovy(L + SirkaTextu(pritomniText), Volby.Hlaso.Ostatni.text(), false, 12, 10, R);
}

// Section III: the approval of the record and the member who hands it over, labelled under the name.
void SchvaleniAPoverenaOsoba()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    TiskTextu(2, L, 0,
              T("Zápis byl přečten za účasti nadpoloviční většiny členů okrskové volební komise ") +
                  T(" a schválen nadpoloviční většinou pří-"));
    TiskTextu(1, L, 0, T("tomných členů komise."));
    TiskTextu(2, L, 0,
              T("Člen okrskové volební komise pověřený předáním zápisu  Dekaton  na") + T(" územně příslušném praco-"));
    const QString povereniText = T("višti a k opravám případných chyb v zápisu na místě ......");
    TiskTextu(1, L, 0, povereniText);
    TeckyAKonec(L + SirkaTextu(povereniText), R);
    const bool zlomeno = TextMeziSlovy(L + SirkaTextu(povereniText), Volby.Hlaso.PoverenaOsoba.text(), true, 12, 10, R);
    const QString popisek = T("jméno a příjmení");
    if (zlomeno)
        TiskTextu(1, L + SirkaTextu(Opakuj(QStringLiteral(" "), 100)), -15, popisek);
    else
        TiskNaStred(1, L + SirkaTextu(povereniText), R, popisek, QStringLiteral(" "), -15);
}

// Section III: when the record was made (the print time) and the recorder.
void VyhotoveniAZapisovatel()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    const QString hodinaText = T("Hodina, den, měsíc a rok vyhotovení zápisu:  ");
    TiskTextu(2, L, 0, hodinaText);
    TeckyAKonec(L + SirkaTextu(hodinaText), R);
    Hodnota(L + SirkaTextu(hodinaText) + 15, BehTisku.CasTisku + T(" hod., ") + BehTisku.DatumTisku, true);

    const QString zapisovatelText = T("Jméno, příjmení a podpis zapisovatele:  ");
    TiskTextu(2, L, 0, zapisovatelText);
    const int xZapisovatele = L + SirkaTextu(zapisovatelText) + 20;
    TeckyAKonec(xZapisovatele, R);
    Hodnota(xZapisovatele, Volby.Hlaso.Zapisovatel.text(), true);
}

// Section III: the other members in two columns, the first one beside the heading, on further pages when
// they do not fit.
void PodpisyClenu()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    TiskTextu(2, L, 0, T("Jména, příjmení a podpisy ostatních členů komise:"));
    const int sloupce[2] = {L, L + 2 * ((R - L) / 4)};
    const QString tecky90 = Opakuj(kTecka, 90);
    int sloupec = 1;
    for (std::size_t i = 0; i < Volby.Komise.size(); ++i) {
        if (sloupec == 0)
            TiskTextu(2, L, 0, QString());
        TiskTextu(0, sloupce[sloupec], 0, tecky90);
        Hodnota(sloupce[sloupec], Volby.Komise[i].clen.text(), true);
        if (sloupec == 1 && i + 1 < Volby.Komise.size() &&
            BehTisku.AktY > BehTisku.DolniOkraj - 10 * BehTisku.RezervaPaticky)
            NovaStranaCastiIII();
        sloupec = 1 - sloupec;
    }
}

// Section III: the line for a member who refused to sign, kept together with its note above the footer.
void OdmitnutiPodpisu()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    if (BehTisku.AktY + 3 * BehTisku.Radkovani > BehTisku.HorniOkraj + BehTisku.DolniOkraj - BehTisku.RezervaPaticky)
        NovaStranaCastiIII();
    const QString odmitlText = T("Zápis odmítl podepsat (jméno, příjmení a podpis): ..");
    TiskTextu(2, L, 0, odmitlText);
    TeckyAKonec(L + SirkaTextu(odmitlText), R - 120);
    TiskTextu(1, L, 0, T("Důvody odmítnutí jsou uvedeny v samostatné příloze k zápisu."));
}

void Strana2()
{
    const int L = BehTisku.LevyOkraj;
    NovaStranka();
    NadpisPokracovani(T("II. - pokračování"), 0);
    TiskTextu(1, L, 0,
              T("Počet platných hlasů odevzdaných pro jednotlivé kandidáty v pořadí podle vylosovaného čísla:"));
    TiskTextu(1, L, 0, QString());
    TabulkaKandidatu();

    Pocet(2, T("Kontrolní číslo 3 (součet násobků ve sl. 4 + 8)"), Volby.DataT5.KC3, 400, 10);
    Pocet(2, T("Kontrolní číslo 4 (součet kontrolních čísel 2 + 3)"), Volby.DataT5.KC4, 400, 10);
    Pocet(2, T("Poslední číslo kandidáta, který získal platné hlasy"), Volby.DataT5.PoslKand, 100, 3);

    PritomniClenove();
    SchvaleniAPoverenaOsoba();
    VyhotoveniAZapisovatel();
    PodpisyClenu();
    OdmitnutiPodpisu();
}

// The codes of the passable errors and warnings of the last check run, in protocol order.
QStringList KodyDoPaticky()
{
    QStringList kody;
    if (!Chyby.ChybProt)
        return kody;
    for (int i = 0; i < Chyby.ChybProt->Pocet(); ++i) {
        const int k = Chyby.ChybProt->VratChybu(i).Chyba;
        if ((k >= 6 && k <= 12) || (k >= 91 && k <= 98))
            kody << QString::number(k);
    }
    return kody;
}

} // namespace

void PatickaZapisu(int strana, int pocet, bool prvni)
{
    TStranka& s = Platno();
    const TPismo puvodni = s.Font;
    NastavPismo(QStringLiteral("Arial"));
    s.Font.Velikost = 26;
    s.Font.Tucne = s.Font.Kurziva = s.Font.Podtrzene = s.Font.Preskrtnute = false;
    const int R = BehTisku.PravyOkraj;
    const int y = BehTisku.DolniOkraj - BehTisku.RezervaPaticky;

    const QString stranaText = QStringLiteral(" Strana: %1/%2 ").arg(strana).arg(pocet) + BehTisku.ZnackaPaticky;
    const int sirkaStrany = SirkaTextu(stranaText);
    TiskTextu(0, R - sirkaStrany, y, stranaText);

    const QString soucet = CisloVpravo(std::llround(Volby.DataT5.KontrSoucet2), 12);
    const QString cislice = soucet.mid(2);
    TPismo tucne = s.Font;
    tucne.Tucne = true;
    const int xSouctu = R - sirkaStrany - (SirkaTextu(cislice, tucne) + 20);
    s.Font.Tucne = true;
    TiskTextu(0, xSouctu, y, soucet.mid(2, 2) + u' ' + soucet.mid(4, 4) + u' ' + soucet.mid(8, 4));
    s.Font.Tucne = false;

    const QString okrsek = QStringLiteral("%1-%2-").arg(Volby.DataT5.Obec).arg(Volby.DataT5.Okrsek);
    TiskTextu(0, xSouctu - 10 - SirkaTextu(okrsek), y, okrsek);

    TiskTextu(0, R - SirkaTextu(g_casovaZnacka), BehTisku.DolniOkraj, g_casovaZnacka);

    const QStringList kody = prvni ? KodyDoPaticky() : QStringList();
    if (!kody.isEmpty()) {
        const QString uvod = T("Chyby č.: ");
        TiskTextu(0, BehTisku.LevyOkraj, BehTisku.DolniOkraj + BehTisku.RezervaPaticky, uvod);
        s.Font.Tucne = true;
        TiskTextu(0, BehTisku.LevyOkraj + SirkaTextu(uvod), BehTisku.DolniOkraj + BehTisku.RezervaPaticky,
                  kody.join(QStringLiteral(", ")));
    }
    s.Font = puvodni;
}

void TiskDokumentuT5()
{
    TNahledTisku& n = Nahled();
    n.ZacatekTisku();
    Strana1();
    Strana2();
    // The footers go on last, when the number of pages is known: the member list may need further pages.
    const int pocet = n.PocetStran;
    for (int i = 0; i < pocet; ++i) {
        n.PrepniNaStranku(i);
        PatickaZapisu(i + 1, pocet, i == 0);
    }
    n.PrepniNaStranku(-1);
    n.KonecTisku();
}

void TiskZapisu(TNahledTisku& okno, bool nahled, bool nahledPotom, int kopie)
{
    PripravTisk(okno);
    g_casovaZnacka = TedTisk().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss,zzz"));
    kopie = std::max(kopie, 1);
    okno.PrintPreview.PrintJobTitle = QStringLiteral("SET5.pdf");
    if (nahled) {
        TiskDokumentuT5();
        okno.ZobrazModalne();
    } else {
        for (int i = 0; i < kopie; ++i) {
            okno.PrintPreview.DirectPrint = true;
            TiskDokumentuT5();
            okno.PrintPreview.DirectPrint = false;
        }
        if (nahledPotom) {
            TiskDokumentuT5();
            okno.ZobrazModalne();
            okno.PrintPreview.PrintJobTitle = QStringLiteral("VYPIS");
        }
    }
    KonecBehuTisku();
}

} // namespace velorin
