/*
 * Drives the installer from start-up to the checks behind the wizard's typed fields. Inicializace
 * comes first: it reads the desktop and programs folders, the font and the kit's settings, and
 * looks for an earlier installation. The root then comes from that installation or from
 * Pokracovat, and Kolo fixes the round, loads what is installed and unpacks the kit. The field
 * checks come after Kolo, because they read code lists from the work folder. They share kolo,
 * m_koren, seznamObvodu, aktObvod and m_hodnoty, so a call can change what ProgramovaSlozka or a
 * later look-up returns.
 */
#include "Instalator.h"

#include "SouboryInstalace.h"
#include "XmlSeznam.h"

#include "common/Kontejner.h"
#include "common/Prevody.h"
#include "common/SElib.h"
#include "common/Seznamy.h"
#include "common/Soubory.h"
#include "platform/CilInstalace.h"
#include "platform/Opravneni.h"
#include "platform/Pisma.h"
#include "platform/Zastupci.h"

#include <QDir>
#include <QFileInfo>

namespace velorin {
namespace {

const QString kCaption = QStringLiteral("Veroz do Senátu Parlamentu ČR");
const QString kPrebiraciMisto = QStringLiteral("PrebiraciMisto");

// One unit of free space as the installer counts it (not 1,048,576).
constexpr qint64 kJednotkaMista = 1028576;
constexpr qint64 kMinimumMista = 30;

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes the digits of other scripts.
// Empty text passes, since all_of holds for an empty range, so a caller that needs a value must
// test for emptiness itself.
bool JenCislice(const QString& s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString DvaZnakyObvodu(const QString& obvod)
{
    // Empty text stays empty, "5" becomes "05" and "123" is cut to "12". BezpecnyObvod refuses the
    // first and the last before it calls this, so nothing is cut there.
    const QString o = obvod.left(2);
    return o.size() == 1 ? u'0' + o : o;
}

QString BezpecnyObvod(const QString& obvod, const QString& odkud)
{
    if (obvod.isEmpty() || obvod.size() > 2 || !JenCislice(obvod))
        throw EVelorin(QStringLiteral("Soubor „%1“ uvádí neplatné číslo obvodu „%2“.").arg(odkud, obvod));
    return DvaZnakyObvodu(obvod);
}

// The path is made absolute at once, so a later change of the working directory cannot move the
// kit's folder. The platform is held by reference and has to outlive the installer.
TInstalator::TInstalator(TPlatformaInstalace& platforma, const QString& cestaInstalatoru)
    : m_platforma(platforma), m_cestaInstalatoru(QFileInfo(cestaInstalatoru).absoluteFilePath())
{
}

void TInstalator::ZapisLog(const QString& radek)
{
    // Stored before the callback runs, so m_log holds the line even when nobody listens.
    m_log << radek;
    if (priZapisuLogu)
        priZapisuLogu(radek);
}

void TInstalator::Oznam(const QString& text) const
{
    if (priOznameni)
        priOznameni(text);
}

QString TInstalator::Instalace(const QString& klic) const
{
    return m_ini.hodnota(QStringLiteral("Instalace"), klic);
}

bool TInstalator::PrebiraciMisto() const
{
    return Instalace(QStringLiteral("Misto")) == kPrebiraciMisto;
}

QString TInstalator::Titulek() const
{
    if (PrebiraciMisto())
        return QStringLiteral("Instalace programu pro pořízení okrskových výsledků");
    return QStringLiteral("Instalace programu pro okrskové volební komise") +
           (Demo() ? QStringLiteral(" - demoverze") : QString());
}

void TInstalator::Inicializace(const std::function<bool()>& otazkaOkrsek)
{
    // Both folders are set before the uninstaller test, because that mode returns with nothing
    // else prepared but its own name.
    m_plocha = SeLomitkem(m_platforma.SlozkaPlochy());
    m_programy = SeLomitkem(m_platforma.SlozkaProgramu());
    const QFileInfo vlastni(m_cestaInstalatoru);
    m_vlastniJmeno = vlastni.fileName().toUpper();
    // The uninstaller copy: any name that begins with "ZERIDAV".
    if (m_vlastniJmeno.startsWith(QStringLiteral("ZERIDAV"))) {
        // Settings, font, date and root all stay unset from here, so a caller has to ask
        // RezimOdebrani before it uses any of them.
        m_odebrani = true;
        return;
    }
    m_verzeWindows = m_platforma.VerzeWindows();
    ZapisLog(QStringLiteral("vw=") + m_verzeWindows);
    if (!m_platforma.MaTiskarnu())
        throw EKonecInstalatoru(
            QStringLiteral("Pro použití okrskového programu je potřeba mít instalovánu tiskárnu!!!"));
    // The CE family is tried first and its suffix is kept apart from the name, so a machine with
    // both fonts gets "Courier New CE" and " CE".
    if (m_platforma.JePismo(QStringLiteral("Courier New CE"))) {
        m_pismo = QStringLiteral("Courier New CE");
        m_priponaPisma = QStringLiteral(" CE");
    } else if (m_platforma.JePismo(QStringLiteral("Courier New"))) {
        m_pismo = QStringLiteral("Courier New");
        m_priponaPisma.clear();
    } else {
        // The advice depends on the system: on Linux the package of the metric twins, on Windows the system's own
        // font.
        throw EKonecInstalatoru(QStringLiteral("Nepodařilo se nastavit font\nCourier New (Courier New CE)\n") +
                                RadaChybejicihoPisma());
    }
    m_predpona = m_vlastniJmeno.left(2);
    // The kit lies beside the installer; the real spelling of the folder is kept (names are matched ignoring
    // case file by file).
    m_vlastniSlozka = SeLomitkem(vlastni.absolutePath());
    Volby.ProgramDir = m_vlastniSlozka;
    // Needs m_vlastniSlozka and m_vlastniJmeno, set above. Every read through Instalace from here
    // on depends on it.
    ZvolIni(otazkaOkrsek);
    // Only two values may pass, because the code tests them from opposite sides: Kolo treats
    // whatever is not "PrebiraciMisto" as a precinct, while NazevAdresare gives whatever is not
    // "Okrsek" the collection point's folder. A third value would mix the two kinds.
    const QString misto = Instalace(QStringLiteral("Misto"));
    if (misto != QStringLiteral("Okrsek") && misto != kPrebiraciMisto)
        throw EVelorin(QStringLiteral("Soubor „%1“ uvádí nepodporované místo instalace Misto=„%2“.")
                           .arg(NajdiSoubor(m_vlastniSlozka, m_jmenoIni), misto));
    // An existing installation is found through its uninstall shortcut.
    const QString koren = KorenZOdinstalace();
    // Without an earlier installation the root stays empty and KorenZnam is false until Pokracovat
    // sets it.
    if (!koren.isEmpty())
        NastavKoren(koren);
    // Year, month and day in fixed width, so that comparing the texts orders them as dates, which
    // PrepniKolo relies on. It is read once, so a run past midnight keeps its date.
    m_dnes = m_platforma.Ted().date().toString(QStringLiteral("yyyyMMdd"));
}

QString TInstalator::KorenZOdinstalace() const
{
    const QString odinstalace = NajdiSoubor(SlozkaSkupiny(), kOdinstalace + PriponaZastupce);
    if (!QFileInfo(odinstalace).isFile())
        return {};
    TShellLinkInfo info;
    NactiZastupce(odinstalace, info);
    const QString slozka = info.WorkingDirectory;
    // The path is cleaned before it is compared, so "/opt/.." counts as "/" and is refused. isRoot
    // also covers drive roots such as "C:/".
    if (slozka.isEmpty() || !QDir::isAbsolutePath(slozka) || QDir::cleanPath(slozka) == QStringLiteral("/") ||
        QDir(QDir::cleanPath(slozka)).isRoot())
        return {};
    const QString koren = SeLomitkem(QDir::cleanPath(slozka));
    const QFileInfo odinstalator(NajdiSoubor(koren, SouborProgramu(kOdinstalace)));
    // isFile follows links, so a link to a real file would pass it; the separate isSymLink test
    // demands the uninstaller itself in the folder.
    if (odinstalator.isSymLink() || !odinstalator.isFile())
        return {};
    return koren;
}

void TInstalator::NastavKoren(const QString& koren)
{
    m_koren = koren;
    VedSeznamInstalace(m_koren);
    // A "temp" the installer did not create is never used, emptied or deleted as its work folder.
    m_pracovni = kPracovni;
    // Each pass tests the current name and, if it is taken, prepares the next one: "temp", then
    // "temp.velorinst" after pass 1, "temp.velorinst2" after pass 2. The 99 passes thus test names
    // up to "temp.velorinst98" before giving up.
    for (int i = 1; i < 100; ++i) {
        const QString cesta = NajdiCestu(m_koren + m_pracovni);
        const QFileInfo info(cesta);
        // exists() is false for a link whose target is missing, so isSymLink is asked as well;
        // such a name is occupied, not free.
        if ((!info.exists() && !info.isSymLink()) || JePracovniSlozka(cesta))
            return;
        m_pracovni = kPracovni + QStringLiteral(".velorinst") + (i == 1 ? QString() : QString::number(i));
    }
    throw EVelorin(QStringLiteral("V adresáři „%1“ nelze zvolit pracovní složku instalace.").arg(m_koren));
}

void TInstalator::ZvolIni(const std::function<bool()>& otazkaOkrsek)
{
    // The name without its extension stands for the name before ".EXE".
    QString kmen = m_vlastniJmeno;
    // The dot must not be the first character, or the whole name would be cut away.
    if (const qsizetype tecka = kmen.lastIndexOf(u'.'); tecka > 0)
        kmen.truncate(tecka);
    const QString jmenoO = kmen + QStringLiteral("O.INI");
    const QString jmeno = kmen + QStringLiteral(".INI");
    m_jmenoIni = jmeno;
    // For "SETUP.EXE" this looks for "SETUPO.INI". The question comes last in the condition, so
    // the user is asked only when that file is there. Without a callback, or when the stem already
    // ends in "O", the plain name stays.
    if (!kmen.endsWith(u'O') && SouborExistuje(m_vlastniSlozka, jmenoO) && otazkaOkrsek && otazkaOkrsek())
        m_jmenoIni = jmenoO;
    m_ini = TIniSoubor::ZeSouboru(NajdiSoubor(m_vlastniSlozka, m_jmenoIni));
}

QString TInstalator::VychoziKoren() const
{
    return VychoziKorenInstalace();
}

TInstalator::TMisto TInstalator::MistoProInstalaci(const QString& slozka) const
{
    const qint64 volne = m_platforma.VolneMisto(slozka);
    // A negative figure means the space could not be read. It is kept apart from "too little" so
    // that ZpravaOMistu can say which of the two happened.
    if (volne < 0)
        return TMisto::Nezname;
    // The division drops the remainder, so more than 30 means at least 31 whole units: 31,885,856
    // bytes are enough, one byte less gives 30 and is refused.
    return volne / kJednotkaMista > kMinimumMista ? TMisto::Dost : TMisto::Malo;
}

QString TInstalator::ZpravaOMistu(TMisto misto, const QString& slozka)
{
    // Meant for a result other than Dost, which would also get the text about too little space.
    if (misto == TMisto::Nezname)
        return QStringLiteral("Volné místo pro instalaci v adresáři %1 nelze zjistit.").arg(slozka);
    return QStringLiteral("Málo místa pro instalaci");
}

TOdpoved TInstalator::KontrolaKorene(const QString& adresar) const
{
    const QString slozka = QDir::cleanPath(QDir(adresar).absolutePath());
    const QFileInfo info(slozka);
    // A link with a missing target is not a new folder: it skips this return and is refused below
    // as not being a directory.
    if (!info.exists() && !info.isSymLink())
        return TOdpoved::Ano();
    if (!info.isDir())
        return TOdpoved::Ne(QStringLiteral("Do adresáře „%1“ nelze instalovat: není to adresář.").arg(slozka));
    // Into a folder of the user's own the programs' folders would be merged with the user's files, and a removal
    // could not tell them apart: only a new or empty folder, or one that holds an earlier installation.
    const QFileInfo odinstalator(NajdiSoubor(SeLomitkem(slozka), SouborProgramu(kOdinstalace)));
    // Hidden and system entries count too, otherwise a folder with nothing but dot files would
    // pass as empty.
    if (QDir(slozka).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) ||
        MaSeznamInstalace(slozka) || (odinstalator.isFile() && !odinstalator.isSymLink()))
        return TOdpoved::Ano();
    return TOdpoved::Ne(QStringLiteral("Do adresáře „%1“ nelze instalovat: obsahuje jiné soubory a není v něm "
                                       "dřívější instalace programu. Zvolte nový nebo prázdný adresář.")
                            .arg(slozka));
}

QString TInstalator::ProcNelzeKoren(const QString& slozka) const
{
    const QString cesta = QDir::cleanPath(QDir(slozka).absolutePath());
    QString duvod;
    // Tested before the ownership rules, because this reason has its own message: the function
    // returns it below without the advice about other users, which would not fit.
    if (cesta.contains(u'%'))
        duvod = QStringLiteral("obsahuje znak „%“, se kterým by zástupci na ploše program nespustili");
    else
        duvod = NebezpecnyKoren(cesta, QDir::homePath());
    if (duvod.isEmpty())
        return QString();
    QString zprava = QStringLiteral("Adresář „%1“ nelze použít pro instalaci: %2.").arg(cesta, duvod);
    if (cesta.contains(u'%'))
        return zprava;
    if (m_platforma.JeSpravceSystemu())
        zprava += u'\n' + ProcJenKorenSpravce();
    else
        zprava += QStringLiteral("\nJiný uživatel by mohl instalované programy nahradit. Zvolte adresář, který "
                                 "patří jen vám.");
    return zprava;
}

void TInstalator::Pokracovat(const QString& adresar)
{
    const TOdpoved koren = KontrolaKorene(adresar);
    if (!koren.prijato)
        throw EVelorin(koren.zprava);
    const QString slozka = QDir::cleanPath(QDir(adresar).absolutePath());
    if (const QString duvod = ProcNelzeKoren(slozka); !duvod.isEmpty())
        throw EVelorin(duvod);
    // The folder is created between two checks. The first, on the typed path, keeps a refused
    // place from being touched. The second needs the real path, which canonicalFilePath gives only
    // for something that exists, and which may differ when a link is on the way.
    VytvorSlozku(slozka);
    // The root by its real path, so that no link on the way can later lead the shortcuts elsewhere.
    const QString skutecna = QFileInfo(slozka).canonicalFilePath();
    if (const QString duvod = ProcNelzeKoren(skutecna); !duvod.isEmpty())
        throw EVelorin(duvod);
    NastavKoren(SeLomitkem(skutecna));
    // From now on the root carries the list that recognises it as the installation's own.
    UlozSeznamInstalace();
}

QString TInstalator::NazevAdresare() const
{
    // The name follows the round: "Velorin.K1" for a precinct in round 1, plain "Velorin" while
    // kolo is neither "1" nor "2". ProgramovaSlozka is built from this, so kolo has to be set
    // before that path is used.
    QString nazev = Instalace(QStringLiteral("Misto")) == QStringLiteral("Okrsek") ? QStringLiteral("Velorin")
                                                                                   : QStringLiteral("Velorpm");
    if (kolo == u'1' || kolo == u'2')
        nazev += QStringLiteral(".K") + kolo;
    return nazev;
}

TOdpoved TInstalator::KontrolaHesla(const QString& heslo)
{
    // The kit holds only the digest of the installation password.
    const QString ocekavany = Nastaveni::Hodnota(QStringLiteral("InstalacniHeslo"), m_vlastniSlozka).toLower();
    // The typed password is upper-cased before hashing, so its letter case does not matter, and
    // the stored digest is lower-cased for an exact comparison. A refusal carries no message,
    // which only resets the field.
    if (HashHesla(heslo.toUpper()) == ocekavany)
        return TOdpoved::Ano();
    return TOdpoved::Ne();
}

QString TInstalator::PrepniKolo() const
{
    // "20250130" still gives "1" and "20250131" gives "2".
    return m_dnes > QStringLiteral("20250130") ? QStringLiteral("2") : QStringLiteral("1");
}

bool TInstalator::Kolo(const QString& k)
{
    // Set first, because the reads below find the program folder through NazevAdresare, which
    // looks at the round.
    kolo = k;
    if (KorenZnam()) {
        // Checked again although the root may come from an earlier installation: the folder's
        // owner or rights can have changed since then.
        if (const QString duvod = ProcNelzeKoren(m_koren); !duvod.isEmpty())
            throw EKonecInstalatoru(duvod);
        // A replacement of a folder that a crash interrupted is completed or undone before the installation is
        // read: in the program folders of both rounds and of both kinds, since one interrupted in the first round
        // holds the commission's data as much as one of the round being installed.
        for (const QString& program : {QStringLiteral("Velorin"), QStringLiteral("Velorpm")}) {
            // Two programs with three endings give six folders. Each is settled before its "Data"
            // subfolder, so the replacements inside are looked for in the folder that remains.
            for (const QString& pripona : {QString(), QStringLiteral(".K1"), QStringLiteral(".K2")}) {
                const QString slozka = m_koren + program + pripona + u'/';
                DokonciVymenu(slozka, m_koren);
                DokonciVymenyVeSlozce(NajdiSoubor(slozka, QStringLiteral("Data")), m_koren);
            }
        }
    }
    const bool existuje = PrebiraciMisto() ? NactiPm() : NactiOkrsky();
    RozbalSadu();
    return existuje;
}

bool TInstalator::NactiOkrsky()
{
    m_hodnoty.Vyprazdni();
    seznamObvodu.clear();
    const QString slozka = ProgramovaSlozka();
    const QStringList soubory = SouboryPodleMasky(slozka, QStringLiteral("coco*.txt"));
    if (soubory.isEmpty())
        return false;
    for (const QString& s : soubory) {
        m_hodnoty.Nacti(slozka + s);
        // The district goes into folder and shortcut names, so a damaged file stops the run here
        // with its path in the message. After the loop aktObvod holds the district of the last
        // file.
        aktObvod = BezpecnyObvod(m_hodnoty.Hodnota(QStringLiteral("OBVOD")), slozka + s);
        seznamObvodu << aktObvod;
    }
    if (aktObvod == QStringLiteral("00"))
        aktObvod.clear();
    const QString obecInstalace = m_hodnoty.Hodnota(QStringLiteral("obec"));
    // A kit that is not a demonstration clears away the demonstration municipality 999999 and
    // reports that nothing is installed, so the run continues as a new installation.
    if (Instalace(QStringLiteral("demo")) == u'N' && obecInstalace == QStringLiteral("999999")) {
        // An ordinary kit removes an installed demonstration precinct.
        QString odkaz = QStringLiteral("Velor-Grp");
        if (kolo == u'1' || kolo == u'2')
            odkaz += QStringLiteral(" K") + kolo;
        // For round 1 and district 5 the name is "Velor-Grp K1 00999.05" plus the shortcut's
        // extension. It has to match the installed shortcut, or the link stays behind on the
        // desktop and in the group.
        odkaz += QStringLiteral(" 00999.") + BezpecnyObvod(m_hodnoty.Hodnota(QStringLiteral("obvod")), slozka) +
                 PriponaZastupce;
        SmazStrom(slozka, m_koren);
        SmazSoubor(NajdiSoubor(m_plocha, odkaz));
        SmazSoubor(NajdiSoubor(SlozkaSkupiny(), odkaz));
        seznamObvodu.clear();
        return false;
    }
    // The opposite case: a demonstration kit stops instead of replacing the data of a real
    // precinct.
    if (Demo() && obecInstalace != QStringLiteral("999999"))
        throw EKonecInstalatoru(
            QStringLiteral("Před instalací demoverze je třeba odebrat aktuálně nainstalované okrsky"));
    obec = obecInstalace;
    nazevObce = m_hodnoty.Hodnota(QStringLiteral("nazevobce"));
    return true;
}

bool TInstalator::NactiPm()
{
    const QString cesta = NajdiSoubor(ProgramovaSlozka(), QStringLiteral("pm.txt"));
    if (!QFileInfo(cesta).isFile())
        return false;
    m_hodnoty.Nacti(cesta);
    stanice = m_hodnoty.Hodnota(QStringLiteral("stanice"));
    cisloPm = m_hodnoty.Hodnota(QStringLiteral("cpou"));
    nazevPm = m_hodnoty.Hodnota(QStringLiteral("nazevpou"));
    okres = m_hodnoty.Hodnota(QStringLiteral("okres"));
    obecPm = m_hodnoty.Hodnota(QStringLiteral("obec"));
    // A station already installed is taken as a partial installation by default; NastavCastecnou
    // can change this afterwards.
    m_castecna = true;
    return true;
}

TOdpoved TInstalator::ECisloObce(const QString& cislo)
{
    const QString secoco = NajdiSoubor(PracovniSlozka(), QStringLiteral("secoco.xml"));
    // The list is expected in the work folder, so Kolo has to unpack the kit before this is
    // called. Its absence ends the installer, since no typed number could be checked.
    if (!QFileInfo(secoco).isFile())
        throw EKonecInstalatoru(QStringLiteral("Nenalezen číselník obcí"));
    const QString chyba = QStringLiteral("Chybně zadané číslo obce");
    if (cislo.isEmpty() || cislo.size() > 6 || !JenCislice(cislo))
        return TOdpoved::Ne(chyba);
    seznamObvodu.clear();
    bool nalezeno = false;
    for (const TXmlRadek& r : *NactiXmlSeznam(secoco)) {
        // Compared as text, so leading zeros matter: "0123" does not find "123". There is no break
        // after a match, because a municipality can have one row for each of its districts.
        if (r.text(QStringLiteral("OBEC")) != cislo)
            continue;
        nalezeno = true;
        // Emptied for each row, so that a district's file holds that row's fields alone. Rows with
        // districts 5 and 12 give "coco.05.txt" and "coco.12.txt", and aktObvod ends as "12".
        m_hodnoty.Vyprazdni();
        nazevObce = r.text(QStringLiteral("NAZEVOBCE"));
        for (const auto& [jmeno, text] : r.pole)
            m_hodnoty.Pridej(jmeno, text);
        // The district names the file of the look-up and later the precinct folder and the shortcuts.
        aktObvod = BezpecnyObvod(r.text(QStringLiteral("OBVOD")), secoco);
        m_hodnoty.Uloz(PracovniSlozka() + QStringLiteral("coco.") + aktObvod + QStringLiteral(".txt"));
        seznamObvodu << aktObvod;
    }
    if (!nalezeno)
        return TOdpoved::Ne(chyba);
    obec = cislo;
    return TOdpoved::Ano();
}

TOdpoved TInstalator::ECisloOkrsku(const QString& cislo)
{
    const QString chyba = QStringLiteral("Chybně zadané číslo okrsku");
    if (cislo.size() > 5 || !JenCislice(cislo))
        return TOdpoved::Ne(chyba);
    // The padded form is what okrsek stores, while the ranges are compared as numbers: "12" gives
    // "00012" and 12.
    const QString cislo5 = cislo.rightJustified(5, u'0');
    const int hledany = cislo5.toInt();
    const QString d0 = aktObvod;
    bool nalezeno = false;
    for (const QString& obvod : seznamObvodu) {
        const QString jmeno = QStringLiteral("coco.") + obvod + QStringLiteral(".txt");
        const QString vPracovni = NajdiSoubor(PracovniSlozka(), jmeno);
        // A file that ECisloObce has just written to the work folder wins; otherwise the one of
        // the existing installation is read.
        m_hodnoty.Nacti(QFileInfo(vPracovni).isFile() ? vPracovni : NajdiSoubor(ProgramovaSlozka(), jmeno));
        aktObvod = obvod;
        // Up to ten pairs of lowest and highest number follow this field by position, not by name,
        // so the order of fields in the record must be kept. A record without the field has no
        // ranges and the loop is skipped.
        const int i = m_hodnoty.IndexJmena(QStringLiteral("minokrsek1"));
        for (int rozsah = 0; i >= 0 && rozsah < 10; ++rozsah) {
            const int min = StrToInt(m_hodnoty.HodnotaNa(i + 2 * rozsah));
            // A zero lower bound ends the list, except in the first pair, where it is an ordinary
            // bound. With pairs 1 to 45 and 1001 to 1010, number 1003 fails the first and fits the
            // second.
            if (rozsah > 0 && min == 0)
                break;
            const int max = StrToInt(m_hodnoty.HodnotaNa(i + 2 * rozsah + 1));
            if (min <= hledany && hledany <= max) {
                nalezeno = true;
                break;
            }
        }
        if (nalezeno || obvod == d0)
            break;
    }
    if (!nalezeno)
        return TOdpoved::Ne(chyba);
    okrsek = cislo5;
    return TOdpoved::Ano();
}

TOdpoved TInstalator::EStanice(const QString& cislo)
{
    // "0" and "00" are refused by value, since both pass the digit test.
    if (cislo.isEmpty() || cislo.size() > 2 || !JenCislice(cislo) || cislo.toInt() == 0)
        return TOdpoved::Ne();
    const QString st = cislo.rightJustified(2, u'0');
    const QString kxml = PrvniSoubor(m_vlastniSlozka, QStringLiteral("SErk") + kolo + QStringLiteral("*.kxml"));
    if (kxml.isEmpty())
        throw EKonecInstalatoru(QStringLiteral("Nenalezen soubor *.kxml"));
    // The collection point's number is the last three characters before the five of ".kxml": a
    // file "SErk1045.kxml" gives "045".
    cisloPm = kxml.chopped(5).right(3);
    const QString cispm = NajdiSoubor(PracovniSlozka(), QStringLiteral("cispm.xml"));
    if (!QFileInfo(cispm).isFile())
        throw EKonecInstalatoru(QStringLiteral("Nenalezen číselník pm"));
    m_hodnoty.Vyprazdni();
    for (const TXmlRadek& r : *NactiXmlSeznam(cispm)) {
        // The list may hold the number without leading zeros, so it is padded before the
        // comparison: "45" matches "045".
        if (r.text(QStringLiteral("CPOU")).rightJustified(3, u'0') != cisloPm)
            continue;
        nazevPm = r.text(QStringLiteral("NAZEVPOU"));
        okres = r.text(QStringLiteral("OKRES"));
        obecPm = r.text(QStringLiteral("OBECPOU"));
        for (const auto& [jmeno, text] : r.pole)
            m_hodnoty.Pridej(jmeno, text);
        break;
    }
    m_hodnoty.Pridej(QStringLiteral("STANICE"), st);
    // The same file name that NactiPm looks for in the program folder when it reads an existing
    // installation.
    m_hodnoty.Uloz(PracovniSlozka() + QStringLiteral("pm.txt"));
    stanice = st;
    return TOdpoved::Ano();
}

TOdpoved TInstalator::EHesloSpravce(const QString& heslo, const QString& opakovani)
{
    // Upper-cased before the length test and before hashing, so "Heslo12" and "HESLO12" are the
    // same password. A check made later has to upper-case its input too.
    const QString h = heslo.toUpper();
    if (h.size() < 7 || h.size() > 15)
        return TOdpoved::Ne(QStringLiteral("Heslo pro uživatele SPRAVCE musí mít 7 až 15 znaků"));
    if (opakovani.toUpper() != h)
        return TOdpoved::Ne(QStringLiteral("Opakování hesla nesouhlasí"));
    m_digestSpravce = HashHesla(h);
    return TOdpoved::Ano();
}

TOdpoved TInstalator::EInstaluje(const QString& jmeno)
{
    // Spaces count towards the length, since the name is neither trimmed nor changed before it is
    // stored.
    if (jmeno.size() < 3 || jmeno.size() > 15)
        return TOdpoved::Ne(QStringLiteral("Jméno instalujícího musí mít 3 až 15 znaků"));
    instaluje = jmeno;
    return TOdpoved::Ano();
}

} // namespace velorin
