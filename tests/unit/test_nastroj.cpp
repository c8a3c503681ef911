// The technicians' tool as a whole process: output and exit status.

#include "TestPomoc.h"

#include "common/SElib.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace velorin;
using namespace velorin::test;

namespace {

// Runs the built tool as a separate process, so the tests see just what a user sees: exit status,
// standard output and error output.
Beh Spust(const QStringList& argumenty)
{
    return SpustProgram(VELORIN_NASTROJ, argumenty);
}

// A parse error is reported with the raw text but does not stop the test. The result is then an
// empty array, so callers check the size before they index into it where the count matters.
QJsonArray Json(const QByteArray& text)
{
    QJsonParseError chyba;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &chyba);
    EXPECT_EQ(chyba.error, QJsonParseError::NoError) << chyba.errorString().toStdString() << text.toStdString();
    return doc.array();
}

} // namespace

TEST(NastrojZaznamy, PrintsRecordsAsJsonWithFieldNamesAndDecodedTexts)
{
    QTemporaryDir tmp;
    // A station record built byte by byte at its documented offsets.
    QByteArray st(276, '\0');
    // A text field is a length byte followed by its characters. The literal is split because a hex
    // escape takes in all hex digits after it: "\x0200" would be one escape, not a length of 2 and
    // two zeros.
    st.replace(0, 3,
               "\x02"
               "00");
    // Length 6 and six single-byte characters fill offsets 7 to 13; the accented letters F8 and ED
    // must come out as proper Unicode in the JSON.
    st.replace(7, 7, "\x06\x50\xF8\xED\x6B\x6C\x61"); // "Příkla" in Windows-1250
    st.replace(48, 7,
               "\x06"
               "529303");
    // The number 7 is stored in four bytes, lowest byte first. The length is passed explicitly
    // because the literal holds zero bytes, at which a plain C string would end.
    st.replace(56, 4, QByteArray("\x07\0\0\0", 4));
    st.replace(88, 3,
               "\x02"
               "05");
    // The last field takes offsets 271 and 272: length 1, then the letter. The split literal
    // matters here too, as A is a hex digit.
    st.replace(271, 2,
               "\x01"
               "A");
    ZapisBajty(tmp.path() + "/Stanice.rcd", st);

    const Beh v = Spust({"zaznamy", tmp.path() + "/Stanice.rcd"});
    ASSERT_EQ(v.kod, 0) << v.chyby.toStdString();
    const QJsonArray a = Json(v.vystup);
    ASSERT_EQ(a.size(), 1);
    const QJsonObject o = a[0].toObject();
    EXPECT_EQ(o["CisloStanice"].toString(), "00");
    EXPECT_EQ(o["Nazev"].toString(), S("Příkla"));
    EXPECT_EQ(o["Obec"].toString(), "529303");
    EXPECT_EQ(o["Okrsek"].toInt(), 7);
    EXPECT_EQ(o["Obvod"].toString(), "05");
    EXPECT_EQ(o["Exportovano"].toString(), "A");
    EXPECT_EQ(o["Rezerva2"].toArray().size(), 51);
    EXPECT_EQ(o.size(), 19); // padding is left out
    // Fields come in record order.
    EXPECT_LT(v.vystup.indexOf("\"CisloStanice\""), v.vystup.indexOf("\"Exportovano\""));
}

// Each file gets one value that is typical of its record type, so a file decoded with the wrong
// layout would not show the expected field.
TEST(NastrojZaznamy, EveryRecordFileKindIsRecognisedByName)
{
    QTemporaryDir tmp;
    const QString d = tmp.path() + '/';
    TOkrsky ok;
    ok.Obec.setText("529303");
    ok.MinOkrsek[0].setText("1");
    ok.MaxOkrsek[0].setText("12");
    TObvody ob;
    // The leading blank is part of the stored text and is expected back unchanged in the JSON.
    ob.PocetKandidatu.setText(" 7");
    TKandidat ka;
    ka.Prijmeni.setText(S("Šťastný"));
    TServok se;
    se.Okrsek = 7;
    se.VolSeznam = 1234;
    TChybaInfo ch;
    ch.Chyba = 14;
    ch.ZkrText.setText(S("Součet hlasů"));
    TAkce ak;
    ak.Akce.setText("01");
    THlaso hl;
    hl.Zapisovatel.setText(S("Řehoř"));
    TKomise km;
    km.clen.setText(S("Žofie"));
    // The names are written in mixed case on purpose: okrsky.rcd and cischyb.rcd in small letters,
    // the others in capitals.
    ZapisRecords<TOkrsky>(d + "okrsky.rcd", {ok, ok});
    ZapisRecords<TObvody>(d + "OBVODY.RCD", {ob});
    ZapisRecords<TKandidat>(d + "KANDIDAT.RCD", {ka});
    ZapisRecords<TServok>(d + "SERVOK.RCD", {se});
    ZapisRecords<TChybaInfo>(d + "cischyb.rcd", {ch});
    ZapisRecords<TAkce>(d + "CISAKCE.RCD", {ak});
    ZapisRecords<THlaso>(d + "HLASO.RCD", {hl});
    ZapisRecords<TKomise>(d + "KOMISE.RCD", {km, km, km});

    struct Pripad
    {
        const char* soubor;
        int zaznamu;
        const char* klic;
        QJsonValue hodnota;
    };
    // Text fields must arrive as JSON strings and number fields as JSON numbers: VolSeznam is
    // compared with 1234, while Akce stays "01" with its leading zero.
    for (const Pripad& p : {Pripad{"okrsky.rcd", 2, "Obec", "529303"},
                            {"OBVODY.RCD", 1, "PocetKandidatu", " 7"},
                            {"KANDIDAT.RCD", 1, "Prijmeni", S("Šťastný")},
                            {"SERVOK.RCD", 1, "VolSeznam", 1234},
                            {"cischyb.rcd", 1, "ZkrText", S("Součet hlasů")},
                            {"CISAKCE.RCD", 1, "Akce", "01"},
                            {"HLASO.RCD", 1, "Zapisovatel", S("Řehoř")},
                            {"KOMISE.RCD", 3, "clen", S("Žofie")}}) {
        const Beh v = Spust({"zaznamy", d + p.soubor});
        ASSERT_EQ(v.kod, 0) << p.soubor << v.chyby.toStdString();
        const QJsonArray a = Json(v.vystup);
        ASSERT_EQ(a.size(), p.zaznamu) << p.soubor;
        EXPECT_EQ(a[0].toObject()[p.klic], p.hodnota) << p.soubor;
    }
    // An array field is printed with all ten elements although the test filled just the first one.
    const QJsonObject okrsek = Json(Spust({"zaznamy", d + "okrsky.rcd"}).vystup)[0].toObject();
    EXPECT_EQ(okrsek["MaxOkrsek"].toArray().size(), 10);
    EXPECT_EQ(okrsek["MaxOkrsek"].toArray()[0].toString(), "12");
}

