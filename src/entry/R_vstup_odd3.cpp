// Section III of the data-entry window: the commission, its recorder and the grid of the names of the other
// members present, whose rows follow the number of members present.

#include "R_vstup.h"
#include "R_vstup_pomoc.h"
#include "common/SElib.h"
#include "common/Soubory.h"
#include "controls/BarevnaMrizka.h"
#include "controls/Okna.h"
#include "controls/SEdit.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace velorin {

using namespace vstup;

namespace {

// A name may grow past this length only by full stops; it is stored cut to the width of its record.
constexpr int kDelkaJmena = 50;

// "znak", "znaky", "znaků" after a count.
QString Znaku(int pocet)
{
    if (pocet == 1)
        return QStringLiteral("%1 znak").arg(pocet);
    if (pocet >= 2 && pocet <= 4)
        return QStringLiteral("%1 znaky").arg(pocet);
    return QStringLiteral("%1 znaků").arg(pocet);
}

// A long text field takes no more than its record holds (its maximum length). So that the clerk sees that
// rather than finding the text cut, a label under its right end counts down the last characters and says when
// the field is full, and a key typed into the full field is refused with a beep.
void HlidejDelku(TSEdit* pole, const char* jmenoPopisku)
{
    auto* popisek = new QLabel(pole->parentWidget());
    popisek->setObjectName(QString::fromLatin1(jmenoPopisku));
    popisek->setFont(PismoPopisku(11));
    popisek->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    popisek->setGeometry(pole->x() + pole->width() - 300, pole->y() + pole->height(), 300, 14);
    constexpr int kUpozornitOd = 30; // characters left when the count starts to show
    QObject::connect(pole, &QLineEdit::textChanged, popisek, [pole, popisek] {
        const int zbyva = pole->maxLength() - int(pole->text().size());
        if (zbyva <= 0)
            popisek->setText(QStringLiteral("Pole je plné (nejvýše %1).").arg(Znaku(pole->maxLength())));
        else if (zbyva <= kUpozornitOd)
            popisek->setText(QStringLiteral("Zbývá %1.").arg(Znaku(zbyva)));
        else
            popisek->clear();
        NastavBarvuTextu(popisek, zbyva <= 0 ? Qt::red : Qt::black);
    });
    pole->OnKeyPress = [pole](QChar& znak) {
        if (znak.isPrint() && pole->text().size() >= pole->maxLength() && !pole->hasSelectedText()) {
            Pipni();
            znak = QChar();
        }
    };
}

} // namespace

void TR_Vstupni_Form::VytvorOddilIII()
{
    QWidget* s = R_PanVstupZapis;
    const int x = 40;
    const int sirka = 743 - 24 - x;
    Popisek(s, QStringLiteral("III."), 8, 12, true)->setFont(PismoPopisku(16, true));
    {
        TRadek r(s, x, 12);
        r.Text(QStringLiteral("Z celkového počtu"));
        R_SEdClenuOVKC = TextovePole(s, "R_SEdClenuOVKC", vtNumber, 2);
        r.Pole(R_SEdClenuOVKC, 28);
        r.Text(QStringLiteral("členů okrskové volební komise je v době vyhotovení zápisu přítomno"));
        R_SEdClenuOVKP = TextovePole(s, "R_SEdClenuOVKP", vtNumber, 2);
        r.Pole(R_SEdClenuOVKP, 28);
    }
    Popisek(s, QStringLiteral("tj. nadpoloviční většina."), x, 40);
    {
        TRadek r(s, x, 72);
        r.Text(QStringLiteral("Jméno a příjmení zapisovatele:"));
        QLabel* prvni = r.Text(QStringLiteral(" 1. "));
        prvni->setAutoFillBackground(true);
        NastavPozadi(prvni, Qt::white);
        R_SEdZapisovat = TextovePole(s, "R_SEdZapisovat", vtString, 35);
        r.Pole(R_SEdZapisovat, 300);
    }
    Popisek(s,
            QStringLiteral("Jména a příjmení ostatních členů okrskové volební komise (přítomných při zpracování "
                           "zápisu):"),
            x, 106);
    R_JmenaKomise_SG = new TZColorStringGrid(2, s);
    R_JmenaKomise_SG->setObjectName(QStringLiteral("R_JmenaKomise_SG"));
    R_JmenaKomise_SG->setGeometry(x, 126, 64 + 483 + 22, 176);
    R_JmenaKomise_SG->setFont(PismoPopisku());
    R_JmenaKomise_SG->SetColWidth(0, 64);
    R_JmenaKomise_SG->SetColWidth(1, 483);
    // The order numbers are labels of the rows; only the names are typed.
    R_JmenaKomise_SG->SetColEditable(0, false);
    R_JmenaKomise_SG->SetHeaderCell(0, QStringLiteral("Poř."));
    R_JmenaKomise_SG->SetHeaderCell(1, QStringLiteral("Jméno a příjmení"));
    R_JmenaKomise_SG->NastavBarvyVyberu(QApplication::palette().color(QPalette::Button), Qt::black);

    Popisek(s,
            QStringLiteral("Člen okrskové volební komise (z výše uvedených) pověřený předáním zápisu Dekaton na "
                           "územně příslušném pracovišti"),
            x, 314);
    Popisek(s, QStringLiteral(" a k opravám případných chyb v zápisu na místě (jméno a příjmení):"), x, 332);
    R_SEdPoverPred = TextovePole(s, "R_SEdPoverPred", vtString, 200);
    R_SEdPoverPred->setGeometry(x, 352, sirka, 21);
    Popisek(s, QStringLiteral("Kromě členů komise dále byli v době vyhotovení zápisu přítomni:"), x, 388);
    R_SEdOstatni = TextovePole(s, "R_SEdOstatni", vtString, 200);
    R_SEdOstatni->setGeometry(x, 408, sirka, 21);
    HlidejDelku(R_SEdPoverPred, "R_PoverPredDelka_Lbl");
    HlidejDelku(R_SEdOstatni, "R_OstatniDelka_Lbl");

    UlozitOkrBtn = new QPushButton(QStringLiteral("Uložit"), s);
    UlozitOkrBtn->setObjectName(QStringLiteral("UlozitOkrBtn"));
    UlozitOkrBtn->setGeometry(743 - 24 - 120, 446, 120, 30);
}

