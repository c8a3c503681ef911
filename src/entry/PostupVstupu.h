#pragma once
// What the save of the data-entry window needs of the main window: the workflow field Vybrano, the verdict of
// the check procedure, the check procedure itself and the export and print command.

namespace velorin {

class TPostupVstupu
{
public:
    virtual ~TPostupVstupu() = default;

    // Vybrano of the main window (2 data entry, 4 export from the save, 5 checks of the save).
    virtual void NastavVybrano(int vybrano) = 0;
    // KontrolyOK: the last full check run found no fatal error.
    virtual bool KontrolyProsly() const = 0;
    // The check procedure Kontroly as the save runs it (ChybaDat starts afresh).
    virtual void KontrolyZUlozeni() = 0;
    // The command "&Export dat a tisk zápisu" as its menu item runs it.
    virtual void ExportTisk() = 0;
};

} // namespace velorin
