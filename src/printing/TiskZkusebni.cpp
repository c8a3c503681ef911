// The test page: system facts, the printer and its fonts, arrows to the right margin in both fonts, a
// proportionality line, crop marks, and a form for a contact when the test fails.

#include "SETISK.h"
#include "Tisky.h"

#include "common/Nastaveni.h"
#include "common/SElib.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace velorin {

namespace {

// Lets string literals with Czech diacritics be written directly in the source; purely ASCII texts
// mostly use QStringLiteral instead.
QString T(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Draws two strokes of 60 units that meet at (x, y), in whatever pen width the caller has set.
void Krizek(TStranka& s, int x, int y)
{
    s.MoveTo(x - 30, y);
    s.LineTo(x + 30, y);
    s.MoveTo(x, y - 30);
    s.LineTo(x, y + 30);
}

// The comparison ignores case. An empty `nahrada`, the default, means that no substitute is
// accepted.
bool MaPismo(const QStringList& rodiny, const QString& jmeno, const QString& nahrada = QString())
{
    return rodiny.contains(jmeno, Qt::CaseInsensitive) ||
           (!nahrada.isEmpty() && rodiny.contains(nahrada, Qt::CaseInsensitive));
}

QString DpiObrazovky()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen the result falls back to 96; otherwise the logical DPI is rounded,
    // so 119.6 gives "120".
    return QString::number(s ? qRound(s->logicalDotsPerInch()) : 96);
}

} // namespace

// The code is the index into the table, so entries must keep their positions and new ones go at
// the end. For example, " 18 " is trimmed and gives "Windows 10".
QString NazevVerzeWindows(const QString& kod)
{
    static const char* const nazvy[] = {nullptr,         "Windows 95",      "Windows 95OSR2", "Windows 98",
                                        "Windows 98SE",  "Windows Me",      "Windows NT",     "Windows NTsrv",
                                        "Windows 2000",  "Windows 2000srv", "Windows XP",     "Windows 2003srv",
                                        "Windows Vista", "Windows 2k8srv",  "Windows 7",      nullptr,
                                        "Windows 8",     "Windows 8.1",     "Windows 10",     "Windows 11"};
    bool cislo = false;
    const int k = kod.trimmed().toInt(&cislo);
    // The range is tested before the table is indexed. The null entries at 0 and 15 are codes
    // without a name and end in the same fallback text as non-numeric or out-of-range input.
    if (cislo && k >= 1 && k < int(std::size(nazvy)) && nazvy[k])
        return QString::fromLatin1(nazvy[k]);
    return T("neidentifikovaná verze");
}

