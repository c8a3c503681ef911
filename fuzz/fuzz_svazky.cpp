// The mount table (/proc/self/mountinfo) read against the sample sysfs tree of the tests. Every volume found is a
// block device of that tree and no mount point is listed twice.
#include "Pomoc.h"

#include "platform/DiskyLinux.h"

#include <QSet>

using namespace velorin;
using namespace velorin::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString sysfs = QStringLiteral(VELORIN_SOURCE_DIR "/tests/fixtures/disky/sys");
    const QList<TSvazek> svazky = CtiSvazky(Bajty(data, size), sysfs);
    QSet<QString> body;
    for (const TSvazek& s : svazky) {
        Over(!s.Zarizeni.isEmpty() && !s.Disk.isEmpty(), "svazek bez zařízení", s.Pripojeni);
        Over(!body.contains(s.Pripojeni), "přípojný bod uveden dvakrát", s.Pripojeni);
        body.insert(s.Pripojeni);
    }
    return 0;
}
