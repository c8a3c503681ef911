// A PDF is stored whole or not at all: a full or read-only disk is an error, never a truncated file reported
// as written.

#include "MalyDisk.h"
#include "TestPomoc.h"

#include "printing/Stranky.h"

using namespace velorin;
using namespace velorin::test;

namespace {

// A document of several pages with enough text that its PDF does not fit the space left on a full disk.
TDokument Dokument()
{
    TDokument d;
    d.Titulek = S("Zápis o průběhu a výsledku hlasování");
    for (int s = 0; s < 5; ++s) {
        TStranka stranka;
        for (int r = 0; r < 60; ++r)
            stranka.TextOut(100, 100 + r * 45, S("Řádek %1 strany %2: počet platných hlasů").arg(r).arg(s + 1));
        d.Stranky.push_back(stranka);
    }
    return d;
}

} // namespace

TEST(UlozeniPdf, APdfIsTheWholeDocument)
{
    QTemporaryDir tmp;
    const QString cesta = tmp.path() + "/zapis.pdf";
    ZapisPdf(Dokument(), cesta);
    const QByteArray pdf = Obsah(cesta);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdf.size(), VytvorPdf(Dokument()).size());
    EXPECT_EQ(VsechnySoubory(tmp.path()), QStringList{"zapis.pdf"});
}

TEST(UlozeniPdf, AFullDiskIsAnErrorAndTheOldPdfStays)
{
    VELORIN_MALY_DISK(disk);
    const QString cesta = disk.Slozka() + "zapis.pdf";
    ZapisBajty(cesta, "%PDF- stary");
    disk.Zaplnit();
    try {
        ZapisPdf(Dokument(), cesta);
        FAIL() << "a PDF written onto a full disk was reported as written";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.zprava().contains(S("není dost místa"))) << e.zprava().toStdString();
    }
    EXPECT_EQ(Obsah(cesta), QByteArray("%PDF- stary"));
    EXPECT_EQ(VsechnySoubory(disk.Slozka()), QStringList{"zapis.pdf"});
}

TEST(UlozeniPdf, AReadOnlyDiskIsAnError)
{
    VELORIN_MALY_DISK(disk);
    disk.JenProCteni();
    EXPECT_THROW(ZapisPdf(Dokument(), disk.Slozka() + "zapis.pdf"), EInOutError);
    EXPECT_FALSE(QFileInfo::exists(disk.Slozka() + "zapis.pdf"));
}
