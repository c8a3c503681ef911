// The data-entry window and the stored data: a count too large for the archive is said before the save and
// sends the user back to it; of two stored files the newer is shown, and the user is told.

#include "test_vstup_pomoc.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTabBar>
#include <QThread>

#include <cstdio>
#include <random>

using namespace velorin;
using namespace velorin::test;

namespace {

// The first message shown that contains the text; empty (and a failure) when there is none.
QString Zprava(const QString& obsahuje)
{
    for (const auto& z : Modalni::Zobrazena())
        if (z.text.contains(obsahuje))
            return z.text;
    ADD_FAILURE() << "no message with " << obsahuje.toStdString();
    return {};
}

QString Pole(const TR_Vstupni_Form& okno, const char* jmeno)
{
    return okno.findChild<QLineEdit*>(jmeno)->text();
}

} // namespace

TEST_F(VstupDat, ACountThatMakesAControlNumberTooWideIsSaidBeforeTheSave)
{
    Spust();
    UlozPlatnyZaznam("E");
    TDataT5 d = UlozenaData("E");
    d.ZapsOsoby = 99990; // control number 2 becomes 41 + 1 + 99990 + 600 + 598 + 590: six digits
    UlozData(d, "E");
    const QByteArray predtim = Obsah(CestaDatOkrsku("E"));
    Modalni::Vymaz();
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        Modalni::setNextAnswer(QMessageBox::Ok);
        Klavesa(Qt::Key_F2);
        EXPECT_TRUE(okno.isVisible()); // nothing stored, the user corrects the count
        Modalni::setNextAnswer(QMessageBox::Yes);
    });
    const QString zprava = Zprava("KC2");
    EXPECT_TRUE(zprava.contains("101820")) << zprava.toStdString();
    EXPECT_TRUE(zprava.contains(S("Data nebyla uložena"))) << zprava.toStdString();
    EXPECT_EQ(Obsah(CestaDatOkrsku("E")), predtim);
    EXPECT_FALSE(Existuje("O"));
}

// Every way of leaving page 1 or saving with a count that makes KČ2 too wide is refused; after OK the cursor
// stands in that count, on its page, and the window goes on: the count corrected, the page changes and stores.
TEST_F(VstupDat, RefusedStoreLeavesTheCursorInTheCountToCorrect)
{
    const auto klikni = [](TR_Vstupni_Form& okno, const char* jmeno) {
        QTest::mouseClick(Prvek<QPushButton>(okno, jmeno), Qt::LeftButton);
        Zpracuj();
    };
    const std::pair<const char*, std::function<void(TR_Vstupni_Form&)>> cesty[] = {
        {"Page Up", [](TR_Vstupni_Form&) { Klavesa(Qt::Key_PageUp); }},
        {"Page Down", [](TR_Vstupni_Form&) { Klavesa(Qt::Key_PageDown); }},
        {"F2", [](TR_Vstupni_Form&) { Klavesa(Qt::Key_F2); }},
        {"Uložit", [&](TR_Vstupni_Form& okno) { klikni(okno, "ulozitBtn"); }},
        {"Pokračovat", [&](TR_Vstupni_Form& okno) { klikni(okno, "Dalsi2_Btn"); }},
        {"tab of page I",
         [](TR_Vstupni_Form& okno) {
             QTabBar* lista = Prvek<QTabWidget>(okno, "R_TN_T5")->tabBar();
             QTest::mouseClick(lista, Qt::LeftButton, {}, lista->tabRect(0).center());
             Zpracuj();
         }},
    };
    Spust();
    UlozPlatnyZaznam("E");
    for (const auto& [cesta, proved] : cesty) {
        SCOPED_TRACE(cesta);
        Modalni::Vymaz();
        OtevriVstup([&](TR_Vstupni_Form& okno) {
            Klavesa(Qt::Key_PageDown);
            ASSERT_EQ(JmenoFokusu(), "R_EdZapsOsoby");
            OdpovezHlasce(false); // 96: far more persons than voters on the list, "Potvrdit"
            Radek("99999");
            ASSERT_EQ(JmenoFokusu(), "R_EdVydObalky");
            Modalni::setNextAnswer(QMessageBox::Ok);
            proved(okno);
            EXPECT_TRUE(okno.isVisible());
            EXPECT_EQ(AktualniStrana(okno), 1);
            EXPECT_EQ(QApplication::activeWindow(), &okno);
            EXPECT_EQ(JmenoFokusu(), "R_EdZapsOsoby");
            Radek("1000");
            EXPECT_EQ(JmenoFokusu(), "R_EdVydObalky");
            Klavesa(Qt::Key_PageUp);
            EXPECT_EQ(AktualniStrana(okno), 0);
            EXPECT_EQ(JmenoFokusu(), "R_SEdZahajeno1");
            Modalni::setNextAnswer(QMessageBox::Yes);
            okno.close();
        });
        EXPECT_EQ(Modalni::Neocekavanych(), 0);
        const QString zprava = Zprava("KC2");
        EXPECT_TRUE(zprava.contains(S("Data nebyla uložena"))) << zprava.toStdString();
        int odmitnuti = 0;
        for (const auto& z : Modalni::Zobrazena())
            odmitnuti += z.text.contains("KC2") ? 1 : 0;
        EXPECT_EQ(odmitnuti, 1); // said once
        EXPECT_EQ(UlozenaData("E").ZapsOsoby, 1000);
    }
}

