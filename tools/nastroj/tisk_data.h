#pragma once
// Loading a precinct's stored data from its station folder, as the precinct program has them in memory when
// it checks or prints: the folders, the station record, the candidates, the archive, HLASO.RCD, KOMISE.RCD.

#include <QString>

namespace nastroj {

// The folders as the precinct program derives them: a station folder under "data" of the program folder is
// the program's parameter; any other folder holds everything itself.
void NastavSlozkyOkrsku(const QString& slozka);

// Loads the precinct data; the archive's work files go to a private folder so that the station folder is
// left as it was. Also sets TerminVoleb from the station's district and round.
void NactiDataOkrsku();

} // namespace nastroj
