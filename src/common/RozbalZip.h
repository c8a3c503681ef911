#pragma once
// Extraction of a ZIP archive (the installation kit) into a folder.

#include <QString>

namespace velorin {

// Extracts every member of `zip` into `cil` (which ends with "/"), with the folders the member names give.
// Returns false on any failure, and `duvod` (when given) then holds the Czech reason. A member whose name is
// absolute, has a ".." segment (with "/" or "\" as the separator) or that is a symbolic link fails the whole
// extraction before anything is written, so no file lands outside `cil`.
bool RozbalZip(const QString& zip, const QString& cil, QString* duvod = nullptr);

} // namespace velorin
