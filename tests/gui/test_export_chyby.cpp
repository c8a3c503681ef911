// A failed export: the device dialog stays open for another device, and the medium is left as it was, with an
// earlier export of the same name kept whole whatever went wrong (the data file unreadable, the medium full,
// pulled out or keeping other bytes).

#include "Pomoc.h"
#include "common/Vyjimky.h"
#include "platform/DiskyDvojnik.h"
#include "shell/Z_export.h"
#include "shell/Z_infoE.h"
#include "test_export_pomoc.h"

#include <QComboBox>
#include <QPushButton>
#include <QRandomGenerator>

#include <csignal>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

using namespace velorin;
using namespace velorin::test;

namespace {

const char* const kJmeno = "OS500011.00002";

#ifdef Q_OS_WIN
// Windows limits no process to a size of its files: a full medium is made on Linux only.
class PlnyDisk
{
public:
    static constexpr bool kMozny = false;
    explicit PlnyDisk(long long) {}
};
#else
// Files written by this process may grow to `bajtu` bytes only, as on a medium that is full.
class PlnyDisk
{
public:
    static constexpr bool kMozny = true;
    explicit PlnyDisk(rlim_t bajtu)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_predtim);
        rlimit omezeni = m_predtim;
        omezeni.rlim_cur = bajtu;
        setrlimit(RLIMIT_FSIZE, &omezeni);
    }
    ~PlnyDisk() { setrlimit(RLIMIT_FSIZE, &m_predtim); }

private:
    rlimit m_predtim{};
};
#endif

class ChybaExportu : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(tmp.isValid() && usb.isValid());
        Volby.ProgramDir = tmp.path() + "/";
        Volby.StationDir = Volby.DataDir = Volby.ProgramDir + "data/00002.41/";
        Volby.Stanice = TStanice{};
        Volby.Stanice.Obec.setText("500011");
        Volby.Stanice.Okrsek = 2;
        Volby.Stanice.Kolo.setText("1");
        for (int i = 0; i < 6000; ++i)
            data += char(QRandomGenerator::global()->bounded(256));
        QDir().mkpath(Volby.DataDir);
        ZapisBajty(Volby.DataDir + kJmeno, data);
        NastavDisky(&disky);
        Shell.Z_infoE_F = &info;
    }
    void TearDown() override
    {
        NastavDisky(nullptr);
        Shell.Z_infoE_F = nullptr;
        GuiTest::TearDown();
    }
    QString NaUsb() const { return usb.path() + "/" + kJmeno; }

    QTemporaryDir tmp, usb;
    QByteArray data;
    TDiskyDvojnik disky;
    TZ_infoE_F info;
    TZ_ExportDat_F dialog;
};

} // namespace

