// Extraction of the kit's ZIP archive. Whatever the archive holds, nothing may land outside the target folder,
// and a failure comes with its reason.
#include "Pomoc.h"

#include "common/RozbalZip.h"

#include <QDirIterator>

using namespace velorin;
using namespace velorin::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString zip = Slozka() + QStringLiteral("sada.zip");
    const QString cil = Slozka() + QStringLiteral("cil/");
    ZapisVstup(zip, data, size);
    QDir().mkpath(cil);
    QString duvod;
    if (!RozbalZip(zip, cil, &duvod))
        Over(!duvod.isEmpty(), "rozbalení selhalo bez důvodu");
    // The work folder holds the archive and the target folder, nothing else; nothing in the target is a link.
    const QStringList obsah =
        QDir(Slozka()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    Over(obsah == QStringList({QStringLiteral("cil"), QStringLiteral("sada.zip")}), "soubor mimo cílovou složku",
         obsah.join(u' '));
    QDirIterator it(cil, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        Over(!it.fileInfo().isSymLink(), "rozbalení vytvořilo symbolický odkaz", it.filePath());
    }
    Vycisti();
    return 0;
}
