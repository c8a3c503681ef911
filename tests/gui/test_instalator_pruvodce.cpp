// The installer's wizard window driven with the keyboard: the demonstration kit, a municipality in two
// districts, the collection point, and every condition that ends the installer, with the files on disk checked.

#include "test_instalator_okno_pomoc.h"

#include "common/Zaznamy.h"
#include "controls/SEdit.h"
#include "platform/JedinaInstance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace velorin;
using namespace velorin::test;

namespace {

TStanice Stanice(const QString& cesta)
{
    const QByteArray b = Obsah(cesta);
    EXPECT_EQ(b.size(), TStanice::Velikost) << cesta.toStdString();
    return b.size() >= TStanice::Velikost ? ZaznamZBajtu<TStanice>(b.constData()) : TStanice{};
}

// Whether the platform measures the widget's text in a real font. The offscreen platform of the Windows build
// (the GUI tests under Wine) has no font database: QFontInfo names no family and every glyph is as wide as the
// font is high, so where a text wraps and whether it fits its box cannot be told there.
bool PismaZmerena(const QWidget* w)
{
    return !QFontInfo(w->font()).family().isEmpty();
}

} // namespace

TEST_F(PruvodceTest, DemonstrationPrecinctInstalledWithKeysAlone)
{
    const QString instalator = Sada(sada::PopisDemo());
    TForm1& f = Otevri(instalator);
    ASSERT_FALSE(konec);
    EXPECT_EQ(f.windowTitle(), S("Veroz do Senátu Parlamentu ČR"));
    EXPECT_EQ(Prvek<QLabel>("Panel1")->text(), S("Instalace programu pro okrskové volební komise - demoverze"));
    EXPECT_TRUE(Prvek("PDiskAdresar")->isVisible());
    EXPECT_EQ(Prvek<QLabel>("LDisky")->text(), pismena ? QString("[C]") : u'[' + tmp.path() + u']');
    EXPECT_EQ(Prvek<TSEdit>("EAdresar")->text(), NabizenyAdresar());
    EXPECT_FALSE(Prvek("MLog")->isVisible());

    OkrsekKlavesnici("999999", "999");
    EXPECT_TRUE(Prvek("MDemoverze")->isVisible());
    EXPECT_EQ(Prvek<QLabel>("LNazevObce")->text(), S("Ukázková obec"));
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return); // "Instalovat"
    EXPECT_EQ(TextyZprav(), QStringList{"Konec instalace"});
    ASSERT_EQ(konec, 0);

    const QString program = domov + "Veroz/Velorin.K1/";
    const TStanice st = Stanice(program + "Data/00999.05/STANICE.RCD");
    EXPECT_EQ(st.Obec.text(), "999999");
    EXPECT_EQ(st.Okrsek, 999);
    EXPECT_EQ(st.Kolo.text(), "1");
    EXPECT_EQ(Obsah(program + "Data/00999.05/HLASO.RCD"), QByteArray(THlaso::Velikost, '\0'));
    EXPECT_TRUE(QFileInfo(program + SouborProgramu("Velorin")).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(domov + "Veroz/temp")) << "work folder left behind";
    EXPECT_EQ(Obsah(program + "setup.log"), "vw=99\n\n");
    // The demonstration kit prints its protocol.
    ASSERT_EQ(platforma.tisky.size(), 1u);
    TShellLinkInfo info;
    NactiZastupce(platforma.plocha + "Velor-Grp K1 00999.05" + PriponaZastupce, info);
    EXPECT_EQ(info.Arguments, "00999.05");
    EXPECT_EQ(QDir(info.WorkingDirectory).canonicalPath(), QDir(program).canonicalPath());
    EXPECT_TRUE(QFileInfo::exists(platforma.programy + "Zozuz2024/Zeridav2024" + PriponaZastupce));
    EXPECT_TRUE(QFileInfo::exists(domov + "Veroz/" + SouborProgramu("Zeridav2024")));
}

