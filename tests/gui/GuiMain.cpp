// Entry of the GUI tests: one application object as in the program, fonts as in the program, and every modal
// window answered by the tests.

#include "controls/Aplikace.h"
#include "controls/Modalni.h"
#include "platform/Pisma.h"

#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    velorin::TAplikace aplikace(argc, argv);
    velorin::NastavNahradniPisma();
    QFont pismo(QStringLiteral("Arial"));
    pismo.setPixelSize(13);
    QApplication::setFont(pismo);
    QApplication::setQuitOnLastWindowClosed(false);
    velorin::Modalni::ZapniTestovaciRezim();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
