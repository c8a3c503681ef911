/*
 * Sets the global folders for a station folder and loads the stored precinct into global records.
 * The folders come first, then the station record, which supplies the municipality, precinct,
 * district and round that the later steps use. The archive is read with StationDir pointed at a
 * private folder for the time of that call.
 */
#include "tisk_data.h"

#include "common/Archiv.h"
#include "common/Prevody.h"
#include "common/SElib.h"
#include "common/Soubory.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace nastroj {

using namespace velorin;

namespace {

// The days of the vote of a district and a round, as the main window chooses them at start.
QString TerminVolebOkrsku(const QString& obvod, const QString& kolo)
{
    // A round that is not a number counts as 1, and a number other than 1 selects the later days.
    bool cislo = false;
    int k = kolo.trimmed().toInt(&cislo);
    if (!cislo)
        k = 1;
    if (obvod.trimmed() == QStringLiteral("60"))
        return k == 1 ? QStringLiteral("17.01. - 18.01.2025") : QStringLiteral("24.01. - 25.01.2025");
    return k == 1 ? QStringLiteral("20.09. - 21.09.2024") : QStringLiteral("27.09. - 28.09.2024");
}

} // namespace

void NastavSlozkyOkrsku(const QString& slozka)
{
    const QFileInfo info(slozka);
    const QDir rodic = info.dir();
    if (rodic.dirName().compare(QStringLiteral("data"), Qt::CaseInsensitive) == 0) {
        QDir program = rodic;
        program.cdUp();
        NastavAdresare(program.absolutePath() + QStringLiteral("/Velorin"), {info.fileName()});
    } else {
        ProgramDir = StationDir = DataDir = info.absoluteFilePath() + u'/';
    }
}

void NactiDataOkrsku()
{
    NactiStanici();
    NactiKandidaty();
    TerminVoleb = TerminVolebOkrsku(Stanice.Obvod.text(), Stanice.Kolo.text());
    AktOkrsek.Obec = Stanice.Obec;
    AktOkrsek.Okrsek = Stanice.Okrsek;
    // An "O" archive in the data folder takes precedence; without one the "E" archive is loaded.
    const bool prijata =
        SouborExistuje(DataDir, JmenoArchivu(Stanice.Obec.text(), Stanice.Okrsek, QStringLiteral("O")));

    QTemporaryDir prace;
    if (!prace.isValid())
        throw EInOutError(prace.path(), prace.errorString());
    // The global is put back on both paths, since a lasting change would point at a folder that is
    // deleted on return.
    const QString stanice = StationDir;
    StationDir = prace.path() + u'/';
    try {
        NactiArchiv(AktOkrsek, prijata ? QStringLiteral("O") : QStringLiteral("E"));
    } catch (...) {
        StationDir = stanice;
        throw;
    }
    StationDir = stanice;

    NactiHlaso();
    // Cleared first, so no members of a previous load remain when the count is empty, 0 or 1.
    Komise.clear();
    const QString pritomno = Hlaso.ClenuPritomno.text().trimmed();
    if (!pritomno.isEmpty() && pritomno != u'0' && pritomno != u'1') {
        NastavPocetClenu(StrToInt(pritomno));
        // QFileInfo reports size 0 for a missing file, so missing and empty files are both
        // skipped.
        if (QFileInfo(NajdiSoubor(DataDir, QStringLiteral("KOMISE.RCD"))).size() > 0)
            NactiKomisi();
    }
}

} // namespace nastroj
