// The commission's whole job on an installed precinct: the demonstration kit installed by Velorinst's batch mode,
// then Velorin for that precinct: the record typed with the keyboard, saved without a fatal error, "Yes" to the
// export, the export to the program's "Export" folder, two copies of the record T/5 printed on a CUPS queue that
// writes its jobs into a file (no physical printer), the export flag "A", the exported file equal to the "O" file.

#include "E2EPomoc.h"
#include "common/Archiv.h"
#include "common/SElib.h"
#include "common/Soubory.h"
#include "controls/Modalni.h"
#include "entry/R_vstup.h"
#include "shell/Program.h"
#include "shell/Z_hlmenu.h"

#include "../gui/test_export_pomoc.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace velorin;
using namespace velorin::e2e;

namespace {

QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// ---- The keyboard, where the focus is ----
void Zpracuj()
{
    for (int kolo = 0; kolo < 3; ++kolo) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}
QString Fokus()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}
void Klavesa(Qt::Key klavesa)
{
    QTest::keyClick(QApplication::focusWidget(), klavesa);
    Zpracuj();
}
void Radek(const QString& text)
{
    for (QChar znak : text) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(znak), Qt::NoModifier);
        Zpracuj();
    }
    Klavesa(Qt::Key_Return);
}

class E2EPrace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        for (const char* nastroj : {"faketime", "cupsd", "lpadmin", "lpstat", "lp", "pdftotext"}) {
            if (QStandardPaths::findExecutable(nastroj).isEmpty() &&
                QStandardPaths::findExecutable(nastroj, {"/usr/sbin"}).isEmpty())
                GTEST_SKIP() << nastroj << " není nainstalován (./dev deps)";
        }
        prostredi = QProcessEnvironment::systemEnvironment();
        SpustTiskarnu();
        ASSERT_FALSE(HasFailure());
        // This process prints through that server too.
        qputenv("CUPS_SERVER", server.toUtf8());
        prostredi.insert("CUPS_SERVER", server);
        const QString domov = tmp.path() + "/domov/";
        QDir().mkpath(domov + "run");
        QFile::setPermissions(domov + "run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        prostredi.insert("HOME", domov);
        prostredi.insert("XDG_DATA_HOME", domov + ".local/share");
        prostredi.insert("XDG_CONFIG_HOME", domov + ".config");
        prostredi.insert("XDG_RUNTIME_DIR", domov + "run");
        prostredi.insert("QT_QPA_PLATFORM", "offscreen");
        prostredi.remove("VELORIN_NASTAVENI");
        const QString asan = prostredi.value("ASAN_OPTIONS");
        prostredi.insert("ASAN_OPTIONS", (asan.isEmpty() ? QString() : asan + ':') + "verify_asan_link_order=0");
    }

    void TearDown() override
    {
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            cupsd.waitForFinished(10000);
        }
    }

    // A private CUPS server listening only on a socket in the test's folder, with one queue "Zapis" whose
    // backend (a shell script of the test, in the server's own program folder) writes every job into its own
    // file in `tisky`: the print path of the program without a physical printer.
    void SpustTiskarnu()
    {
        const QString k = tmp.path() + "/cups/";
        tisky = tmp.path() + "/tisky/";
        for (const char* slozka : {"spool", "tmp", "cache", "state", "log", "bin/backend"})
            QDir().mkpath(k + slozka);
        QDir().mkpath(tisky);
        for (const char* slozka : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + slozka, k + "bin/" + slozka);
        // A backend readable only by root runs as root, so it may write into the test's folder.
        ZapisSouborAtomicky(
            k + "bin/backend/soubory",
            "#!/bin/sh\n"
            "[ $# -eq 0 ] && { echo 'direct soubory \"Unknown\" \"Soubory\"'; exit 0; }\n"
            "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi >\"${DEVICE_URI#soubory:}/uloha-$1.pdf\"\n");
        QFile::setPermissions(k + "bin/backend/soubory", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        server = k + "cups.sock";
        ZapisSouborAtomicky(k + "cupsd.conf", ("Listen " + server +
                                               "\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                               "  </Limit>\n</Policy>\n")
                                                  .toUtf8());
        QByteArray soubory = ("ServerRoot " + k + "\nServerBin " + k + "bin\n").toUtf8();
        for (const char* klic : {"RequestRoot spool", "TempDir tmp", "CacheDir cache", "StateDir state",
                                 "AccessLog log/access_log", "ErrorLog log/error_log", "PageLog log/page_log"}) {
            const QStringList kv = QString::fromLatin1(klic).split(' ');
            soubory += (kv[0] + ' ' + k + kv[1] + '\n').toUtf8();
        }
        ZapisSouborAtomicky(k + "cups-files.conf",
                            soubory + "PrintcapFormat bsd\nPrintcap " + (k + "printcap\n").toUtf8());

        cupsd.setProcessChannelMode(QProcess::MergedChannels);
        cupsd.start(QStandardPaths::findExecutable("cupsd", {"/usr/sbin"}),
                    {"-f", "-c", k + "cupsd.conf", "-s", k + "cups-files.conf"});
        ASSERT_TRUE(cupsd.waitForStarted(10000));
        // lpstat -r exits with 0 also while the scheduler is not up yet: its answer is what tells.
        QProcessEnvironment anglicky = prostredi;
        anglicky.insert("LC_ALL", "C");
        for (int i = 0;
             i < 100 && !Spust("lpstat", {"-h", server, "-r"}, anglicky).vystup.contains("scheduler is running"); ++i)
            QThread::msleep(100);
        const QString lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"});
        for (const QStringList& a :
             {QStringList{"-h", server, "-p", "Zapis", "-E", "-v", "soubory:" + tisky, "-m", "raw"},
              QStringList{"-h", server, "-d", "Zapis"}}) {
            const TVysledek b = Spust(lpadmin, a, prostredi);
            ASSERT_EQ(b.kod, 0) << b.vystup.toStdString();
        }
    }

    // The jobs the queue has written, in the order of their numbers.
    QStringList Tisky() const
    {
        QStringList ulohy = QDir(tisky).entryList({"uloha-*.pdf"}, QDir::Files);
        std::sort(ulohy.begin(), ulohy.end(), [](const QString& a, const QString& b) {
            return a.mid(6).section('.', 0, 0).toInt() < b.mid(6).section('.', 0, 0).toInt();
        });
        return ulohy;
    }

    // The demonstration kit with the built programs, installed for precinct 999 of municipality 999999 in the
    // first round; returns the program folder.
    QString Instaluj()
    {
        const QString sada = VytvorUkazkovouSadu(tmp.path() + "/", prostredi);
        const QString koren = tmp.path() + "/volby";
        const TVysledek i = InstalujUkazku(sada, koren, "2025-01-20 20:00:00", prostredi);
        EXPECT_EQ(i.kod, 0) << i.vystup.toStdString();
        return koren + "/Velorin.K1/";
    }

    QTemporaryDir tmp;
    QProcessEnvironment prostredi;
    QProcess cupsd;
    QString server;
    QString tisky;
};

// The record of the demonstration precinct typed as the commission types it, Enter after every value.
void NapisZaznam(TR_Vstupni_Form& okno)
{
    ASSERT_EQ(Fokus(), "R_SEdZahajeno1");
    for (const char* cas : {"14:00", "22:00", "8:00", "14:00"})
        Radek(cas);
    for (const char* volba : {"R_OdrocNRB", "R_ProdlNRB", "R_PrerusNRB"}) {
        ASSERT_EQ(Fokus(), volba);
        for (int i = 0; i < 5; ++i) // "no" and its four empty fields
            Klavesa(Qt::Key_Return);
    }
    ASSERT_EQ(Fokus(), "R_StiznNRB");
    Klavesa(Qt::Key_Return);
    Klavesa(Qt::Key_Return); // the number of sheets stays empty
    ASSERT_EQ(Fokus(), "R_SchrankaNRB");
    Klavesa(Qt::Key_Left); // "byla"
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "Dalsi_Btn");
    Klavesa(Qt::Key_Return);

    ASSERT_EQ(Fokus(), "R_EdZapsOsoby");
    for (const char* pocet : {"850", "600", "598", "590"})
        Radek(pocet);
    ASSERT_EQ(Fokus(), "Dalsi2_Btn");
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(Fokus(), "R_EdHlasy1");
    for (const char* hlasy : {"300", "200", "0", "90"})
        Radek(hlasy);
    ASSERT_EQ(Fokus(), "R_EdT5PoslKand");
    Klavesa(Qt::Key_Return);

    auto* zalozky = okno.findChild<QTabWidget*>("R_TN_T5");
    ASSERT_NE(zalozky, nullptr);
    ASSERT_EQ(zalozky->currentIndex(), 3);
    Radek("7");
    Radek("5");
    Radek(S("Marie Dvořáková"));
    for (const char* jmeno : {"Jan Král", "Eva Malá", "Petr Velký", "Ivana Nová"})
        Radek(S(jmeno));
    Radek(S("Jan Král"));
    Radek(QString());
    ASSERT_EQ(Fokus(), "UlozitOkrBtn");
}

