// ZIP kits: extraction with folders, and members that would land outside the target refused.

#include "TestPomoc.h"

#include "common/RozbalZip.h"

#include <QDirIterator>

#include <zip.h>

using namespace velorin;
using namespace velorin::test;

namespace {

// Builds small archives with libzip, unpacks them with RozbalZip and compares the resulting folder
// tree with the expected one. Each test describes its members as Clen rows, which VytvorZip turns
// into a file on disk; Soubory then lists what the extraction left. Refused archives are judged by
// the whole temporary folder and not just the target, so a file that landed beside the target
// shows up too.
struct Clen
{
    const char* jmeno;
    QByteArray obsah; // a folder when the name ends with "/"
    bool odkaz = false;
};

// Returns void because GoogleTest allows the ASSERT macros only in such functions.
void VytvorZip(const QString& cesta, const std::vector<Clen>& cleny)
{
    int chyba = 0;
    zip_t* z = zip_open(QFile::encodeName(cesta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &chyba);
    ASSERT_NE(z, nullptr);
    for (const Clen& c : cleny) {
        zip_int64_t i;
        if (QByteArray(c.jmeno).endsWith('/')) {
            i = zip_dir_add(z, c.jmeno, ZIP_FL_ENC_UTF_8);
        } else {
            // libzip does not copy the buffer and reads it only in zip_close, so cleny must stay
            // alive and unchanged until then. The final 0 leaves ownership of the bytes with the
            // caller.
            zip_source_t* zdroj = zip_source_buffer(z, c.obsah.constData(), zip_uint64_t(c.obsah.size()), 0);
            i = zip_file_add(z, c.jmeno, zdroj, ZIP_FL_ENC_UTF_8);
        }
        ASSERT_GE(i, 0) << c.jmeno << zip_strerror(z);
        // The upper 16 bits of the attributes carry the Unix mode, hence the shift. The content of
        // such a member is the path the link points to.
        if (c.odkaz)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                             0120777u << 16); // a Unix mode: symbolic link, rwxrwxrwx
    }
    // The archive is written only here; the calls above merely queue its members.
    ASSERT_EQ(zip_close(z), 0);
}

QStringList Soubory(const QString& slozka)
{
    QStringList out;
    // Hidden and System make dot files and broken links appear as well, so no leftover escapes the
    // comparison.
    QDirIterator it(slozka, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(slozka).relativeFilePath(it.next());
    // The iterator promises no order, and the comparisons need a fixed one.
    out.sort();
    return out;
}

} // namespace

TEST(RozbalZip, ExtractsEveryMemberWithItsFolders)
{
    QTemporaryDir tmp;
    const QString zip = tmp.path() + "/sada.zip";
    VytvorZip(zip, {{"SEcoco.kxml", "obsah"},
                    {"data/00007.05/STANICE.RCD", QByteArray(276, 'x')},
                    {"prazdna/", {}},
                    {"win\\cesta.txt", "w"}});
    const QString cil = tmp.path() + "/cil/";
    QString duvod;
    ASSERT_TRUE(RozbalZip(zip, cil, &duvod)) << duvod.toStdString();
    // Folders without a member of their own, such as "data", are created on the way, and the
    // backslash in "win\cesta.txt" separates folders.
    EXPECT_EQ(Soubory(cil), QStringList({"SEcoco.kxml", "data", "data/00007.05", "data/00007.05/STANICE.RCD", "prazdna",
                                         "win", "win/cesta.txt"}));
    EXPECT_EQ(Obsah(cil + "SEcoco.kxml"), "obsah");
    EXPECT_EQ(Obsah(cil + "data/00007.05/STANICE.RCD"), QByteArray(276, 'x'));
}

TEST(RozbalZip, AMemberOutsideTheTargetOrALinkFailsTheWholeExtraction)
{
    const std::vector<Clen> nebezpecne = {
        {"../venku.txt", "x"},           {"a/../../venku.txt", "x"},    {"/tmp/velorin-venku.txt", "x"},
        {"..\\venku.txt", "x"},          {"a\\..\\..\\venku.txt", "x"}, {"C:\\venku.txt", "x"},
        {"odkaz", "../venku.txt", true},
    };
    for (const Clen& zly : nebezpecne) {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/sada.zip";
        // The unsafe member comes after a harmless one, which must not be written either.
        VytvorZip(zip, {{"neskodny.txt", "ok"}, zly});
        // The target lies two levels down, so a climbing member still lands inside tmp:
        // "a/../../venku.txt" would become a/venku.txt, which the listing below would show.
        const QString cil = tmp.path() + "/a/cil/";
        QDir().mkpath(cil);
        QString duvod;
        EXPECT_FALSE(RozbalZip(zip, cil, &duvod)) << zly.jmeno;
        EXPECT_TRUE(duvod.contains(zip)) << duvod.toStdString();
        EXPECT_EQ(Soubory(tmp.path()), QStringList({"a", "a/cil", "sada.zip"})) << zly.jmeno;
        // The absolute path lies outside tmp, so the listing cannot cover it.
        EXPECT_FALSE(QFileInfo::exists("/tmp/velorin-venku.txt"));
    }
}

TEST(RozbalZip, AFileThatIsNoZipIsFalseWithAReason)
{
    QTemporaryDir tmp;
    ZapisBajty(tmp.path() + "/sada.zip", "toto není zip");
    QString duvod;
    EXPECT_FALSE(RozbalZip(tmp.path() + "/sada.zip", tmp.path() + "/cil/", &duvod));
    EXPECT_FALSE(duvod.isEmpty());
    // The reason is optional; a missing archive fails in the same way without it.
    EXPECT_FALSE(RozbalZip(tmp.path() + "/chybi.zip", tmp.path() + "/cil/"));
}
