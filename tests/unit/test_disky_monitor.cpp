// The activity log MONITOR.RCD as the technicians' tool reads it back.

#include "TestPomoc.h"

#include "common/Monitor.h"
#include "common/SElib.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace velorin;
using namespace velorin::test;

namespace {

TEST(Monitor, ToolListsTheLogEntriesInTheirOrder)
{
    QTemporaryDir tmp;
    Volby.ProgramDir = tmp.path() + '/';
    // ProgramDir is set first because the tool later looks for MONITOR.RCD in that same temporary
    // folder.
    ZalozMonitor();
    TPristup spravce;
    spravce.Jmeno.setText(S("Šimůnková Dobroslava"));
    const QDateTime kdy(QDate(2024, 9, 20), QTime(23, 59, 59));
    // The first two entries share one time and their codes run 90, then 31, so sorting by time or
    // code could not stand in for the written order.
    ZapisMonitor("90", {}, spravce, kdy);
    ZapisMonitor("31", "SPRAVCE", spravce, kdy);
    // One second after 23:59:59 falls on the next day, giving 20240921 and 00:00:00; the default
    // TPristup has to come back as an empty name.
    ZapisMonitor("91", {}, TPristup{}, kdy.addSecs(1));

    const Beh v = SpustProgram(VELORIN_NASTROJ, {"zaznamy", tmp.path() + "/MONITOR.RCD"});
    ASSERT_EQ(v.kod, 0) << v.chyby.toStdString();
    const QJsonArray a = QJsonDocument::fromJson(v.vystup).array();
    // The loop below indexes ocekavane by the size of this array, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(a.size(), 3) << v.vystup.toStdString();
    const std::tuple<const char*, const char*, const char*, const char*, const char*> ocekavane[] = {
        {"90", "20240920", "23:59:59", "Šimůnková Dobro", ""},
        {"31", "20240920", "23:59:59", "Šimůnková Dobro", "SPRAVCE"},
        {"91", "20240921", "00:00:00", "", ""},
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto& [akce, datum, cas, jmeno, text] = ocekavane[i];
        const QJsonObject z = a[i].toObject();
        EXPECT_EQ(z["Akce"].toString(), akce);
        EXPECT_EQ(z["Datum"].toString(), datum);
        EXPECT_EQ(z["Cas"].toString(), cas);
        EXPECT_EQ(z["Jmeno"].toString(), S(jmeno));
        EXPECT_EQ(z["Text"].toString(), text);
    }
}

} // namespace