TEST_F(PruvodceTest, MunicipalityInTwoDistrictsTakesTheDistrictOfThePrecinct)
{
    const QString instalator = Sada(PopisTestu());
    // The home folder's file system is offered first; drive letters keep their order.
    const QString druhy = pismena ? QString("D:/") : tmp.path() + "/jinde/";
    disky = pismena ? QStringList{"C:/", druhy} : QStringList{tmp.path() + "/jinde", tmp.path()};
    QDir().mkpath(tmp.path() + "/jinde");
    TForm1& f = Otevri(instalator);
    EXPECT_EQ(Prvek<QLabel>("LDisky")->text(),
              pismena ? QString("[CD]") : u'[' + tmp.path() + ", " + tmp.path() + "/jinde]");
    EXPECT_FALSE(Prvek("MDemoverze")->isVisibleTo(&f));

    // The second file system: its mount point (drive) + "Veroz"; then the folder chooser, cancelled and used.
    auto* disk = Prvek<QComboBox>("EInstalovatNaDisk");
    disk->setFocus();
    Klavesa(Qt::Key_Down);
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(Prvek<TSEdit>("EAdresar")->text(), QDir::toNativeSeparators(druhy + "Veroz"));
    EXPECT_EQ(Fokus(), "BPokracovat");
    Prvek("BZmenitAdresar")->setFocus();
    Klavesa(Qt::Key_Return); // cancelled: the field stays
    EXPECT_EQ(Prvek<TSEdit>("EAdresar")->text(), QDir::toNativeSeparators(druhy + "Veroz"));
    vybrana = koren;
    Prvek("BZmenitAdresar")->setFocus();
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(vyberu, 2);
    EXPECT_EQ(Prvek<TSEdit>("EAdresar")->text(), QDir::toNativeSeparators(koren + "Veroz"));
    EXPECT_EQ(Fokus(), "BPokracovat");

    // A wrong municipality, a precinct of no range: messages, fields cleared, focus kept.
    Klavesa(Qt::Key_Return);
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "ECisloObce");
    Modalni::setNextAnswer(QMessageBox::Ok);
    Pis("52930");
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(TextyZprav(), QStringList{S("Chybně zadané číslo obce")});
    EXPECT_EQ(Fokus(), "ECisloObce");
    EXPECT_EQ(Prvek<TSEdit>("ECisloObce")->text(), "");
    Pis("529304");
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(Prvek<QLabel>("LNazevObce")->text(), S("Dělená"));
    Modalni::setNextAnswer(QMessageBox::Ok);
    Pis("7");
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(TextyZprav().value(1), S("Chybně zadané číslo okrsku"));
    EXPECT_EQ(Fokus(), "ECisloOkrsku");
    EXPECT_FALSE(Prvek("BInstalovaOkrsek")->isVisible());
    // Precinct 5 lies in the second district (8).
    Pis("5");
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "BInstalovaOkrsek");
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(konec, 0);
    const QString program = koren + "Veroz/Velorin.K1/";
    const TStanice st = Stanice(program + "Data/00005.08/STANICE.RCD");
    EXPECT_EQ(st.Obec.text(), "529304");
    EXPECT_EQ(st.Obvod.text(), "05");
    EXPECT_EQ(st.Obvod2.text(), "08");
    EXPECT_TRUE(QFileInfo::exists(platforma.plocha + "Velor-Grp K1 00005.08" + PriponaZastupce));
    EXPECT_TRUE(QFileInfo::exists(program + "coco.05.txt"));
    EXPECT_TRUE(QFileInfo::exists(program + "coco.08.txt"));

    // A second precinct: the installation is found again, the municipality offered, the drive panel skipped.
    konec.reset();
    Modalni::Vymaz();
    Otevri(instalator);
    ASSERT_TRUE(Prvek("PKolo")->isVisible());
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(Fokus(), "ECisloOkrsku");
    EXPECT_EQ(Prvek<TSEdit>("ECisloObce")->text(), "529304");
    Pis("2");
    Klavesa(Qt::Key_Return);
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(konec, 0);
    EXPECT_TRUE(QFileInfo::exists(program + "Data/00002.05/STANICE.RCD"));
    EXPECT_TRUE(QFileInfo::exists(program + "Data/00005.08/STANICE.RCD"));
}

