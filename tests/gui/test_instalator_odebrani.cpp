// The uninstaller copy: the removal of one of two precincts, then the complete removal, driven with the
// keyboard; entries that name folders outside the installation are refused and nothing is deleted for them.

#include "test_instalator_okno_pomoc.h"

#include "ApiDiskuDvojnik.h"
#include "SouboryInstalace.h"
#include "SpousteniProgramu.h"
#include "platform/DiskyDvojnik.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace velorin;
using namespace velorin::test;

namespace {

QStringList Polozky(QListWidget* seznam)
{
    QStringList p;
    for (int i = 0; i < seznam->count(); ++i)
        p << seznam->item(i)->text();
    return p;
}

class OdebraniTest : public PruvodceTest
{
protected:
    // Two precincts of municipality 529304 (districts 05 and 08) installed by the batch mode under `koren`.
    void DvaOkrsky()
    {
        Sada(PopisTestu());
        ASSERT_EQ(Davka({"--obec", "529304", "--okrsek", "1"}), 0) << Hlaseni().toStdString();
        ASSERT_EQ(Davka({"--obec", "529304", "--okrsek", "5"}), 0) << Hlaseni().toStdString();
        ASSERT_TRUE(QFileInfo::exists(koren + SouborProgramu("Zeridav2024")));
    }
    QString Skupina() const { return platforma.programy + "Zozuz2024/"; }
};

} // namespace

TEST_F(OdebraniTest, OneOfTwoPrecinctsThenEverything)
{
    DvaOkrsky();
    TForm1& f = Otevri(koren + SouborProgramu("Zeridav2024"));
    ASSERT_FALSE(konec);
    EXPECT_EQ(f.windowTitle(), "Veroz");
    EXPECT_EQ(Prvek<QLabel>("Panel1")->text(), S("Odebrání programu"));
    auto* seznam = Prvek<QListWidget>("CheckListBox1");
    // Each precinct with its number and municipality, the entry's name after them.
    ASSERT_EQ(Polozky(seznam), (QStringList{S("Okrsek 1 obce Dělená (Velor-Grp K1 00001.05)"),
                                            S("Okrsek 5 obce Dělená (Velor-Grp K1 00005.08)")}));
    ASSERT_EQ(Fokus(), "CheckListBox1");

    // Space checks the current item, Enter goes to "Odebrat", Enter presses it.
    Klavesa(Qt::Key_Space);
    EXPECT_EQ(seznam->item(0)->checkState(), Qt::Checked);
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "BOdebrat");
    Klavesa(Qt::Key_Return);
    EXPECT_FALSE(konec);
    EXPECT_EQ(Polozky(seznam), QStringList{S("Okrsek 5 obce Dělená (Velor-Grp K1 00005.08)")});
    const QString program = koren + "Velorin.K1/";
    EXPECT_FALSE(QFileInfo::exists(program + "Data/00001.05"));
    EXPECT_TRUE(QFileInfo::exists(program + "Data/00005.08/STANICE.RCD"));
    EXPECT_TRUE(QFileInfo::exists(program + "OKRSKY.RCD"));
    EXPECT_FALSE(QFileInfo::exists(platforma.plocha + "Velor-Grp K1 00001.05" + PriponaZastupce));
    EXPECT_FALSE(QFileInfo::exists(Skupina() + "Velor-Grp K1 00001.05" + PriponaZastupce));
    EXPECT_TRUE(QFileInfo::exists(platforma.plocha + "Velor-Grp K1 00005.08" + PriponaZastupce));

    // "Vše" checks every item; the last precinct takes the program folder and then everything else.
    Prvek("CheckBox2")->setFocus();
    Klavesa(Qt::Key_Space);
    EXPECT_EQ(seznam->item(0)->checkState(), Qt::Checked);
    Klavesa(Qt::Key_Space);
    EXPECT_EQ(seznam->item(0)->checkState(), Qt::Unchecked);
    Klavesa(Qt::Key_Space);
    Klavesa(Qt::Key_Tab);
    ASSERT_EQ(Fokus(), "BOdebrat");
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(TextyZprav(), QStringList{S("Byla provedena úplná odinstalce")});
    EXPECT_EQ(konec, 0);
    EXPECT_FALSE(QFileInfo::exists(koren)) << "installation root left";
    EXPECT_FALSE(QFileInfo::exists(Skupina()));
    EXPECT_TRUE(QDir(platforma.plocha).isEmpty());
    // The kit beside it is not touched.
    EXPECT_TRUE(QFileInfo::exists(sada + SouborProgramu("Velorinst")));
}