TEST_F(E2EPrace, RecordTypedSavedExportedToTheFolderAndPrintedTwice)
{
    const QString program = Instaluj();
    ASSERT_FALSE(HasFailure());
    const QString stanice = program + "Data/00999.05/";
    ASSERT_TRUE(QFileInfo(stanice + "STANICE.RCD").isFile());

    Modalni::ZapniTestovaciRezim();
    QDir::setCurrent(program);
    TProgram velorin;
    ASSERT_TRUE(velorin.VytvorOkna(program + "Velorin", {"00999.05"}));
    TSE_menu* hlavni = velorin.HlavniOkno();
    hlavni->show();
    hlavni->activateWindow();
    QApplication::setActiveWindow(hlavni);
    Zpracuj();
    hlavni->Timer->stop();
    test::Snimek(*hlavni, "e2e_0_hlavni");

    // Every window that comes, in its order: the data-entry window (typed and saved), the control protocol in
    // the preview, "Yes" to the export, the information before the export, the device dialog (the folder),
    // the information about the export, the copies dialog (2), the record in the preview.
    QStringList okna;
    auto zavri = [&](QDialog& d) {
        okna << d.objectName();
        test::Snimek(d, qPrintable("e2e_" + QString::number(okna.size()) + "_" + d.objectName()));
        d.reject();
    };
    Modalni::setNextAnswer([&](QDialog& d) {
        okna << d.objectName();
        NapisZaznam(static_cast<TR_Vstupni_Form&>(d));
        test::Snimek(d, "e2e_1_vstup_strana4");
        Klavesa(Qt::Key_Return);
    });
    Modalni::setNextAnswer(zavri);
    Modalni::setNextAnswer([&](QDialog& d) {
        okna << static_cast<QMessageBox&>(d).text();
        static_cast<QMessageBox&>(d).button(QMessageBox::Yes)->click();
    });
    Modalni::setNextAnswer([&](QDialog& d) {
        okna << d.findChild<QLabel*>("titulek2")->text();
        d.accept();
    });
    Modalni::setNextAnswer([&](QDialog& d) {
        auto* seznam = d.findChild<QComboBox*>("Z_SeznZar_CB");
        okna << seznam->currentText();
        test::Snimek(d, "e2e_5_zarizeni");
        QTest::mouseClick(d.findChild<QPushButton*>("Z_ExportDatOK_Btn"), Qt::LeftButton);
    });
    Modalni::setNextAnswer([&](QDialog& d) {
        okna << d.findChild<QLabel*>("titulek2")->text();
        test::Snimek(d, "e2e_6_informace");
        d.accept();
    });
    Modalni::setNextAnswer([&](QDialog& d) {
        okna << d.objectName();
        test::Snimek(d, "e2e_7_kopie");
        QTest::mouseClick(d.findChild<QPushButton*>("Z_PKOK_Btn"), Qt::LeftButton);
    });
    // The record in the preview: its status line says where the copies went.
    QString stavNahledu;
    Modalni::setNextAnswer([&](QDialog& d) {
        stavNahledu = d.findChild<QLabel*>("StavTisku_Lbl")->text();
        zavri(d);
    });
    QTest::keyClick(hlavni, Qt::Key_F2);
    Zpracuj();

    EXPECT_EQ(Modalni::Neocekavanych(), 0);
    EXPECT_EQ(Modalni::PripravenychOdpovedi(), 0);
    EXPECT_EQ(okna, QStringList({"R_Vstupni_Form", "previewF", S("Chcete pokračovat exportem dat a tiskem zápisu?"),
                                 S("TISK ZÁPISU I EXPORT DAT POVOLEN."), S("do adresáře ") + program + "Export ",
                                 S("Export dat na pevný disk proveden."), "Z_PocetKopii_F", "previewF"}));
    EXPECT_EQ(stavNahledu, S("Odesláno na tiskárnu „Zapis“"));

    // The accepted file, exported byte for byte; the export flag "A".
    const QString jmeno = "OS999999.00999";
    EXPECT_TRUE(QFileInfo(stanice + jmeno).isFile());
    EXPECT_FALSE(QFileInfo(stanice + "E" + jmeno.mid(1)).exists());
    const QByteArray prijata = CtiSoubor(stanice + jmeno);
    EXPECT_FALSE(prijata.isEmpty());
    EXPECT_EQ(CtiSoubor(program + "Export/" + jmeno), prijata);
    EXPECT_EQ(CtiPrvniZaznam<TStanice>(stanice + "STANICE.RCD").Exportovano.text(), "A");
    NactiArchiv(Volby.AktOkrsek, "O");
    EXPECT_EQ(Volby.DataT5.ZapsOsoby, 850);
    EXPECT_EQ(Volby.DataT5.PlatneHlasy, 590);

    // The installation protocol came first; then two copies of the record T/5 of this precinct.
    QStringList ulohy;
    for (int i = 0; i < 300 && (ulohy = Tisky()).size() < 3; ++i)
        QThread::msleep(100);
    ASSERT_EQ(ulohy.size(), 3) << ulohy.join(' ').toStdString();
    for (const QString& uloha : ulohy.mid(1)) {
        const TVysledek text = Spust("pdftotext", {tisky + uloha, "-"}, prostredi);
        EXPECT_EQ(text.kod, 0) << text.vystup.toStdString();
        EXPECT_TRUE(text.vystup.contains(S("ZÁPIS"))) << text.vystup.toStdString();
        EXPECT_TRUE(text.vystup.contains(S("Ukázková obec"))) << text.vystup.toStdString();
        EXPECT_TRUE(text.vystup.contains("850")) << text.vystup.toStdString();
    }
}

} // namespace