TEST_F(PruvodceTest, CollectionPointWizard)
{
    const QString instalator = Sada(PopisPm());
    Otevri(instalator);
    EXPECT_EQ(Prvek<QLabel>("Panel1")->text(), S("Instalace programu pro pořízení okrskových výsledků"));
    ASSERT_EQ(Fokus(), "EInstalacniHeslo");
    // A wrong password is cleared without a message, as often as it is typed.
    for (int i = 0; i < 3; ++i) {
        Pis("spatne");
        Klavesa(Qt::Key_Return);
        EXPECT_EQ(Prvek<TSEdit>("EInstalacniHeslo")->text(), "");
        EXPECT_EQ(Fokus(), "EInstalacniHeslo");
    }
    Pis("tajne"); // upper-cased by the field
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "BPokracovat");
    AdresarTestu();
    Klavesa(Qt::Key_Return);
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "EStanice");
    EXPECT_FALSE(Prvek("CheckBox1")->isVisible());
    Klavesa(Qt::Key_Return); // empty station: focus kept
    EXPECT_EQ(Fokus(), "EStanice");
    Pis("3");
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(Prvek<TSEdit>("EStanice")->text(), "03");
    EXPECT_EQ(Prvek<TSEdit>("ECisloPM")->text(), "045");
    EXPECT_EQ(Prvek<QLabel>("LNazevPM")->text(), S("PM Benešov"));
    ASSERT_EQ(Fokus(), "EHesloSpravce");
    Pis("kratke"); // six characters: refused
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(Fokus(), "EHesloSpravce");
    EXPECT_EQ(Prvek<TSEdit>("EHesloSpravce")->text(), "");
    Pis("heslo123");
    Klavesa(Qt::Key_Return);
    Pis("heslo124"); // differs: both cleared
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(Fokus(), "EHesloSpravce");
    EXPECT_EQ(Prvek<TSEdit>("EOpakovaniHesla")->text(), "");
    Pis("heslo123");
    Klavesa(Qt::Key_Return);
    Pis("heslo123");
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "EInstaluje");
    Pis("Jo"); // too short
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(Fokus(), "EInstaluje");
    Pis(S("Jiří"));
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "BInstalovatPM");
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(konec, 0);
    const QString program = domov + "Veroz/Velorpm.K1/";
    const TStanice st = Stanice(program + "STANICE.RCD");
    EXPECT_EQ(st.CisloStanice.text(), "03");
    EXPECT_EQ(st.CisloPM.text(), "045");
    EXPECT_TRUE(SouborExistuje(program, "PRISTUPY.T"));
    EXPECT_TRUE(QFileInfo::exists(program + "MONITOR.RCD"));
    const QByteArray monitor = Obsah(program + "MONITOR.RCD");
    EXPECT_EQ(monitor.size(), 2 * 55);

    // Again: the station is locked, "Částečná instalace" checked; Enter on it skips the passwords.
    konec.reset();
    Modalni::Vymaz();
    programPm = "program PM 2";
    Sada(PopisPm());
    Otevri(instalator);
    Pis("tajne");
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "EKolo");
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "CheckBox1");
    EXPECT_FALSE(Prvek("EStanice")->isEnabled());
    EXPECT_TRUE(Prvek<QCheckBox>("CheckBox1")->isChecked());
    Klavesa(Qt::Key_Space); // unchecked and checked again from the keyboard
    EXPECT_FALSE(Prvek<QCheckBox>("CheckBox1")->isChecked());
    Pis("x"); // any other key checks it
    EXPECT_TRUE(Prvek<QCheckBox>("CheckBox1")->isChecked());
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "EInstaluje");
    Pis("Eva");
    Klavesa(Qt::Key_Return);
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(konec, 0);
    EXPECT_EQ(Obsah(program + SouborProgramu("Velorpm")), "program PM 2");
    EXPECT_EQ(Obsah(program + "MONITOR.RCD").size(), 3 * 55); // the "91" entry appended
    EXPECT_EQ(Obsah(program + "MONITOR.RCD").left(110), monitor);
}

