// Leaving a field of section II runs its numbered checks: for every check of every field, a value that fails it
// shows its message (with its presentation and the figure it names) and, where a failure ends the sequence, none
// of the later ones; a value that passes shows nothing. The expectations are this test's own, written
// independently of the window's table of checks (KontrolyPoli), so that a row lost there fails here; only the
// lookup of a field's row by its name is tested against the table itself.

#include "test_vstup_pomoc.h"

#include "common/Vyjimky.h"
#include "entry/KontrolyPoli.h"

#include <functional>

using namespace velorin;
using namespace velorin::test;

namespace {

// A message as the message window shows it: "ChybaL | HlaskaL | second button". The catalogue of this test
// gives code N the text "Text N"; a figure follows the text (check 96 after a blank, 19 in brackets).
QString Chyba(int kod, const QString& cislo = {}) // an error: "&Ignorovat"
{
    return QStringLiteral("Chyba č. %1 | Text %1%2 | &Ignorovat").arg(kod).arg(cislo);
}
QString Propustitelna(int kod) // a passable error: "&Potvrdit"
{
    return QStringLiteral("Chyba č. %1 | Text %1 | &Potvrdit").arg(kod);
}
QString Upozorneni(int kod, const QString& cislo = {}) // a warning, in blue: "&Potvrdit"
{
    return QStringLiteral("Upozornění (č. %1) | Text %1%2 | &Potvrdit").arg(kod).arg(cislo);
}

// The record every case starts from; it passes every check of every field. Candidates stand at positions 2 to 6
// of a district of 6 (position 1 is empty): 590 valid votes, the last position with votes is 5.
TDataT5 Zaklad()
{
    TDataT5 d;
    d.ZapsOsoby = 1000;
    d.VydObalky = 600;
    d.OdevzdObalky = 598;
    d.PlatneHlasy = 590;
    for (auto [pozice, hlasy] : {std::pair{2, 300}, {3, 200}, {4, 50}, {5, 40}})
        d.Hlasy[std::size_t(pozice - 1)] = Word(hlasy);
    d.PoslKand = 5;
    return d;
}

struct Pripad
{
    const char* jak;
    const char* pole;    // the field left
    const char* hodnota; // typed into it; a read-only field shows it instead (the clerk cannot type there)
    QStringList hlasky;  // the messages shown, in order
    // Where "&Opravit" on the only message sends the user; null: the field left (no message: not tried).
    const char* oprava = nullptr;
    std::function<void(TDataT5&)> zmena = nullptr; // the record stored before the window opens, from Zaklad()
    int reference = 1000; // voters of the precinct on the list of the code lists; 0: the precinct is not there
};

class OdchodZPole : public VstupDat
{
protected:
    void SetUp() override
    {
        VstupDat::SetUp();
        ZapisKatalogChyb(Slozka(),
                         {{5, "E", "Text 5"},   {6, "P", "Text 6"},   {7, "P", "Text 7"},   {8, "P", "Text 8"},
                          {9, "P", "Text 9"},   {10, "P", "Text 10"}, {11, "P", "Text 11"}, {12, "P", "Text 12"},
                          {14, "E", "Text 14"}, {15, "E", "Text 15"}, {16, "E", "Text 16"}, {19, "E", "Text 19"},
                          {20, "E", "Text 20"}, {91, "U", "Text 91"}, {92, "U", "Text 92"}, {93, "U", "Text 93"},
                          {94, "U", "Text 94"}, {95, "U", "Text 95"}, {96, "U", "Text 96"}, {97, "U", "Text 97"}});
        ZapisKandidaty({2, 3, 4, 5, 6}, 6);
    }

    void ZapisReferenci(int volicu)
    {
        TServok z;
        z.Obec.setText("529303");
        z.Okrsek = volicu > 0 ? 2 : 3; // no count: the list holds only another precinct
        z.VolSeznam = volicu > 0 ? volicu : 1000;
        velorin::ZapisZaznamy(Slozka() + "SERVOK.RCD", std::vector{z});
    }

