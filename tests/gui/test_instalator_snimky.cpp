// Pictures of every panel of the installer's window for a person to look at (not a test):
// VELORIN_SNIMKY=FOLDER velorin-snimky-instalator, under xvfb-run at 96 dpi.

#include "test_instalator_okno_pomoc.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPixmap>
#include <QTreeView>

using namespace velorin;
using namespace velorin::test;

namespace {

// Drives the installer's window with simulated keys and saves it as PNG files at chosen steps.
// Each test walks one route through the panels, so its steps depend on the ones before them.
// Nothing compares the pictures; the checks here cover saving them and the folder list being
// filled.
class Snimky : public PruvodceTest
{
protected:
    void Snimek(const QString& jmeno)
    {
        Zpracuj();
        const QString slozka = qEnvironmentVariable("VELORIN_SNIMKY", QStringLiteral("."));
        QDir().mkpath(slozka);
        // With VELORIN_SNIMKY=out, Snimek("2-PKolo") writes out/2-PKolo.png; without the variable
        // the picture goes to the current directory.
        EXPECT_TRUE(okno->grab().save(slozka + u'/' + jmeno + QStringLiteral(".png")));
    }
    // A modal window answered by the test, as it is shown.
    static void SnimekOkna(QWidget& w, const QString& jmeno)
    {
        QCoreApplication::processEvents();
        const QString slozka = qEnvironmentVariable("VELORIN_SNIMKY", QStringLiteral("."));
        EXPECT_TRUE(w.grab().save(slozka + u'/' + jmeno + QStringLiteral(".png")));
    }
};

} // namespace

TEST_F(Snimky, PrecinctPanelsInLogMode)
{
    sada::TPopisSady p = sada::PopisDemo();
    p.log = "A";
    Otevri(Sada(p));
    Snimek("1-PDiskAdresar");
    Klavesa(Qt::Key_Return);
    Snimek("2-PKolo");
    Klavesa(Qt::Key_Return);
    Pis("999999");
    Klavesa(Qt::Key_Return);
    Pis("999");
    Klavesa(Qt::Key_Return);
    Snimek("3-POkrsek");
    // Set before the key press: a modal window runs its own event loop, so the test could not
    // answer it afterwards.
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    Pis("902");
    Prvek("BTest")->setFocus();
    Klavesa(Qt::Key_Return);
    Snimek("4-PTest");
}

TEST_F(Snimky, CollectionPointAndRemoval)
{
    const QString instalator = Sada(PopisPm());
    Otevri(instalator);
    Pis("tajne");
    Snimek("5-PInstalacniHeslo");
    Klavesa(Qt::Key_Return);
    Klavesa(Qt::Key_Return);
    Klavesa(Qt::Key_Return);
    Pis("3");
    Klavesa(Qt::Key_Return);
    Pis("heslo123");
    Klavesa(Qt::Key_Return);
    Pis("heslo123");
    Klavesa(Qt::Key_Return);
    Pis(S("Jiří Šťastný"));
    Klavesa(Qt::Key_Return);
    Prvek<QCheckBox>("CheckBox1")->show();
    Snimek("6-PPrebiraciMisto");
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    // Opens from the folder under domov, so this picture depends on the installation steps above
    // having gone through.
    Otevri(domov + "Veroz/Zeridav2024");
    Snimek("7-POdinstalace");
}

TEST_F(Snimky, FolderChooserAndTheRemovalQuestion)
{
    skutecnyVyber = true;
    QDir().mkpath(domov + "Dokumenty");
    Otevri(Sada(PopisTestu()));
    Modalni::setNextAnswer([](QDialog& d) {
        auto* seznam = d.findChild<QTreeView*>("treeView");
        // The file dialog fills its list in the background. If the list is missing or still empty
        // after 5 seconds, the check fails but the picture is still taken.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return seznam && seznam->model()->rowCount(seznam->rootIndex()) > 0; }, 5000));
        static_cast<QFileDialog&>(d).setViewMode(QFileDialog::Detail);
        SnimekOkna(d, "8-VyberSlozky");
    });
    Prvek("BZmenitAdresar")->setFocus();
    Klavesa(Qt::Key_Return);
    Prvek("BPokracovat")->setFocus();
    Klavesa(Qt::Key_Return);
    Klavesa(Qt::Key_Return);
    Pis("529304");
    Klavesa(Qt::Key_Return);
    Pis("1");
    Klavesa(Qt::Key_Return);
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    // The file name repeats the values typed above: 529304, and 1 padded to 00001. It is written
    // before the window is opened again.
    ZapisBajty(domov + "Veroz/Velorin.K1/Data/00001.05/ES529304.00001", "data");
    Otevri(domov + "Veroz/Zeridav2024");
    Klavesa(Qt::Key_Space);
    Snimek("9-POdinstalace-okrsek");
    Modalni::setNextAnswer([](QDialog& d) { SnimekOkna(d, "9-OtazkaOdebrani"); });
    Prvek("BOdebrat")->setFocus();
    Klavesa(Qt::Key_Return);
}
