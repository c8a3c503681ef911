// Entry of every test program. The CMake helper velorin_test_main chooses the application object by a definition:
//   VELORIN_TEST_APLIKACE_PROGRAM  the programs' own application object and fonts, every modal window answered
//                                  by the tests (windows, end-to-end work)
//   VELORIN_TEST_APLIKACE_GUI      a QGuiApplication: fonts and PDF output without widgets (printing)
//   VELORIN_TEST_APLIKACE_CORE     a QCoreApplication: processes and their event loop
//   none of them                   no application object (the widget-free library)
// VELORIN_TEST_OFFSCREEN keeps the test and the programs it starts on the offscreen platform when run by hand.
// VELORIN_TEST_BEZ_TISKAREN gives the test a print service of its own without printers, whatever printers the
// machine has: a test that prints puts in printers of its own (TTiskarnyTestu).

#if defined(VELORIN_TEST_APLIKACE_PROGRAM)
#include "controls/Aplikace.h"
#include "controls/Modalni.h"
#include "platform/Pisma.h"

#include <QFont>
#elif defined(VELORIN_TEST_APLIKACE_GUI)
#include <QGuiApplication>
#elif defined(VELORIN_TEST_APLIKACE_CORE)
#include <QCoreApplication>
#endif

#if defined(VELORIN_TEST_OFFSCREEN)
#include <QtGlobal>
#endif

#if defined(VELORIN_TEST_BEZ_TISKAREN)
#include "platform/TiskarnyDvojnik.h"
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
#if defined(VELORIN_TEST_OFFSCREEN)
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
#if defined(VELORIN_TEST_APLIKACE_PROGRAM)
    velorin::TAplikace aplikace(argc, argv);
    velorin::NastavNahradniPisma();
    QFont pismo(QStringLiteral("Arial"));
    pismo.setPixelSize(13);
    QApplication::setFont(pismo);
    QApplication::setQuitOnLastWindowClosed(false);
    velorin::Modalni::ZapniTestovaciRezim();
#elif defined(VELORIN_TEST_APLIKACE_GUI)
    QGuiApplication aplikace(argc, argv);
#elif defined(VELORIN_TEST_APLIKACE_CORE)
    QCoreApplication aplikace(argc, argv);
#endif
#if defined(VELORIN_TEST_BEZ_TISKAREN)
    velorin::TTiskarnyDvojnik bezTiskaren;
    velorin::NastavTiskarny(&bezTiskaren);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
