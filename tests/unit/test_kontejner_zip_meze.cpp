// ZIP kits beyond sane bounds are refused before anything is unpacked; a failed extraction leaves nothing.

#include "TestPomoc.h"

#include "common/RozbalZip.h"

#include <QDirIterator>

#include <zip.h>

using namespace velorin;
using namespace velorin::test;

namespace {

// Checks that RozbalZip refuses archives with too large or too many members, and that a failed
// extraction leaves the disk as it was. ZipZPameti writes an archive from name and content pairs,
// which must live until zip_close has read them, and a name ending in "/" becomes a folder. One
// test then patches the finished bytes through ZapisLE32 to state a false size. Strom lists a
// folder so that the tests can compare what remains after the refusal.
void ZipZPameti(const QString& cesta, const std::vector<std::pair<QByteArray, QByteArray>>& cleny)
{
    int chyba = 0;
    zip_t* z = zip_open(QFile::encodeName(cesta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &chyba);
    ASSERT_NE(z, nullptr);
    for (const auto& [jmeno, obsah] : cleny) {
        zip_int64_t i;
        if (jmeno.endsWith('/'))
            i = zip_dir_add(z, jmeno.constData(), ZIP_FL_ENC_UTF_8);
        else
            i = zip_file_add(z, jmeno.constData(),
                             zip_source_buffer(z, obsah.constData(), zip_uint64_t(obsah.size()), 0), ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << zip_strerror(z);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Does not descend into linked folders, because QDirIterator follows links only when told to.
// Sorting makes the result independent of the order on disk.
QStringList Strom(const QString& slozka)
{
    QStringList out;
    QDirIterator it(slozka, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(slozka).relativeFilePath(it.next());
    out.sort();
    return out;
}

// ZIP stores numbers with the lowest byte first: 0xFFFFFFFE becomes FE FF FF FF. The four bytes
// must already exist in data.
void ZapisLE32(QByteArray& data, qsizetype pos, quint32 hodnota)
{
    for (int i = 0; i < 4; ++i)
        data[pos + i] = char((hodnota >> (8 * i)) & 0xFF);
}

} // namespace

TEST(RozbalZipMeze, AMemberStatingMoreThanTheBoundIsRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir tmp;
    const QString zip = tmp.path() + "/sada.zip";
    ZipZPameti(zip, {{"neskodny.txt", "ok"}, {"velky.bin", QByteArray(100, 'v')}});
    // The stated unpacked size of the second member, in its local header and in the central directory,
    // becomes 4 GiB less one byte.
    QByteArray data = Obsah(zip);
    int zmeneno = 0;
    // The name occurs once in the local header and once in the central directory; the content, all
    // "v", cannot add a match.
    for (qsizetype pos = data.indexOf("velky.bin"); pos >= 0; pos = data.indexOf("velky.bin", pos + 1)) {
        // A local header has 30 fixed bytes before the name, so the header starts at pos - 30; its
        // unpacked size is at offset 22.
        if (data.mid(pos - 30, 4) == QByteArray("PK\x03\x04", 4)) {
            // The value stays below 0xFFFFFFFF, which in ZIP says that the real size is in a ZIP64
            // field.
            ZapisLE32(data, pos - 30 + 22, 0xFFFFFFFEu);
            ++zmeneno;
        } else if (data.mid(pos - 46, 4) == QByteArray("PK\x01\x02", 4)) {
            ZapisLE32(data, pos - 46 + 24, 0xFFFFFFFEu);
            ++zmeneno;
        }
    }
    // With only one of the two changed, the archive would contradict itself and could be refused
    // for that instead.
    ASSERT_EQ(zmeneno, 2);
    ZapisBajty(zip, data);

    const QString cil = tmp.path() + "/cil/";
    QString duvod;
    EXPECT_FALSE(RozbalZip(zip, cil, &duvod));
    EXPECT_TRUE(duvod.contains("512 MiB")) << duvod.toStdString();
    // Not even the target folder may exist, although the harmless member comes first.
    EXPECT_FALSE(QFileInfo::exists(cil));
}

TEST(RozbalZipMeze, TooManyMembersAreRefused)
{
    QTemporaryDir tmp;
    const QString zip = tmp.path() + "/sada.zip";
    std::vector<std::pair<QByteArray, QByteArray>> cleny;
    // The "<=" makes MaxClenuZip + 1 members, one over the bound. They are empty, so their size
    // cannot be the reason for the refusal.
    for (int i = 0; i <= int(MaxClenuZip); ++i)
        cleny.emplace_back("f" + QByteArray::number(i), QByteArray());
    ZipZPameti(zip, cleny);
    QString duvod;
    EXPECT_FALSE(RozbalZip(zip, tmp.path() + "/cil/", &duvod));
    EXPECT_TRUE(duvod.contains(QString::number(MaxClenuZip))) << duvod.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/cil"));
}

TEST(RozbalZipMeze, AFailedExtractionRemovesWhatItUnpacked)
{
    QTemporaryDir tmp;
    const QString zip = tmp.path() + "/sada.zip";
    // The last member names as a folder what an earlier member made a file.
    ZipZPameti(zip, {{"program/Velorin", "program"},
                     {"program/data/STANICE.RCD", "stanice"},
                     {"x", "soubor"},
                     {"x/y.txt", "nelze"}});
    const QString cil = tmp.path() + "/cil/";
    QDir().mkpath(cil);
    ZapisBajty(cil + "puvodni.txt", "byl tu"); // what was there before stays
    QString duvod;
    EXPECT_FALSE(RozbalZip(zip, cil, &duvod));
    EXPECT_TRUE(duvod.contains(S("není složka"))) << duvod.toStdString();
    // The folders "program" and "program/data" must be gone too, not just the three files unpacked
    // before the failure.
    EXPECT_EQ(Strom(cil), QStringList{"puvodni.txt"});
}

TEST(RozbalZipMeze, ALinkOnTheDiskIsFoundBeforeAnyFolderIsCreatedThroughIt)
{
    QTemporaryDir tmp;
    const QString venku = tmp.path() + "/venku/";
    QDir().mkpath(venku);
    const QString cil = tmp.path() + "/cil/";
    QDir().mkpath(cil);
    // The link sits inside the target but leads to a folder outside it.
    ASSERT_TRUE(QFile::link(venku, cil + "odkaz"));
    if (!QFileInfo(cil + "odkaz").isSymLink())
        GTEST_SKIP() << "QFile::link makes no link here (on Windows a shell link without the .lnk suffix)";
    const QString zip = tmp.path() + "/sada.zip";
    // The member name itself is harmless, with no "..", so only a look at the disk can reveal the
    // link.
    ZipZPameti(zip, {{"odkaz/nova/soubor.txt", "x"}});
    QString duvod;
    EXPECT_FALSE(RozbalZip(zip, cil, &duvod));
    EXPECT_TRUE(duvod.contains(S("symbolický odkaz"))) << duvod.toStdString();
    // An extraction that created folders first and checked later would leave "nova" here.
    EXPECT_EQ(Strom(venku), QStringList{});
}
