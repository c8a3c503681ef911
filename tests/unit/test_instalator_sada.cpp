// Kit unpacking: the archive length, the further kit files, a second pass, a hostile archive member, the
// deciphered code lists and the uninstaller copies.

#include "test_instalator_pomoc.h"

#include "common/Cp1250.h"
#include "common/Nastaveni.h"

#include <QRegularExpression>

using namespace velorin;
using namespace velorin::test;

// Whether only the file's owner may read or change it: its mode on Linux, its DACL on Windows
// (test_instalator_sada_*.cpp).
::testing::AssertionResult JenVlastnika(const QString& soubor);

namespace {

class SadaTest : public TInstalatorTest
{
protected:
    // An engine started on the kit with the installation root known.
    std::unique_ptr<TInstalator> Instalator()
    {
        auto inst = std::make_unique<TInstalator>(platforma, sada + SouborProgramu("Velorinst"));
        inst->Inicializace([] { return true; });
        inst->Pokracovat(koren);
        inst->kolo = "1";
        return inst;
    }

    // Rewrites a line of the kit's settings file.
    void ZmenIni(const QString& stary, const QString& novy)
    {
        QString ini = QString::fromUtf8(Obsah(sada + "Velorinst.ini"));
        ASSERT_TRUE(ini.contains(stary));
        ZapisBajty(sada + "Velorinst.ini", ini.replace(stary, novy).toUtf8());
    }

    QString Delka() const { return QString::number(QFileInfo(sada + "VEarchvo.compress").size()); }