TEST_F(PruvodceTest, LogModeShowsTheLogAndTheDiagnosticPanelAfterTheInstallation)
{
    sada::TPopisSady p = PopisTestu();
    p.log = "A";
    const QString instalator = Sada(p);
    TForm1& f = Otevri(instalator);
    EXPECT_EQ(f.size(), QSize(1000, 340));
    EXPECT_TRUE(Prvek("MLog")->isVisible());
    EXPECT_EQ(Prvek<QPlainTextEdit>("MLog")->toPlainText(), "vw=99");
    OkrsekKlavesnici("529303", "12");
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    EXPECT_FALSE(konec);
    EXPECT_TRUE(Prvek("PTest")->isVisible());
    EXPECT_FALSE(Prvek("POkrsek")->isVisible());
    EXPECT_EQ(Fokus(), "ETCase");
    EXPECT_TRUE(QFileInfo::exists(domov + "Veroz/temp")) << "log mode keeps the work folder";

    // Case 902, then 101 writes the memo into test.log, 1 clears it, an empty case runs 0.
    auto* memo = Prvek<QPlainTextEdit>("MTest");
    Pis("902");
    Klavesa(Qt::Key_Return); // to ETP1
    Prvek("BTest")->setFocus();
    Klavesa(Qt::Key_Return);
    const QString program = domov + "Veroz/Velorin.K1/";
    const auto instalovano = StavSlozky(program);
    // The folders of the running installer, in the kit's folder: StationDir, DataDir, ProgramDir.
    const QString slozky = sada + "\n" + sada + "data/\n" + sada;
    EXPECT_EQ(memo->toPlainText(), slozky);
    EXPECT_EQ(Fokus(), "ETCase");
    Prvek<TSEdit>("ETCase")->setText("101");
    Prvek<QPushButton>("BTest")->click();
    EXPECT_EQ(Obsah(program + "test.log"), slozky.toUtf8());
    EXPECT_TRUE(memo->toPlainText().endsWith("(101)"));
    Prvek<TSEdit>("ETP1")->setText("setup.log");
    Prvek<TSEdit>("ETCase")->setText("2");
    Prvek<QPushButton>("BTest")->click();
    EXPECT_TRUE(memo->toPlainText().endsWith("vw=99\n\n\n(2)")) << memo->toPlainText().toStdString();
    Prvek<TSEdit>("ETP1")->setText("../../x");
    Modalni::setNextAnswer(QMessageBox::Ok);
    Prvek<QPushButton>("BTest")->click(); // a name outside the folder is an error, not a read
    EXPECT_TRUE(TextyZprav().last().contains("x"));
    Prvek<TSEdit>("ETCase")->setText("1");
    Prvek<QPushButton>("BTest")->click();
    EXPECT_EQ(memo->toPlainText(), "");
    // The archive round trip in the installer's "data" folder under the kit's settings (the archive line pads
    // texts to their width); without that folder the write fails with its reason.
    Prvek<TSEdit>("ETCase")->setText("901");
    Modalni::setNextAnswer(QMessageBox::Ok);
    Prvek<QPushButton>("BTest")->click();
    EXPECT_TRUE(TextyZprav().last().contains(sada + "data")) << TextyZprav().last().toStdString();
    Prvek<TSEdit>("ETCase")->setText("1");
    Prvek<QPushButton>("BTest")->click();
    ASSERT_TRUE(QDir().mkpath(sada + "data"));
    Prvek<TSEdit>("ETCase")->setText("901");
    Prvek<QPushButton>("BTest")->click();
    EXPECT_EQ(memo->toPlainText(), slozky + "\n445566\n445566\n1234567890     \nABCDEFGHIJ     ");
    EXPECT_TRUE(QFileInfo::exists(sada + "data/MS123456.04001"));
    // The installed program folder is as the installation left it, but for the memo written by case 101.
    auto ted = StavSlozky(program);
    ted.erase("test.log");
    EXPECT_EQ(ted, instalovano);
    Prvek<TSEdit>("ETCase")->setText("1");
    Prvek<QPushButton>("BTest")->click();
    Prvek<TSEdit>("ETCase")->setText("991");
    Prvek<TSEdit>("ETP1")->setText("/neni/takovy/disk");
    Prvek<QPushButton>("BTest")->click();
    EXPECT_EQ(memo->toPlainText(), "result: true"); // not listed: nothing touched, it is not there
    Prvek<TSEdit>("ETCase")->setText("");
    Prvek("ETCase")->setFocus();
    Prvek("BTest")->setFocus(); // leaving the empty field puts in "0"
    Zpracuj();
    EXPECT_EQ(Prvek<TSEdit>("ETCase")->text(), "0");
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(konec, 0);
    EXPECT_FALSE(QFileInfo::exists(domov + "Veroz/temp"));
}

