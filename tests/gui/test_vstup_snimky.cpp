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
        UlozPlatnyZaznam("E");
        THlaso h = UlozeneHlaso();
        h.Zahajeno1.setText("14:00");
        h.Ukonceno1.setText("22:00");
        h.Zahajeno2.setText("8:00");
        h.Ukonceno2.setText("14:00");
        h.Preruseno.setText("B");
        h.PrerusenoDne.setText(S("20. září 2024"));
        h.PrerusenoOd.setText("15:10");
        h.PrerusenoDo.setText("15:40");
        h.DuvodPreruseni.setText(S("výpadek elektrického proudu ve volební místnosti"));
        h.Ostatni.setText(S("dva pozorovatelé"));
        UlozHlaso(h);

        auto uloz = [&](QWidget& w, const char* jmeno) {
            Zpracuj();
            const QString cesta = vystup + "/" + jmeno + ".png";
            w.grab().save(cesta);
            std::printf("%s\n", cesta.toUtf8().constData());
        };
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
