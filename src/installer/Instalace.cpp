// The installation run: program folder, code lists, station record, start files, shortcuts, protocol, log.

#include "Instalator.h"

#include "ImportCiselniku.h"
#include "SouboryInstalace.h"
#include "XmlSeznam.h"

#include "common/Monitor.h"
#include "common/Prevody.h"
#include "common/SElib.h"
#include "common/Seznamy.h"
#include "common/Soubory.h"
#include "platform/CilInstalace.h"
#include "platform/Zastupci.h"

#include <QFile>
#include <QFileInfo>

namespace velorin {
namespace {

// The archive does not carry the permission bits; the program the shortcuts start gets a program's usual mode
// (0755): the desktop and the file manager read it as a program like any other.
void NastavSpustitelny(const QString& program)
{
    // A missing program is passed over in silence, because isFile ends the condition before
    // setPermissions; only a failed change of an existing file throws.
    if (QFileInfo(program).isFile() &&
        !QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
        throw EInOutError(program, QStringLiteral("program nelze označit jako spustitelný"));
}

// Writes a file of the installation atomically.
void Zapis(const QString& cesta, const QByteArray& obsah)
{
    // The path is noted only after the file is written; when the write throws, it stays off the
    // list.
    OperaceInstalace();
    ZapisSouborAtomicky(cesta, obsah);
    ZapisDoSeznamu(cesta);
}

// The person who installs, as the activity log records them.
TPristup Instalujici(const QString& jmeno)
{
    TPristup uzivatel;
    uzivatel.Jmeno.setText(jmeno);
    return uzivatel;
}

// Whatever happens to the collection point's installation, the program-wide folders end up naming the program
// folder by its final name.
struct TZpetNaSlozku
{
    QString slozka;
    ~TZpetNaSlozku()
    {
        // Runs also when an exception leaves InstalujPrebiraciMisto; the program-wide folders
        // would otherwise go on naming the new folder that was not swapped in.
        Volby.ProgramDir = slozka;
        Volby.StationDir = slozka;
    }
};

// Ten blanks, a label of 16 characters and ": " put each value behind 28 characters, the same
// indent RadkyProtokolu gives its plain text lines. "Číslo a název PM" fills the 16 exactly; a
// longer label would push its value to the right.
QString RadekPopisu(const QString& popis, const QString& hodnota)
{
    return QString(10, u' ') + popis.leftJustified(16, u' ') + QStringLiteral(": ") + hodnota;
}

} // namespace

// Makes two shortcuts to the program, in the group folder and on the desktop, and one to the
// uninstaller in the group only. The callers run it after the folder swap, so that the shortcuts
// point into a folder already in place.
void TInstalator::VytvorZastupceInstalace(const QString& slozka)
{
    const bool prebiraci = PrebiraciMisto();
    QString odkaz = QStringLiteral("Velor-Grp");
    // A round of 1 or 2 becomes part of the name, as in "Velor-Grp K1", so the shortcuts of the
    // two rounds do not replace each other.
    if (kolo == u'1' || kolo == u'2')
        odkaz += QStringLiteral(" K") + kolo;
    QStringList argumenty;
    if (!prebiraci) {
        const QString coco = NajdiSoubor(slozka, QStringLiteral("coco.") + aktObvod + QStringLiteral(".txt"));
        m_hodnoty.Nacti(coco);
        // The same name InstalujOkrsek gives the folder under Data, for example 12.20 for okrsek
        // 12 and aktObvod 20; the two have to stay alike.
        const QString slozkaOkrsku = okrsek + u'.' + aktObvod;
        odkaz += u' ' + okrsek + u'.' + BezpecnyObvod(m_hodnoty.Hodnota(QStringLiteral("obvod")), coco);
        argumenty << slozkaOkrsku;
    }
    const QString program = slozka + SouborProgramu(prebiraci ? QStringLiteral("Velorpm") : QStringLiteral("Velorin"));
    VytvorSlozku(SlozkaSkupiny());
    OperaceInstalace();
    VytvorZastupce(program, argumenty, NajdiSoubor(SlozkaSkupiny(), odkaz + PriponaZastupce), QString());
    VytvorSlozku(m_plocha);
    OperaceInstalace();
    VytvorZastupce(program, argumenty, NajdiSoubor(m_plocha, odkaz + PriponaZastupce), QString());
    OperaceInstalace();
    VytvorZastupce(NajdiSoubor(m_koren, SouborProgramu(kOdinstalace)), {},
                   NajdiSoubor(SlozkaSkupiny(), kOdinstalace + PriponaZastupce), QString());
}

void TInstalator::ZapisCiselnikAkci(const QString& slozka)
{
    std::vector<TAkce> akce;
    for (const TXmlRadek& r : *NactiXmlSeznam(NajdiSoubor(slozka, QStringLiteral("cisakce.xml")))) {
        TAkce a;
        // The last argument counts the length byte too. With 2 only the first character is preset,
        // so an empty code leaves one blank; with 30 a name of 5 characters is followed by blanks
        // up to byte 29, as far as the field reaches, and by zeros behind that.
        NastavSMezerami(a.Akce, DvaZnakyObvodu(r.text(QStringLiteral("AKCE"))), 2);
        NastavSMezerami(a.NazevAkce, r.text(QStringLiteral("NAZEVAKCE")), 30);
        akce.push_back(a);
    }
    ZapisZaznamy(NajdiSoubor(slozka, QStringLiteral("cisakce.rcd")), akce);
}

void TInstalator::ZapisCiselnikChyb(const QString& slozka)
{
    std::vector<TChybaInfo> chyby;
    for (const TXmlRadek& r : *NactiXmlSeznam(NajdiSoubor(slozka, QStringLiteral("cischyby.xml")))) {
        TChybaInfo c;
        c.Chyba = StrToInt(r.text(QStringLiteral("CHYBA")));
        c.TypChyby.setText(r.text(QStringLiteral("TYPCHYBY")));
        NastavSMezerami(c.ZkrText, r.text(QStringLiteral("ZKRTEXT")), 62);
        chyby.push_back(c);
    }
    ZapisZaznamy(NajdiSoubor(slozka, QStringLiteral("cischyb.rcd")), chyby);
}

// Fills the county and up to two districts of the record. It needs the OKRES in m_hodnoty and
// seznamObvodu filled beforehand, and the work folder still in place. A code found in no row
// leaves its fields as they were.
void TInstalator::DoplnOkresAObvody(TStanice& st)
{
    const QString prace = PracovniSlozka();
    const QString kodOkresu = m_hodnoty.Hodnota(QStringLiteral("OKRES"));
    for (const TXmlRadek& r : *NactiXmlSeznam(NajdiSoubor(prace, QStringLiteral("cnumnuts.xml")))) {
        if (r.text(QStringLiteral("NUMNUTS")) == kodOkresu) {
            st.Okres.setText(kodOkresu);
            st.NazevOkresu.setText(r.text(QStringLiteral("NAZEVNUTS")));
        }
    }
    if (seznamObvodu.isEmpty())
        return;
    const auto obvody = NactiXmlSeznam(NajdiSoubor(prace, QStringLiteral("secobv.xml")));
    // The list's OBVOD is brought to the form that seznamObvodu holds before the comparison. The
    // search runs on after a hit, so the last matching row counts.
    auto najdi = [&](const QString& obvod, ShortString<2>& cislo, ShortString<20>& nazev) {
        for (const TXmlRadek& r : *obvody) {
            if (DvaZnakyObvodu(r.text(QStringLiteral("OBVOD"))) == obvod) {
                cislo.setText(obvod);
                nazev.setText(r.text(QStringLiteral("NAZEV_OBV")));
            }
        }
    };
    najdi(seznamObvodu[0], st.Obvod, st.NazevObvodu);
    // Only a municipality in exactly two districts records the second one.
    if (seznamObvodu.size() == 2)
        najdi(seznamObvodu[1], st.Obvod2, st.NazevObvodu2);
}

// Chooses one of three ways: a precinct, an update of the collection point's program, or a whole
// collection point. UlozSeznamInstalace is reached only when that way ends without an exception.
// The time is read once, so the journal records of a run carry the same one.
void TInstalator::BInstalovat()
{
    const QString slozka = ProgramovaSlozka();
    const QDateTime ted = m_platforma.Ted();
    // A replacement that an earlier run left unfinished is completed or undone first.
    DokonciVymenu(slozka, m_koren);
    if (!PrebiraciMisto())
        InstalujOkrsek(slozka);
    else if (m_castecna)
        AktualizujProgramPM(slozka, ted);
    else
        InstalujPrebiraciMisto(slozka, ted);
    UlozSeznamInstalace();
}

// The order matters: the import writes its records into the shared program folder and deletes the
// lists it has read there, and NaplnSlozkuOkrsku then copies the records into the new precinct
// folder. Until VymenSlozku the build leaves the old precinct folder alone, so a failure during it
// keeps the earlier data.
void TInstalator::InstalujOkrsek(const QString& slozka)
{
    const QString slozkaOkrsku = NajdiSoubor(slozka, QStringLiteral("Data/") + okrsek + u'.' + aktObvod) + u'/';
    DokonciVymenu(slozkaOkrsku, m_koren);
    // The program folder of precincts, which holds the other precincts, is updated file by file, each file
    // replaced atomically; the precinct's own folder is built beside the old one and replaces it whole.
    const QString nova = NovaSlozka(slozkaOkrsku) + u'/';
    // Leftovers of an interrupted build would otherwise mix with the new files.
    SmazStrom(nova, m_koren);
    NaplnProgramovouSlozku(slozka, SouborProgramu(QStringLiteral("Velorin")));
    OperaceInstalace();
    ZapisCiselnikChyb(slozka);
    const TStanice st = StaniceOkrsku();
    const QString staniceRcd = NajdiSoubor(nova, QStringLiteral("STANICE.RCD"));
    VytvorSlozku(nova);
    Zapis(staniceRcd, ZaznamNaBajty(st));
    ImportujCiselniky(st, slozka);
    NaplnSlozkuOkrsku(slozka, nova);
    // Protocol and log; the new folder takes the old one's place only when it is complete on the disk.
    ZapisProtokolALog(slozka);
    SynchronizujSlozky(slozka, {QStringLiteral("Data")});
    VymenSlozku(slozkaOkrsku, m_koren);
    VytvorZastupceInstalace(slozka);
    UklidPracovniSlozku();
}

// Each step feeds a later one. ZalozSpravce precedes the station record, which holds the MD5 of
// PRISTUPY.T; the districts are gathered before it too, because DoplnOkresAObvody reads them; the
// import then works from the finished record.
void TInstalator::InstalujPrebiraciMisto(const QString& slozka, const QDateTime& ted)
{
    // The collection point's program folder is built beside the old one and replaces it whole.
    const QString nova = NovaSlozka(slozka) + u'/';
    SmazStrom(nova, m_koren);
    // The program is built in the new folder.
    const TZpetNaSlozku zpet{slozka};
    PrevezmiZeStareSlozky(slozka, nova);
    NaplnProgramovouSlozku(nova, SouborProgramu(QStringLiteral("Velorpm")));
    // ZalozSpravce and its journal calls take no folder, so the program-wide folders have to name
    // the new one before they run.
    Volby.ProgramDir = nova;
    Volby.StationDir = nova;
    ZalozSpravce(ted);
    OperaceInstalace();
    ZapisCiselnikAkci(nova);
    OperaceInstalace();
    ZapisCiselnikChyb(nova);
    NactiObvodyPrebiracihoMista(nova);
    const TStanice st = StanicePrebiracihoMista(nova);
    ImportujCiselniky(st, nova);
    // Protocol and log; the new folder takes the old one's place only when it is complete on the disk.
    ZapisProtokolALog(nova);
    SynchronizujSlozky(nova);
    VymenSlozku(slozka, m_koren);
    // The shortcuts name the program folder by its final name.
    VytvorZastupceInstalace(slozka);
    UklidPracovniSlozku();
}

// Leaves the lists, the users and the districts alone: besides the protocol and the log, only a
// journal record, the program's MD5 in the existing STANICE.RCD and the program file with its mode
// are renewed.
void TInstalator::AktualizujProgramPM(const QString& slozka, const QDateTime& ted)
{
    // An update of the program file: each file is replaced on its own, atomically.
    Volby.ProgramDir = slozka;
    OperaceInstalace();
    ZapisMonitor(QStringLiteral("91"), QString(), Instalujici(instaluje), ted);
    ZapisMD5Prog(slozka);
    const QString program = SouborProgramu(QStringLiteral("Velorpm"));
    KopirujSoubor(NajdiSoubor(PracovniSlozka(), program), NajdiSoubor(slozka, program), true);
    NastavSpustitelny(NajdiSoubor(slozka, program));
    ZapisProtokolALog(slozka);
    SynchronizujSlozky(slozka, {QStringLiteral("Data")});
    UklidPracovniSlozku();
}

void TInstalator::ZapisMD5Prog(const QString& slozka)
{
    const QString cesta = NajdiSoubor(slozka, QStringLiteral("STANICE.RCD"));
    const QByteArray obsah = CtiSoubor(cesta);
    // ZaznamZBajtu gets only a pointer and cannot see the length, so a file shorter than one
    // record is stopped here.
    if (obsah.size() < TStanice::Velikost)
        throw EInOutError(cesta, QStringLiteral("čtení za koncem souboru"));
    TStanice st = ZaznamZBajtu<TStanice>(obsah.constData());
    st.MD5Prog.setText(Instalace(QStringLiteral("MD5Prog")));
    Zapis(cesta, ZaznamNaBajty(st, obsah.left(TStanice::Velikost)));
}

// Returns at once at a first installation. With pm.txt only that file is carried over and the old
// station record is left behind; without it the whole old folder is copied, and a STANICE.RCD in
// it is then kept by StanicePrebiracihoMista.
void TInstalator::PrevezmiZeStareSlozky(const QString& slozka, const QString& nova)
{
    if (!QFileInfo(NajdiCestu(slozka)).isDir())
        return;
    // A collection point is installed afresh but keeps its pm.txt; a folder without pm.txt keeps its files.
    const QString pmTxt = NajdiSoubor(slozka, QStringLiteral("pm.txt"));
    VytvorSlozku(nova);
    if (QFileInfo(pmTxt).isFile())
        KopirujSoubor(pmTxt, nova + QStringLiteral("pm.txt"), false);
    else
        OverKopii(KopirujStrom(NajdiCestu(slozka), nova));
}

// Serves a precinct's shared folder and a collection point's new one alike. OverKopii throws when
// a file was left out of the copy, which ends the run before the folder swap.
void TInstalator::NaplnProgramovouSlozku(const QString& program, const QString& spustitelny)
{
    VytvorSlozku(program);
    VytvorSlozku(NajdiSoubor(program, QStringLiteral("Data")));
    VytvorSlozku(NajdiSoubor(program, QStringLiteral("Export")));
    OverKopii(KopirujStrom(NajdiCestu(PracovniSlozka()), program, true, {kZnackaPracovni}));
    ZkopirujKnihovnyProgramu(program);
    NastavSpustitelny(NajdiSoubor(program, spustitelny));
}

void TInstalator::ZalozSpravce(const QDateTime& ted)
{
    TPristup spravce;
    // Padded to 15 characters: 7 letters and 8 blanks.
    spravce.Jmeno.setText(QStringLiteral("SPRAVCE").leftJustified(15, u' '));
    spravce.Heslo.setText(m_digestSpravce);
    spravce.Uroven.setText(QStringLiteral("2"));
    spravce.Novy.setText(QStringLiteral("0"));
    spravce.Blok.setText(QStringLiteral("0"));
    OperaceInstalace();
    NactiPristupy();
    UlozPristup(spravce);
    OperaceInstalace();
    ZalozMonitor();
    const TPristup uzivatel = Instalujici(instaluje);
    ZapisMonitor(QStringLiteral("90"), QString(), uzivatel, ted);
    ZapisMonitor(QStringLiteral("31"), QStringLiteral("SPRAVCE"), uzivatel, ted);
}

// Values of an earlier reading are cleared first, then those of the work folder's pm.txt and of
// the one carried over into the program folder are read; either may be missing.
void TInstalator::NactiObvodyPrebiracihoMista(const QString& program)
{
    const QString prace = PracovniSlozka();
    m_hodnoty.Vyprazdni();
    for (const QString& s :
         {NajdiSoubor(prace, QStringLiteral("pm.txt")), NajdiSoubor(program, QStringLiteral("pm.txt"))}) {
        if (QFileInfo(s).isFile())
            m_hodnoty.Nacti(s);
    }
    seznamObvodu.clear();
    const QString cpou = m_hodnoty.Hodnota(QStringLiteral("CPOU"));
    for (const TXmlRadek& r : *NactiXmlSeznam(NajdiSoubor(prace, QStringLiteral("secoco.xml")))) {
        const QString obvod = DvaZnakyObvodu(r.text(QStringLiteral("OBVOD")));
        // Each district is listed once, in the order of its first row: rows with 20, 20 and 21
        // give two entries, and DoplnOkresAObvody then records both.
        if (r.text(QStringLiteral("CPOU")) == cpou && !seznamObvodu.contains(obvod))
            seznamObvodu << obvod;
    }
}

// Expects the OKRES value and the district list to be loaded already. CisloPM 000 makes the import
// compare CPOU with 0, so rows with any other CPOU are picked by the municipality.
TStanice TInstalator::StaniceOkrsku()
{
    TStanice st;
    DoplnOkresAObvody(st);
    st.CisloStanice.setText(QStringLiteral("00"));
    st.CisloPM.setText(QStringLiteral("000"));
    st.Nazev.setText(nazevObce);
    st.Obec.setText(obec);
    st.Okrsek = StrToInt(okrsek);
    DoplnZInstalace(st);
    return st;
}

TStanice TInstalator::StanicePrebiracihoMista(const QString& program)
{
    TStanice st;
    DoplnOkresAObvody(st);
    const QString staniceRcd = NajdiSoubor(program, QStringLiteral("STANICE.RCD"));
    // A station record of an earlier installation is kept as it is.
    if (QFileInfo(staniceRcd).isFile())
        return CtiPrvniZaznam<TStanice>(staniceRcd);
    st.CisloStanice.setText(stanice);
    st.CisloPM.setText(cisloPm);
    st.Nazev.setText(nazevPm);
    st.Obec.setText(obecPm);
    st.MD5Prog.setText(Instalace(QStringLiteral("MD5Prog")));
    st.MD5Pristupy.setText(Md5Souboru(NajdiSoubor(program, QStringLiteral("PRISTUPY.T"))));
    OperaceInstalace();
    NactiSeznam();
    DoplnZInstalace(st);
    Zapis(staniceRcd, ZaznamNaBajty(st));
    return st;
}

void TInstalator::DoplnZInstalace(TStanice& st) const
{
    st.Kolo.setText(kolo);
    st.PismoCE.setText(m_priponaPisma);
    st.VerzeWindows.setText(m_verzeWindows);
}

void TInstalator::ImportujCiselniky(const TStanice& st, const QString& program)
{
    // The program-wide station record and folder name the installed station for what runs after the
    // installation (the diagnostic panel).
    Volby.Stanice = st;
    Volby.StationDir = program;
    OperaceInstalace();
    ImportCiselniku(program, st);
}

// HLASO.RCD starts as one record of zero bytes. The other three files were written to the program
// folder by the import just before; SERVOK.RCD is not copied.
void TInstalator::NaplnSlozkuOkrsku(const QString& program, const QString& nova)
{
    Zapis(NajdiSoubor(nova, QStringLiteral("HLASO.RCD")), QByteArray(THlaso::Velikost, '\0'));
    for (const QString& jmeno :
         {QStringLiteral("KANDIDAT.RCD"), QStringLiteral("OBVODY.RCD"), QStringLiteral("OKRSKY.RCD")})
        KopirujSoubor(NajdiSoubor(program, jmeno), NajdiSoubor(nova, jmeno), false);
    SynchronizujSlozky(nova);
}

// The protocol is made only when the setting is A, the log in any case. For a whole collection
// point slozka is the new folder, so the log moves into place with the swap.
void TInstalator::ZapisProtokolALog(const QString& slozka)
{
    if (Instalace(QStringLiteral("Protokol")) == u'A') {
        const QString kam = m_platforma.TiskniProtokol(RadkyProtokolu(), m_pismo, m_priponaPisma.trimmed().isEmpty(),
                                                       NajdiSoubor(slozka, QStringLiteral("Protokol o instalaci.pdf")));
        Oznam(QStringLiteral("Protokol o instalaci: ") + kam);
    }
    QString log;
    for (const QString& r : m_log)
        log += r + u'\n';
    Zapis(NajdiSoubor(slozka, QStringLiteral("setup.log")), (log + u'\n').toUtf8());
}

// The program copy and DoplnOkresAObvody read from the work folder, so the callers clear it as
// their last step.
void TInstalator::UklidPracovniSlozku()
{
    // Log mode keeps the work folder for the diagnostic panel.
    if (!LogRezim())
        SmazPracovniSlozku(PracovniSlozka(), m_koren);
}

// Names each skipped file to the user before throwing: three skipped files give three messages,
// and the exception names the first of them and the count 3.
void TInstalator::OverKopii(const QStringList& preskocene)
{
    if (preskocene.isEmpty())
        return;
    for (const QString& s : preskocene)
        Oznam(QStringLiteral("Soubor „%1“ nebyl zkopírován.").arg(s));
    throw EInOutError(preskocene.first(),
                      QStringLiteral("instalace není úplná, %1 souborů nebylo zkopírováno").arg(preskocene.size()));
}

QStringList TInstalator::RadkyProtokolu() const
{
    // Read anew, so the protocol shows the time it was made, not the start of the run; 9:05 prints
    // as 09:05.
    const QDateTime ted = m_platforma.Ted();
    const QString dne = m_dnes + QStringLiteral(" v ") + ted.time().toString(QStringLiteral("HH:mm"));
    // The 29 dashes match the 29 characters of the heading above them, both behind 20 blanks; a
    // changed heading needs another number.
    QStringList r{QString(),
                  QString(),
                  QString(),
                  QString(20, u' ') + QStringLiteral("Protokol o instalaci programu"),
                  QString(20, u' ') + QString(29, u'-'),
                  QString(),
                  RadekPopisu(QStringLiteral("Program"), QStringLiteral("Veroz do Senátu Parlamentu ČR -"))};
    if (!PrebiraciMisto()) {
        r << QString(28, u' ') + QStringLiteral("Pořízení výsledků okrskovými volebními komisemi")
          << RadekPopisu(QStringLiteral("Obec"), obec + QStringLiteral(" - ") + nazevObce)
          << RadekPopisu(QStringLiteral("Okrsek"), okrsek) << RadekPopisu(QStringLiteral("Adresář"), m_koren)
          << RadekPopisu(QStringLiteral("Instalováno dne"), dne);
    } else {
        r << QString(28, u' ') + QStringLiteral("Pořízení dat okrsků na přebíracím místě")
          << RadekPopisu(QStringLiteral("Okres"), okres)
          << RadekPopisu(QStringLiteral("Číslo a název PM"), cisloPm + u' ' + nazevPm)
          << RadekPopisu(QStringLiteral("Stanice"), stanice)
          << RadekPopisu(QStringLiteral("Typ instalace"),
                         m_castecna ? QStringLiteral("Částečná") : QStringLiteral("Úplná"))
          << RadekPopisu(QStringLiteral("Adresář"), m_koren) << RadekPopisu(QStringLiteral("Instalováno dne"), dne)
          << RadekPopisu(QStringLiteral("Instaloval"), instaluje);
    }
    return r;
}

} // namespace velorin
