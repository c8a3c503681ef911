// A demonstration kit carrying the built Velorin and Velorinst, installed with "Velorinst --davka" under a
// fake date (faketime), with a private CUPS printer; then Velorin is started with the command line of the
// desktop entry the installer created, and its status line shows the installed precinct.

#include "E2EPomoc.h"
#include "common/Soubory.h"
#include "controls/Modalni.h"
#include "platform/JedinaInstance.h"
#include "platform/Zastupci.h"
#include "shell/Program.h"
#include "shell/Z_hlmenu.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace velorin;
using namespace velorin::e2e;

namespace {

using E2E = TE2ESTiskarnou;

// Every file under the folders with its content.
std::map<QString, QByteArray> Stav(const QStringList& slozky)
{
    std::map<QString, QByteArray> out;
    for (const QString& slozka : slozky) {
        QDirIterator it(slozka, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString s = it.next();
            out[s] = CtiSoubor(s);
        }
    }
    return out;
}

// The output of a running process read until it holds `text`; false when the process ends first.
bool CekejNaVystup(QProcess& p, const QString& text, QByteArray& vystup)
{
    while (!QString::fromUtf8(vystup).contains(text)) {
        if (p.state() == QProcess::NotRunning || !p.waitForReadyRead(60000))
            return false;
        vystup += p.readAll();
    }
    return true;
}

TEST_F(E2E, KitInstalledInBatchModeStartsThePrecinctFromItsDesktopEntry)
{
    const QString sada = VytvorUkazkovouSadu(tmp.path() + "/", prostredi);
    // 20 January 2025: the first round (any date after 30 January 2025 gives the second).
    const QString koren = tmp.path() + "/Moje volby/Veroz";
    const TVysledek i = InstalujUkazku(sada, koren, "2025-01-20 09:30:00", prostredi);
    ASSERT_EQ(i.kod, 0) << i.vystup.toStdString();
    EXPECT_TRUE(i.vystup.contains("Konec instalace")) << i.vystup.toStdString();
    EXPECT_TRUE(i.vystup.contains("Protokol o instalaci: Zkusebni")) << i.vystup.toStdString();

    // The installed station record, read back by the technicians' tool.
    const QString program = koren + "/Velorin.K1/";
    const TVysledek z = Spust(VELORIN_NASTROJ, {"zaznamy", program + "Data/00999.05/STANICE.RCD"}, prostredi);
    ASSERT_EQ(z.kod, 0) << z.vystup.toStdString();
    EXPECT_TRUE(z.vystup.contains("\"Kolo\": \"1\"")) << z.vystup.toStdString();

    // The desktop entry on the desktop starts Velorin for that precinct.
    TShellLinkInfo info;
    NactiZastupce(domov + "Desktop/Velor-Grp K1 00999.05.desktop", info);
    ASSERT_EQ(info.PrikazovyRadek, QStringList({program + "Velorin", "00999.05"}));
    EXPECT_EQ(info.WorkingDirectory, program);
    EXPECT_TRUE(QFileInfo(info.PathName).isExecutable());

    // The program started with that command line, here in this process so that its window can be read.
    Modalni::ZapniTestovaciRezim();
    QDir::setCurrent(info.WorkingDirectory);
    TProgram velorin;
    ASSERT_TRUE(velorin.VytvorOkna(info.PrikazovyRadek.first(), info.PrikazovyRadek.mid(1)));
    velorin.HlavniOkno()->show();
    QCoreApplication::processEvents();
    auto text = [&](const char* jmeno) {
        const auto* l = velorin.HlavniOkno()->findChild<QLabel*>(jmeno);
        return l ? l->text() : QString("(chybí %1)").arg(jmeno);
    };
    EXPECT_EQ(text("StatusObec_Lbl"), QString::fromUtf8("Obec: 999999 - Ukázková obec"));
    EXPECT_EQ(text("StatusOkrsek_Lbl"), "Okrsek: 999");
    EXPECT_EQ(text("StatusKolo_Lbl"), "Kolo: 1");
    EXPECT_TRUE(text("StatusObvod_lbl").contains(QString::fromUtf8("Ukázkový obvod")))
        << text("StatusObvod_lbl").toStdString();
    EXPECT_EQ(Modalni::Neocekavanych(), 0);
}

// Two batch installations into one root at the same time: the first takes the installer's lock at its start and
// waits there for its passwords; the second, started meanwhile, is refused and changes nothing; the first then
// completes.
TEST_F(E2E, OfTwoInstallersAtOnceTheSecondIsRefusedAndTheFirstCompletes)
{
    QDir().mkpath(tmp.path() + "/demo");
    VytvorUkazkovouSadu(tmp.path() + "/demo/", prostredi); // writes the settings file of the tests
    // Its collection-point key is one character too long for a collection-point kit.
    const QString nastaveni = tmp.path() + "/nastaveni.ini";
    ZapisSouborAtomicky(nastaveni, CtiSoubor(tmp.path() + "/demo/nastaveni.ini")
                                       .replace("KlicSadyPM=E2ePrebirKlic16xx", "KlicSadyPM=E2ePrebirKlic16x"));
    ZapisSouborAtomicky(tmp.path() + "/Velorpm", "#!/bin/sh\n");
    ZapisSouborAtomicky(tmp.path() + "/pm.json", R"({
  "misto": "PrebiraciMisto", "protokol": "N", "cisloPm": "045", "md5prog": "0123456789abcdef0123456789abcdef",
  "okresy": [{"kod": "3201", "nazev": "Benesov"}],
  "obce": [{"obec": "529303", "nazev": "Benesov", "okres": "3201", "cpou": "45",
            "obvody": [{"obvod": "41", "okrsky": [[1, 10]]}]}],
  "obvody": [{"obvod": "41", "nazev": "Benesov",
              "kandidati": [{"ckand": "1", "jmeno": "Jana", "prijmeni": "Novakova", "platnost": "A", "zvolenK1": "2"}]}],
  "volici": [{"obec": "529303", "okrsek": 1, "pocet": 812}],
  "prebiraciMista": [{"cpou": "45", "nazev": "Benesov", "okres": "3201", "obecpou": "529303"}],
  "chyby": [{"chyba": 8, "typ": "P", "text": "Chyba"}],
  "akce": [{"akce": "90", "nazev": "Instalace programu"}]
})");
    const QString sada = tmp.path() + "/pm/";
    const TVysledek s = Spust(VELORIN_SADA,
                              {tmp.path() + "/pm.json", sada, "--nastaveni", nastaveni, "--program",
                               tmp.path() + "/Velorpm", "--instalator", VELORINST},
                              prostredi);
    ASSERT_EQ(s.kod, 0) << s.vystup.toStdString();
    const QString koren = tmp.path() + "/Veroz";
    const QStringList argumenty = {"--davka", "--koren", koren, "--stanice", "7", "--instaluje", "Jan"};
    const QByteArray hesla = "TAJNE\nheslo123\n";

