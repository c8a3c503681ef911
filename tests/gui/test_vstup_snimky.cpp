// velorin-snimky-vstup FOLDER: saves a picture of each page of the data-entry window, filled with a record that
// passes every check, as PNG into FOLDER, for a person to look at (run under xvfb-run). Not a test: it asserts
// nothing.

#include "controls/Aplikace.h"
#include "platform/Pisma.h"
#include "test_vstup_pomoc.h"

#include <cstdio>

using namespace velorin;
using namespace velorin::test;

namespace {

class Snimky : public VstupDat
{
public:
    void TestBody() override {}

    void Nafot(const QString& vystup)
    {
        SetUp();
        Spust();
        THlaso h;
        h.Preruseno.setText("B");
        h.PrerusenoDne.setText(S("20. září 2024"));
        h.PrerusenoOd.setText("15:10");
        h.PrerusenoDo.setText("15:40");
        h.DuvodPreruseni.setText(S("výpadek elektrického proudu ve volební místnosti"));
        UlozHlaso(h);

        auto uloz = [&](QWidget& w, const char* jmeno) {
            Zpracuj();
            const QString cesta = vystup + "/" + jmeno + ".png";
            w.grab().save(cesta);
            std::printf("%s\n", cesta.toUtf8().constData());
        };
        // Typed from the keyboard and saved: the control protocol shows in the preview.
        OtevriVstup([&](TR_Vstupni_Form&) {
            for (const char* cas : {"14:00", "22:00", "8:00", "14:00"})
                Radek(cas);
            Klavesa(Qt::Key_PageDown);
            for (const char* pocet : {"1000", "600", "598", "590"})
                Radek(pocet);
            Enter();
            for (const char* hlasy : {"300", "200", "0", "0", "90"})
                Radek(hlasy);
            Enter();
            Radek("7");
            Radek("5");
            Radek(S("Marie Dvořáková"));
            for (const char* jmeno : {"Jan Král", "Eva Malá", "Petr Velký", "Ivana Nová"})
                Radek(S(jmeno));
            Radek(S("Jan Král"));
            Radek(S("dva pozorovatelé"));
            Modalni::setNextAnswer([&](QDialog& d) {
                uloz(d, "vstup-protokol-kontrol");
                d.reject();
            });
            Modalni::setNextAnswer(QMessageBox::No);
            Enter();
        });
        std::printf("%s\n", Existuje("O") && !Existuje("E") ? "přijato: soubor O" : "nepřijato");
        // Opened again: the pages show what was saved (their page changes store it as entered data again).
        OtevriVstup([&](TR_Vstupni_Form& okno) {
            uloz(okno, "vstup-0-oddil-I");
            Klavesa(Qt::Key_PageDown);
            uloz(okno, "vstup-1-oddil-II");
            Klavesa(Qt::Key_PageDown);
            Klavesa(Qt::Key_Tab); // the second candidate's row in blue
            uloz(okno, "vstup-2-oddil-II-pokracovani");
            Klavesa(Qt::Key_PageDown);
            Klavesa(Qt::Key_Tab);
            Klavesa(Qt::Key_Tab);
            Klavesa(Qt::Key_Tab); // into the names grid
            uloz(okno, "vstup-3-oddil-III");
            // The member who hands the record over, typed to the full length of the field.
            auto* pole = okno.findChild<QLineEdit*>("R_SEdPoverPred");
            pole->setFocus();
            pole->setText(S("Jan Nepomuk Hohenzollernsigmaringenský, ").repeated(5).left(200));
            uloz(okno, "vstup-3-oddil-III-plne-pole");
            Modalni::setNextAnswer(QMessageBox::Yes);
            okno.close();
        });
        TearDown();
    }
};

} // namespace

int main(int argc, char** argv)
{
    TAplikace aplikace(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Použití: velorin-snimky-vstup SLOŽKA\n");
        return 2;
    }
    const QString vystup = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(vystup);
    NastavNahradniPisma();
    QFont pismo(QStringLiteral("Arial"));
    pismo.setPixelSize(13);
    QApplication::setFont(pismo);
    QApplication::setQuitOnLastWindowClosed(false);
    Modalni::ZapniTestovaciRezim();
    Snimky snimky;
    snimky.Nafot(vystup);
    return 0;
}