TEST_F(PruvodceTest, ConditionsThatEndTheInstallerAtStart)
{
    const QString instalator = Sada(PopisTestu());
    {
        platforma.tiskarna = false;
        Modalni::setNextAnswer(QMessageBox::Ok);
        Otevri(instalator);
        EXPECT_EQ(konec, 1);
        EXPECT_EQ(TextyZprav(),
                  QStringList{S("Pro použití okrskového programu je potřeba mít instalovánu tiskárnu!!!")});
        platforma.tiskarna = true;
    }
    {
        Modalni::Vymaz();
        konec.reset();
        platforma.volne = qint64(30) * 1028576 + 1; // 30 units and a byte: not enough
        Modalni::setNextAnswer(QMessageBox::Ok);
        Otevri(instalator);
        EXPECT_EQ(konec, 1);
        EXPECT_EQ(TextyZprav(), QStringList{S("Málo místa pro instalaci")});
        platforma.volne = qint64(31) * 1028576;
    }
    {
        // The free space cannot be read at all: said so, not "too little".
        Modalni::Vymaz();
        konec.reset();
        platforma.volne = -1;
        Modalni::setNextAnswer(QMessageBox::Ok);
        Otevri(instalator);
        EXPECT_EQ(konec, 1);
        EXPECT_EQ(TextyZprav(),
                  QStringList{S("Volné místo pro instalaci v adresáři %1 nelze zjistit.").arg(disky.first())});
        platforma.volne = qint64(31) * 1028576;
    }
    {
        // Without the monospaced font the window stays open without a panel.
        Modalni::Vymaz();
        konec.reset();
        platforma.pisma.clear();
        Modalni::setNextAnswer(QMessageBox::Ok);
        TForm1& f = Otevri(instalator);
        EXPECT_FALSE(konec);
        EXPECT_EQ(TextyZprav(), QStringList{S("Nepodařilo se nastavit font\nCourier New (Courier New CE)\n") +
                                            TextyPlatformy().radaPisma});
        for (const char* panel :
             {"PInstalacniHeslo", "PDiskAdresar", "PKolo", "POkrsek", "PPrebiraciMisto", "POdinstalace", "PTest"})
            EXPECT_FALSE(Prvek(panel)->isVisibleTo(&f)) << panel;
    }
    EXPECT_FALSE(QFileInfo::exists(domov + "Veroz"));
}

// A chroot or a container whose mount table lists no file system holding the home folder: the home folder is
// offered, its free space read from the folder itself; a typed folder whose free space cannot be read is refused
// with that reason.
TEST_F(PruvodceTest, HomeFolderOfferedWhereTheMountTableListsNoFileSystemForIt)
{
    if (pismena)
        GTEST_SKIP() << "drive letters have no mount table; the home folder is never offered as a drive of its own";
    const QString instalator = Sada(PopisTestu());
    disky = {tmp.path() + "/jinde"};
    QDir().mkpath(tmp.path() + "/jinde");
    Otevri(instalator);
    ASSERT_FALSE(konec);
    EXPECT_EQ(Prvek<QLabel>("LDisky")->text(), "[" + QDir::cleanPath(domov) + ", " + tmp.path() + "/jinde]");
    EXPECT_EQ(Prvek<TSEdit>("EAdresar")->text(), domov + "Veroz");
    EXPECT_EQ(Fokus(), "BPokracovat");

    platforma.volne = -1;
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return); // "Pokračovat"
    EXPECT_EQ(TextyZprav(),
              QStringList{S("Volné místo pro instalaci v adresáři %1 nelze zjistit.").arg(domov + "Veroz")});
    EXPECT_EQ(Fokus(), "EAdresar");
    EXPECT_FALSE(QFileInfo::exists(domov + "Veroz"));
}

TEST_F(PruvodceTest, ConditionsThatEndTheInstallerOnTheWay)
{
    // Each: the kit, what goes missing after the round, the field typed, the message.
    struct Pripad
    {
        bool pm;
        const char* smazat; // a file of the work folder ("temp/...") or of the kit
        const char* zprava;
    };
    const Pripad pripady[] = {
        {false, "temp/secoco.xml", "Nenalezen číselník obcí"},
        {true, "temp/cispm.xml", "Nenalezen číselník pm"},
        {true, "sada/SErk1*.kxml", "Nenalezen soubor *.kxml"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.zprava);
        okno.reset();
        QDir(domov + "Veroz").removeRecursively();
        QDir(sada).removeRecursively();
        Modalni::Vymaz();
        konec.reset();
        const QString instalator = Sada(p.pm ? PopisPm() : PopisTestu());
        Otevri(instalator);
        if (p.pm) {
            Pis("tajne");
            Klavesa(Qt::Key_Return);
        }
        AdresarTestu();
        Klavesa(Qt::Key_Return);
        Klavesa(Qt::Key_Return);
        const QString smazat = QString::fromUtf8(p.smazat);
        const QString slozka = smazat.startsWith("temp/") ? domov + "Veroz/temp/" : sada;
        for (const QString& s : QDir(slozka).entryList({smazat.section(u'/', 1)}, QDir::Files))
            ASSERT_TRUE(QFile::remove(slozka + s));
        Modalni::setNextAnswer(QMessageBox::Ok);
        Pis(p.pm ? "3" : "529303");
        Klavesa(Qt::Key_Return);
        EXPECT_EQ(konec, 1);
        EXPECT_EQ(TextyZprav(), QStringList{S(p.zprava)});
    }

    // A kit without its archive.
    okno.reset();
    QDir(domov + "Veroz").removeRecursively();
    QDir(sada).removeRecursively();
    const QString bezArchivu = Sada(PopisTestu());
    for (const QString& s : QDir(sada).entryList({"*.compress"}, QDir::Files))
        ASSERT_TRUE(QFile::remove(sada + s));
    Modalni::Vymaz();
    konec.reset();
    Otevri(bezArchivu);
    AdresarTestu();
    Klavesa(Qt::Key_Return);
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(konec, 1);
    EXPECT_EQ(TextyZprav(), QStringList{S("Chybí archiv")});

    // A demonstration kit over a real precinct.
    okno.reset();
    QDir(sada).removeRecursively();
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), 0) << Hlaseni().toStdString();
    QDir(sada).removeRecursively();
    const QString demo = Sada(sada::PopisDemo());
    Modalni::Vymaz();
    konec.reset();
    Otevri(demo);
    ASSERT_EQ(Fokus(), "EKolo");
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(konec, 1);
    EXPECT_EQ(TextyZprav(), QStringList{S("Před instalací demoverze je třeba odebrat aktuálně nainstalované okrsky")});
    EXPECT_TRUE(QFileInfo::exists(koren + "Velorin.K1/Data/00001.05/STANICE.RCD"));
}

