// A demonstration kit carrying the built Velorin and Velorinst, installed with "Velorinst --davka" under a
// fake date (faketime), with a private CUPS printer; then Velorin is started with the command line of the
// desktop entry the installer created, and its status line shows the installed precinct.

#include "E2EPomoc.h"
#include "common/Soubory.h"
#include "controls/Modalni.h"
#include "platform/Zastupci.h"
#include "shell/Program.h"
#include "shell/Z_hlmenu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velorin;
using namespace velorin::e2e;

namespace {

using E2E = TE2ESTiskarnou;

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

} // namespace