    QProcess prvni;
    prvni.setProcessEnvironment(prostredi);
    prvni.setProcessChannelMode(QProcess::MergedChannels);
    prvni.start(sada + "Velorinst", argumenty);
    QByteArray vystup;
    ASSERT_TRUE(CekejNaVystup(prvni, QString::fromUtf8("Instalace programu pro pořízení okrskových výsledků"), vystup))
        << vystup.toStdString();
    // The root, the menu and the desktop.
    const QStringList instalace = {koren, domov + ".local", domov + "Desktop"};
    const auto pred = Stav(instalace);

    const TVysledek druhy = Spust(sada + "Velorinst", argumenty, prostredi, hesla);
    EXPECT_EQ(druhy.kod, 1) << druhy.vystup.toStdString();
    EXPECT_TRUE(druhy.vystup.contains(QString::fromUtf8("Aplikace je spuštěna!!!"))) << druhy.vystup.toStdString();
    EXPECT_FALSE(druhy.vystup.contains("Konec instalace")) << druhy.vystup.toStdString();
    EXPECT_TRUE(pred == Stav(instalace));

    prvni.write(hesla);
    prvni.closeWriteChannel();
    ASSERT_TRUE(prvni.waitForFinished(180000));
    vystup += prvni.readAll();
    EXPECT_EQ(prvni.exitCode(), 0) << vystup.toStdString();
    EXPECT_TRUE(QString::fromUtf8(vystup).contains("Konec instalace")) << vystup.toStdString();
    const QString program = koren + "/Velorpm.K2/";
    EXPECT_TRUE(QFileInfo(program + "Velorpm").isExecutable());
    EXPECT_TRUE(QFileInfo::exists(program + "STANICE.RCD"));
    EXPECT_TRUE(QFileInfo::exists(domov + "Desktop/Velor-Grp K2.desktop"));
}

// A reinstallation while the precinct program runs (holds its lock) is refused and leaves every file as it was.
TEST_F(E2E, AReinstallationWhileThePrecinctProgramRunsIsRefusedAndChangesNothing)
{
    const QString sada = VytvorUkazkovouSadu(tmp.path() + "/", prostredi);
    const QString koren = tmp.path() + "/Veroz";
    const TVysledek i = InstalujUkazku(sada, koren, "2025-01-20 09:30:00", prostredi);
    ASSERT_EQ(i.kod, 0) << i.vystup.toStdString();
    const QString okrsek = koren + "/Velorin.K1/Data/00999.05/";
    ZapisSouborAtomicky(okrsek + "ES999999.00999", "data komise");
    const QStringList instalace = {koren, domov + ".local", domov + "Desktop"};
    const auto pred = Stav(instalace);

    TJedinaInstance velorin(QString::fromUtf8("SE - okrskový program"), domov + "run");
    ASSERT_TRUE(velorin.Zamkni());
    const TVysledek r = InstalujUkazku(sada, koren, "2025-01-20 10:30:00", prostredi);
    EXPECT_EQ(r.kod, 1) << r.vystup.toStdString();
    EXPECT_TRUE(r.vystup.contains(QString::fromUtf8("Aplikace je spuštěna!!!"))) << r.vystup.toStdString();
    EXPECT_TRUE(pred == Stav(instalace));
    EXPECT_EQ(CtiSoubor(okrsek + "ES999999.00999"), "data komise");
}

} // namespace
