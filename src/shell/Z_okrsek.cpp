/*
 * Carries out the check, export and delete commands and describes the state of the precinct's
 * data. That state lives in two files, "E" and "O", and in the station's export flag, and is
 * looked up afresh for each command. The checks leave their verdict in Chyby and the menu's flags,
 * which then decide the file to write and whether export may go on. The export dialogs pass their
 * results through Shell, so their order matters. PripojPrikazyOkrsku wraps each command so that
 * the status line is refreshed after it.
 */
#include "Z_okrsek.h"

#include "Z_export.h"
#include "Z_hlmenu.h"
#include "Z_infoE.h"
#include "Z_pockop.h"
#include "common/Archiv.h"
#include "common/Kontejner.h"
#include "common/SElib.h"
#include "common/Soubory.h"
#include "controls/Modalni.h"
#include "controls/Okna.h"
#include "entry/R_vstup.h"
#include "printing/Tisky.h"
#include "printing/okno/Prevunt.h"
#include "validation/SEchyby.h"
#include "validation/Sekontr.h"

#include <QAction>
#include <QFileInfo>

namespace velorin {

namespace {

// Not owned here: whoever sets it must keep the object alive until it is replaced or set back to
// nullptr, which selects OknoNahledu().
TNahledTisku* g_nahled = nullptr;

const QString kO = QStringLiteral("O");
const QString kE = QStringLiteral("E");

// A missing path or a directory counts as absent. A true result says nothing about whether the
// content can be read.
bool Existuje(const QString& stav)
{
    return QFileInfo(CestaDatOkrsku(stav)).isFile();
}

TIdentOkrsku KlicStanice()
{
    TIdentOkrsku k;
    k.Obec = Volby.Stanice.Obec;
    k.Okrsek = Volby.Stanice.Okrsek;
    return k;
}

// Only the exact text "A" means exported; an empty field or another letter means not exported.
bool Exportovano()
{
    return Volby.Stanice.Exportovano.text() == QLatin1String("A");
}

// The findings of the last check run that do not stop the export, as the commission is told about them.
QString NalezyKOznameni()
{
    // The combined case must be tested first, since either single test below would also match it
    // and hide the other kind of finding.
    if (Chyby.ZjistenaPropustitelna && Chyby.ZjistenoUpozorneni)
        return QStringLiteral("Data obsahují PROPUSTITELNÉ CHYBY a UPOZORNĚNÍ.\n\nNa přebíracím místě budete vyzváni k "
                              "uvedení možné příčiny zjištěných chyb a budete podepisovat protokoly.");
    if (Chyby.ZjistenaPropustitelna)
        return QStringLiteral("Data obsahují PROPUSTITELNÉ CHYBY.\n\nNa přebíracím místě budete vyzváni k uvedení "
                              "možné příčiny zjištěných chyb a budete podepisovat protokol.");
    if (Chyby.ZjistenoUpozorneni)
        return QStringLiteral("Data obsahují UPOZORNĚNÍ.\n\nNa přebíracím místě budete vyzváni k uvedení možné "
                              "příčiny zjištěných chyb a budete podepisovat protokol.");
    return {};
}

// The findings stored with the accepted data: their codes, two digits each.
QString NalezyPrijatychDat()
{
    // Only the first line matters. Without a line feed the whole content is taken as that line,
    // and a carriage return before the line feed is dropped. Exceptions pass to PopisStavuDat.
    const QByteArray obsah =
        CtiKontejner(CestaDatOkrsku(kO), KlicZNastaveni(QStringLiteral("KlicArchivu")), Volby.StationDir);
    const qsizetype konec = obsah.indexOf('\n');
    QByteArray radek = konec < 0 ? obsah : obsah.left(konec);
    if (radek.endsWith('\r'))
        radek.chop(1);
    return ZRadkuArchivu(radek).SeznamChyb.text().trimmed();
}

} // namespace

QString PopisStavuDat()
{
    const QString zacatek = QStringLiteral("Stav dat: ");
    // The "O" file decides first; the "E" file affects the text only when "O" is absent.
    if (!Existuje(kO)) {
        if (Existuje(kE))
            return zacatek + QStringLiteral("pořízena, nepřijata (nezkontrolována nebo s chybami)");
        return zacatek + QStringLiteral("nepořízena");
    }
    QString prijata;
    try {
        const QString nalezy = NalezyPrijatychDat();
        bool propustitelne = false, upozorneni = false;
        // Steps through the text by pairs: six characters give the codes at positions 0, 2 and 4.
        // The bound i + 1 < size skips a single character left at the end, so a half code is never
        // looked up.
        for (qsizetype i = 0; i + 1 < nalezy.size(); i += 2) {
            const TTridaChyby trida = TridaChyby(nalezy.mid(i, 2));
            propustitelne |= trida == TTridaChyby::tcPropustitelna;
            upozorneni |= trida == TTridaChyby::tcUpozorneni;
        }
        if (propustitelne && upozorneni)
            prijata = QStringLiteral("přijata s propustitelnými chybami a upozorněními");
        else if (propustitelne)
            prijata = QStringLiteral("přijata s propustitelnými chybami");
        else if (upozorneni)
            prijata = QStringLiteral("přijata s upozorněními");
        else
            prijata = QStringLiteral("přijata bez chyb");
    } catch (const EVelorin&) {
        // The file exists, so the data still count as accepted even when their findings cannot be
        // read; the export part of the text is added as usual.
        prijata = QStringLiteral("přijata, soubor dat nelze přečíst");
    }
    return zacatek + prijata + (Exportovano() ? QStringLiteral(", exportována") : QStringLiteral(", neexportována"));
}

bool PrijataNeexportovana()
{
    return Existuje(kO) && !Exportovano();
}

TNahledTisku& NahledZapisu()
{
    return g_nahled ? *g_nahled : OknoNahledu();
}

void NastavNahledZapisu(TNahledTisku* nahled)
{
    g_nahled = nahled;
}

// The question and the search for data come before anything is changed, so leaving at either point
// keeps the files as they are.
void Kontroly_MIClick(TSE_menu& menu)
{
    // Checking again throws the finished export away: Enter alone must not do that.
    if (Exportovano() &&
        !OtazkaSNe(&menu, QStringLiteral("Vstup dat za okrsek"),
                   QStringLiteral("Data okrsku byla již vyexportována.\nV případě opakovaných kontrol budete muset "
                                  "zopakovat export dat i tisk zápisu.\nChcete opravdu znovu zkontrolovat data?")))
        return;
    if (!Existuje(kE) && !Existuje(kO)) {
        menu.DataOK = false;
        Varovani(&menu, QStringLiteral("Kontrola dat"), QStringLiteral("Data nejsou pořízena!"));
        return;
    }
    menu.Vybrano = TVybrano::Kontroly;
    menu.Kontroly(TSpusteniKontrol::KontrolaNeboUlozeni);
    StavVstupu.R_Vstupni_Form->ProcDopoctiT5();
    // The new file is written before the other one goes, so that the data are never missing from the disk.
    const QString novy = Chyby.ZjistenaChyba ? kE : kO;
    // Chyby must already hold the verdict of the run above. With ZjistenaChyba true, "E" is
    // written and "O" deleted; with false, "O" is written and "E" deleted. If writing throws, the
    // deletion is not reached and the older file survives.
    ZapisArchiv(KlicStanice(), novy);
    SmazSoubor(CestaDatOkrsku(Chyby.ZjistenaChyba ? kO : kE));
}

void ExportTisk_MIClick(TSE_menu& menu)
{
    // Tested before "O", so an "E" file lying beside an "O" file blocks the export.
    if (Existuje(kE)) {
        menu.DataOK = false;
        Varovani(&menu, QStringLiteral("Export dat"),
                 QStringLiteral("Data obsahují chyby, nebo nebyly po editaci dat spuštěny kontroly!"));
        return;
    }
    if (!Existuje(kO)) {
        menu.DataOK = false;
        Varovani(&menu, QStringLiteral("Export dat"), QStringLiteral("Data nejsou pořízena!"));
        return;
    }
    // Cleared before the export dialog runs; a true left from an earlier export would let a
    // cancelled one go on to the flag and the printing.
    Shell.ExportProveden = false;
    // When the save leads here, its check run has just set the verdicts, so they are used without
    // a second run.
    if (menu.Vybrano != TVybrano::ExportZUlozeni) {
        menu.Vybrano = TVybrano::KontrolyExportu;
        menu.Kontroly(TSpusteniKontrol::Jine);
    }
    // Reset once it has been tested, otherwise a leftover ExportZUlozeni would make the next
    // export command skip its checks.
    menu.Vybrano = TVybrano::Porizeni;
    const QString titulek = QStringLiteral("Export dat a tisk zápisu");
    if (!menu.ExportOK && !menu.KontrolyOK) {
        Varovani(&menu, titulek,
                 QStringLiteral("CHYBY V DATECH.\n\nNELZE VYTVOŘIT EXPORT DAT ANI VYTISKNOUT ZÁPIS!!!"));
        return;
    }
    const QString nalezy = NalezyKOznameni();
    if (!nalezy.isEmpty())
        Informace(&menu, titulek, nalezy);

    Shell.InfoTitulek = QStringLiteral("TISK ZÁPISU I EXPORT DAT POVOLEN.");
    Shell.InfoText =
        QStringLiteral("Pro export na USB disk\nvložte (zapojte) technický nosič,\nna který chcete data "
                       "exportovat.\n\nPokud žádný nevložíte,\nbude umožněn jen export dat na pevný disk.");
    Shell.Z_infoE_F->setWindowTitle(titulek);
    // The same dialog object may still offer a drive from an earlier use; the empty text withdraws
    // that offer.
    Shell.Z_infoE_F->NabidniOdebrani(QString());
    Modalni::Spust(*Shell.Z_infoE_F);

    Modalni::Spust(*Shell.Z_ExportDat_F);
    if (!Shell.ExportProveden)
        return; // cancelled or failed: nothing is printed
    // The flag is stored before the copies are asked for and printed, so trouble with printing
    // does not undo the exported state.
    ZapisStanici(QStringLiteral("A"));
    // Must run before TiskZapisu, because it puts the number of copies, 1 to 9, into
    // Shell.KopieZapisu.
    Modalni::Spust(*Shell.Z_PocetKopii_F);
    TiskZapisu(NahledZapisu(), false, true, Shell.KopieZapisu);
}

void ZrusitData_MIClick(TSE_menu& menu)
{
    const QString titulek = QStringLiteral("Rušení dat");
    if (!Existuje(kO) && !Existuje(kE)) {
        Informace(&menu, titulek, QStringLiteral("Data nejsou pořízena!"));
        return;
    }
    if (!OtazkaSNe(&menu, titulek, QStringLiteral("Opravdu chcete zrušit pořízená data?")))
        return;
    // Both files go: an "E" file left beside the "O" file (a store interrupted between writing the one and
    // deleting the other) would bring the deleted data back.
    try {
        SmazSoubor(CestaDatOkrsku(kO));
        SmazSoubor(CestaDatOkrsku(kE));
    } catch (const EVelorin&) {
    }
    // The disk gives the verdict, not the exceptions swallowed above. If deleting "O" throws, "E"
    // is not tried, and the file that remains leads to the failure message.
    const bool smazano = !Existuje(kO) && !Existuje(kE);
    Informace(&menu, titulek,
              smazano ? QStringLiteral("Data jsou zrušena.") : QStringLiteral("Data se nepovedlo zrušit!"));
}

void PripojPrikazyOkrsku(TSE_menu& menu)
{
    const std::pair<QAction*, void (*)(TSE_menu&)> prikazy[] = {
        {menu.Kontroly_MI, Kontroly_MIClick},
        {menu.ExportTisk_MI, ExportTisk_MIClick},
        {menu.ZrusitData_MI, ZrusitData_MIClick},
    };
    for (const auto& [polozka, prikaz] : prikazy) {
        // The lambda outlives the loop, so it holds its own copy of the function pointer. With the
        // menu as context object, Qt drops the connection when the menu is destroyed, and the
        // captured reference is not used after that.
        QObject::connect(polozka, &QAction::triggered, &menu, [&menu, prikaz = prikaz] {
            ChytejChyby(&menu, [&] { prikaz(menu); });
            menu.UkazStavDat();
        });
        polozka->setEnabled(true);
    }
}

} // namespace velorin
