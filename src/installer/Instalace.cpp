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
    VytvorZastupce(program, argumenty, NajdiSoubor(SlozkaSkupiny(), odkaz + PriponaZastupce), QString());
    VytvorSlozku(m_plocha);
    VytvorZastupce(program, argumenty, NajdiSoubor(m_plocha, odkaz + PriponaZastupce), QString());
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
    const QString slozkaOkrsku = NajdiSoubor(slozka, QStringLiteral("Data/") + okrsek + u'.' + aktObvod) + u'/';
    TPristup uzivatel;
    uzivatel.Jmeno.setText(instaluje);
    const QDateTime ted = m_platforma.Ted();

    if (!castecna) {
        // 2.1 A collection point is installed afresh but keeps its pm.txt; a precinct folder keeps its files.
        const QString pmTxt = NajdiSoubor(slozka, QStringLiteral("pm.txt"));
        if (prebiraci && QFileInfo(pmTxt).isFile()) {
            const QByteArray pm = CtiSoubor(pmTxt);
            SmazStrom(slozka, m_koren);
            VytvorSlozku(slozka);
            ZapisSouborAtomicky(pmTxt, pm);
        } else {
            VytvorSlozku(slozka);
        }
        VytvorSlozku(NajdiSoubor(slozka, QStringLiteral("Data")));
        VytvorSlozku(NajdiSoubor(slozka, QStringLiteral("Export")));
        if (!prebiraci) {
            SmazStrom(slozkaOkrsku, m_koren);
            VytvorSlozku(slozkaOkrsku);
        }
        for (const QString& s : KopirujStrom(NajdiCestu(prace), slozka, true))
            Oznam(QStringLiteral("Soubor „%1“ nebyl zkopírován.").arg(s));
        NastavSpustitelny(NajdiSoubor(slozka, prebiraci ? QStringLiteral("Velorpm") : QStringLiteral("Velorin")));
        VytvorZastupceInstalace(slozka);
    }

    if (prebiraci && !castecna) {
        ProgramDir = slozka;
        StationDir = slozka;
        TPristup spravce;
        spravce.Jmeno.setText(QStringLiteral("SPRAVCE").leftJustified(15, u' '));
        spravce.Heslo.setText(m_digestSpravce);
        spravce.Uroven.setText(QStringLiteral("2"));
        spravce.Novy.setText(QStringLiteral("0"));
        spravce.Blok.setText(QStringLiteral("0"));
        NactiPristupy();
        UlozPristup(spravce);
        ZalozMonitor();
        ZapisMonitor(QStringLiteral("90"), QString(), uzivatel, ted);
        ZapisMonitor(QStringLiteral("31"), QStringLiteral("SPRAVCE"), uzivatel, ted);
    }

    if (castecna) {
        ProgramDir = slozka;
        ZapisMonitor(QStringLiteral("91"), QString(), uzivatel, ted);
        const QString cesta = NajdiSoubor(slozka, QStringLiteral("STANICE.RCD"));
        const QByteArray obsah = CtiSoubor(cesta);
        if (obsah.size() < TStanice::Velikost)
            throw EInOutError(cesta, QStringLiteral("čtení za koncem souboru"));
        TStanice st = ZaznamZBajtu<TStanice>(obsah.constData());
        st.MD5Prog.setText(Instalace(QStringLiteral("MD5Prog")));
        ZapisSouborAtomicky(cesta, ZaznamNaBajty(st, obsah.left(TStanice::Velikost)));
        KopirujSoubor(NajdiSoubor(prace, QStringLiteral("Velorpm")), NajdiSoubor(slozka, QStringLiteral("Velorpm")),
                      true);
        NastavSpustitelny(NajdiSoubor(slozka, QStringLiteral("Velorpm")));
    } else {
        if (prebiraci)
            ZapisCiselnikAkci(slozka);
        ZapisCiselnikChyb(slozka);
        if (!prebiraci)
            ZapisSouborAtomicky(NajdiSoubor(slozkaOkrsku, QStringLiteral("HLASO.RCD")),
                                QByteArray(THlaso::Velikost, '\0'));

        if (prebiraci) {
            // 8. The districts of all municipalities the collection point serves.
            m_hodnoty.Vyprazdni();
            for (const QString& s :
                 {NajdiSoubor(prace, QStringLiteral("pm.txt")), NajdiSoubor(slozka, QStringLiteral("pm.txt"))}) {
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

        const QString staniceRcd = prebiraci ? NajdiSoubor(slozka, QStringLiteral("STANICE.RCD"))
                                             : NajdiSoubor(slozkaOkrsku, QStringLiteral("STANICE.RCD"));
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
                st.MD5Pristupy.setText(Md5Souboru(NajdiSoubor(slozka, QStringLiteral("PRISTUPY.T"))));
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
            ZapisSouborAtomicky(staniceRcd, ZaznamNaBajty(st));
        }

        // 12. The code lists of the station.
        Stanice = st;
        StationDir = slozka;
        ImportCiselniku();
        if (!prebiraci) {
            for (const QString& jmeno :
                 {QStringLiteral("KANDIDAT.RCD"), QStringLiteral("OBVODY.RCD"), QStringLiteral("OKRSKY.RCD")})
                KopirujSoubor(NajdiSoubor(slozka, jmeno), NajdiSoubor(slozkaOkrsku, jmeno), false);
        }
    }

    // 13. Protocol, log, and the work folder removed.
    if (Instalace(QStringLiteral("Protokol")) == u'A') {
        const QString kam = m_platforma.TiskniProtokol(RadkyProtokolu(), m_pismo, m_priponaPisma.trimmed().isEmpty(),
                                                       NajdiSoubor(slozka, QStringLiteral("Protokol o instalaci.pdf")));
        Oznam(QStringLiteral("Protokol o instalaci: ") + kam);
    }
    QString log;
    for (const QString& r : m_log)
        log += r + u'\n';
    ZapisSouborAtomicky(NajdiSoubor(slozka, QStringLiteral("setup.log")), (log + u'\n').toUtf8());
    // The names of what this run entered; of the precinct folders only the one installed now is new.
    SynchronizujSlozky(slozka, {QStringLiteral("Data")});
    if (!prebiraci && !castecna)
        SynchronizujSlozky(slozkaOkrsku);
    if (!LogRezim())
        SmazStrom(prace, m_koren);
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