TEST_F(PruvodceTest, AFolderThatOthersCanWriteIntoIsRefusedAsTheRoot)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "POSIX mode bits and the sticky bit do not exist on Windows, where access control lists decide";
#else
    const QString instalator = Sada(PopisTestu());
    Otevri(instalator);
    ASSERT_EQ(Fokus(), "BPokracovat");
    const QString sdilena = tmp.path() + "/sdilena";
    QDir().mkpath(sdilena);
    ASSERT_EQ(::chmod(QFile::encodeName(sdilena).constData(), 0777), 0);
    Prvek<TSEdit>("EAdresar")->setText(sdilena + "/Veroz");
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return); // "Pokračovat"
    ASSERT_EQ(TextyZprav().size(), 1);
    EXPECT_TRUE(TextyZprav().first().contains(S("„%1“ mohou zapisovat i jiní uživatelé").arg(sdilena)))
        << TextyZprav().first().toStdString();
    EXPECT_EQ(Modalni::Zobrazena().first().ikona, QMessageBox::Warning);
    EXPECT_FALSE(konec);
    EXPECT_TRUE(Prvek("PDiskAdresar")->isVisible());
    EXPECT_EQ(Fokus(), "EAdresar");
    EXPECT_FALSE(QFileInfo::exists(sdilena + "/Veroz"));

    // With the sticky bit, as /tmp has it, nobody else can move the root away: accepted.
    ASSERT_EQ(::chmod(QFile::encodeName(sdilena).constData(), 01777), 0);
    for (int i = 0; i < 3 && Fokus() != "BPokracovat"; ++i)
        Klavesa(Qt::Key_Tab);
    ASSERT_EQ(Fokus(), "BPokracovat");
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(Fokus(), "EKolo");
    EXPECT_TRUE(QFileInfo(sdilena + "/Veroz").isDir());
#endif
}

TEST_F(PruvodceTest, RunningProgramIsToldByItsLock)
{
    const QString zamky = tmp.path() + "/zamky";
    EXPECT_FALSE(BeziInstalovanyProgram(zamky));
    {
        TJedinaInstance velorin(S("SE - okrskový program"), zamky);
        ASSERT_TRUE(velorin.Zamkni());
        EXPECT_TRUE(BeziInstalovanyProgram(zamky));
    }
    {
        TJedinaInstance velorpm(S("Veroz do Senátu Parlamentu ČR - pořízení dat na přebíracím místě"), zamky);
        ASSERT_TRUE(velorpm.Zamkni());
        EXPECT_TRUE(BeziInstalovanyProgram(zamky));
    }
    // The look leaves no lock behind.
    EXPECT_FALSE(BeziInstalovanyProgram(zamky));
    TJedinaInstance velorin(S("SE - okrskový program"), zamky);
    EXPECT_TRUE(velorin.Zamkni());
}

