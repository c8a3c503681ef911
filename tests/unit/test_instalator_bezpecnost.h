#pragma once
// The installer's engine driven as the wizard drives it, for the tests of what the installer must never do.

#include "test_instalator_pomoc.h"

#include <memory>

namespace velorin::test {

// Gives every other user the right to write into the folder, as this system grants it (the mode 0777 on Linux,
// an entry for Everyone in the DACL on Windows); defined beside each system's own tests.
void DejZapisVsem(const QString& slozka);

class BezpecnostTest : public TInstalatorTest
{
protected:
    QString Skupina() const { return platforma.programy + "Zozuz2024/"; }

    // The engine driven as the wizard drives it, up to the installation run.
    std::unique_ptr<TInstalator> PripravOkrsek(const QString& obec, const QString& okrsek)
    {
        auto inst = std::make_unique<TInstalator>(platforma, sada + SouborProgramu("Velorinst"));
        inst->Inicializace([] { return true; });
        if (!inst->KorenZnam())
            inst->Pokracovat(koren);
        inst->Kolo(inst->PrepniKolo());
        EXPECT_TRUE(inst->ECisloObce(obec).prijato);
        EXPECT_TRUE(inst->ECisloOkrsku(okrsek).prijato);
        return inst;
    }

    std::unique_ptr<TInstalator> PripravPm()
    {
        auto inst = std::make_unique<TInstalator>(platforma, sada + SouborProgramu("Velorinst"));
        inst->Inicializace([] { return true; });
        if (!inst->KorenZnam())
            inst->Pokracovat(koren);
        const bool existuje = inst->Kolo(inst->PrepniKolo());
        inst->NastavCastecnou(false);
        if (!existuje) {
            EXPECT_TRUE(inst->EStanice("7").prijato);
        }
        EXPECT_TRUE(inst->EHesloSpravce("heslo123", "heslo123").prijato);
        EXPECT_TRUE(inst->EInstaluje("Jan").prijato);
        return inst;
    }
};

} // namespace velorin::test
