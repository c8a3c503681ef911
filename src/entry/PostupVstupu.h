#pragma once
// What the save of the data-entry window needs of the main window: the workflow field Vybrano, the verdict of
// the check procedure, the check procedure itself and the export and print command.

namespace velorin {

// Vybrano of the main window: which command runs, so that the check procedure knows whether to show the
// control protocol and the export command whether its checks have run already.
enum class TVybrano {
    Porizeni = 2,        // idle or data entry
    KontrolyExportu = 3, // the checks of the export command (no protocol shown)
    ExportZUlozeni = 4,  // the export started by the save, right after the save's checks
    Kontroly = 5,        // the check command or the checks of the save (the protocol is shown)
};

class TPostupVstupu
{
public:
    virtual ~TPostupVstupu() = default;

    // Vybrano of the main window (Porizeni, ExportZUlozeni or Kontroly from the save).
    virtual void NastavVybrano(TVybrano vybrano) = 0;
    // KontrolyOK: the last full check run found no fatal error.
    virtual bool KontrolyProsly() const = 0;
    // The check procedure Kontroly as the save runs it (ChybaDat starts afresh).
    virtual void KontrolyZUlozeni() = 0;
    // The command "&Export dat a tisk zápisu" as its menu item runs it.
    virtual void ExportTisk() = 0;
};

} // namespace velorin
