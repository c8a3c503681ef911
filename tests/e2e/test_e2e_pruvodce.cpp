// The wizard on a real X server: a demonstration kit made by velorin-sada with the built programs, Velorinst
// started without arguments under a fake date and driven with key presses alone (xdotool, through the X
// server's input), then the installed Velorin started from the desktop entry the installer created.

#include "E2EPomoc.h"
#include "platform/Zastupci.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace velorin;
using namespace velorin::e2e;

namespace {

// The X window of that title, waited for up to `ms`; empty when none appears.
QString CekejNaOkno(const QString& titulek, const QProcessEnvironment& prostredi, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        const TVysledek v = Spust("xdotool", {"search", "--onlyvisible", "--name", titulek}, prostredi);
        const QString okno = v.vystup.trimmed().section(u'\n', 0, 0);
        if (v.kod == 0 && !okno.isEmpty())
            return okno;
        QThread::msleep(200);
    }
    return {};
}

// Presses the keys on the window that has the input focus, with time for the window to act on each.
void Klavesy(const QStringList& klavesy, const QProcessEnvironment& prostredi)
{
    for (const QString& k : klavesy) {
        const TVysledek v = Spust("xdotool", {"key", "--delay", "150", k}, prostredi);
        EXPECT_EQ(v.kod, 0) << v.vystup.toStdString();
        QThread::msleep(700);
    }
}

void Pis(const QString& text, const QProcessEnvironment& prostredi)
{
    const TVysledek v = Spust("xdotool", {"type", "--delay", "100", text}, prostredi);
    EXPECT_EQ(v.kod, 0) << v.vystup.toStdString();
    QThread::msleep(700);
}

class E2EPruvodce : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "bez X serveru (spouští se pod xvfb-run)";
        for (const char* nastroj : {"faketime", "cupsd", "xdotool"}) {
            if (QStandardPaths::findExecutable(nastroj).isEmpty() &&
                QStandardPaths::findExecutable(nastroj, {"/usr/sbin"}).isEmpty())
                GTEST_SKIP() << nastroj << " není nainstalován (./dev deps)";
        }
        // Beside the build, not in /tmp: the wizard offers only file systems on disks.
        QDir().mkpath(E2E_DOCASNE);
        tmp = std::make_unique<QTemporaryDir>(QStringLiteral(E2E_DOCASNE) + "/pruvodce-XXXXXX");
        ASSERT_TRUE(tmp->isValid());
        SpustTiskarnuADomov(tmp->path(), "xcb", tiskarnaBezi, domov, prostredi);
    }

    void TearDown() override
    {
        for (QProcess* p : {&instalator, &velorin}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        if (tiskarnaBezi)
            Spust(TISKARNA_SKRIPT, {"stop", tmp->path() + "/cups"}, QProcessEnvironment::systemEnvironment());
    }

    std::unique_ptr<QTemporaryDir> tmp;
    QString domov;
    QProcessEnvironment prostredi;
    QProcess instalator, velorin;
    bool tiskarnaBezi = false;
};

TEST_F(E2EPruvodce, PrecinctInstalledWithKeysThenStartedFromItsDesktopEntry)
{
    const QString sada = VytvorUkazkovouSadu(tmp->path() + "/", prostredi);
    instalator.setProcessEnvironment(prostredi);
    instalator.setProcessChannelMode(QProcess::MergedChannels);
    instalator.setWorkingDirectory(sada);
    // 20 January 2025: the first round.
    instalator.start("faketime", {"2025-01-20 09:30:00", sada + "Velorinst"});
    ASSERT_TRUE(instalator.waitForStarted());
    const QString okno = CekejNaOkno(QString::fromUtf8("Veroz do Senátu Parlamentu ČR"), prostredi);
    ASSERT_FALSE(okno.isEmpty()) << QString::fromUtf8(instalator.readAll()).toStdString();
    Spust("xdotool", {"windowfocus", "--sync", okno}, prostredi);
    QThread::msleep(500);

    // "Pokračovat" (home folder + "/Veroz"), the round, municipality, precinct, "Instalovat", "Konec instalace".
    Klavesy({"Return", "Return"}, prostredi);
    Pis("999999", prostredi);
    Klavesy({"Return"}, prostredi);
    Pis("999", prostredi);
    Klavesy({"Return", "Return"}, prostredi);
    // "Konec instalace" comes once the installation and its protocol are done: Enter until the installer ends.
    for (int i = 0; i < 30 && !instalator.waitForFinished(2000); ++i)
        Klavesy({"Return"}, prostredi);
    ASSERT_EQ(instalator.state(), QProcess::NotRunning)
        << "the installer did not end; focus: "
        << Spust("xdotool", {"getwindowfocus", "getwindowname"}, prostredi).vystup.toStdString()
        << Spust("find", {domov, "-maxdepth", "4"}, prostredi).vystup.toStdString();
    const QString vystup = QString::fromUtf8(instalator.readAll());
    ASSERT_EQ(instalator.exitStatus(), QProcess::NormalExit) << vystup.toStdString();
    ASSERT_EQ(instalator.exitCode(), 0) << vystup.toStdString();

    const QString program = domov + "Veroz/Velorin.K1/";
    EXPECT_TRUE(QFileInfo::exists(program + "Data/00999.05/STANICE.RCD"));
    EXPECT_TRUE(QFileInfo::exists(program + "Data/00999.05/HLASO.RCD"));
    EXPECT_FALSE(QFileInfo::exists(domov + "Veroz/temp"));
    const QString zastupce = domov + "Desktop/Velor-Grp K1 00999.05.desktop";
    TShellLinkInfo info;
    NactiZastupce(zastupce, info);
    ASSERT_EQ(info.PrikazovyRadek, QStringList({program + "Velorin", "00999.05"}));

    // The installed program from its desktop entry: its main window comes up on the X server.
    velorin.setProcessEnvironment(prostredi);
    velorin.setProcessChannelMode(QProcess::MergedChannels);
    velorin.start(VELORIN_ZASTUPCE, {zastupce});
    ASSERT_TRUE(velorin.waitForStarted());
    const QString hlavni = CekejNaOkno(QString::fromUtf8("pořízení dat okrskovými volebními komisemi"), prostredi);
    EXPECT_FALSE(hlavni.isEmpty()) << QString::fromUtf8(velorin.readAll()).toStdString();
    EXPECT_EQ(velorin.state(), QProcess::Running);
}

} // namespace