TEST(NastrojZaznamy, EmptyFileIsAnEmptyArrayAndBadFilesExitWithTwo)
{
    QTemporaryDir tmp;
    const QString d = tmp.path() + '/';
    ZapisBajty(d + "KOMISE.RCD", {});
    // One byte short of a whole THlaso record, which takes 1194 bytes.
    ZapisBajty(d + "HLASO.RCD", QByteArray(1193, '\0'));
    // The content does not matter here: no record type belongs to this name, so the tool cannot
    // tell how to read it.
    ZapisBajty(d + "neznamy.rcd", QByteArray(10, '\0'));

    const Beh prazdny = Spust({"zaznamy", d + "KOMISE.RCD"});
    EXPECT_EQ(prazdny.kod, 0);
    EXPECT_TRUE(Json(prazdny.vystup).isEmpty());

    // Three different failures share status 2: a record cut short, a file that was not created,
    // and an unknown name. Standard output has to stay empty so that a caller does not take half a
    // result for data.
    for (const QString& soubor : {d + "HLASO.RCD", d + "STANICE.RCD", d + "neznamy.rcd"}) {
        const Beh v = Spust({"zaznamy", soubor});
        EXPECT_EQ(v.kod, 2) << soubor.toStdString();
        EXPECT_TRUE(v.vystup.isEmpty());
        EXPECT_TRUE(v.chyby.contains(QFileInfo(soubor).fileName())) << v.chyby.toStdString();
    }
    // Wrong usage, a command without its file or an unknown command, ends with the same status as
    // a bad file.
    EXPECT_EQ(Spust({"zaznamy"}).kod, 2);
    EXPECT_EQ(Spust({"neznamy-prikaz"}).kod, 2);
}

// The demonstration installation is written by an independent Python writer of the same layouts.
TEST(NastrojZaznamy, ReadsTheFilesOfTheIndependentDemoWriter)
{
    QTemporaryDir tmp;
    ZapisUkazku(tmp.path());

    const QString st = tmp.path() + "/data/00999.05/";
    const QJsonObject stanice = Json(Spust({"zaznamy", st + "STANICE.RCD"}).vystup)[0].toObject();
    EXPECT_EQ(stanice["Nazev"].toString(), S("Ukázková obec"));
    EXPECT_EQ(stanice["Okrsek"].toInt(), 999);
    EXPECT_EQ(stanice["VerzeWindows"].toString(), "99");
    const QJsonArray kandidati = Json(Spust({"zaznamy", st + "KANDIDAT.RCD"}).vystup);
    // The size must be asserted first, because kandidati[3] is read below.
    ASSERT_EQ(kandidati.size(), 4);
    EXPECT_EQ(kandidati[3].toObject()["Prijmeni"].toString(), S("Šťastná"));
    // Candidate numbers are right-aligned in two characters, so 4 is stored as a blank and the
    // digit.
    EXPECT_EQ(kandidati[3].toObject()["CisloKandidata"].toString(), " 4");
    const QJsonArray chyby = Json(Spust({"zaznamy", tmp.path() + "/CISCHYB.RCD"}).vystup);
    ASSERT_EQ(chyby.size(), 3);
    EXPECT_EQ(chyby[2].toObject()["Chyba"].toInt(), 39);
    EXPECT_EQ(chyby[0].toObject()["ZkrText"].toString(), S("Počet vydaných obálek je větší než počet voličů"));
}