// A font found only through its substitute is still listed under the requested name: with just
// Liberation Sans installed the result is "Arial, ". The CE fonts have no substitute, and with
// none of the fonts present the string is empty.
QString SeznamPisemTisku()
{
    const QStringList rodiny = QFontDatabase::families();
    QString s;
    if (MaPismo(rodiny, QStringLiteral("Arial"), QStringLiteral("Liberation Sans")))
        s += QStringLiteral("Arial, ");
    if (MaPismo(rodiny, QStringLiteral("Arial CE")))
        s += QStringLiteral("Arial CE, ");
    if (MaPismo(rodiny, QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")))
        s += QStringLiteral("Courier New, ");
    if (MaPismo(rodiny, QStringLiteral("Courier New CE")))
        s += QStringLiteral("Courier New CE");
    return s;
}

namespace {

// Crosses at the four corners of the text area.
void KrizkyOrezu(TStranka& s)
{
    s.PenWidth = 2;
    // The lower pair sits one line spacing below DolniOkraj, the height at which the footer text
    // is printed.
    for (int y : {100, BehTisku.DolniOkraj + BehTisku.Radkovani})
        for (int x : {BehTisku.LevyOkraj, BehTisku.PravyOkraj})
            Krizek(s, x, y);
}

// The title, the program version between rules and the election days.
void NadpisZkusebniStrany()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    // Only the size is set here; the font is the Arial that KresliZkusebniStranu selected
    // beforehand.
    NastavVelikost(BehTisku.VelikostNadpisu);
    TiskNaStred(4, L, R, T("T I S K   z k u š e b n í    s t r a n y"), QStringLiteral("B"), 0);
    const QString cary = Opakuj(QStringLiteral("-"), 30);
    TiskNaStred(1, L, R, cary + QStringLiteral(" verze ") + BehTisku.VerzeTisku + u' ' + cary, QStringLiteral(" "), 0);
    TiskNaStred(2, L, R, T("Veroz do Senátu PČR konané ve dnech: ") + Volby.TerminVoleb, QStringLiteral(" "), 0);
}

// Width of the name column of the table of facts.
int SirkaSloupceNazvu()
{
    // The division comes first and drops the remainder: a text width of 1903 gives 380 * 2 = 760.
    // The table text and the grid both take the width from here, so the divider stays aligned with
    // the values.
    return (BehTisku.PravyOkraj - BehTisku.LevyOkraj) / 5 * 2;
}

// The table of facts in two columns: system, printer, fonts, print date, an arrow at the right margin in each
// font and a line of dots in both fonts to compare. Returns whether the printer's name took two lines.
bool TabulkaUdaju()
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    NastavPismo(QStringLiteral("Courier New"));
    NastavVelikost(BehTisku.VelikostZakladni);
    // Both columns start 10 units inside the grid, x1 from its left edge and x2 from the divider
    // that MrizkaTabulky draws at L + SirkaSloupceNazvu().
    const int x1 = L + 10, x2 = L + 10 + SirkaSloupceNazvu();
    TiskSeStylem(6, x1, -30, T("P r o m ě n n á "), QStringLiteral("B"));
    TiskSeStylem(0, x2, -30, QStringLiteral("H o d n o t a"), QStringLiteral("B"));
    TiskTextu(1, x1, 0, T("Systém"));
    TiskTextu(0, x2, 0, NazevVerzeWindows(Volby.Stanice.VerzeWindows.text()));
    TiskTextu(1, x1, 0, T("Defaultní tiskárna"));
    const QString tiskarna = Nahled().JmenoTiskarny();
    // A positive result is the index where the name is cut: the first part stays on the row of its
    // label and the rest goes one line lower. Otherwise the name is printed whole.
    const int b = MistoZlomu(tiskarna, x2, R);
    TiskTextu(0, x2, 0, b > 0 ? tiskarna.left(b) : tiskarna);
    if (b > 0)
        TiskTextu(1, x2, 0, tiskarna.mid(b));
    TiskTextu(1, x1, 0, T("Seznam fontů použitých pro tisk"));
    TiskTextu(0, x2, 0, SeznamPisemTisku());
    TiskTextu(1, x1, 0, QStringLiteral("Datum tisku"));
    TiskTextu(0, x2, 0, BehTisku.DatumTisku + QStringLiteral(", ") + BehTisku.CasTisku);
    const QString sipka = QStringLiteral("-->");
    TiskTextu(1, x1, 0, T("Test tisku k pravému okraji"));
    TiskTextu(0, x2, 0, QStringLiteral("font Courier New"));
    // The arrow is measured in the font just selected, so its right end falls on R. The Arial
    // arrow below has to be measured again after the font change, because its width can differ.
    TiskTextu(0, R - SirkaTextu(sipka), 0, sipka);
    NastavPismo(QStringLiteral("Arial"));
    TiskTextu(1, x2, 0, QStringLiteral("font Arial"));
    TiskTextu(0, R - SirkaTextu(sipka), 0, sipka);
    TiskTextu(1, x1, 0, QStringLiteral("Proporcionalita"));
    const QString tecky = Opakuj(QStringLiteral("."), 48);
    TiskTextu(0, x2, BehTisku.AktY + 12, tecky);
    // The plus starts where the measured width of the Arial dots ends, so a gap or an overlap on
    // paper shows that printed and measured widths disagree.
    TiskTextu(0, x2 + SirkaTextu(tecky), BehTisku.AktY + 22, QStringLiteral("+"));
    NastavPismo(QStringLiteral("Courier New"));
    TiskTextu(0, x2, -12, tecky);
    return b > 0;
}

// The grid of the table of facts; a two-line printer name gets one row more with no line between its lines.
void MrizkaTabulky(TStranka& s, bool dvaRadkyTiskarny)
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    const int horni = 700;
    // The row count must follow TabulkaUdaju. The frame is (radku + 3) * 50 high, 450 for six and
    // 500 for seven, and the last rule, k = radku + 3, meets its bottom edge when Radkovani is 50.
    const int radku = dvaRadkyTiskarny ? 7 : 6;
    s.PenWidth = 3;
    s.Rectangle(L, horni, R, horni + radku * 50 + 150);
    for (int k = 2; k <= radku + 3; ++k) {
        // The rule at k = 4 would run between the two lines of the printer's name.
        if (dvaRadkyTiskarny && k == 4)
            continue;
        s.MoveTo(L, horni + k * BehTisku.Radkovani);
        s.LineTo(R, horni + k * BehTisku.Radkovani);
    }
    const int w = SirkaSloupceNazvu();
    s.MoveTo(L + w, horni);
    s.LineTo(L + w, horni + radku * 50 + 150);
    s.PenWidth = 1;
}

