#pragma once
// Extraction of a ZIP archive (the installation kit) into a folder.

#include <QString>

#include <cstdint>

namespace velorin {

// Bounds of a kit archive: a kit holds the programs, their libraries and the code lists, well under 100 MiB
// unpacked. An archive beyond these bounds is refused before anything is unpacked (by the sizes it states)
// and while unpacking (by the bytes really unpacked).
constexpr std::uint64_t MaxVelikostZip = 1024ull * 1024 * 1024;     // all members together: 1 GiB
constexpr std::uint64_t MaxVelikostClenuZip = 512ull * 1024 * 1024; // one member: 512 MiB
constexpr std::int64_t MaxClenuZip = 20000;

// Extracts every member of `zip` into `cil` (which ends with "/"), with the folders the member names give.
// Returns false on any failure, and `duvod` (when given) then holds the Czech reason. A member whose name is
// absolute, has a ".." segment (with "/" or "\" as the separator) or that is a symbolic link fails the whole
// extraction before anything is written, so no file lands outside `cil`; so do the bounds above. Whatever the
// extraction created is removed again when it fails.
bool RozbalZip(const QString& zip, const QString& cil, QString* duvod = nullptr);

} // namespace velorin