void TR_Vstupni_Form::PripojOddilIII()
{
    VazTextHlasa(R_SEdClenuOVKC, Volby.Hlaso.ClenuCelkem, FTextyHlasa);
    VazTextHlasa(R_SEdClenuOVKP, Volby.Hlaso.ClenuPritomno, FTextyHlasa);
    auto ulozPritomne = R_SEdClenuOVKP->OnExit;
    R_SEdClenuOVKP->OnExit = [this, ulozPritomne] {
        ulozPritomne();
        R_SEdClenuOVKPExit();
    };
    VazTextHlasa(R_SEdZapisovat, Volby.Hlaso.Zapisovatel, FTextyHlasa);
    VazTextHlasa(R_SEdPoverPred, Volby.Hlaso.PoverenaOsoba, FTextyHlasa);
    VazTextHlasa(R_SEdOstatni, Volby.Hlaso.Ostatni, FTextyHlasa);

    R_JmenaKomise_SG->OnEnter = [this] { R_JmenaKomise_SGEnter(); };
    R_JmenaKomise_SG->OnExit = [this] { R_JmenaKomise_SGExit(); };
    R_JmenaKomise_SG->OnKeyPress = [this](QChar& znak) { R_JmenaKomise_SGKeyPress(znak); };
    connect(UlozitOkrBtn, &QPushButton::clicked, this, [this] { ChytejChyby(this, [this] { ulozitBtnClick(); }); });
}

void TR_Vstupni_Form::OznacRadkyJmen(int radku)
{
    for (int r = 1; r < radku; ++r)
        R_JmenaKomise_SG->SetCells(0, r, QString::number(r + 1) + u'.');
}

void TR_Vstupni_Form::R_SEdClenuOVKPExit()
{
    if (ViceClenu(Volby.Hlaso.ClenuPritomno.text())) {
        // A count that is not a number is a conversion error; the rows stay as they are.
        const int radku = PocetPritomnych();
        R_JmenaKomise_SG->SetRowCount(radku);
        OznacRadkyJmen(radku);
    } else {
        R_JmenaKomise_SG->SetRowCount(2);
        R_JmenaKomise_SG->SetCells(0, 1, QString());
        R_JmenaKomise_SG->SetCells(1, 1, QString());
    }
}

void TR_Vstupni_Form::R_JmenaKomise_SGEnter()
{
    R_JmenaKomise_SG->KamDale = R_SEdPoverPred;
    R_JmenaKomise_SG->NastavBarvyVyberu(QApplication::palette().color(QPalette::Highlight), Qt::white);
}

void TR_Vstupni_Form::R_JmenaKomise_SGExit()
{
    R_JmenaKomise_SG->NastavBarvyVyberu(QApplication::palette().color(QPalette::Button), Qt::black);
}

void TR_Vstupni_Form::R_JmenaKomise_SGKeyPress(QChar& znak)
{
    if (R_JmenaKomise_SG->TextAktualniBunky().size() > kDelkaJmena && znak != QChar(u'.'))
        znak = QChar();
}

void TR_Vstupni_Form::NaplnJmenaKomise()
{
    // The window is reused: no name of an earlier showing may stay in the grid.
    R_JmenaKomise_SG->VymazBunky();
    if (!ViceClenu(Volby.Hlaso.ClenuPritomno.text())) {
        R_JmenaKomise_SG->SetRowCount(2);
        return;
    }
    // Komise holds what KOMISE.RCD held (the library's load); a missing file counts as an empty one.
    const int radku = PocetPritomnych();
    R_JmenaKomise_SG->SetRowCount(radku);
    OznacRadkyJmen(radku);
    const QFileInfo soubor(NajdiSoubor(Volby.DataDir, QStringLiteral("KOMISE.RCD")));
    if (!soubor.isFile() || soubor.size() < 1) {
        R_JmenaKomise_SG->SetRowCount(2);
        return;
    }
    for (int r = 1; r < radku; ++r)
        R_JmenaKomise_SG->SetCells(
            1, r, std::size_t(r - 1) < Volby.Komise.size() ? Volby.Komise[r - 1].clen.text() : QString());
}

void TR_Vstupni_Form::UlozJmenaKomise()
{
    if (!ViceClenu(Volby.Hlaso.ClenuPritomno.text()))
        return;
    NastavPocetClenu(PocetPritomnych() - 1);
    for (std::size_t k = 0; k < Volby.Komise.size(); ++k)
        Volby.Komise[k].clen.setText(R_JmenaKomise_SG->Cells(1, int(k) + 1));
    ZapisKomisi();
}

} // namespace velorin
