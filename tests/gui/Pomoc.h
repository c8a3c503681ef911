#pragma once
// Helpers of the GUI tests: typing like a person, an installation folder on disk, a catalogue of check texts.

#include "Pomucky.h"
#include "UkazkovyOkrsek.h"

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

namespace velorin::test {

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

// The error catalogue CISCHYB.RCD with the codes the tests raise.
inline void ZapisKatalog(const QString& programDir)
{
    ZapisKatalogChyb(programDir, {{6, "E", "Počet vydaných obálek se liší od počtu odevzdaných"},
                                  {17, "E", "Součet hlasů kandidátů nesouhlasí"},
                                  {96, "E", "Nízká volební účast v okrsku:"}});
}

// The station of the tests: the sample precinct, municipality 500011 "Žďár nad Sázavou", precinct 2 in district 41.
using TestovaciStanice = UkazkovyOkrsek;

// Writes the files a station folder holds after the installation.
inline void ZapisInstalaciStanice(const QString& slozka, const TestovaciStanice& t = {})
{
    t.ZapisInstalaci(slozka);
}

} // namespace velorin::test