TEST_F(PruvodceTest, OkrsekQuestionChoosesTheSettingsFile)
{
    const QString instalator = Sada(PopisTestu());
    // A second settings file for the precinct variant: the demonstration one.
    QByteArray ini = Obsah(sada + "Velorinst.ini");
    ASSERT_TRUE(ini.contains("demo=N"));
    ZapisBajty(sada + "VelorinstO.ini", ini.replace("demo=N", "demo=A"));
    for (const bool ano : {true, false}) {
        SCOPED_TRACE(ano);
        Modalni::Vymaz();
        Modalni::setNextAnswer(ano ? QMessageBox::Yes : QMessageBox::No);
        TForm1& f = Otevri(instalator);
        ASSERT_EQ(Modalni::Zobrazena().size(), 1);
        EXPECT_EQ(Modalni::Zobrazena()[0].text, "Okrsek");
        EXPECT_EQ(Modalni::Zobrazena()[0].ikona, QMessageBox::NoIcon);
        EXPECT_EQ(f.Instalator().Demo(), ano);
        EXPECT_EQ(Prvek("MDemoverze")->isVisibleTo(Prvek("POkrsek")), ano);
    }
    // An installer whose name ends in "O" takes its own settings file without asking.
    okno.reset();
    Modalni::Vymaz();
    ASSERT_TRUE(QFile::copy(sada + SouborProgramu("Velorinst"), sada + SouborProgramu("VelorinstO")));
    TForm1& f = Otevri(sada + SouborProgramu("VelorinstO"));
    EXPECT_TRUE(Modalni::Zobrazena().isEmpty());
    EXPECT_TRUE(f.Instalator().Demo());
}

TEST_F(PruvodceTest, EnterInTheFolderFieldGoesOnWithTheTypedFolder)
{
    Otevri(Sada(sada::PopisDemo()));
    auto* adresar = Prvek<TSEdit>("EAdresar");
    adresar->setFocus();
    adresar->selectAll();
    Pis(koren + "jinam");
    Klavesa(Qt::Key_Return);
    EXPECT_FALSE(Prvek("PDiskAdresar")->isVisible());
    EXPECT_TRUE(Prvek("PKolo")->isVisible());
    EXPECT_EQ(Fokus(), "EKolo");
    EXPECT_EQ(okno->Instalator().Koren(), koren + "jinam/");
    EXPECT_TRUE(QFileInfo(koren + "jinam").isDir());
    EXPECT_EQ(vyberu, 0) << "the folder chooser is not opened by Enter";
}

