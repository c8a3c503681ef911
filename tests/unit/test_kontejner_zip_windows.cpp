// Unpacking a kit on Windows: a junction or a link in the target is never gone through.

#include "OdkazyWindows.h"
#include "TestPomoc.h"

#include "common/RozbalZip.h"

#include <zip.h>

using namespace velorin;
using namespace velorin::test;

// The archive is built with libzip itself, so its entry names reach RozbalZip exactly as written
// here.
TEST(RozbalZipWindows, AJunctionOrLinkInTheTargetIsNeverGoneThrough)
{
    QTemporaryDir tmp;
    const QString venku = tmp.path() + "/venku";
    const QString cil = tmp.path() + "/cil/";
    QDir().mkpath(venku);
    QDir().mkpath(cil);
    // The system can refuse to make a junction or link, and without one the test would prove
    // nothing, so it is skipped instead of failing.
    if (!OdkazNaSlozku(venku, cil + "odkaz"))
        GTEST_SKIP() << "no junction and no symbolic link can be made here";
    const QString zip = tmp.path() + "/sada.zip";
    int chyba = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &chyba);
    ASSERT_NE(z, nullptr);
    static const char obsah[] = "x";
    // One entry lies directly under the link and the other needs a new folder there, so writing a
    // file and making a folder are both tried.
    for (const char* jmeno : {"odkaz/soubor.txt", "odkaz/nova/soubor.txt"})
        ASSERT_GE(zip_file_add(z, jmeno, zip_source_buffer(z, obsah, 1, 0), ZIP_FL_ENC_UTF_8), 0);
    ASSERT_EQ(zip_close(z), 0);
    QString duvod;
    EXPECT_FALSE(RozbalZip(zip, cil, &duvod));
    EXPECT_TRUE(duvod.contains(S("symbolický odkaz"))) << duvod.toStdString();
    EXPECT_EQ(QDir(venku).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}