TEST_F(OdebraniTest, PrecinctWithEnteredOrExportedDataGoesOnlyAfterAQuestionWhoseDefaultIsNo)
{
    DvaOkrsky();
    const QString program = koren + "Velorin.K1/";
    // Precinct 1: data entered (not accepted). Precinct 5: data exported (flag "A"), its copy in "Export".
    ZapisBajty(program + "Data/00001.05/ES529304.00001", "data");
    const QString stanice5 = program + "Data/00005.08/STANICE.RCD";
    QByteArray b = Obsah(stanice5);
    ASSERT_EQ(b.size(), TStanice::Velikost);
    auto st = ZaznamZBajtu<TStanice>(b.constData());
    st.Exportovano.setText("A");
    ZapisBajty(stanice5, ZaznamNaBajty(st));
    ZapisBajty(program + "Data/00005.08/OS529304.00005", "data");
    ZapisBajty(program + "Export/OS529304.00005", "data");

    Otevri(koren + SouborProgramu("Zeridav2024"));
    auto* seznam = Prvek<QListWidget>("CheckListBox1");
    ASSERT_EQ(seznam->count(), 2);
    Prvek<QCheckBox>("CheckBox2")->setChecked(true);
    // The first question answered with Enter alone: the default "Ne" keeps the precinct.
    QString vychozi;
    Modalni::setNextAnswer([&](QDialog& d) {
        auto& box = static_cast<QMessageBox&>(d);
        vychozi = box.defaultButton() ? box.defaultButton()->text() : QString();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    Modalni::setNextAnswer(QMessageBox::Yes);
    Prvek("BOdebrat")->setFocus();
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(TextyZprav(), (QStringList{S("Okrsek 1 obce Dělená má pořízená data. Opravdu je odstranit?"),
                                         S("Okrsek 5 obce Dělená má vyexportovaná data. Opravdu je odstranit?")}));
    EXPECT_EQ(vychozi, "&Ne");
    EXPECT_EQ(Obsah(program + "Data/00001.05/ES529304.00001"), "data");
    EXPECT_TRUE(QFileInfo::exists(platforma.plocha + "Velor-Grp K1 00001.05" + PriponaZastupce));
    EXPECT_FALSE(QFileInfo::exists(program + "Data/00005.08"));
    EXPECT_FALSE(QFileInfo::exists(platforma.plocha + "Velor-Grp K1 00005.08" + PriponaZastupce));
    EXPECT_EQ(Polozky(seznam), QStringList{S("Okrsek 1 obce Dělená (Velor-Grp K1 00001.05)")});
    EXPECT_FALSE(konec) << "no complete removal while a precinct is kept";
}

TEST_F(OdebraniTest, RootWithOtherFilesIsNamedAndAnEmptyListEndsTheProgram)
{
    // The kit carries the uninstaller's runtime, which the installation gives to the copy in the root.
    Sada(PopisTestu());
    for (const char* soubor :
         {"lib/libQt6Core.so.6", "plugins/platforms/libqxcb.so", "translations/qt_cs.qm", "qt.conf"})
        ZapisBajty(sada + soubor, "behove prostredi");
    ASSERT_EQ(Davka({"--obec", "529304", "--okrsek", "1"}), 0) << Hlaseni().toStdString();
    ASSERT_EQ(Davka({"--obec", "529304", "--okrsek", "5"}), 0) << Hlaseni().toStdString();
    ASSERT_EQ(Obsah(koren + "plugins/platforms/libqxcb.so"), "behove prostredi");
    // Afterwards the user puts files of their own into the root and into the runtime's folders.
    ZapisBajty(koren + "moje.txt", "cizí soubor");
    ZapisBajty(koren + "lib/moje/pisnicka.txt", "moje");
    ZapisBajty(koren + "translations/moje.qm", "moje");
    // A work folder of an interrupted installation goes; a "temp" without the installer's mark is the user's
    // and stays.
    for (const char* soubor : {"temp.velorinst/x.xml", "temp/moje.txt"})
        ZapisBajty(koren + soubor, "x");
    ZapisBajty(koren + "temp.velorinst/" + kZnackaPracovni, kTextZnacky);
    Otevri(koren + SouborProgramu("Zeridav2024"));
    Prvek<QCheckBox>("CheckBox2")->setChecked(true);
    Modalni::setNextAnswer(QMessageBox::Ok);
    Prvek<QPushButton>("BOdebrat")->click();
    EXPECT_EQ(TextyZprav(), QStringList{S("Pro úplnou odinstalaci odeberte adresář ") + koren});
    EXPECT_EQ(Obsah(koren + "moje.txt"), S("cizí soubor").toUtf8());
    // Exactly the user's files stay, with the folders that hold them.
    const auto zbylo = StavSlozky(koren);
    std::vector<QString> jmena;
    for (const auto& [jmeno, obsah] : zbylo)
        jmena.push_back(jmeno);
    EXPECT_EQ(jmena,
              (std::vector<QString>{"lib/moje/pisnicka.txt", "moje.txt", "temp/moje.txt", "translations/moje.qm"}));
    EXPECT_EQ(QDir(koren).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"lib", "moje.txt", "temp", "translations"}));
    EXPECT_EQ(QDir(koren + "lib").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"moje"});
    EXPECT_EQ(konec, 0);

    // Nothing installed: "Odebrat" ends the program without a message.
    Modalni::Vymaz();
    konec.reset();
    QDir().mkpath(Skupina());
    VytvorZastupce(koren + SouborProgramu("Zeridav2024"), {}, Skupina() + "Zeridav2024" + PriponaZastupce, {});
    Otevri(koren + SouborProgramu("Zeridav2024"));
    EXPECT_EQ(Prvek<QListWidget>("CheckListBox1")->count(), 0);
    Prvek<QPushButton>("BOdebrat")->click();
    EXPECT_EQ(konec, 0);
    EXPECT_TRUE(TextyZprav().isEmpty());
}