    // Opens the window on the case's record, puts the focus into the field (messages of the fields left on the
    // way are answered and not counted), types the value and leaves the field with Tab. Returns the messages
    // shown then; every one is answered with "&Opravit" when `opravit`, else it is gone past. `fokus` gets the
    // field that has the focus afterwards.
    QStringList OpustPole(const Pripad& p, bool opravit, QString& fokus)
    {
        TDataT5 d = Zaklad();
        if (p.zmena)
            p.zmena(d);
        UlozData(d, "E");
        ZapisReferenci(p.reference);
        Modalni::Vymaz();
        QStringList zobrazene;
        bool naCeste = true;
        const auto odpovez = [&](QDialog& h) {
            auto* chyba = h.findChild<QLabel*>("ChybaL");
            auto* text = h.findChild<QLabel*>("HlaskaL");
            auto* dal = h.findChild<QPushButton*>("IgnorovatBtn");
            if (!chyba || !text || !dal) {
                ADD_FAILURE() << "not the message window: " << h.objectName().toStdString();
                return;
            }
            if (naCeste) {
                dal->click();
                return;
            }
            zobrazene << chyba->text() + " | " + text->text() + " | " + dal->text();
            h.findChild<QPushButton*>(opravit ? "OpravitBtn" : "IgnorovatBtn")->click();
        };
        OtevriVstup([&](TR_Vstupni_Form& okno) {
            auto* pole = Prvek<TSEdit>(okno, p.pole);
            auto* stranky = Prvek<QTabWidget>(okno, "R_TN_T5");
            for (int i = 0; i < stranky->count() && !stranky->widget(i)->isAncestorOf(pole); ++i)
                Klavesa(Qt::Key_PageDown);
            for (int i = 0; i < 5; ++i)
                Modalni::setNextAnswer(odpovez);
            if (Fokus() != pole) {
                pole->setFocus(Qt::TabFocusReason);
                Zpracuj();
            }
            naCeste = false;
            EXPECT_EQ(JmenoFokusu(), p.pole);
            if (pole->isReadOnly())
                pole->setText(p.hodnota);
            else
                Napis(p.hodnota);
            EXPECT_EQ(pole->text(), p.hodnota);
            Klavesa(Qt::Key_Tab);
            fokus = JmenoFokusu();
            EXPECT_EQ(Modalni::Neocekavanych(), 0) << "more messages than answers";
            Modalni::Vymaz();
            Modalni::setNextAnswer(QMessageBox::Yes);
            okno.close();
        });
        return zobrazene;
    }
};

} // namespace