TEST(PocatekVyberu, TheChooserOpensWhereTheTypedFolderLies)
{
    QTemporaryDir tmp;
    const QString t = tmp.path();
    QDir().mkpath(t + "/a/Veroz");
    QDir().mkpath(t + "/b");
    const struct
    {
        QString napsano, start;
    } pripady[] = {
        {t + "/a/Veroz", t + "/a"},  // the typed folder is what the chooser gives for "a"
        {t + "/a/Veroz/", t + "/a"}, // the same with a trailing slash
        {t + "/b", t + "/b"},        // an existing folder of another name opens itself
        {t + "/c/d/Veroz", t},       // a folder not there yet: the nearest one above it
        {t + "/b/nove", t + "/b"},   // a new folder inside an existing one
        {"", t + "/b"},              // nothing typed: the chosen file system
        {"relativni/Veroz", t + "/b"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(PocatekVyberu(p.napsano, t + "/b"), p.start) << p.napsano.toStdString();
}

TEST_F(PruvodceTest, FolderChooserIsCzechOpensAtTheTypedFolderAndLeavesNoSettings)
{
    skutecnyVyber = true;
    QDir().mkpath(koren + "vyber/Veroz");
    QDir().mkpath(domov + ".config");
    Otevri(Sada(sada::PopisDemo()));
    auto* adresar = Prvek<TSEdit>("EAdresar");
    adresar->setFocus();
    adresar->selectAll();
    Pis(koren + "vyber/Veroz");
    QStringList sloupce;
    QString typ, titulek, slozka, tlacitko;
    Modalni::setNextAnswer([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        titulek = dialog.windowTitle();
        slozka = dialog.directory().absolutePath();
        tlacitko = dialog.labelText(QFileDialog::Accept);
        auto* seznam = dialog.findChild<QTreeView*>("treeView");
        ASSERT_NE(seznam, nullptr);
        for (int i = 0; i < seznam->model()->columnCount(); ++i)
            sloupce << seznam->model()->headerData(i, Qt::Horizontal).toString();
        // The folder "Veroz" in the list, once the folder has been read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return seznam->model()->rowCount(seznam->rootIndex()) > 0; }, 5000));
        typ = seznam->model()->index(0, 2, seznam->rootIndex()).data().toString();
        d.accept(); // the folder it opened at
    });
    Prvek("BZmenitAdresar")->setFocus();
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(titulek, S("Vyberte adresář, ve kterém bude vytvořen adresář Veroz"));
    EXPECT_EQ(slozka, koren + "vyber");
    EXPECT_EQ(sloupce, (QStringList{S("Název"), "Velikost", "Typ", S("Datum změny")}));
    EXPECT_EQ(typ, S("Složka"));
    EXPECT_EQ(tlacitko, "&Vybrat");
    EXPECT_EQ(adresar->text(), QDir::toNativeSeparators(koren + "vyber/Veroz"));
    EXPECT_EQ(Fokus(), "BPokracovat");
    // Qt's dialog keeps its state in the user's settings folder; ours leaves nothing there.
    EXPECT_TRUE(QDir(domov + ".config").isEmpty())
        << QDir(domov + ".config").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", ").toStdString();
}

// Drive letters: the panel lists them as "[CDE]" from A to Z, offers the first with ":\Veroz", takes another by
// its letter, and its hint is about typing a letter, in the words of the kit's texts.
TEST_F(PruvodceTest, DriveLettersAreOfferedByTheirLettersWithTheHintAboutLetters)
{
    pismena = true;
    disky = {"C:/", "D:/", "E:/"};
    Otevri(Sada(sada::PopisDemo()));
    EXPECT_EQ(Prvek<QLabel>("LDisky")->text(), "[CDE]");
    auto* disk = Prvek<QComboBox>("EInstalovatNaDisk");
    ASSERT_EQ(disk->count(), 3);
    EXPECT_EQ(disk->itemText(0), "C");
    EXPECT_EQ(disk->itemText(2), "E");
    EXPECT_EQ(Prvek<TSEdit>("EAdresar")->text(), QDir::toNativeSeparators("C:/Veroz"));
    EXPECT_EQ(Fokus(), "BPokracovat");
    // The kit's lines joined into paragraphs the memo wraps, and the whole hint fits its box.
    auto* napoveda = Prvek<QPlainTextEdit>("MDiskAdresar");
    EXPECT_EQ(napoveda->toPlainText(),
              S("Změna cílového disku: zadáním písmene označujícího příslušný disk v řádce instalovat na disk.\n\n"
                "Program provede instalaci do adresáře uvedeného v řádce Adresář.\n\n"
                "Volbou Změnit adresář můžete změnit cílový adresář, kam bude aplikace nainstalována."));
    if (PismaZmerena(napoveda)) {
        EXPECT_EQ(napoveda->verticalScrollBar()->maximum(), 0) << "the hint does not fit its box";
    }

    // The letter typed on the drive line chooses the drive; Enter goes on to "Pokračovat".
    disk->setFocus();
    QTest::keyClick(disk, Qt::Key_E, Qt::NoModifier);
    Zpracuj();
    EXPECT_EQ(disk->currentText(), "E");
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(Prvek<TSEdit>("EAdresar")->text(), QDir::toNativeSeparators("E:/Veroz"));
    EXPECT_EQ(Fokus(), "BPokracovat");
    // A letter of no listed drive leaves the choice as it was.
    disk->setFocus();
    QTest::keyClick(disk, Qt::Key_X, Qt::NoModifier);
    Zpracuj();
    EXPECT_EQ(disk->currentText(), "E");
}

TEST_F(PruvodceTest, HintsWrapToTheirBoxAndTheRoundPanelSaysWhatEnterDoes)
{
    Otevri(Sada(sada::PopisDemo()));
    auto* napoveda = Prvek<QPlainTextEdit>("MDiskAdresar");
    // Paragraphs only, each wrapped by the memo: about a list of folders chosen with the arrow keys, or on
    // Windows about the drive letter typed.
    for (const QString& odstavec : napoveda->toPlainText().split("\n\n"))
        EXPECT_FALSE(odstavec.contains('\n')) << odstavec.toStdString();
    EXPECT_EQ(napoveda->toPlainText().contains(S("šipkami")), !pismena) << napoveda->toPlainText().toStdString();
    EXPECT_EQ(napoveda->toPlainText().contains(S("písmene")), pismena) << napoveda->toPlainText().toStdString();
    EXPECT_EQ(napoveda->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    if (PismaZmerena(napoveda)) {
        EXPECT_EQ(napoveda->verticalScrollBar()->maximum(), 0) << "the hint does not fit its box";
    }

    AdresarTestu();
    Klavesa(Qt::Key_Return); // "Pokračovat"
    ASSERT_TRUE(Prvek("PKolo")->isVisible());
    auto* kolo = Prvek<QLabel>("LKolo");
    EXPECT_TRUE(kolo->isVisible());
    EXPECT_EQ(kolo->text(), S("Kolo voleb je dáno dnešním datem. Klávesou Enter pokračujete zadáním obce a okrsku."));
}
