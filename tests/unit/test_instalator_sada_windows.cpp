// Whether a file is the owner's alone, as Windows says it: its DACL grants rights only to the user, to SYSTEM and
// to the Administrators group (as the owner-only DACL of the platform layer does, PravaWindows.h), and the user is
// among them.

#include "DaclWindows.h"

#include <gtest/gtest.h>

::testing::AssertionResult JenVlastnika(const QString& soubor)
{
    const velorin::test::TDacl d = velorin::test::Dacl(soubor);
    if (!d.precteno)
        return ::testing::AssertionFailure() << soubor.toStdString() << ": DACL not read";
    if (d.cizi.isEmpty() && d.uzivatel)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << soubor.toStdString() << ": the DACL grants rights to "
                                         << (d.cizi.isEmpty() ? std::string("nobody else")
                                                              : d.cizi.join(", ").toStdString())
                                         << (d.uzivatel ? "" : ", and none to the user");
}