// The field left by the refused page change raises its own message first ("&Opravit"); going from it to the count
// to correct runs its checks no second time.
TEST_F(VstupDat, RefusedStoreAfterAMessageOfTheFieldLeft)
{
    Spust();
    UlozPlatnyZaznam("E");
    TDataT5 d = UlozenaData("E");
    d.VydObalky = 0; // 0 envelopes issued: a message when the field is left
    UlozData(d, "E");
    Modalni::Vymaz();
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        Klavesa(Qt::Key_PageDown);
        OdpovezHlasce(false); // 96, "Potvrdit"
        Radek("99999");
        ASSERT_EQ(JmenoFokusu(), "R_EdVydObalky");
        OdpovezHlasce(true);                     // the message of the field left, "Opravit"
        Modalni::setNextAnswer(QMessageBox::Ok); // the refusal
        Klavesa(Qt::Key_PageUp);
        EXPECT_EQ(AktualniStrana(okno), 1);
        EXPECT_EQ(JmenoFokusu(), "R_EdZapsOsoby");
        EXPECT_EQ(hlasky.size(), 2);
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
    EXPECT_EQ(Zprava("KC2").count("KC2"), 1);
}

TEST_F(VstupDat, OfTwoStoredFilesTheNewerIsShownAndNamed)
{
    Spust();
    UlozPlatnyZaznam("O");
    TDataT5 d = UlozenaData("O");
    d.ZapsOsoby = 1234;
    UlozData(d, "E");
    {
        QFile o(CestaDatOkrsku("O"));
        ASSERT_TRUE(o.open(QIODevice::ReadWrite));
        o.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime);
    }
    Modalni::Vymaz();
    QString zapsanych;
    Modalni::setNextAnswer(QMessageBox::Ok); // the note comes before the window shows
    OtevriVstup([&](TR_Vstupni_Form& okno) {
        zapsanych = Pole(okno, "R_EdZapsOsoby");
        Modalni::setNextAnswer(QMessageBox::Yes);
        okno.close();
    });
    EXPECT_EQ(zapsanych, "1234");
    EXPECT_TRUE(Zprava(S("předchozí ukládání nebylo dokončeno")).contains(QFileInfo(CestaDatOkrsku("E")).fileName()));
}

// Saves without end through the window, as the child process of the kill test below. Runs only when asked for
// by name (--gtest_also_run_disabled_tests); announces its program folder on the standard error first.
TEST_F(VstupDat, DISABLED_SavesWithoutEnd)
{
    Spust();
    UlozPlatnyZaznam("E");
    std::fprintf(stderr, "SLOZKA=%s\n", Slozka().toUtf8().constData());
    std::fflush(stderr);
    for (;;) {
        OtevriVstup([&](TR_Vstupni_Form&) {
            ZavriNahled();
            Modalni::setNextAnswer(QMessageBox::No); // no export
            Klavesa(Qt::Key_F2);
        });
        Modalni::Vymaz();
        std::fprintf(stderr, "ULOZENO\n");
        std::fflush(stderr);
    }
}

// The program killed (SIGKILL, on Windows TerminateProcess) at random moments while it saves: after each kill the
// precinct's data load whole, with the figures the commission entered.
TEST(ZabitiBehemUkladani, DataLoadWholeAfterEveryKill)
{
    std::mt19937 nahoda(1234);
    const int kol = 10;
    int ulozeno = 0;
    for (int kolo = 0; kolo < kol; ++kolo) {
        QProcess p;
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({"--gtest_filter=VstupDat.DISABLED_SavesWithoutEnd", "--gtest_also_run_disabled_tests"});
        p.start();
        ASSERT_TRUE(p.waitForStarted());
        // The kill falls among the saves of the loop: after its first save, at a random moment.
        QString slozka;
        QByteArray vystup;
        QElapsedTimer cas;
        cas.start();
        while ((slozka.isEmpty() || !vystup.contains("ULOZENO")) && cas.elapsed() < 60000) {
            p.waitForReadyRead(100);
            vystup += p.readAllStandardError();
            const qsizetype i = vystup.indexOf("SLOZKA=");
            if (slozka.isEmpty() && i >= 0 && vystup.indexOf('\n', i) >= 0)
                slozka = QString::fromUtf8(vystup.mid(i + 7)).section('\n', 0, 0).trimmed(); // "\r\n" on Windows
        }
        ASSERT_FALSE(slozka.isEmpty()) << "the saving process did not start";
        ASSERT_TRUE(vystup.contains("ULOZENO")) << "the saving process saved nothing in 60 s";
        QThread::msleep(std::uniform_int_distribution<int>(0, 2000)(nahoda));
        p.kill(); // SIGKILL; TerminateProcess on Windows
        p.waitForFinished();
        vystup += p.readAllStandardError();
        ulozeno += int(vystup.count("ULOZENO"));

        NastavAdresare(slozka + "Velorin", {"00002.41"});
        NactiStanici();
        const QString prijata = CestaDatOkrsku("O");
        const QString zadana = CestaDatOkrsku("E");
        EXPECT_TRUE(QFileInfo(prijata).isFile() || QFileInfo(zadana).isFile()) << "round " << kolo;
        try {
            NactiDataOkrsku();
            EXPECT_EQ(Volby.DataT5.ZapsOsoby, 1000) << "round " << kolo;
            EXPECT_EQ(Volby.DataT5.PlatneHlasy, 590) << "round " << kolo;
            EXPECT_EQ(CtiZaznamy<THlaso>(slozka + "data/00002.41/HLASO.RCD").size(), 1u) << "round " << kolo;
        } catch (const EVelorin& e) {
            ADD_FAILURE() << "round " << kolo << ": " << e.zprava().toStdString();
        }
        QDir(slozka).removeRecursively();
    }
    std::printf("%d kills during %d whole saves\n", kol, ulozeno);
}
