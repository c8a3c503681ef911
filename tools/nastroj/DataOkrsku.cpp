/*
 * Points the program's global folders at one station folder, then loads that precinct's data into
 * the global state. Callers set the folders first and load second.
 */
#include "DataOkrsku.h"

#include "common/Archiv.h"
#include "common/Docasne.h"
#include "common/SElib.h"
#include "common/Vyjimky.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace nastroj {

using namespace velorin;

void NastavSlozkyOkrsku(const QString& slozka)
{
    const QFileInfo info(slozka);
    const QDir rodic = info.dir();
    // For /x/data/123 the program folder is /x and the parameter "123".
    if (rodic.dirName().compare(QStringLiteral("data"), Qt::CaseInsensitive) == 0) {
        QDir program = rodic;
        program.cdUp();
        NastavAdresare(program.absolutePath() + QStringLiteral("/Velorin"), {info.fileName()});
    } else {
        Volby.ProgramDir = Volby.StationDir = Volby.DataDir = info.absoluteFilePath() + u'/';
    }
}

void NactiDataOkrsku()
{
    NactiStanici();
    NactiKandidaty();
    // Needs the station record, which supplies the district and the round.
    Volby.TerminVoleb = VyberTerminVoleb(Volby.Stanice.Obvod.text(), Volby.Stanice.Kolo.text());

    QTemporaryDir prace;
    if (!prace.isValid())
        throw EInOutError(prace.path(), prace.errorString());
    // Declared after prace, so it is destroyed first, while the private folder still exists.
    const TDocasne stanice(Volby.StationDir, prace.path() + u'/');
    // The qualification matters: an unqualified call would find this very function and recurse
    // without end.
    velorin::NactiDataOkrsku();
}

} // namespace nastroj
