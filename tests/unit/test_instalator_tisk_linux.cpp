// The installer's platform services on Linux (CUPS, fontconfig, file size limits): the font test and the protocol
// written as a PDF when no printer takes it.

#include "TestPomoc.h"

#include "PlatformaQt.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <sys/resource.h>

#include <csignal>

using namespace velorin;
using namespace velorin::test;

namespace {

QGuiApplication& Aplikace()
{
    static int argc = 1;
    static char jmeno[] = "test_instalator";
    static char* argv[] = {jmeno, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

TEST(PlatformaQt, CourierNewIsFoundThroughItsMetricTwinButNotItsCeVariant)
{
    Aplikace();
    TPlatformaQt p;
    // Liberation Mono (fonts-liberation) stands in for Courier New; nothing stands in for "Courier New CE".
    EXPECT_TRUE(p.JePismo("Courier New"));
    EXPECT_FALSE(p.JePismo("Courier New CE"));
    // A proportional font fails the test of ten "i" against ten "m".
    EXPECT_FALSE(p.JePismo("Arial"));
    EXPECT_EQ(SkutecnePismo("Arial"), "Liberation Sans");
}

TEST(PlatformaQt, ProtocolBecomesAPdfWhenNoPrinterIsReachable)
{
    Aplikace();
    QTemporaryDir tmp;
    // A CUPS server that does not exist: no printer at all.
    qputenv("CUPS_SERVER", (tmp.path() + "/zadny.sock").toUtf8());
    TPlatformaQt p;
    EXPECT_FALSE(p.MaTiskarnu());
    const QString pdf = tmp.path() + "/Protokol o instalaci.pdf";
    const QStringList radky = {"", QString(20, ' ') + "Protokol o instalaci programu",
                               S("          Obec            : 999999 - Ukázková obec")};
    EXPECT_EQ(p.TiskniProtokol(radky, "Courier New", true, pdf), pdf);
    qunsetenv("CUPS_SERVER");
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) chybí";
    QProcess t;
    t.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(t.waitForFinished(30000));
    const QString text = QString::fromUtf8(t.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Protokol o instalaci programu")) << text.toStdString();
    EXPECT_TRUE(text.contains(S("999999 - Ukázková obec"))) << text.toStdString();
}

TEST(PlatformaQt, ProtocolThatDoesNotFitOnTheDiskIsAnErrorAndKeepsTheOldFile)
{
    Aplikace();
    QTemporaryDir tmp;
    qputenv("CUPS_SERVER", (tmp.path() + "/zadny.sock").toUtf8());
    TPlatformaQt p;
    const QString pdf = tmp.path() + "/Protokol o instalaci.pdf";
    ZapisBajty(pdf, "stary protokol");
    // No file may grow beyond 2 KiB, as on a nearly full disk; a write past it fails instead of a signal.
    rlimit puvodni{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &puvodni), 0);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit mez = puvodni;
    mez.rlim_cur = 2048;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &mez), 0);
    bool chyba = false;
    try {
        p.TiskniProtokol({"Protokol o instalaci programu", S("Obec: 999999 - Ukázková obec")}, "Courier New", true,
                         pdf);
    } catch (const EVelorin& e) {
        chyba = true;
        EXPECT_TRUE(e.zprava().contains(pdf)) << e.zprava().toStdString();
    }
    ::setrlimit(RLIMIT_FSIZE, &puvodni);
    std::signal(SIGXFSZ, signal);
    qunsetenv("CUPS_SERVER");
    EXPECT_TRUE(chyba) << "a cut PDF reported as written";
    EXPECT_EQ(Obsah(pdf), "stary protokol");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Protokol o instalaci.pdf"});
}

} // namespace