TEST_F(OdebraniTest, EntriesNamingFoldersOutsideTheInstallationAreRefused)
{
    DvaOkrsky();
    // A folder of the user outside the installation root, named by forged entries in the group folder.
    const QString cizi = tmp.path() + "/cizi/";
    ZapisBajty(cizi + "Data/00001.05/dulezite.txt", "data");
    ZapisBajty(cizi + "dopis.txt", "dopis");
    ASSERT_TRUE(VytvorZastupce(cizi + SouborProgramu("Velorin"), {}, Skupina() + "Velor-Grp K9" + PriponaZastupce, {}));
    ASSERT_TRUE(VytvorZastupce(koren + "Velorin.K1/" + SouborProgramu("Velorin"), {"../../../cizi"},
                               Skupina() + "Velor-Grp K8 x" + PriponaZastupce, {}));
    // A folder beside the root whose name begins with the root's name is outside it too.
    const QString vedle = koren.chopped(1) + "2/";
    ZapisBajty(vedle + "Data/00002.05/vedle.txt", "vedle");
    ASSERT_TRUE(
        VytvorZastupce(vedle + SouborProgramu("Velorin"), {}, Skupina() + "Velor-Grp K7" + PriponaZastupce, {}));
    // A link inside the program folder that leads out of it is removed, not followed.
    ASSERT_TRUE(QFile::link(cizi, koren + "Velorin.K1/Data/00005.08/odkaz"));

    Otevri(koren + SouborProgramu("Zeridav2024"));
    EXPECT_EQ(Prvek<QListWidget>("CheckListBox1")->count(), 5);
    Prvek<QCheckBox>("CheckBox2")->setChecked(true);
    Modalni::setNextAnswer(QMessageBox::Ok);
    Prvek<QPushButton>("BOdebrat")->click();
    ASSERT_EQ(TextyZprav().size(), 1);
    EXPECT_TRUE(TextyZprav()[0].contains("Velor-Grp K9")) << TextyZprav()[0].toStdString();
    EXPECT_TRUE(TextyZprav()[0].contains("Velor-Grp K8 x")) << TextyZprav()[0].toStdString();
    EXPECT_TRUE(TextyZprav()[0].contains("Velor-Grp K7")) << TextyZprav()[0].toStdString();
    EXPECT_FALSE(konec);
    EXPECT_EQ(Polozky(Prvek<QListWidget>("CheckListBox1")),
              (QStringList{"Velor-Grp K7", "Velor-Grp K8 x", "Velor-Grp K9"}));
    EXPECT_EQ(Obsah(vedle + "Data/00002.05/vedle.txt"), "vedle");
    EXPECT_EQ(Obsah(cizi + "Data/00001.05/dulezite.txt"), "data");
    EXPECT_EQ(Obsah(cizi + "dopis.txt"), "dopis");
    // The real precincts went.
    EXPECT_FALSE(QFileInfo::exists(koren + "Velorin.K1"));
    EXPECT_TRUE(QFileInfo::exists(koren + SouborProgramu("Zeridav2024")))
        << "no complete removal while entries are left";
}