// The copy to the drive fails: the reason and "Export se nepovedl." are shown, the dialog stays open with the
// focus in the device list, and the folder chosen next takes the export at once.
TEST_F(ChybaExportu, DialogStaysOpenForAnotherDevice)
{
    disky.Pripoj(usb.path());
    disky.PoZapisu = [](const QString& soubor) {
        if (!soubor.contains("/Export/"))
            throw EInOutError(soubor, PopisSystemoveChyby(EIO));
    };
    Shell.ExportProveden = true;
    Modalni::setNextAnswer([&](QDialog& d) {
        auto* seznam = d.findChild<QComboBox*>("Z_SeznZar_CB");
        Modalni::setNextAnswer(QMessageBox::Ok); // the reason
        Modalni::setNextAnswer(QMessageBox::Ok); // "Export se nepovedl."
        QTest::mouseClick(d.findChild<QPushButton*>("Z_ExportDatOK_Btn"), Qt::LeftButton);
        Zpracuj();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(Shell.ExportProveden);
        EXPECT_EQ(QApplication::focusWidget(), seznam);
        EXPECT_FALSE(QFile::exists(NaUsb()));

        Modalni::setNextAnswer(QDialog::Accepted); // the information about the export
        seznam->setCurrentIndex(1);
        QTest::mouseClick(d.findChild<QPushButton*>("Z_ExportDatOK_Btn"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Modalni::Spust(dialog), QDialog::Accepted);
    EXPECT_TRUE(Shell.ExportProveden);
    EXPECT_EQ(Obsah(Volby.ProgramDir + "Export/" + kJmeno), data);
    QStringList texty;
    for (const auto& z : Modalni::Zobrazena())
        texty << z.text;
    ASSERT_EQ(texty.size(), 4);
    EXPECT_EQ(texty[2], S("Export se nepovedl."));
    EXPECT_EQ(Modalni::Zobrazena()[3].jmeno, "Z_infoE_F");
}

TEST_F(ChybaExportu, FailedExportLeavesTheEarlierExportOnTheMedium)
{
    struct Pripad
    {
        const char* jak;
        std::function<void()> priprava;
        bool plny = false;
    };
    const Pripad pripady[] = {
        {"the data file cannot be read", [&] { QFile::remove(Volby.DataDir + kJmeno); }},
        {"the medium is full", [] {}, true},
        {"the medium keeps other bytes",
         [&] {
             auto poprve = std::make_shared<bool>(true);
             disky.PoZapisu = [poprve](const QString& soubor) {
                 if (std::exchange(*poprve, false))
                     QFile::resize(soubor, 3000);
             };
         }},
        {"the medium is pulled out during the flush",
         [&] {
             auto poprve = std::make_shared<bool>(true);
             disky.PoZapisu = [poprve](const QString& soubor) {
                 if (std::exchange(*poprve, false))
                     throw EInOutError(soubor, PopisSystemoveChyby(EIO));
             };
         }},
    };
    const QByteArray drive = QByteArray("export z minulé hodiny ") + QByteArray(500, 'x');
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        if (p.plny && !PlnyDisk::kMozny)
            continue;
        ZapisBajty(Volby.DataDir + kJmeno, data);
        ZapisBajty(NaUsb(), drive);
        disky.Pripoj(usb.path());
        disky.PoZapisu = nullptr;
        p.priprava();
        QString chyba;
        bool hotovo = true;
        {
            std::optional<PlnyDisk> plny;
            if (p.plny)
                plny.emplace(2000);
            hotovo = ExportujDataDo(usb.path() + "/", chyba);
        }
        EXPECT_FALSE(hotovo);
        EXPECT_EQ(Obsah(NaUsb()), drive);
        EXPECT_EQ(QDir(usb.path()).entryList(QDir::Files | QDir::Hidden), QStringList({kJmeno}));
    }
}

// The drive's mount point no longer holds the volume that was listed (pulled out, its empty folder left writable
// on the internal disk; or another drive in its place): before the write the export is refused and nothing is
// written, after it the copy is taken back; either way nothing is reported as saved on the drive.
TEST_F(ChybaExportu, DriveGoneOrSwappedIsNeverReportedAsTheExport)
{
    struct Pripad
    {
        const char* jak;
        bool predZapisem; // the change comes between the listing and the write, else after the write
        std::function<void()> zmena;
        const char* duvod;
    };
    const Pripad pripady[] = {
        {"pulled out after the listing", true, [&] { disky.Vytahni(usb.path()); }, "již není připojeno"},
        {"swapped after the listing", true, [&] { disky.Vymen(usb.path()); }, "již není připojeno"},
        {"pulled out during the write", false, [&] { disky.Vytahni(usb.path()); }, "během zápisu"},
        {"swapped during the write", false, [&] { disky.Vymen(usb.path()); }, "během zápisu"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        Modalni::Vymaz();
        disky.PoZapisu = nullptr;
        disky.Pripoj(usb.path());
        Shell.ExportProveden = true;
        Modalni::setNextAnswer([&](QDialog& d) {
            auto* seznam = d.findChild<QComboBox*>("Z_SeznZar_CB");
            EXPECT_EQ(seznam->currentText(), usb.path() + S(" - vyjímatelné zařízení"));
            if (p.predZapisem)
                p.zmena();
            else
                disky.PoZapisu = [&](const QString&) { p.zmena(); };
            Modalni::setNextAnswer(QMessageBox::Ok); // the reason
            Modalni::setNextAnswer(QMessageBox::Ok); // "Export se nepovedl."
            QTest::mouseClick(d.findChild<QPushButton*>("Z_ExportDatOK_Btn"), Qt::LeftButton);
            Zpracuj();
            EXPECT_TRUE(d.isVisible());
            EXPECT_FALSE(Shell.ExportProveden);
            QTest::mouseClick(d.findChild<QPushButton*>("Z_ExportDatZrus_Btn"), Qt::LeftButton);
        });
        EXPECT_EQ(Modalni::Spust(dialog), QDialog::Rejected);
        EXPECT_FALSE(Shell.ExportProveden);
        EXPECT_FALSE(QFile::exists(NaUsb()));
        const auto zobrazena = Modalni::Zobrazena();
        ASSERT_EQ(zobrazena.size(), 3);
        EXPECT_TRUE(zobrazena[1].text.contains(S(p.duvod))) << zobrazena[1].text.toStdString();
        EXPECT_TRUE(zobrazena[1].text.contains(usb.path())) << zobrazena[1].text.toStdString();
        EXPECT_EQ(zobrazena[2].text, S("Export se nepovedl."));
    }
}