    // Sets DelkaArchivu to the archive's length after the archive was replaced.
    void OpravDelku()
    {
        QString ini = QString::fromUtf8(Obsah(sada + "Velorinst.ini"));
        ini.replace(QRegularExpression("DelkaArchivu=\\d+"), "DelkaArchivu=" + Delka());
        ZapisBajty(sada + "Velorinst.ini", ini.toUtf8());
    }
};

TEST_F(SadaTest, EveryCodeListIsDecipheredAndTheUninstallerIsCopiedTwice)
{
    Sada(PopisTestu());
    Instalator()->RozbalSadu();
    const QString prace = koren + "temp/";
    QStringList soubory = QDir(prace).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(soubory, QStringList({"SEcoco.xml", "SErk1.xml", "SErk2.xml", "SErvok1.xml", "SErvok2.xml",
                                    SouborProgramu("Velorin"), SouborProgramu("Velorpm"), "cisakce.xml", "cischyby.xml",
                                    "cispm.xml", "cnumnuts.xml", "nastaveni.ini", "secobv.xml"}));
    // The deciphered lists are the kit maker's XML.
    EXPECT_TRUE(Obsah(prace + "SEcoco.xml").startsWith("<?xml version=\"1.0\" encoding=\"windows-1250\"?>"));
    EXPECT_TRUE(Obsah(prace + "SEcoco.xml").contains("<OBEC>529304</OBEC>"));
    EXPECT_TRUE(Obsah(prace + "SErk1.xml").contains("<PRIJMENI>Beroun12</PRIJMENI>"));
    EXPECT_EQ(Obsah(koren + SouborProgramu("Zeridav2024")), "instalator");
    EXPECT_EQ(Obsah(sada + SouborProgramu("Zeridav2024")), "instalator");
}

// A kit copied through a FAT stick comes with every file readable by all: the settings files the installation
// copies on (the archive's and those named by [Registry]) are the owner's alone in the work folder, and so in the
// program folder.
TEST_F(SadaTest, SettingsFilesCopiedFromTheKitAreTheOwnersAlone)
{
    Sada(PopisTestu());
    ZapisBajty(sada + "dalsi.ini", "[Dalsi]\nKlic=x\n");
    QString ini = QString::fromUtf8(Obsah(sada + "Velorinst.ini"));
    ini.replace("[Registry]\n", "[Registry]\n5=dalsi.ini\n");
    ZapisBajty(sada + "Velorinst.ini", ini.toUtf8());
    for (const QString& s : QDir(sada).entryList(QDir::Files))
        QFile::setPermissions(sada + s, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                            QFile::ReadOther | QFile::WriteOther);
    Instalator()->RozbalSadu();
    for (const char* soubor : {"nastaveni.ini", "dalsi.ini"}) {
        ASSERT_TRUE(QFileInfo::exists(koren + "temp/" + soubor)) << soubor;
        EXPECT_TRUE(JenVlastnika(koren + "temp/" + soubor));
    }
}

TEST_F(SadaTest, ArchiveOfAnotherLengthOrMissingKitFilesEndTheInstaller)
{
    struct Pripad
    {
        const char* popis;
        std::function<void()> pokazit;
        const char* zprava;
    };
    const std::vector<Pripad> pripady = {
        {"one byte longer",
         [&] { ZmenIni("DelkaArchivu=" + Delka(), "DelkaArchivu=" + QString::number(Delka().toInt() - 1)); },
         "Chybná délka archivu"},
        {"one byte shorter",
         [&] { ZmenIni("DelkaArchivu=" + Delka(), "DelkaArchivu=" + QString::number(Delka().toInt() + 1)); },
         "Chybná délka archivu"},
        {"missing [Registry] file", [&] { QFile::remove(sada + "SErk2.kxml"); }, "Chybí nebo neúplné registry"},
        // Keys are read as "0", "1", ... whatever the section really holds.
        {"key out of sequence", [&] { ZmenIni("4=SErvok2.kxml", "7=SErvok2.kxml"); }, "Chybí nebo neúplné registry"},
        {"[Registry] name leading out of the kit", [&] { ZmenIni("4=SErvok2.kxml", "4=../sada/SErvok2.kxml"); },
         "Chybí nebo neúplné registry"},
        {"missing archive", [&] { QFile::remove(sada + "VEarchvo.compress"); }, "Chybí archiv"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        Sada(PopisTestu());
        p.pokazit();
        auto inst = Instalator();
        try {
            inst->RozbalSadu();
            ADD_FAILURE() << "no error";
        } catch (const EKonecInstalatoru& e) {
            EXPECT_EQ(e.zprava(), S(p.zprava));
        }
    }
}

TEST_F(SadaTest, ASecondPassEmptiesTheWorkFolderButKeepsItsSubfolders)
{
    Sada(PopisTestu());
    auto inst = Instalator();
    inst->RozbalSadu();
    ZapisBajty(koren + "temp/zbytek.txt", "z minula");
    ZapisBajty(koren + "temp/podslozka/soubor.txt", "zustane");
    ZapisBajty(koren + "temp/SEstary.kxml", "nedesifrovatelny zbytek");
    inst->RozbalSadu();
    EXPECT_FALSE(QFile::exists(koren + "temp/zbytek.txt"));
    EXPECT_FALSE(QFile::exists(koren + "temp/SEstary.kxml"));
    EXPECT_EQ(Obsah(koren + "temp/podslozka/soubor.txt"), "zustane");
    EXPECT_TRUE(QFile::exists(koren + "temp/SEcoco.xml"));
}

TEST_F(SadaTest, HostileArchiveMemberFailsTheWholeExtractionAndWritesNothingOutside)
{
    for (const QString jmeno : {"../venku.txt", "/tmp/velorin-absolutni.txt", "a/../../venku.txt", "..\\venku.txt"}) {
        SCOPED_TRACE(jmeno.toStdString());
        Sada(PopisTestu());
        sada::ZapisZip(sada + "VEarchvo.compress", {{"Velorin", "program"}, {jmeno, "utek"}});
        OpravDelku();
        auto inst = Instalator();
        try {
            inst->RozbalSadu();
            ADD_FAILURE() << "no error";
        } catch (const EKonecInstalatoru& e) {
            EXPECT_TRUE(e.zprava().contains(S("nelze rozbalit"))) << e.zprava().toStdString();
        }
        EXPECT_FALSE(QFile::exists(tmp.path() + "/venku.txt"));
        EXPECT_FALSE(QFile::exists(koren + "venku.txt"));
        EXPECT_FALSE(QFile::exists("/tmp/velorin-absolutni.txt"));
        EXPECT_FALSE(QFile::exists(koren + "temp/Velorin"));
    }
}

TEST_F(SadaTest, CodeListOfAnotherKeyStopsWithoutLeavingPlaintext)
{
    Sada(PopisTestu());
    // A kit whose settings name another kit key than the one its lists were enciphered with.
    QString n = QString::fromUtf8(Obsah(sada + "nastaveni.ini"));
    ZapisBajty(sada + "nastaveni.ini",
               n.replace("KlicSadyOkrsku=OkrskySadaKlic16", "KlicSadyOkrsku=JinyKlicSady12345").toUtf8());
    auto inst = Instalator();
    EXPECT_THROW(inst->RozbalSadu(), EVelorin);
    EXPECT_FALSE(QFile::exists(koren + "temp/data.comp"));
    EXPECT_FALSE(QFile::exists(koren + "temp/data.temp"));
}

} // namespace

namespace {

TEST_F(SadaTest, TheKitMakersExampleDescriptionInstalls)
{
    const sada::TPopisSady p = sada::PopisZJson(Obsah(VELORIN_SOURCE_DIR "/tools/sada/priklad.json"));
    ASSERT_EQ(p.obce.size(), 2u);
    Sada(p);
    ASSERT_EQ(Davka({"--obec", "529311", "--okrsek", "5"}), KodHotovo) << Hlaseni().toStdString();
    const TStanice st = CtiPrvniZaznam<TStanice>(koren + "Velorin.K1/Data/00005.42/STANICE.RCD");
    EXPECT_EQ(st.Obvod.text(), "41");
    EXPECT_EQ(st.Obvod2.text(), "42");
    EXPECT_EQ(st.NazevObvodu2.text(), "Kladno");
    const auto kandidati = CtiZaznamy<TKandidat>(koren + "Velorin.K1/Data/00005.42/KANDIDAT.RCD");
    ASSERT_EQ(kandidati.size(), 3u);
    EXPECT_EQ(kandidati[1].Jmeno.text(), QString(20, '-'));
    EXPECT_EQ(kandidati[2].Prijmeni.text(), S("Dvořáková"));
    // Malformed descriptions name what is wrong.
    for (const char* json : {"[1]", "{\"obce\": 5}",
                             "{\"obce\": [{\"obec\": \"1\", \"nazev\": \"x\", \"okres\": \"1\", "
                             "\"cpou\": \"1\", \"obvody\": [{\"obvod\": \"1\", \"okrsky\": [[1]]}]}]}",
                             "{\"misto\": \"PrebiraciMisto\"}"})
        EXPECT_THROW(sada::PopisZJson(json), EVelorin) << json;
}

// Folders given to the kit maker are packed under their own name whatever path names them (relative, with a
// trailing "/", "."); a runtime goes beside the installer only, once, and the installation root gets a real copy
// of it, which serves the uninstaller there and the programs below it.
TEST_F(SadaTest, FoldersKeepTheirOwnNameAndTheRuntimeTravelsOnce)
{
    const QString zdroj = tmp.path() + "/zdroj/";
    QDir().mkpath(zdroj + "build/src/shell/napoveda/styl");
    ZapisBajty(zdroj + "build/src/shell/napoveda/index.html", "<title>x</title>");
    ZapisBajty(zdroj + "build/src/shell/napoveda/styl/a.css", "p {}");
    QDir().mkpath(zdroj + "ikony");
    ZapisBajty(zdroj + "ikony/velorin.svg", "<svg/>");
    QDir().mkpath(zdroj + "beh/lib");
    QDir().mkpath(zdroj + "beh/plugins/platforms");
    ZapisBajty(zdroj + "beh/lib/libQt6Core.so.6", "knihovna");
    ZapisBajty(zdroj + "beh/plugins/platforms/libqxcb.so", "modul");
    ZapisBajty(zdroj + "beh/qt.conf", "[Paths]\nPrefix = .\n");
    ZapisBajty(zdroj + "nastaveni.ini", NastaveniTestu());
    ZapisBajty(zdroj + SouborProgramu("Velorinst"), "instalator");
    const QString puvodni = QDir::currentPath();
    QDir::setCurrent(zdroj);
    sada::TVstupySady vstupy;
    vstupy.nastaveni = "nastaveni.ini";
    vstupy.programy = {"build/src/shell/napoveda/", "beh/../ikony/."};
    vstupy.instalator = SouborProgramu("Velorinst");
    vstupy.beh = "beh";
    const QStringList zapsane = sada::VytvorSadu(PopisTestu(), vstupy, sada);
    QDir::setCurrent(puvodni);
    EXPECT_TRUE(zapsane.contains("lib") && zapsane.contains("plugins") && zapsane.contains("qt.conf"));
    EXPECT_EQ(Obsah(sada + "lib/libQt6Core.so.6"), "knihovna");
    EXPECT_EQ(Obsah(sada + "plugins/platforms/libqxcb.so"), "modul");

    Instalator()->RozbalSadu();
    const QString prace = koren + "temp/";
    EXPECT_EQ(Obsah(prace + "napoveda/index.html"), "<title>x</title>");
    EXPECT_EQ(Obsah(prace + "napoveda/styl/a.css"), "p {}");
    EXPECT_EQ(QDir(prace + "napoveda").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"index.html", "styl"}));
    EXPECT_EQ(Obsah(prace + "ikony/velorin.svg"), "<svg/>");
    // The archive carries no second runtime.
    for (const char* cast : {"lib", "plugins", "translations", "qt.conf"})
        EXPECT_FALSE(QFileInfo::exists(prace + cast)) << cast;
    // The installation root gets the kit's runtime once, for the uninstaller there and the programs below it;
    // beside the kit the uninstaller has it already.
    EXPECT_EQ(Obsah(koren + SouborProgramu("Zeridav2024")), "instalator");
    EXPECT_EQ(Obsah(koren + "lib/libQt6Core.so.6"), "knihovna");
    EXPECT_EQ(Obsah(koren + "plugins/platforms/libqxcb.so"), "modul");
    EXPECT_EQ(Obsah(koren + "qt.conf"), "[Paths]\nPrefix = .\n");
    // Real copies: the kit's files have no second name in the installation (a file of the kit changed in place,
    // as a second name would share the change), and a change of the kit does not reach the installed runtime.
    for (const char* soubor : {"lib/libQt6Core.so.6", "plugins/platforms/libqxcb.so"}) {
        QFile f(sada + soubor);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << soubor;
        ASSERT_EQ(f.write("X"), 1) << soubor;
        f.close();
        EXPECT_NE(Obsah(koren + soubor), Obsah(sada + soubor)) << soubor;
    }
    ZapisBajty(sada + "lib/libQt6Core.so.6", "jina");
    EXPECT_EQ(Obsah(koren + "lib/libQt6Core.so.6"), "knihovna");
    EXPECT_EQ(Obsah(koren + "plugins/platforms/libqxcb.so"), "modul");