// The system's own programs the runner starts: a command interpreter ending with a given status, a program that
// writes a file named by its argument, and one that keeps running.
struct TProgramyTestu
{
    QString shell;
    QStringList konec0, konec3;
    // The program, its arguments and the text in front of the file name it writes (on Windows the test program
    // itself, which writes its list of cases there).
    QString nazev;
    QStringList pred;
    QString predSouborem;
    QString bezi;
    QStringList beziArgumenty;
};

TProgramyTestu ProgramyTestu()
{
#ifdef Q_OS_WIN
    return {"cmd.exe",
            {"/c", "exit 0"},
            {"/c", "exit 3"},
            QCoreApplication::applicationFilePath(),
            {"--gtest_list_tests", "--gtest_filter=ExecuteThread.*"},
            "--gtest_output=xml:",
            "cmd.exe",
            {"/c", "for /l %i in (1,0,2) do rem"}};
#else
    return {"/bin/sh", {"-c", "exit 0"}, {"-c", "exit 3"}, "/usr/bin/touch", {}, {}, "/bin/sleep", {"30"}};
#endif
}

TEST(ExecuteThread, ResultOfTheStartedProgram)
{
    const TProgramyTestu p = ProgramyTestu();
    EXPECT_EQ(SpustAPockej(p.shell, p.konec0, 5000, 10, 600), 0);
    EXPECT_EQ(SpustAPockej(p.shell, p.konec3, 5000, 10, 600), 1);
    EXPECT_EQ(SpustAPockej("/nonexistent/program", {}, 5000, 10, 5), -1);
    // Arguments are passed as they are, never through a shell.
    QTemporaryDir tmp;
    const QString soubor = tmp.path() + "/a b;c";
    EXPECT_EQ(
        SpustAPockej(p.nazev, p.pred + QStringList{p.predSouborem + QDir::toNativeSeparators(soubor)}, 20000, 10, 2000),
        0);
    EXPECT_TRUE(QFileInfo::exists(soubor));
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/a"));

    // A program still running after the wait gives 1 and is stopped.
    QElapsedTimer t;
    t.start();
    TExecuteThread vlakno;
    vlakno.FileName = p.bezi;
    vlakno.Argumenty = p.beziArgumenty;
    vlakno.Cekani = 300;
    vlakno.start();
    ASSERT_TRUE(vlakno.wait(10000));
    EXPECT_EQ(vlakno.Result, 1);
    EXPECT_TRUE(vlakno.Dokonceno);
    EXPECT_LT(t.elapsed(), 5000);

    // One that cannot be started leaves the finished flag unset.
    TExecuteThread nic;
    nic.FileName = "/nonexistent/program";
    nic.start();
    ASSERT_TRUE(nic.wait(10000));
    EXPECT_EQ(nic.Result, -1);
    EXPECT_FALSE(nic.Dokonceno);
}

TEST(OdeberDisk, OnlyAListedDriveIsRemovedThroughTheDriveLayer)
{
    QTemporaryDir tmp;
    const QString usb = tmp.path() + "/usb";
    QDir().mkpath(usb);
    TDiskyDvojnik disky;
    NastavDisky(&disky);
    disky.Pripoj(usb);
    // A drive that is not listed is not touched (and is not there).
    EXPECT_TRUE(OdeberDisk(tmp.path(), tmp.path() + "/"));
    EXPECT_TRUE(disky.Odpojene.isEmpty());
    // One that refuses to go stays listed.
    disky.OdpojeniSelze = true;
    EXPECT_FALSE(OdeberDisk(usb, tmp.path() + "/"));
    disky.OdpojeniSelze = false;
    EXPECT_TRUE(OdeberDisk(usb, tmp.path() + "/"));
    EXPECT_EQ(disky.Odpojene, QStringList{usb});
    EXPECT_TRUE(SeznamVymennychDisku().isEmpty());
    NastavDisky(nullptr);
}

