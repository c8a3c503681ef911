// Whether a file is the owner's alone, as Linux says it: its mode.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

::testing::AssertionResult JenVlastnika(const QString& soubor)
{
    const QFile::Permissions prava = QFile::permissions(soubor);
    if ((prava & 0x7077) == (QFile::ReadOwner | QFile::WriteOwner))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << soubor.toStdString() << " has the rights 0x" << std::hex << int(prava);
}
