#pragma once
// The Windows version code of the installation (two digits, "00" to "19"), which the station record and the
// installer's log carry: from the system's real version on Windows, "99" on any other system.

#include <QString>

namespace velorin {

// A version of Windows as the system reports it.
struct TVerzeWindows
{
    unsigned long hlavni = 0;    // major
    unsigned long vedlejsi = 0;  // minor
    unsigned long sestaveni = 0; // build
};

// The code of a Windows version: "99" unless listed; major 5 or less "00", but 5.0 "08", 5.1 "10", 5.2 "11";
// 6.0 "12", 6.1 "14", 6.2 "16", 6.3 "17"; 10.0 "19" from build 22000 on (Windows 11), else "18" (Windows 10).
QString KodVerzeWindows(const TVerzeWindows& verze);

// The code of the running system: KodVerzeWindows of the real version (RtlGetVersion, which no compatibility
// setting of the program alters) on Windows, "99" elsewhere.
QString KodVerzeSystemu();

} // namespace velorin