    // A folder without qt.conf is no runtime.
    vstupy.nastaveni = zdroj + "nastaveni.ini";
    vstupy.programy.clear();
    vstupy.instalator.clear();
    vstupy.beh = zdroj + "build";
    EXPECT_THROW(sada::VytvorSadu(PopisTestu(), vstupy, tmp.path() + "/jina/"), EInOutError);
}

// Every kit carries the whole error catalogue; a description's own entries replace the texts of their codes.
TEST_F(SadaTest, EveryKitCarriesTheWholeErrorCatalogue)
{
    const std::vector<sada::TChyba> katalog = sada::KatalogChyb();
    const sada::TPopisSady p = sada::PopisZJson(Obsah(VELORIN_SOURCE_DIR "/tools/sada/priklad.json"));
    ASSERT_EQ(p.chyby.size(), katalog.size());
    for (std::size_t i = 0; i < katalog.size(); ++i) {
        EXPECT_EQ(p.chyby[i].chyba, katalog[i].chyba);
        EXPECT_EQ(p.chyby[i].text,
                  katalog[i].chyba == 8 ? S("Vydaných obálek je víc než voličů v seznamu") : katalog[i].text);
    }
    for (const sada::TPopisSady& d : {sada::PopisDemo(), sada::PopisZJson("{}")})
        EXPECT_EQ(d.chyby.size(), katalog.size());
    Sada(sada::PopisDemo());
    Instalator()->RozbalSadu();
    const QByteArray xml = Obsah(koren + "temp/cischyby.xml");
    for (const sada::TChyba& c : katalog)
        EXPECT_TRUE(xml.contains(DoCp1250("<CHYBA>" + QString::number(c.chyba) + "</CHYBA><TYPCHYBY>" + c.typ +
                                          "</TYPCHYBY><ZKRTEXT>" + c.text + "</ZKRTEXT>")))
            << c.chyba;
}

} // namespace
