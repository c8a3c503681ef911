// Section II of the data-entry window: the counts of page 1, the votes of the candidates on page 2, the control
// numbers and every derived value of the record.

#include "KontrolyPoli.h"
#include "R_vstup.h"
#include "R_vstup_pomoc.h"
#include "common/SElib.h"
#include "controls/Okna.h"
#include "controls/SEdit.h"
#include "validation/KontrolniCisla.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

#include <cmath>

namespace velorin {

using namespace vstup;

namespace {

// Common left edge of the entry fields of page 1. Labels start at 34 and are kXPoli - 40 = 430
// wide, so their right-aligned text ends at 464, 6 pixels before the fields.
constexpr int kXPoli = 470;

// A count as typed: text that is not a whole number counts as 0.
int CisloZTextu(const QString& text)
{
    return CisloNeboNula(text.toLatin1());
}

// Stores a typed count into its field of the record (a 16-bit field keeps it modulo 65536) and shows the value
// stored.
template <class T> void UlozCislo(TSEdit* pole, T& hodnota)
{
    hodnota = T(CisloZTextu(pole->text()));
    // Writing the value back shows the clerk what the record holds: "0012" becomes "12" and an
    // empty field becomes "0".
    pole->setText(QString::number(hodnota));
}

QPushButton* Tlacitko(QWidget* rodic, const char* jmeno, const QString& text, const QRect& misto)
{
    auto* b = new QPushButton(text, rodic);
    b->setObjectName(QString::fromLatin1(jmeno));
    b->setGeometry(misto);
    return b;
}

} // namespace

// Fills on the left up to iLen characters and never cuts: padl("7", 2, ' ') gives " 7", while a
// text of iLen or more characters comes back unchanged.
QString TR_Vstupni_Form::padl(const QString& iStr, int iLen, QChar iChar)
{
    if (iStr.size() >= iLen)
        return iStr;
    return QString(iLen - iStr.size(), iChar) + iStr;
}

// Creates the controls of page 1 and, at its end, those of page 2. PripojOddilII and ProcNatahniT5
// use these pointers without a test, so this must have run before either of them.
void TR_Vstupni_Form::VytvorOddilII()
{
    QWidget* s = R_PanVstupT5_1;
    VytvorIdentifikaci(s, "", R_EdObec, R_EdOkrsek, R_EdT5KC_1, R_LabNazevObce);
    Popisek(s, QStringLiteral("II."), 8, 50, true)->setFont(PismoPopisku(16, true));

    // Label, control, its name, the number of digits that may be typed (0: shown only), top and width.
    auto pocet = [&](const QString& popis, TSEdit*& pole, const char* jmeno, int delka, int y, int sirka) {
        QLabel* l = Popisek(s, popis, 34, y + 3);
        l->resize(kXPoli - 40, l->height());
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        pole = Pole(s, jmeno, vtNumber, delka, taRightJustify);
        pole->SetDefaultValue(QStringLiteral("0"));
        pole->setGeometry(kXPoli, y, sirka, 23);
        return pole;
    };
    // A disabled field cannot take the focus. The read-only one below still can, so leaving it
    // runs R_EdKoloExit.
    pocet(QStringLiteral("Číslo volebního obvodu:"), R_EdObvod, "R_EdObvod", 0, 80, 40)->setEnabled(false);
    pocet(QStringLiteral("Kolo voleb:"), R_EdKolo, "R_EdKolo", 1, 112, 40)->setReadOnly(true);
    QLabel* prvniRadek = Popisek(s, QStringLiteral("Počet osob zapsaných do výpisů ze stálého"), 34, 152);
    prvniRadek->resize(kXPoli - 40, prvniRadek->height());
    prvniRadek->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Five digits fit here because the persons go into a 32-bit field. The four-digit limit of the
    // other counts keeps them at 9999 or less, well inside their 16-bit fields.
    pocet(QStringLiteral("a zvláštního seznamu voličů celkem: "), R_EdZapsOsoby, "R_EdZapsOsoby", 5, 166, 80);
    pocet(QStringLiteral("Počet voličů, kterým byly vydány úřední obálky: "), R_EdVydObalky, "R_EdVydObalky", 4, 206,
          80);
    pocet(QStringLiteral("Počet odevzdaných úředních obálek: "), R_EdOdevzdObalky, "R_EdOdevzdObalky", 4, 242, 80);
    pocet(QStringLiteral("Počet platných hlasů ve volebním okrsku celkem: "), R_EdPlatneHlasy, "R_EdPlatneHlasy", 4,
          278, 80);
    pocet(QStringLiteral("Kontrolní číslo 2: "), R_EdT5KC_2, "R_EdT5KC_2", 0, 324, 80)->setEnabled(false);

    // Shown only where the collection point works with the record.
    R_T5OpravaCB = new QCheckBox(QStringLiteral("Parafovány opravy v datech na přebíracím místě"), s);
    R_T5OpravaCB->setObjectName(QStringLiteral("R_T5OpravaCB"));
    R_T5OpravaCB->setGeometry(34, 364, 500, 20);
    R_T5ZapisTNCB = new QCheckBox(QStringLiteral("Pořízení zápisu, který nešel načíst z technického nosiče"), s);
    R_T5ZapisTNCB->setObjectName(QStringLiteral("R_T5ZapisTNCB"));
    R_T5ZapisTNCB->setGeometry(34, 390, 500, 20);
    ulozitBtn = Tlacitko(s, "ulozitBtn", QStringLiteral("Uložit"), QRect(330, 440, 120, 30));
    Dalsi2_Btn = Tlacitko(s, "Dalsi2_Btn", QStringLiteral("Pokračovat"), QRect(kXPoli, 440, 120, 30));
    zrusitBtn = Tlacitko(s, "zrusitBtn", QStringLiteral("Zrušit"), QRect(kXPoli + 130, 440, 110, 30));
    for (QWidget* w : std::initializer_list<QWidget*>{R_T5OpravaCB, R_T5ZapisTNCB, ulozitBtn})
        w->hide();
    // Hidden until the data have been loaded.
    for (QWidget* w : std::initializer_list<QWidget*>{R_EdT5KC_1, R_LabNazevObce, R_EdObvod, R_EdKolo, R_EdZapsOsoby,
                                                      R_EdVydObalky, R_EdOdevzdObalky, R_EdPlatneHlasy, R_EdT5KC_2})
        w->hide();

    VytvorRadkyKandidatu();
}

void TR_Vstupni_Form::VytvorRadkyKandidatu()
{
    QWidget* s = R_PanVstupT5_2;
    // Lengths passed through r() are given for 96 dpi and scaled to the screen. At 120 dpi m is
    // 1.25, so the row step of 28 becomes 35 pixels.
    const double m = logicalDpiX() / 96.0;
    auto r = [m](double delka) { return int(std::lrint(delka * m)); };

    QLabel* nadpis = Popisek(s,
                             QStringLiteral("Počet platných hlasů odevzdaných pro jednotlivé kandidáty v pořadí "
                                            "podle vylosovaného čísla"),
                             8, 12, true);
    nadpis->setFont(PismoPopisku(14, true));
    nadpis->adjustSize();
    for (int sloupec = 0; sloupec < 2; ++sloupec) {
        const int c = r(365 * sloupec);
        Popisek(s, QStringLiteral("číslo a jméno kandidáta"), r(5) + c, r(52));
        Popisek(s, QStringLiteral("počet hlasů"), c + r(236), r(52));
    }
    auto* predel = new QFrame(s);
    predel->setObjectName(QStringLiteral("R_PredelKandidatu"));
    predel->setFrameShape(QFrame::VLine);
    predel->setFrameShadow(QFrame::Sunken);
    predel->setGeometry(r(355), r(48), 4, r(28 * 11 + 36));

    const QColor seda = QApplication::palette().color(QPalette::Button);
    for (int i = 1; i <= MaxKandidatu; ++i) {
        TRadekKandidata& radek = Kandidati[std::size_t(i - 1)];
        // Eleven rows to a column: candidate 11 stands at 80 + 28 * 10 = 360 in the left column,
        // and candidate 12 at 80 again, 365 to the right. With more than 22 candidates a third
        // column would begin, for which no heading is made.
        const int nahore = r(80 + 28 * ((i - 1) % 11));
        const int c = r(365 * ((i - 1) / 11));
        radek.cislo = new QLabel(padl(QString::number(i), 2, u' ') + u'.', s);
        radek.cislo->setObjectName(QStringLiteral("R_LabCisloKand%1").arg(i));
        radek.cislo->setFont(PismoCisel(9, true));
        radek.cislo->move(r(5) + c, nahore + 4);
        radek.cislo->adjustSize();
        radek.jmeno = new QLabel(s);
        radek.jmeno->setObjectName(QStringLiteral("R_LabJmenoKand%1").arg(i));
        QFont pismoJmena(QStringLiteral("Arial"));
        pismoJmena.setPointSize(9);
        pismoJmena.setBold(true);
        radek.jmeno->setFont(pismoJmena);
        radek.jmeno->setGeometry(r(28) + c, nahore + 4, r(250 - 28 - 4), 17);
        radek.hlasy = Pole(s, qPrintable(QStringLiteral("R_EdHlasy%1").arg(i)), vtNumber, 4, taRightJustify);
        radek.hlasy->setProperty("Tag", i);
        radek.hlasy->setFont(PismoCisel(9));
        radek.hlasy->SetDefaultValue(QStringLiteral("0"));
        radek.hlasy->setGeometry(c + r(250), nahore, r(40), 23);
        radek.hlasy->setText(QStringLiteral("0"));
        // Every row starts locked and grey with no votes. ProcNatahniT5 unlocks the rows whose
        // number has a candidate.
        radek.hlasy->setEnabled(false);
        NastavPozadi(radek.hlasy, seda);
        radek.soucin = new QLabel(s);
        radek.soucin->setObjectName(QStringLiteral("R_LabSoucinKand%1").arg(i));
        radek.soucin->setFont(PismoCisel(9));
        // Five digits of Courier need a little more than the 30 points of the form: the label keeps its text whole.
        radek.soucin->setGeometry(c + r(300), nahore + 4,
                                  std::max(r(30), QFontMetrics(radek.soucin->font()).horizontalAdvance(u'0') * 5 + 2),
                                  23);
        radek.soucin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // First line under the candidate rows, 388 + 12 = 400 at 96 dpi. The control numbers and the
    // sum are placed from it in unscaled pixels.
    const int y = r(80 + 28 * 11) + 12;
    auto kc = [&](const QString& popis, TSEdit*& pole, const char* jmeno, int x, int yPole, int sirka) {
        QLabel* l = Popisek(s, popis, x, yPole + 4);
        pole = Pole(s, jmeno, vtNumber, 0, taRightJustify);
        pole->SetDefaultValue(QStringLiteral("0"));
        // The field follows the real width of its label, which Popisek has already fitted to the
        // text.
        pole->setGeometry(x + l->width() + 8, yPole, sirka, 23);
    };
    kc(QStringLiteral("Kontrolní číslo 3"), R_EdT5KC_3, "R_EdT5KC_3", 34, y, 100);
    kc(QStringLiteral("Kontrolní číslo 4"), R_EdT5KC_4, "R_EdT5KC_4", 34, y + 32, 100);
    kc(QStringLiteral("Poslední kandidát"), R_EdT5PoslKand, "R_EdT5PoslKand", 400, y, 40);
    R_EdT5KC_3->setEnabled(false);
    R_EdT5KC_4->setEnabled(false);
    R_EdT5PoslKand->setReadOnly(true);
    R_EdT5PoslKand->setMaxLength(2);

    // The sum of the votes as they are typed, against the valid votes of page 1.
    R_LabSoucetHlasu = Popisek(s, QString(), 34, y + 72, true);
    R_LabSoucetHlasu->setObjectName(QStringLiteral("R_LabSoucetHlasu"));
    // The label was fitted to an empty text when it was made, so it needs a fixed width to show
    // what UkazSoucetHlasu writes later.
    R_LabSoucetHlasu->setGeometry(34, y + 72, 680, 20);
}

// Words the comparison of the two totals. A sum of 120 against 125 valid votes gives a difference
// of 5 and "méně"; 130 against 125 gives 5 and "více". The difference is taken larger minus
// smaller, so the number shown has no sign.
QString TextSouctuHlasu(qint64 soucet, qint64 platnych)
{
    QString text = QStringLiteral("Součet hlasů kandidátů: %1 — ").arg(soucet);
    if (soucet == platnych)
        return text + QStringLiteral("souhlasí s počtem platných hlasů");
    const qint64 rozdil = soucet > platnych ? soucet - platnych : platnych - soucet;
    return text + QStringLiteral("o %1 %2 než platných hlasů")
                      .arg(rozdil)
                      .arg(soucet > platnych ? QStringLiteral("více") : QStringLiteral("méně"));
}

void TR_Vstupni_Form::UkazSoucetHlasu()
{
    // The sum is read from the fields and not from the record, because the record receives a count
    // only when its field is left, while this runs at each change of the text.
    qint64 soucet = 0;
    for (const TRadekKandidata& radek : Kandidati) {
        // Rows without a candidate are disabled and stay out of the sum.
        if (radek.hlasy->isEnabled())
            soucet += CisloZTextu(radek.hlasy->text());
    }
    const qint64 platnych = CisloZTextu(R_EdPlatneHlasy->text());
    R_LabSoucetHlasu->setText(TextSouctuHlasu(soucet, platnych));
    NastavBarvuTextu(R_LabSoucetHlasu, soucet == platnych ? QColor(0, 128, 0) : QColor(255, 0, 0));
}

// Ties the controls of both pages to their handlers. It comes after VytvorOddilII, and by then all
// rows exist, which matters because one changed field makes UkazSoucetHlasu read every row.
void TR_Vstupni_Form::PripojOddilII()
{
    R_EdKolo->OnExit = [this] { R_EdKoloExit(); };
    R_EdZapsOsoby->OnExit = [this] { R_EdZapsOsobyExit(); };
    R_EdVydObalky->OnExit = [this] { R_EdVydObalkyExit(); };
    R_EdOdevzdObalky->OnExit = [this] { R_EdOdevzdObalkyExit(); };
    R_EdPlatneHlasy->OnExit = [this] { R_EdPlatneHlasyExit(); };
    for (int i = 1; i <= MaxKandidatu; ++i) {
        TSEdit* pole = Kandidati[std::size_t(i - 1)].hlasy;
        // The number is captured by value, so each field keeps its own candidate after the loop
        // has ended.
        pole->OnExit = [this, i] { R_PanVstupT5_2Exit(i); };
        pole->installEventFilter(this);
    }
    for (const TRadekKandidata& radek : Kandidati)
        connect(radek.hlasy, &QLineEdit::textChanged, this, &TR_Vstupni_Form::UkazSoucetHlasu);
    connect(R_EdPlatneHlasy, &QLineEdit::textChanged, this, &TR_Vstupni_Form::UkazSoucetHlasu);
    R_EdT5PoslKand->OnKeyPress = [this](QChar& znak) { R_EdT5PoslKandKeyPress(znak); };
    R_EdT5PoslKand->OnExit = [this] { R_EdT5PoslKandExit(); };
    R_EdT5PoslKand->installEventFilter(this);
    connect(Dalsi2_Btn, &QPushButton::clicked, this, [this] { ChytejChyby(this, [this] { Dalsi2_BtnClick(); }); });
    connect(zrusitBtn, &QPushButton::clicked, this, [this] { ChytejChyby(this, [this] { zrusitBtnClick(); }); });
    connect(ulozitBtn, &QPushButton::clicked, this, [this] { ChytejChyby(this, [this] { ulozitBtnClick(); }); });
}

// ---- Control numbers and derived values -----------------------------------------------------------------

void TR_Vstupni_Form::PrepoctiKC1KC2()
{
    // The typed count must already be in the record here, since VypoctiKC2 is given the whole of
    // it. KC1 depends on Obec and Okrsek alone and is shown in two fields, which are kept equal.
    Volby.DataT5.KC1 = Word(VypoctiKC1(Volby.DataT5.Obec, Volby.DataT5.Okrsek));
    R_EdT5KC_1->setText(QString::number(Volby.DataT5.KC1));
    R_EdT5KC_1_Z->setText(QString::number(Volby.DataT5.KC1));
    Volby.DataT5.KC2 = std::int32_t(VypoctiKC2(Volby.DataT5));
    R_EdT5KC_2->setText(QString::number(Volby.DataT5.KC2));
}

// Completes the record from the counts stored in it. The values computed from the votes come
// first, then the stamps and the cleared fields, and KontrSoucet2 after those, so it is worked out
// from their new contents. Each call takes a new time and a new random number, so two calls on the
// same counts give different records.
void TR_Vstupni_Form::ProcDopoctiT5()
{
    TDataT5& d = Volby.DataT5;
    d.KC3 = std::int32_t(VypoctiKC3(d));
    d.KC4 = std::int32_t(VypoctiKC4(d));
    d.PoslKand = Word(VypoctiPoslKand(d));
    d.KontrSoucet = VypoctiKontrSoucet(d);
    // One reading of the clock serves both date and time. With two readings, a call around
    // midnight could join the old date to the new time.
    const QDateTime ted = Hodiny();
    d.Datum.setText(ted.toString(QStringLiteral("yyyyMMdd")));
    d.Cas.setText(ted.toString(QStringLiteral("HHmmss")));
    d.Rezerva = CisloNeboNula(Volby.Stanice.Rezerva1.bytes());
    // Both bounds can be drawn: the result lies from 0 to 999998.
    d.Nahodne = std::uniform_int_distribution<std::int32_t>(0, 999998)(FNahoda);
    d.Puvod = 1;
    d.VerzeWindows = Word(CisloNeboNula(Volby.Stanice.VerzeWindows.bytes()));
    // The collection point's fields are its own: a record made here carries none of them.
    d.PmZnak.setText(QString());
    d.PmCislo1 = d.PmCislo2 = 0;
    d.PmJmeno1.setText(QString());
    d.PmJmeno2.setText(QString());
    d.PmDatum1.setText(QString());
    d.PmDatum2.setText(QString());
    d.PmCas1.setText(QString());
    d.PmCas2.setText(QString());
    d.PmHodnota1 = d.PmHodnota2 = 0;
    d.PmCislo3 = d.PmCislo4 = 0;
    d.KontrSoucet2 = double(VypoctiKontrSoucet2(d));
    d.PmHodnota3 = d.PmHodnota4 = 0;
}

// Copies the record into the controls, never the other way, and rebuilds the candidate rows. Text
// typed but not yet stored is overwritten, so a handler has to call UlozCislo first. It also sets
// minCKAND and maxCKAND, which KontrolujPole reads.
void TR_Vstupni_Form::ProcNatahniT5()
{
    const TDataT5& d = Volby.DataT5;
    // The list needs pairs of one type, so fields of different widths are all widened to qint64.
    for (auto [pole, hodnota] :
         {std::pair{R_EdObec, qint64(d.Obec)}, std::pair{R_EdObec_Z, qint64(d.Obec)},
          std::pair{R_EdOkrsek, qint64(d.Okrsek)}, std::pair{R_EdOkrsek_Z, qint64(d.Okrsek)},
          std::pair{R_EdT5KC_1, qint64(d.KC1)}, std::pair{R_EdT5KC_1_Z, qint64(d.KC1)},
          std::pair{R_EdObvod, qint64(d.Obvod)}, std::pair{R_EdKolo, qint64(d.Kolo)},
          std::pair{R_EdZapsOsoby, qint64(d.ZapsOsoby)}, std::pair{R_EdVydObalky, qint64(d.VydObalky)},
          std::pair{R_EdOdevzdObalky, qint64(d.OdevzdObalky)}, std::pair{R_EdPlatneHlasy, qint64(d.PlatneHlasy)},
          std::pair{R_EdT5KC_2, qint64(d.KC2)}})
        pole->setText(QString::number(hodnota));
    R_T5OpravaCB->setChecked(d.Oprava == 1);
    R_T5ZapisTNCB->setChecked(d.Puvod == 9);

    const QColor okno = QApplication::palette().color(QPalette::Base);
    const QColor seda = QApplication::palette().color(QPalette::Button);
    // Zero means that no candidate has been found yet. If only numbers 2, 3 and 5 have candidates,
    // the loop ends with minCKAND 2 and maxCKAND 5.
    minCKAND = 0;
    StavVstupu.maxCKAND = 0;
    for (int i = 1; i <= MaxKandidatu; ++i) {
        TRadekKandidata& radek = Kandidati[std::size_t(i - 1)];
        const TKandidat k = DejKandidata(Word(aktObvod), i);
        // A first name starting with a dash marks a number without a candidate. Its row is dashed
        // out and locked at 0; the votes in the record are not changed here.
        if (k.Jmeno.text().startsWith(u'-')) {
            radek.jmeno->setText(QString(27, u'-'));
            radek.hlasy->setText(QStringLiteral("0"));
            radek.hlasy->setEnabled(false);
            NastavPozadi(radek.hlasy, seda);
            radek.soucin->setText(QStringLiteral("-----"));
            continue;
        }
        if (minCKAND == 0)
            minCKAND = i;
        StavVstupu.maxCKAND = i;
        const Word hlasy = d.Hlasy[std::size_t(i - 1)];
        radek.jmeno->setText(k.Jmeno.text().left(1) + QStringLiteral(". ") + k.Prijmeni.text());
        radek.hlasy->setText(QString::number(hlasy));
        radek.hlasy->setEnabled(true);
        NastavPozadi(radek.hlasy, okno);
        // The product of number and votes, padded to five places so that the digits line up in the
        // fixed-width font: candidate 3 with 120 votes shows "  360".
        radek.soucin->setText(padl(QString::number(i * hlasy), 5, u' '));
    }
    // KontrolujPole uses minCKAND - 1 as an index, so it may not stay 0 when no row has a
    // candidate. maxCKAND does stay 0 in that case.
    if (minCKAND == 0)
        minCKAND = 1;
    R_EdT5KC_3->setText(QString::number(d.KC3));
    R_EdT5KC_4->setText(QString::number(d.KC4));
    R_EdT5PoslKand->setText(QString::number(d.PoslKand));
    // The signal of the fields is not enough here: it comes only when a text changes, and enabling
    // or disabling a row also alters the sum without one.
    UkazSoucetHlasu();
}

// ---- Page 1 ---------------------------------------------------------------------------------------------

void TR_Vstupni_Form::KontrolujPole(TSEdit* pole)
{
    // The checks are found by the object name of the field, so the names given to Pole are keys:
    // renaming a field there cuts it off from its checks. The lookup also receives the address of
    // beh.kandidat.
    TBehKontrol beh;
    const TKontrolyPole& radek = KontrolyPole(pole->objectName(), &beh.kandidat);
    beh.posledniKandidat = StavVstupu.maxCKAND;
    ProvedKontrolyPole(radek, beh, [this, pole](const TKontrolaPole& k, const QString& parametr) {
        // The field handed to the message is normally the one just checked. For PrvniKandidat it
        // is the votes field of the first row that has a candidate.
        TSEdit* oprava = k.oprava == TPoleOpravy::PrvniKandidat ? Kandidati[std::size_t(minCKAND - 1)].hlasy : pole;
        Hlaska(k.kod, parametr, oprava, k.podani == TPodaniHlasky::Upozorneni,
               k.podani == TPodaniHlasky::Propustitelna);
    });
}

// Common path for leaving a 16-bit count. The checks run last, so the record and both control
// numbers already match the typed count when a message appears.
void TR_Vstupni_Form::PocetStrany1(TSEdit* pole, Word& hodnota)
{
    UlozCislo(pole, hodnota);
    PrepoctiKC1KC2();
    KontrolujPole(pole);
}

void TR_Vstupni_Form::R_EdKoloExit()
{
    PocetStrany1(R_EdKolo, Volby.DataT5.Kolo);
}

void TR_Vstupni_Form::R_EdZapsOsobyExit()
{
    // The persons are a 32-bit field, the other counts 16-bit ones: the same steps as PocetStrany1.
    UlozCislo(R_EdZapsOsoby, Volby.DataT5.ZapsOsoby);
    PrepoctiKC1KC2();
    KontrolujPole(R_EdZapsOsoby);
}

void TR_Vstupni_Form::R_EdVydObalkyExit()
{
    PocetStrany1(R_EdVydObalky, Volby.DataT5.VydObalky);
}

void TR_Vstupni_Form::R_EdOdevzdObalkyExit()
{
    PocetStrany1(R_EdOdevzdObalky, Volby.DataT5.OdevzdObalky);
}

void TR_Vstupni_Form::R_EdPlatneHlasyExit()
{
    PocetStrany1(R_EdPlatneHlasy, Volby.DataT5.PlatneHlasy);
}

// ---- Page 2 ---------------------------------------------------------------------------------------------

void TR_Vstupni_Form::ObarviRadek(int a, const QColor& barva)
{
    // Candidates are numbered from 1 and the array from 0. The product label keeps its colour.
    const TRadekKandidata& radek = Kandidati[std::size_t(a - 1)];
    for (QWidget* w : std::initializer_list<QWidget*>{radek.cislo, radek.jmeno, radek.hlasy})
        NastavBarvuTextu(w, barva);
}

// Marks the row being typed in; R_PanVstupT5_2Exit turns it black again.
void TR_Vstupni_Form::R_PanVstupT5_2Enter(int a)
{
    ObarviRadek(a, Qt::blue);
}

// Takes over the votes of candidate a. The order matters: the count is stored first, because
// ProcDopoctiT5 computes from the record and ProcNatahniT5 then rewrites all fields from it. The
// checks follow last, when the bounds of the candidates have been set anew.
void TR_Vstupni_Form::R_PanVstupT5_2Exit(int a)
{
    TRadekKandidata& radek = Kandidati[std::size_t(a - 1)];
    Word& hlasy = Volby.DataT5.Hlasy[std::size_t(a - 1)];
    UlozCislo(radek.hlasy, hlasy);
    ObarviRadek(a, Qt::black);
    radek.soucin->setText(padl(QString::number(a * hlasy), 5, u' '));
    ProcDopoctiT5();
    ProcNatahniT5();
    KontrolujPole(radek.hlasy);
}

void TR_Vstupni_Form::R_EdT5PoslKandEnter()
{
    // Forgets an Enter left from an earlier visit, so that leaving the field with another key or
    // the mouse does not turn the page.
    R_T5PoslKandjeEnter = false;
}

void TR_Vstupni_Form::R_EdT5PoslKandKeyPress(QChar& znak)
{
    // Any other key clears the flag again, so it tells whether the last key was Enter.
    R_T5PoslKandjeEnter = znak == QChar(u'\r');
    if (R_T5PoslKandjeEnter) {
        znak = QChar();
        // Enter is replaced by a posted Tab, which is handled only after this key has been
        // finished. The event queue takes ownership of the event and deletes it, so it must be
        // created with new.
        QCoreApplication::postEvent(R_EdT5PoslKand, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    }
}

void TR_Vstupni_Form::R_EdT5PoslKandExit()
{
    UlozCislo(R_EdT5PoslKand, Volby.DataT5.PoslKand);
    if (R_T5PoslKandjeEnter) {
        // Cleared before the page is turned, so that one Enter turns it only once.
        R_T5PoslKandjeEnter = false;
        NastavStranku(3, true);
    }
    // Reached with or without Enter: the checks also run after the page has been turned.
    KontrolujPole(R_EdT5PoslKand);
}

} // namespace velorin