// What a correct test looks like, and a form for a contact to send back to `kontakt` when it is not.
void PokynyAKontakt(const QString& kontakt)
{
    const int L = BehTisku.LevyOkraj, R = BehTisku.PravyOkraj;
    NastavPismo(QStringLiteral("Arial"));
    NastavVelikost(BehTisku.VelikostNadpisu);
    TiskNaStred(3, L, R, T("Stránku vytiskněte."), QStringLiteral("B"), 0);
    // The window dimensions and screen DPI are printed on the page, so they come back with the
    // scanned form.
    TiskNaStred(1, L, R, Nahled().RozmeryOkna() + QStringLiteral("  ") + DpiObrazovky(), QStringLiteral(" "), 0);
    TiskNaStred(2, L, R, T("Test proběhl v pořádku, pokud jsou obě dvě šipky u pravého okraje,"), QStringLiteral("B"),
                0);
    TiskNaStred(1, L, R, T("v seznamu fontů jsou zastoupeny fonty Arial (CE) a Courier New (CE)"), QStringLiteral("B"),
                0);
    TiskNaStred(1, L, R, T(" a texty jsou vytištěny se správnou diakritikou."), QStringLiteral("B"), 0);
    TiskNaStred(4, L, R, T("Není-li test v pořádku, prosíme, dopište kontakt na Vás:"), QStringLiteral(" "), 0);
    const QString dlouhe = T(". . . . . . . . . . . . . . . . . . . . . . . . . . . .");
    const struct
    {
        // Lines to move down before the row is printed; the dots then use 0 to stay on the same
        // line as their label.
        int radky;
        QString popis, tecky;
    } kontakty[] = {{4, QStringLiteral("Organizace"), dlouhe},
                    {2, T("Kontaktní osoba"), dlouhe},
                    {2, QStringLiteral("E - mail"), dlouhe},
                    {2, QStringLiteral("Telefon"), T(". . . . . . . . . . . . . .")}};
    for (const auto& k : kontakty) {
        TiskTextu(k.radky, L, 0, k.popis);
        TiskTextu(0, L + 500, 0, k.tecky);
    }
    TiskTextu(4, L, 0, T("a zašlete naskenované na e-mail ") + kontakt + QStringLiteral("."));
    TiskTextu(2, L, 0, T("Vámi zaslaný podklad využijeme k opravě nebo vylepšení tohoto software."));
}

// Where the footer of the documents goes, with the footer mark at its end.
void PatickaZkusebniStrany()
{
    // The size is set before the footer mark is measured, since its start is computed back from
    // the right margin, leaving 10 units free.
    NastavVelikost(BehTisku.VelikostZakladni);
    TiskTextu(0, BehTisku.LevyOkraj + 40, BehTisku.DolniOkraj, T("Zde je umístěna patička"));
    TiskTextu(0, BehTisku.PravyOkraj - 10 - SirkaTextu(BehTisku.ZnackaPaticky), BehTisku.DolniOkraj,
              BehTisku.ZnackaPaticky);
}

} // namespace

// Expects a page that is already started, as TiskZkusebniStrany does. The text flows down from
// AktY, but the grid has a fixed top at 700, so changing the starting height, the heading's line
// counts or the line spacing moves the table text away from its grid. The table comes before the
// grid because its result decides the number of grid rows.
void KresliZkusebniStranu()
{
    const QString kontakt = Nastaveni::Hodnota(QStringLiteral("KontaktniAdresa"));
    TStranka& s = Platno();
    NastavPismo(QStringLiteral("Arial"));
    NastavVelikost(BehTisku.VelikostZakladni);
    BehTisku.AktY = BehTisku.HorniOkraj + 100;
    KrizkyOrezu(s);
    NadpisZkusebniStrany();
    const bool dvaRadkyTiskarny = TabulkaUdaju();
    MrizkaTabulky(s, dvaRadkyTiskarny);
    PokynyAKontakt(kontakt);
    PatickaZkusebniStrany();
}

// PripravTisk opens the run and KonecBehuTisku closes it, for preview and direct printing alike.
// DirectPrint is chosen before ZacatekTisku and cleared after KonecTisku, so the setting does not
// carry over to the next use of the same preview.
void TiskZkusebniStrany(TNahledTisku& okno, bool nahled)
{
    PripravTisk(okno);
    okno.PrintPreview.PrintJobTitle = QStringLiteral("SETEST");
    okno.PrintPreview.DirectPrint = !nahled;
    okno.ZacatekTisku();
    NovaStranka();
    BehTisku.HlidatKonec = true;
    KresliZkusebniStranu();
    okno.KonecTisku();
    okno.PrintPreview.DirectPrint = false;
    // The preview is shown only once the document is finished, and the run is closed after that
    // call returns.
    if (nahled)
        okno.ZobrazModalne();
    KonecBehuTisku();
}

} // namespace velorin
