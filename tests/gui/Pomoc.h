#pragma once
// Helpers of the GUI tests: typing like a person, an installation folder on disk, a catalogue of check texts.

#include "common/SElib.h"
#include "common/Zaznamy.h"
#include "controls/Modalni.h"
#include "controls/Okna.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace velorin::test {

inline QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Types the text into the widget one character at a time (Czech letters included).
inline void Pis(QWidget* w, const QString& text)
{
    for (QChar znak : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(znak), Qt::NoModifier);
}

// Shows the window and makes it the active one, so that focus changes send their focus events.
inline void Aktivuj(QWidget& okno)
{
    okno.show();
    okno.activateWindow();
    QApplication::setActiveWindow(&okno);
    QCoreApplication::processEvents();
}

// Delivers the posted events (a posted Tab, a deferred message, a queued selection).
inline void Zpracuj()
{
    // Events posted while these are handled (a message raised by a focus change) come in the next round.
    for (int kolo = 0; kolo < 3; ++kolo) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

// Base of GUI tests: counts beeps, starts with no prepared answers and checks at the end that every prepared
// answer was used and no modal window came unexpectedly.
class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Modalni::Vymaz();
        pipnuti = 0;
        NastavPipnuti([this] { ++pipnuti; });
    }
    void TearDown() override
    {
        NastavPipnuti(nullptr);
        EXPECT_EQ(Modalni::Neocekavanych(), 0) << "modal window without a prepared answer";
        EXPECT_EQ(Modalni::PripravenychOdpovedi(), 0) << "prepared answer not used";
        Modalni::Vymaz();
    }
    // Texts of the message boxes shown so far.
    static QStringList TextyZprav()
    {
        QStringList texty;
        for (const auto& z : Modalni::Zobrazena())
            texty << z.text;
        return texty;
    }

    int pipnuti = 0;
};

template <class T> void ZapisZaznamy(const QString& cesta, const std::vector<T>& zaznamy)
{
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    QByteArray data;
    for (const T& z : zaznamy)
        data += ZaznamNaBajty(z);
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << cesta.toStdString();
    ASSERT_EQ(f.write(data), data.size());
}

// The error catalogue CISCHYB.RCD with the codes the tests raise.
inline void ZapisKatalog(const QString& programDir)
{
    std::vector<TChybaInfo> chyby;
    for (auto [kod, text] :
         {std::pair{6, "Počet vydaných obálek se liší od počtu odevzdaných"},
          std::pair{17, "Součet hlasů kandidátů nesouhlasí"}, std::pair{96, "Nízká volební účast v okrsku:"}}) {
        TChybaInfo z;
        z.Chyba = kod;
        z.TypChyby.setText(S("E"));
        z.ZkrText.setText(S(text));
        chyby.push_back(z);
    }
    ZapisZaznamy(programDir + "CISCHYB.RCD", chyby);
}

// The station of the tests: municipality 500011 "Žďár nad Sázavou", precinct 2 in district 41.
struct TestovaciStanice
{
    QString obec = "500011";
    QString nazev = S("Žďár nad Sázavou");
    int okrsek = 2;
    QString kolo = "1";
    QString obvod = "41";
    QString nazevObvodu = S("Benešov");
};

// Writes the files a station folder holds after the installation.
inline void ZapisInstalaciStanice(const QString& slozka, const TestovaciStanice& t = {})
{
    TStanice s;
    s.Obec.setText(t.obec);
    s.Nazev.setText(t.nazev);
    s.Okrsek = t.okrsek;
    s.Kolo.setText(t.kolo);
    s.Obvod.setText(t.obvod);
    s.NazevObvodu.setText(t.nazevObvodu);
    s.Exportovano.setText("N");
    ZapisZaznamy(slozka + "STANICE.RCD", std::vector{s});

    TOkrsky o;
    o.Obec.setText(t.obec);
    o.NazevObce.setText(t.nazev);
    o.Obvod.setText(t.obvod);
    for (int i = 0; i < 10; ++i) {
        o.MinOkrsek[i].setText(i == 0 ? "1" : "0");
        o.MaxOkrsek[i].setText(i == 0 ? "10" : "0");
    }
    ZapisZaznamy(slozka + "OKRSKY.RCD", std::vector{o});

    TKandidat k;
    k.Obvod.setText(t.obvod);
    k.CisloKandidata.setText(" 1");
    k.Jmeno.setText("Jan");
    k.Prijmeni.setText(S("Novák"));
    ZapisZaznamy(slozka + "KANDIDAT.RCD", std::vector{k});
}

} // namespace velorin::test
