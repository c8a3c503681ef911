#pragma once
// A precinct's stored data loaded from its station folder, as the precinct program has them in memory when it
// checks or prints.

#include <QString>

namespace nastroj {

// The folders as the precinct program derives them: a station folder under "data" of the program folder is
// the program's parameter; any other folder holds everything itself.
void NastavSlozkyOkrsku(const QString& slozka);

// The station record, the candidates, TerminVoleb and the stored precinct data; the archive's work files go
// to a private folder so that the station folder is left as it was.
void NactiDataOkrsku();

} // namespace nastroj
