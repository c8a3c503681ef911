// velorin-snimky FOLDER: saves a picture of every window of the precinct program as PNG into FOLDER, for a
// person to look at (run under xvfb-run). Not a test: it asserts nothing.

#include "Pomoc.h"
#include "controls/Aplikace.h"
#include "controls/SEdit.h"
#include "entry/M_hlaska.h"
#include "platform/Pisma.h"
#include "shell/Napoveda.h"
#include "shell/Program.h"
#include "shell/Z_hlmenu.h"
#include "shell/Z_info.h"
#include "shell/Z_oprog.h"
#include "shell/Z_pockop.h"
#include "validation/SEchyby.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

using namespace velorin;
using namespace velorin::test;

namespace {

// Folder of the pictures. It is set once in main, before the first call of Uloz, and the file
// names are joined to it with a slash.
QString vystup;

void Uloz(QWidget& w, const char* jmeno)
{
    // Pending events go first, so that the layout and the focus changes still waiting in the queue
    // show in the picture.
    QCoreApplication::processEvents();
    const QString cesta = vystup + "/" + jmeno + ".png";
    w.grab().save(cesta);
    std::printf("%s\n", cesta.toUtf8().constData());
}

void SnimekDialogu(QDialog& d, const char* jmeno)
{
    // The answer has to be queued before Spust, because Spust does not return until the dialog is
    // over. The picture is therefore taken from inside the dialog's run, while it is open.
    Modalni::setNextAnswer([jmeno](QDialog& okno) { Uloz(okno, jmeno); });
    Modalni::Spust(d);
}

} // namespace

int main(int argc, char** argv)
{
    TAplikace aplikace(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Použití: velorin-snimky SLOŽKA\n");
        return 2;
    }
    vystup = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(vystup);
    NastavNahradniPisma();
    QFont pismo(QStringLiteral("Arial"));
    pismo.setPixelSize(13);
    QApplication::setFont(pismo);
    Modalni::ZapniTestovaciRezim();

    QTemporaryDir tmp;
    const QString slozka = tmp.path() + "/";
    ZapisKatalog(slozka);
    // The folder name is the precinct in five digits and the district, 2 and 41 giving "00002.41".
    // The same name goes to VytvorOkna as the argument, so the two must change together, and the
    // files must be there before the windows are made.
    ZapisInstalaciStanice(slozka + "data/00002.41/");
    TProgram program;
    if (!program.VytvorOkna(slozka + "Velorin", {"00002.41"}))
        return 1;
    TSE_menu* hlavni = program.HlavniOkno();
    Aktivuj(*hlavni);
    // With the timer stopped, its ticks cannot change the main window between the pictures.
    hlavni->Timer->stop();
    Uloz(*hlavni, "hlavni-okno");
    // popup returns at once, where exec would wait for a choice, so the open menu can be pictured
    // and closed by the lines below.
    hlavni->Okrsek_MI->popup(hlavni->mapToGlobal(QPoint(0, 0)));
    hlavni->Okrsek_MI->setActiveAction(hlavni->Kontroly_MI);
    Uloz(*hlavni->Okrsek_MI, "menu-okrsek");
    hlavni->Okrsek_MI->close();
    hlavni->NapovedaH_MI->popup(hlavni->mapToGlobal(QPoint(60, 0)));
    Uloz(*hlavni->NapovedaH_MI, "menu-napoveda");
    hlavni->NapovedaH_MI->close();

    SnimekDialogu(*Shell.Z_Info_F, "datum-cas");
    SnimekDialogu(*Shell.Z_OProgramu_F, "o-programu");
    SnimekDialogu(*Shell.Z_PocetKopii_F, "pocet-kopii");
    // The copies dialog unfocused: the OK button has the focus, the field shows its value centred.
    Modalni::setNextAnswer([](QDialog& d) {
        d.findChild<QWidget*>("Z_PKOK_Btn")->setFocus();
        Uloz(d, "pocet-kopii-bez-fokusu");
    });
    Modalni::Spust(*Shell.Z_PocetKopii_F);

    // The codes 17, 6 and 96 are those ZapisKatalog wrote above. The two flags differ in each
    // call, giving the three looks of the message window.
    StavVstupu.HlaskaF->NastavHlasku(17, "1234", false, false);
    SnimekDialogu(*StavVstupu.HlaskaF, "hlaska-chyba");
    StavVstupu.HlaskaF->NastavHlasku(6, "", false, true);
    SnimekDialogu(*StavVstupu.HlaskaF, "hlaska-propustitelna");
    StavVstupu.HlaskaF->NastavHlasku(96, "412", true, false);
    SnimekDialogu(*StavVstupu.HlaskaF, "hlaska-upozorneni");

    for (int kontext : {0, 1, 20, 40, 45, 60, 80, 85}) {
        // The call comes before OknoNapovedy is dereferenced. The number becomes part of the file
        // name, so context 20 is saved as napoveda-20.png.
        ZobrazNapovedu(kontext);
        Uloz(*OknoNapovedy(), qPrintable(QStringLiteral("napoveda-%1").arg(kontext)));
    }
    OknoNapovedy()->close();

    // Fields as the data-entry window will use them: borderless, right-aligned numbers, a disabled one.
    QWidget pole;
    pole.setWindowTitle("TSEdit");
    auto* rozlozeni = new QVBoxLayout(&pole);
    // Each row holds the text, the frame, the alignment and whether the field is enabled: "500011"
    // is borderless, right-aligned and disabled.
    const std::tuple<const char*, bool, TAlignment, bool> ukazky[] = {
        {"Žluťoučký kůň", true, taLeftJustify, true}, {"1234", true, taRightJustify, true},
        {"1234", false, taRightJustify, true},        {"7", true, taCenter, true},
        {"500011", false, taRightJustify, false},     {"fokus", true, taRightJustify, true},
    };
    TSEdit* posledni = nullptr;
    for (const auto& [text, ramecek, zarovnani, povoleno] : ukazky) {
        auto* e = new TSEdit(&pole);
        e->setText(QString::fromUtf8(text));
        e->setFrame(ramecek);
        e->SetAlignment(zarovnani);
        e->setEnabled(povoleno);
        e->setFixedWidth(200);
        rozlozeni->addWidget(e);
        posledni = e;
    }
    Aktivuj(pole);
    // After the loop this is the field of the last row, "fokus", so a row added behind it would
    // take the focus in the picture.
    posledni->setFocus();
    Uloz(pole, "tsedit");
    return 0;
}