// The drive layer of Windows (over a double of its calls): "removedrive.exe" from the program folder gets the
// listed drive "E:" as its one argument; without it the layer's own safe removal takes its place. An ejected
// drive whose letter stays (the medium is out) counts as removed.
TEST(OdeberDisk, WindowsStartsRemovedriveFromTheProgramFolderWithTheListedLetter)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the stand-in for removedrive.exe is a shell script";
#else
    QTemporaryDir tmp;
    const QString program = tmp.path() + "/";
    const QString medium = program + "medium-E";
    TApiDvojnik api;
    Kancelar(api);
    api.souboryMedii[u'E'] = medium;
    TDiskyPismena disky(api);
    NastavDisky(&disky);

    // Without the tool: the layer's removal.
    ZapisBajty(medium, "");
    EXPECT_TRUE(OdeberDisk("e", program));
    EXPECT_EQ(api.Pozadavky(),
              QStringList({"otevri E rw", "zamknout E", "odpojit E", "povolit E", "vysunout E", "zavri E"}));

    // The tool writes down its arguments and takes the medium out, unless told to fail.
    api.mechaniky[u'E'].svazek = TWinApiDisku::TInfo{0x1234ABCD, false};
    const QString nastroj = program + "removedrive.exe";
    ZapisBajty(nastroj, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/argumenty\"\n"
                        "[ -e \"$(dirname \"$0\")/selze\" ] && exit 1\nrm -f \"$(dirname \"$0\")/medium-E\"\n");
    ASSERT_TRUE(QFile::setPermissions(nastroj, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    struct Pripad
    {
        const char* zadani;
        bool selze;
        bool vysledek;
        const char* argumenty; // what the tool got; empty when it was not started
    };
    const Pripad pripady[] = {
        {"E:", false, true, "1\nE:\n"},
        {"e:\\", false, true, "1\nE:\n"},
        {"E:", true, false, "1\nE:\n"},
        {"C:", false, true, ""},             // not listed: not touched, not removable
        {"N:", false, true, ""},             // a network drive
        {"E: & del C:\\*", false, true, ""}, // no drive of the layer
        {"G:", false, true, ""},             // a write-protected card is not listed
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.zadani);
        ZapisBajty(medium, "");
        QFile::remove(program + "argumenty");
        QFile::remove(program + "selze");
        if (p.selze)
            ZapisBajty(program + "selze", "");
        api.volani.clear();
        EXPECT_EQ(OdeberDisk(p.zadani, program), p.vysledek);
        EXPECT_EQ(QFileInfo::exists(program + "argumenty") ? Obsah(program + "argumenty") : QByteArray(),
                  QByteArray(p.argumenty));
        // With the tool in the program folder the layer issues no request of its own.
        EXPECT_TRUE(api.Pozadavky().isEmpty()) << api.volani.join('\n').toStdString();
    }
    NastavDisky(nullptr);
#endif
}

TEST_F(OdebraniTest, CollectionPointGoesWithItsWholeProgramFolder)
{
    Sada(PopisPm());
    // The uninstaller's runtime from the kit is removed with everything else of the installation.
    for (const char* soubor : {"lib/libQt6Core.so.6", "plugins/platforms/libqxcb.so", "qt.conf"})
        ZapisBajty(sada + soubor, "behove prostredi");
    ASSERT_EQ(Davka({"--stanice", "3", "--instaluje", "Eva"}, "TAJNE\nheslo123\n"), 0) << Hlaseni().toStdString();
    ASSERT_TRUE(QFileInfo::exists(koren + "Velorpm.K1/pm.txt"));
    ASSERT_TRUE(QFileInfo::exists(koren + "plugins/platforms/libqxcb.so"));
    Otevri(koren + SouborProgramu("Zeridav2024"));
    EXPECT_EQ(Polozky(Prvek<QListWidget>("CheckListBox1")), QStringList{"Velor-Grp K1"});
    Klavesa(Qt::Key_Space);
    Klavesa(Qt::Key_Return);
    Modalni::setNextAnswer(QMessageBox::Ok);
    Klavesa(Qt::Key_Return);
    EXPECT_EQ(TextyZprav(), QStringList{S("Byla provedena úplná odinstalce")});
    EXPECT_FALSE(QFileInfo::exists(koren));
    EXPECT_TRUE(QFileInfo::exists(sada + SouborProgramu("Velorinst")));
}

TEST_F(OdebraniTest, AnEntryWhoseProgramFolderWasDeletedByHandGoesAndTheRemovalIsCompleted)
{
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529304", "--okrsek", "1"}), 0) << Hlaseni().toStdString();
    ASSERT_TRUE(QDir(koren + "Velorin.K1").removeRecursively());
    Otevri(koren + SouborProgramu("Zeridav2024"));
    EXPECT_EQ(Polozky(Prvek<QListWidget>("CheckListBox1")), QStringList{"Velor-Grp K1 00001.05"});
    Prvek<QCheckBox>("CheckBox2")->setChecked(true);
    Modalni::setNextAnswer(QMessageBox::Ok);
    Prvek<QPushButton>("BOdebrat")->click();
    EXPECT_EQ(TextyZprav(), QStringList{S("Byla provedena úplná odinstalce")});
    EXPECT_EQ(konec, 0);
    EXPECT_FALSE(QFileInfo::exists(koren));
    EXPECT_FALSE(QFileInfo::exists(Skupina()));
    EXPECT_TRUE(QDir(platforma.plocha).isEmpty());
}
