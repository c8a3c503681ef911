// A kit made as the demonstration makes it, with paths relative to the clone ("build/src/shell/napoveda"),
// installed by the batch mode: the help pages land in "napoveda/" of the program folder and every help context
// of the program opens its page there; the installed error catalogue holds a text for every code of the checks;
// the desktop entry shows the program icon shipped in the kit.

#include "E2EPomoc.h"
#include "Sada.h"
#include "common/Soubory.h"
#include "common/Zaznamy.h"
#include "controls/Modalni.h"
#include "platform/Zastupci.h"
#include "shell/Program.h"
#include "shell/Z_hlmenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <set>

using namespace velorin;
using namespace velorin::e2e;

namespace {

using SadaE2E = TE2ESTiskarnou;

// The help contexts of the program: those the main window and its menu items carry, the default topic (0),
// and those of the windows opened from the menu (print preview 20, data entry 40, export dialogs 80).
std::set<int> KontextyNapovedy(const QWidget* hlavni)
{
    std::set<int> kontexty = {0, 20, 40, 80};
    for (const QObject* o : hlavni->findChildren<QObject*>()) {
        if (const int k = o->property("HelpContext").toInt(); k > 0)
            kontexty.insert(k);
    }
    kontexty.insert(hlavni->property("HelpContext").toInt());
    return kontexty;
}

TEST_F(SadaE2E, KitMadeWithRelativePathsInstallsHelpCatalogueAndIcon)
{
    // The kit maker run from the clone's folder with the paths the demonstration gives it.
    const QString napoveda = QFileInfo(QString(VELORIN_PROGRAM)).absolutePath() + "/napoveda";
    ASSERT_TRUE(QFileInfo::exists(napoveda + "/index.html"));
    const QDir klon = QFileInfo(QString(VELORIN_BUILD)).absoluteDir();
    ZapisSouborAtomicky(tmp.path() + "/nastaveni.ini",
                        "[Nastaveni]\nKlicSeznamu=E2eSeznamKlic16x\nKlicArchivu=E2eArchivKlic16x\n"
                        "KlicSadyOkrsku=E2eOkrskyKlic16x\nKlicSadyPM=E2ePrebirKlic16xx\nHesloPredpona=e2e\n"
                        "HesloPripona=12345\nInstalacniHeslo=" +
                            QCryptographicHash::hash("e2eTAJNE12345", QCryptographicHash::Sha256).toHex() +
                            "\nKontaktniAdresa=x\n");
    const QString sada = tmp.path() + "/sada/";
    QProcess p;
    p.setWorkingDirectory(klon.path());
    p.setProcessEnvironment(prostredi);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(VELORIN_SADA, {"--demo", sada, "--nastaveni", tmp.path() + "/nastaveni.ini", "--program",
                           klon.relativeFilePath(VELORIN_PROGRAM), "--program", klon.relativeFilePath(napoveda) + '/',
                           "--program", klon.relativeFilePath(VELORIN_IKONY "/velorin.svg"), "--program",
                           klon.relativeFilePath(VELORIN_IKONY "/velorin.png"), "--instalator", VELORINST});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();

    const QString koren = tmp.path() + "/Veroz";
    const TVysledek i = InstalujUkazku(sada, koren, "2025-01-20 09:30:00", prostredi);
    ASSERT_EQ(i.kod, 0) << i.vystup.toStdString();
    const QString program = koren + "/Velorin.K1/";

    // Help under its own folder name, nothing of the build tree's path.
    EXPECT_TRUE(QFileInfo(program + "napoveda/index.html").isFile());
    EXPECT_EQ(QDir(program + "napoveda").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

    // Every help context of the program opens its page from the installed folder.
    TShellLinkInfo info;
    NactiZastupce(domov + "Desktop/Velor-Grp K1 00999.05.desktop", info);
    Modalni::ZapniTestovaciRezim();
    QDir::setCurrent(info.WorkingDirectory);
    TProgram velorin;
    ASSERT_TRUE(velorin.VytvorOkna(info.PrikazovyRadek.first(), info.PrikazovyRadek.mid(1)));
    const std::set<int> kontexty = KontextyNapovedy(velorin.HlavniOkno());
    EXPECT_GE(kontexty.size(), 5u);
    for (const int k : kontexty) {
        SCOPED_TRACE(k);
        const QString stranka = program + "napoveda/" + (k ? QString::number(k) : QString("index")) + ".html";
        ASSERT_TRUE(QFileInfo(stranka).isFile()) << stranka.toStdString();
        QTextBrowser prohlizec;
        prohlizec.setSearchPaths({program + "napoveda/"});
        prohlizec.setSource(QUrl::fromLocalFile(stranka));
        EXPECT_FALSE(prohlizec.documentTitle().isEmpty());
        EXPECT_GT(prohlizec.toPlainText().size(), 40);
    }

    // The installed catalogue holds every code of the kit maker's catalogue with its text and type letter.
    std::map<int, std::pair<QString, QString>> nainstalovane;
    for (const TChybaInfo& z : CtiZaznamy<TChybaInfo>(program + "cischyb.rcd"))
        nainstalovane[z.Chyba] = {z.TypChyby.text(), z.ZkrText.text().trimmed()};
    const std::vector<sada::TChyba> katalog = sada::KatalogChyb();
    EXPECT_EQ(nainstalovane.size(), katalog.size());
    for (const sada::TChyba& c : katalog)
        EXPECT_EQ(nainstalovane[c.chyba], std::make_pair(c.typ, c.text)) << c.chyba;

    // The launcher shows the icon shipped in the kit.
    EXPECT_EQ(info.IconLocation, program + "velorin.svg");
    EXPECT_TRUE(QFileInfo(program + "velorin.png").isFile());
    EXPECT_EQ(Modalni::Neocekavanych(), 0);
}

} // namespace
