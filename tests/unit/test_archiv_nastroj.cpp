// velorin-nastroj archiv-zapis / archiv-cti as whole processes.

#include "TestPomoc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace velorin::test;

namespace {

// The settings path goes only into the child's environment, so these tests have no variable of
// their own to restore.
Beh Spust(const QStringList& argumenty, const QString& nastaveni, const QByteArray& vstup = {})
{
    return SpustProgram(VELORIN_NASTROJ, argumenty, nastaveni, vstup);
}

} // namespace

// The record goes in as JSON on standard input and comes back as JSON from a second process, so
// only the file carries it between them. Fields left out of the input are stored as zero, as
// VydObalky shows, and a "Radek" in the input is accepted but has no effect.
TEST(NastrojArchiv, WritesFromJsonAndPrintsItBackWithTheLine)
{
    QTemporaryDir tmp;
    const QString ini = tmp.path() + "/nastaveni.ini";
    ZapisBajty(ini, "[Nastaveni]\nKlicArchivu=Ab3$kL9#mN2@pQ7!\n");
    const QString soubor = tmp.path() + "/OS529303.00007";
    const QByteArray json = R"({"TypVety": 1, "Obec": 529303, "Okrsek": 7, "Hlasy": [5, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9], "SeznamChyb": "0691", "PmJmeno1": "Šťastný", "KontrSoucet2": 12.6,
        "Radek": "ignored"})";
    const Beh zapis = Spust({"archiv-zapis", soubor}, ini, json);
    ASSERT_EQ(zapis.kod, 0) << zapis.chyby.toStdString();
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 2); // the archive and the settings, no work file

    const Beh cteni = Spust({"archiv-cti", soubor}, ini);
    ASSERT_EQ(cteni.kod, 0) << cteni.chyby.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(cteni.vystup).object();
    EXPECT_EQ(o["Obec"].toInt(), 529303);
    EXPECT_EQ(o["Hlasy"].toArray().size(), 22);
    EXPECT_EQ(o["Hlasy"].toArray()[21].toInt(), 9);
    EXPECT_EQ(o["SeznamChyb"].toString(), "0691"); // without the trailing blanks of the line
    EXPECT_EQ(o["PmJmeno1"].toString(), S("Šťastný"));
    // The archive line keeps whole numbers only, so 12.6 returns as 13.
    EXPECT_EQ(o["KontrSoucet2"].toDouble(), 13.0);
    EXPECT_EQ(o["VydObalky"].toInt(), 0);
    const QString radek = o["Radek"].toString();
    EXPECT_EQ(radek.size(), 366);
    // Skips the three one-character fields, then takes six characters of Obec and five of Okrsek.
    EXPECT_EQ(radek.mid(3, 11), "529303    7");
}

TEST(NastrojArchiv, BadInputExitsWithTwoAndAMessage)
{
    QTemporaryDir tmp;
    const QString ini = tmp.path() + "/nastaveni.ini";
    ZapisBajty(ini, "[Nastaveni]\nKlicArchivu=Ab3$kL9#mN2@pQ7!\n");
    const QString soubor = tmp.path() + "/OS529303.00007";
    struct Pripad
    {
        QStringList argumenty;
        QString nastaveni;
        QByteArray vstup;
    };
    // In turn: no JSON at all, a string where a number belongs, a count above the 16-bit limit of
    // 65535, an unknown field, a missing settings file and a missing archive.
    for (const Pripad& p : {Pripad{{"archiv-zapis", soubor}, ini, "not json"},
                            {{"archiv-zapis", soubor}, ini, R"({"Okrsek": "7"})"},
                            {{"archiv-zapis", soubor}, ini, R"({"VydObalky": 70000})"},
                            {{"archiv-zapis", soubor}, ini, R"({"Neznamy": 1})"},
                            {{"archiv-zapis", soubor}, tmp.path() + "/neni.ini", "{}"},
                            {{"archiv-cti", tmp.path() + "/neni"}, ini, {}}}) {
        const Beh b = Spust(p.argumenty, p.nastaveni, p.vstup);
        EXPECT_EQ(b.kod, 2) << p.vstup.toStdString();
        EXPECT_FALSE(b.chyby.isEmpty());
    }
    // The refused writes all aimed at this path, so none may have created it. This has to be
    // checked before the next step puts a file there.
    EXPECT_FALSE(QFileInfo::exists(soubor));

    ZapisBajty(soubor, "this is not a container");
    EXPECT_EQ(Spust({"archiv-cti", soubor}, ini).kod, 2);
}
