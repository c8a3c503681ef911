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
#include "platform/Zastupci.h"

#include <QFile>
#include <QFileInfo>

namespace velorin {
namespace {

// The archive does not carry the permission bits; the program the shortcuts start must be executable.
void NastavSpustitelny(const QString& program)
{
    if (QFileInfo(program).isFile())
        QFile::setPermissions(program,
                              QFile::permissions(program) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// Writes a file of the installation atomically.
void Zapis(const QString& cesta, const QByteArray& obsah)
{
    OperaceInstalace();
    ZapisSouborAtomicky(cesta, obsah);
}

QString RadekPopisu(const QString& popis, const QString& hodnota)
{
    return QString(10, u' ') + popis.leftJustified(16, u' ') + QStringLiteral(": ") + hodnota;
}

} // namespace

void TInstalator::VytvorZastupceInstalace(const QString& slozka)
{
    const bool prebiraci = PrebiraciMisto();
    QString odkaz = QStringLiteral("Velor-Grp");
    if (kolo == u'1' || kolo == u'2')
        odkaz += QStringLiteral(" K") + kolo;
    QStringList argumenty;
    if (!prebiraci) {
        const QString coco = NajdiSoubor(slozka, QStringLiteral("coco.") + aktObvod + QStringLiteral(".txt"));
        m_hodnoty.Nacti(coco);
        const QString slozkaOkrsku = okrsek + u'.' + aktObvod;
        odkaz += u' ' + okrsek + u'.' + BezpecnyObvod(m_hodnoty.Hodnota(QStringLiteral("obvod")), coco);
        argumenty << slozkaOkrsku;
    }
    const QString program = slozka + (prebiraci ? QStringLiteral("Velorpm") : QStringLiteral("Velorin"));
    VytvorSlozku(SlozkaSkupiny());
    OperaceInstalace();
    VytvorZastupce(program, argumenty, NajdiSoubor(SlozkaSkupiny(), odkaz + PriponaZastupce), QString());
    VytvorSlozku(m_plocha);
    OperaceInstalace();
    VytvorZastupce(program, argumenty, NajdiSoubor(m_plocha, odkaz + PriponaZastupce), QString());
    OperaceInstalace();
    VytvorZastupce(NajdiSoubor(m_koren, kOdinstalace), {}, NajdiSoubor(SlozkaSkupiny(), kOdinstalace + PriponaZastupce),
                   QString());
}

void TInstalator::ZapisCiselnikAkci(const QString& slozka)
{
    std::vector<TAkce> akce;
    for (const TXmlRadek& r : *NactiXmlSeznam(NajdiSoubor(slozka, QStringLiteral("cisakce.xml")))) {
        TAkce a;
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

void TInstalator::BInstalovat()
{
    const bool prebiraci = PrebiraciMisto();
    const bool castecna = prebiraci && m_castecna;
    const QString slozka = ProgramovaSlozka();
    const QString prace = PracovniSlozka();
    const QString jmenoOkrsku = okrsek + u'.' + aktObvod;
    const QString slozkaOkrsku = NajdiSoubor(slozka, QStringLiteral("Data/") + jmenoOkrsku) + u'/';
    TPristup uzivatel;
    uzivatel.Jmeno.setText(instaluje);
    const QDateTime ted = m_platforma.Ted();

    // A replacement that an earlier run left unfinished is completed or undone first.
    DokonciVymenu(slozka, m_koren);
    if (!prebiraci)
        DokonciVymenu(slozkaOkrsku, m_koren);

    if (castecna) {
        // An update of the program file: each file is replaced on its own, atomically.
        Volby.ProgramDir = slozka;
        OperaceInstalace();
        ZapisMonitor(QStringLiteral("91"), QString(), uzivatel, ted);
        const QString cesta = NajdiSoubor(slozka, QStringLiteral("STANICE.RCD"));
        const QByteArray obsah = CtiSoubor(cesta);
        if (obsah.size() < TStanice::Velikost)
            throw EInOutError(cesta, QStringLiteral("čtení za koncem souboru"));
        TStanice st = ZaznamZBajtu<TStanice>(obsah.constData());
        st.MD5Prog.setText(Instalace(QStringLiteral("MD5Prog")));
        Zapis(cesta, ZaznamNaBajty(st, obsah.left(TStanice::Velikost)));
        KopirujSoubor(NajdiSoubor(prace, QStringLiteral("Velorpm")), NajdiSoubor(slozka, QStringLiteral("Velorpm")),
                      true);
        NastavSpustitelny(NajdiSoubor(slozka, QStringLiteral("Velorpm")));
        ZapisProtokolALog(slozka);
        SynchronizujSlozky(slozka, {QStringLiteral("Data")});
        UklidPracovniSlozku();
        return;
    }

    // The folder that gets replaced whole is built beside the old one: the collection point's program folder, the
    // precinct's own folder. The program folder of precincts, which holds the other precincts, is updated file by
    // file, each file replaced atomically.
    const QString cil = prebiraci ? slozka : slozkaOkrsku;
    const QString nova = NovaSlozka(cil) + u'/';
    SmazStrom(nova, m_koren);
    const QString program = prebiraci ? nova : slozka;
    // The collection point's program is built in the new folder; whatever happens, the program-wide folders end
    // up naming the program folder by its final name.
    struct TZpetNaSlozku
    {
        bool ano;
        QString slozka;
        ~TZpetNaSlozku()
        {
            if (ano) {
                Volby.ProgramDir = slozka;
                Volby.StationDir = slozka;
            }
        }
    } zpet{prebiraci, slozka};
    if (prebiraci && QFileInfo(NajdiCestu(slozka)).isDir()) {
        // A collection point is installed afresh but keeps its pm.txt; a folder without pm.txt keeps its files.
        const QString pmTxt = NajdiSoubor(slozka, QStringLiteral("pm.txt"));
        VytvorSlozku(nova);
        if (QFileInfo(pmTxt).isFile())
            KopirujSoubor(pmTxt, nova + QStringLiteral("pm.txt"), false);
        else
            OverKopii(KopirujStrom(NajdiCestu(slozka), nova));
    }
    VytvorSlozku(program);
    VytvorSlozku(NajdiSoubor(program, QStringLiteral("Data")));
    VytvorSlozku(NajdiSoubor(program, QStringLiteral("Export")));
    OverKopii(KopirujStrom(NajdiCestu(prace), program, true, {kZnackaPracovni}));
    NastavSpustitelny(NajdiSoubor(program, prebiraci ? QStringLiteral("Velorpm") : QStringLiteral("Velorin")));

    if (prebiraci) {
        Volby.ProgramDir = program;
        Volby.StationDir = program;
        TPristup spravce;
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
        ZapisMonitor(QStringLiteral("90"), QString(), uzivatel, ted);
        ZapisMonitor(QStringLiteral("31"), QStringLiteral("SPRAVCE"), uzivatel, ted);
        OperaceInstalace();
        ZapisCiselnikAkci(program);
    }
    OperaceInstalace();
    ZapisCiselnikChyb(program);

    if (prebiraci) {
        // 8. The districts of all municipalities the collection point serves.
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
            if (r.text(QStringLiteral("CPOU")) == cpou && !seznamObvodu.contains(obvod))
                seznamObvodu << obvod;
        }
    }
    TStanice st;
    DoplnOkresAObvody(st);

    const QString staniceRcd = NajdiSoubor(prebiraci ? program : nova, QStringLiteral("STANICE.RCD"));
    if (prebiraci && QFileInfo(staniceRcd).isFile()) {
        // A station record of an earlier installation is kept as it is.
        st = CtiPrvniZaznam<TStanice>(staniceRcd);
    } else {
        if (prebiraci) {
            st.CisloStanice.setText(stanice);
            st.CisloPM.setText(cisloPm);
            st.Nazev.setText(nazevPm);
            st.Obec.setText(obecPm);
            st.MD5Prog.setText(Instalace(QStringLiteral("MD5Prog")));
            st.MD5Pristupy.setText(Md5Souboru(NajdiSoubor(program, QStringLiteral("PRISTUPY.T"))));
            OperaceInstalace();
            NactiSeznam();
        } else {
            st.CisloStanice.setText(QStringLiteral("00"));
            st.CisloPM.setText(QStringLiteral("000"));
            st.Nazev.setText(nazevObce);
            st.Obec.setText(obec);
            st.Okrsek = StrToInt(okrsek);
        }
        st.Kolo.setText(kolo);
        st.PismoCE.setText(m_priponaPisma);
        st.VerzeWindows.setText(m_verzeWindows);
        if (!prebiraci)
            VytvorSlozku(nova);
        Zapis(staniceRcd, ZaznamNaBajty(st));
    }

    // 12. The code lists of the station.
    Volby.Stanice = st;
    Volby.StationDir = program;
    OperaceInstalace();
    ImportCiselniku();
    if (!prebiraci) {
        // 7. and the copies: the precinct's new folder.
        Zapis(NajdiSoubor(nova, QStringLiteral("HLASO.RCD")), QByteArray(THlaso::Velikost, '\0'));
        for (const QString& jmeno :
             {QStringLiteral("KANDIDAT.RCD"), QStringLiteral("OBVODY.RCD"), QStringLiteral("OKRSKY.RCD")})
            KopirujSoubor(NajdiSoubor(program, jmeno), NajdiSoubor(nova, jmeno), false);
        SynchronizujSlozky(nova);
    }

    // 13. Protocol and log; the new folder takes the old one's place only when it is complete on the disk.
    ZapisProtokolALog(program);
    if (prebiraci)
        SynchronizujSlozky(program);
    else
        SynchronizujSlozky(program, {QStringLiteral("Data")});
    VymenSlozku(cil, m_koren);
    // The shortcuts name the program folder by its final name.
    VytvorZastupceInstalace(slozka);
    UklidPracovniSlozku();
}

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

void TInstalator::UklidPracovniSlozku()
{
    // Log mode keeps the work folder for the diagnostic panel.
    if (!LogRezim())
        SmazPracovniSlozku(PracovniSlozka(), m_koren);
}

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
    const QDateTime ted = m_platforma.Ted();
    const QString dne = m_dnes + QStringLiteral(" v ") + ted.time().toString(QStringLiteral("HH:mm"));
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