// Every check of every field of section II that runs checks, and a value of each field that passes them all.
TEST_F(OdchodZPole, EachCheckOfEachFieldShowsItsMessageAndAFailureThatEndsTheSequenceHidesTheLaterOnes)
{
    const auto hlasy7 = [](TDataT5& d) { d.Hlasy[6] = 5; }; // votes behind the district's 6 candidates
    const Pripad pripady[] = {
        // The round: read-only, it shows the station's round.
        {"round passes", "R_EdKolo", "1", {}},
        {"05 round not the station's", "R_EdKolo", "2", {Chyba(5)}, "R_EdKolo"},

        // Persons on the lists, against the reference count of 1000.
        {"persons pass", "R_EdZapsOsoby", "1000", {}},
        {"06 no persons", "R_EdZapsOsoby", "0", {Propustitelna(6)}, "R_EdZapsOsoby"},
        {"96 far from the reference count, which it names",
         "R_EdZapsOsoby",
         "1500",
         {Upozorneni(96, " 1000")},
         "R_EdZapsOsoby"},
        {"93 many persons and no reference count",
         "R_EdZapsOsoby",
         "2000",
         {Upozorneni(93)},
         "R_EdZapsOsoby",
         nullptr,
         0},
        {"93 not asked where a reference count holds the size", "R_EdZapsOsoby", "2000", {}, nullptr, nullptr, 2000},

        // Envelopes issued, of 1000 persons.
        {"envelopes issued pass", "R_EdVydObalky", "600", {}},
        {"07 none issued", "R_EdVydObalky", "0", {Propustitelna(7)}, "R_EdVydObalky"},
        {"08 more than persons, and 97 not said after it",
         "R_EdVydObalky",
         "1200",
         {Propustitelna(8)},
         "R_EdVydObalky"},
        {"91 every person, and 97 not said after it", "R_EdVydObalky", "1000", {Upozorneni(91)}, "R_EdVydObalky"},
        {"97 over 80 %", "R_EdVydObalky", "900", {Upozorneni(97)}, "R_EdVydObalky"},
        {"94 under 10 % in round 1", "R_EdVydObalky", "50", {Upozorneni(94)}, "R_EdVydObalky"},

        // Envelopes returned, of 600 issued.
        {"envelopes returned pass", "R_EdOdevzdObalky", "598", {}},
        {"09 none returned", "R_EdOdevzdObalky", "0", {Propustitelna(9)}, "R_EdOdevzdObalky"},
        {"10 more returned than issued", "R_EdOdevzdObalky", "610", {Propustitelna(10)}, "R_EdOdevzdObalky"},
        {"92 many missing", "R_EdOdevzdObalky", "400", {Upozorneni(92)}, "R_EdOdevzdObalky"},

        // Valid votes, of 598 envelopes returned.
        {"valid votes pass", "R_EdPlatneHlasy", "590", {}},
        {"11 no valid votes", "R_EdPlatneHlasy", "0", {Propustitelna(11)}, "R_EdPlatneHlasy"},
        {"12 more valid votes than envelopes", "R_EdPlatneHlasy", "600", {Propustitelna(12)}, "R_EdPlatneHlasy"},
        {"95 many invalid", "R_EdPlatneHlasy", "400", {Upozorneni(95)}, "R_EdPlatneHlasy"},

        // Candidates' votes, of 590 valid votes; position 6 is the last with a candidate, position 2 the first.
        {"votes of a middle candidate pass", "R_EdHlasy3", "200", {}},
        {"votes of the last candidate pass", "R_EdHlasy6", "0", {}},
        {"15 not asked before the last candidate", "R_EdHlasy3", "250", {}},
        {"15 on the last candidate, fixed from the first", "R_EdHlasy6", "10", {Chyba(15)}, "R_EdHlasy2"},
        {"14 more than the valid votes", "R_EdHlasy3", "600", {Chyba(14)}, "R_EdHlasy3"},
        {"16 votes behind the district's candidates", "R_EdHlasy3", "200", {Chyba(16)}, "R_EdHlasy3", hlasy7},
        {"15, 14 and 16 all said, in this order",
         "R_EdHlasy6",
         "600",
         {Chyba(15), Chyba(14), Chyba(16)},
         nullptr,
         hlasy7},

        // The last candidate: read-only, it shows the last position with votes (5).
        {"last candidate passes", "R_EdT5PoslKand", "5", {}},
        {"19 not the last with votes, which it names", "R_EdT5PoslKand", "3", {Chyba(19, " (5)")}, "R_EdT5PoslKand"},
        {"20 behind the district's candidates, and 19 not said after it",
         "R_EdT5PoslKand",
         "7",
         {Chyba(20)},
         "R_EdT5PoslKand"},
    };
    Spust();
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        QString fokus;
        EXPECT_EQ(OpustPole(p, false, fokus), p.hlasky);
        if (p.oprava) {
            SCOPED_TRACE("fixed");
            ASSERT_EQ(p.hlasky.size(), 1);
            EXPECT_EQ(OpustPole(p, true, fokus), p.hlasky);
            EXPECT_EQ(fokus, QString::fromLatin1(p.oprava));
        }
    }
}

// A field finds its row by its object name; a votes field by the row's name and its position 1 to 22. A field
// without checks has no row.
TEST(TabulkaKontrol, FieldsFindTheirRowByName)
{
    struct Pripad
    {
        const char* pole;
        const char* radek; // null: no row
        int kandidat;
    };
    const Pripad pripady[] = {
        {"R_EdZapsOsoby", "R_EdZapsOsoby", 0},
        {"R_EdT5PoslKand", "R_EdT5PoslKand", 0},
        {"R_EdHlasy1", "R_EdHlasy", 1},
        {"R_EdHlasy12", "R_EdHlasy", 12},
        {"R_EdHlasy22", "R_EdHlasy", 22},
        {"R_EdHlasy23", nullptr, 0},
        {"R_EdHlasy0", nullptr, 0},
        {"R_EdHlasy01", nullptr, 0},
        {"R_EdHlasy", nullptr, 0},
        {"R_EdZapsOsoby1", nullptr, 0},
        {"R_SEdZahajeno1", nullptr, 0},
        {"R_SEdClenuOVKP", nullptr, 0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.pole);
        int kandidat = -1;
        if (!p.radek) {
            EXPECT_THROW(vstup::KontrolyPole(p.pole, &kandidat), EVelorin);
            continue;
        }
        EXPECT_STREQ(vstup::KontrolyPole(p.pole, &kandidat).pole, p.radek);
        EXPECT_EQ(kandidat, p.kandidat);
    }
}
