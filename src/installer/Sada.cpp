// Kit unpacking: the kit archive, the further kit files and the enciphered code lists into the work folder,
// and the uninstaller copies.

#include "Instalator.h"

#include "SouboryInstalace.h"

#include "common/Kontejner.h"
#include "common/Prevody.h"
#include "common/RozbalZip.h"
#include "common/Soubory.h"
#include "platform/CilInstalace.h"
#include "platform/Trvanlivost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velorin {

namespace {

// The DLLs of a Windows kit's runtime lie in the kit folder itself, because a Windows program loads its DLLs from
// its own folder; they are copied beside every program installed. A Linux kit has none (its libraries are in lib/).
void KopirujKnihovnyVedle(const QDir& kit, const QString& slozka)
{
    for (const QString& dll : kit.entryList({QStringLiteral("*.dll")}, QDir::Files, QDir::Name))
        KopirujSoubor(kit.filePath(dll), NajdiSoubor(slozka, dll), true);
}

} // namespace

QString TInstalator::KlicSady() const
{
    return KlicZNastaveni(PrebiraciMisto() ? QStringLiteral("KlicSadyPM") : QStringLiteral("KlicSadyOkrsku"),
                          m_vlastniSlozka);
}

void TInstalator::ZkopirujOdinstalator(const QString& slozka)
{
    // Replaced in one step: a crash never leaves the root without its uninstaller, by which the installation is
    // recognised; an installer started from this very copy copies itself onto itself.
    KopirujSoubor(m_cestaInstalatoru, NajdiSoubor(slozka, SouborProgramu(kOdinstalace)), true);
    // A kit that carries the installer's runtime (shared libraries, Qt plugins, qt.conf) gives it to the copy;
    // in the installation root the same runtime serves the programs of the program folders as well. Real
    // copies: a second name of the kit's file would let a change of the kit change the installation.
    const QDir kit = QFileInfo(m_cestaInstalatoru).absoluteDir();
    if (kit.exists(QStringLiteral("qt.conf")) && kit != QDir(slozka)) {
        for (const QString& cast : {QStringLiteral("lib"), QStringLiteral("plugins"), QStringLiteral("translations")}) {
            if (!kit.exists(cast))
                continue;
            const QString kam = NajdiSoubor(slozka, cast) + u'/';
            VytvorSlozku(kam);
            for (const QString& s : KopirujStrom(kit.filePath(cast) + u'/', kam))
                throw EInOutError(s, QStringLiteral("soubor běhového prostředí nelze zkopírovat"));
        }
        KopirujSoubor(kit.filePath(QStringLiteral("qt.conf")), NajdiSoubor(slozka, QStringLiteral("qt.conf")), true);
        KopirujKnihovnyVedle(kit, slozka);
    }
    // The copies' names are on the disk before the installation is reported done: a power failure right after it
    // must not take the uninstaller away again.
    SynchronizujSlozku(slozka);
}

void TInstalator::ZkopirujKnihovnyProgramu(const QString& slozka)
{
    const QDir kit = QFileInfo(m_cestaInstalatoru).absoluteDir();
    if (kit != QDir(slozka))
        KopirujKnihovnyVedle(kit, slozka);
}

void TInstalator::RozbalSadu()
{
    const QString prace = PracovniSlozka();
    // A work folder left by an earlier pass keeps its subfolders but loses its files; only a folder the
    // installer created and marked is emptied.
    UklidZbytkyPracovniSlozky(m_koren, kPracovni);
    if (JePracovniSlozka(prace))
        VyprazdniPracovniSlozku(prace);
    else
        VytvorPracovniSlozku(prace);
    // The kit archive, copied into the work folder.
    const QString jmenoArchivu =
        m_predpona + (PrebiraciMisto() ? QStringLiteral("archiv.compress") : QStringLiteral("archvo.compress"));
    const QString archiv = NajdiSoubor(m_vlastniSlozka, jmenoArchivu);
    if (!QFileInfo(archiv).isFile())
        throw EKonecInstalatoru(QStringLiteral("Chybí archiv"));
    const QString kopie = prace + QFileInfo(archiv).fileName();
    KopirujSoubor(archiv, kopie, false, false);
    // Its length must be the one the settings give.
    const qint64 delka = QFileInfo(archiv).size();
    if (delka != StrToInt(Instalace(QStringLiteral("DelkaArchivu"))))
        throw EKonecInstalatoru(QStringLiteral("Chybná délka archivu"));
    // The further kit files: keys "0", "1", ... as many as the section has lines.
    const auto& sekce = m_ini.sekce();
    const auto registry = std::find_if(sekce.begin(), sekce.end(), [](const TIniSoubor::Sekce& s) {
        return s.jmeno.compare(QStringLiteral("Registry"), Qt::CaseInsensitive) == 0;
    });
    const int pocet = registry == sekce.end() ? 0 : int(registry->hodnoty.size());
    for (int i = 0; i < pocet; ++i) {
        const QString maska = m_ini.hodnota(QStringLiteral("Registry"), QString::number(i));
        const QString soubor = PrvniSoubor(m_vlastniSlozka, maska);
        if (soubor.isEmpty())
            throw EKonecInstalatoru(QStringLiteral("Chybí nebo neúplné registry"));
        // An enciphered list lives only until it is deciphered; any other kit file goes on into the program
        // folder and is flushed now.
        KopirujSoubor(m_vlastniSlozka + soubor, prace + soubor, false,
                      !soubor.endsWith(QStringLiteral(".kxml"), Qt::CaseInsensitive));
    }
    // The archive's members; a member that would land outside the work folder fails the whole extraction.
    QString duvod;
    OperaceInstalace();
    const bool rozbaleno = RozbalZip(kopie, prace, &duvod);
    OperaceInstalace();
    SmazSoubor(kopie);
    if (!rozbaleno)
        throw EKonecInstalatoru(QStringLiteral("Archiv „%1“ nelze rozbalit: %2").arg(archiv, duvod));
    // Every enciphered code list becomes its XML file; no plaintext work file stays behind.
    const QString klic = KlicSady();
    const QString comp = prace + QStringLiteral("data.comp");
    for (QString kxml; !(kxml = PrvniSoubor(prace, QStringLiteral("SE*.kxml"))).isEmpty();) {
        try {
            OperaceInstalace();
            Desifruj(prace + kxml, comp, klic);
            Rozbal(comp, prace + kxml.chopped(5) + QStringLiteral(".xml"));
        } catch (const EKontejner& e) {
            SmazSoubor(comp);
            throw EKontejner(prace + kxml, e.duvod());
        } catch (...) {
            SmazSoubor(comp);
            throw;
        }
        OperaceInstalace();
        SmazSoubor(prace + kxml);
    }
    OperaceInstalace();
    SmazSoubor(comp);
    // The settings hold the keys: whatever modes the kit's files came with (a copy through a FAT stick makes
    // them readable by all), what the installation copies on is the owner's alone.
    for (const QString& ini : SouboryPodleMasky(prace, QStringLiteral("*.ini")))
        if (trvanlivost::DejJenVlastnikovi(prace + ini) != 0)
            throw EInOutError(prace + ini, QStringLiteral("práva souboru nastavení nelze nastavit"));
    // The uninstaller beside the installation and beside the kit.
    ZkopirujOdinstalator(m_koren);
    ZkopirujOdinstalator(m_vlastniSlozka);
    UlozSeznamInstalace();
}

} // namespace velorin
