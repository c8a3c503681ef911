// Writes the seed corpora of the fuzz targets from the tests' own material: the demonstration kit of the kit
// maker (containers, ZIP archive, XML code lists, settings files), the record files of the demonstration
// station (tests/fixtures/ukazka.py), the sample mount tables of the drive tests, and archive lines and desktop
// entries as the library writes them.
//   seminka OUT UKAZKA_DIR DISKY_DIR
#include "Pomoc.h"

#include "Sada.h"

#include "common/Archiv.h"
#include "common/Kontejner.h"
#include "common/RozbalZip.h"
#include "common/Soubory.h"
#include "platform/Zastupci.h"

#include <QDirIterator>

#include <cstdio>

using namespace velorin;

namespace {

// Root of the corpora. `main` sets it, with a closing slash, before any seed is written; `Seminko`
// joins the target's folder name straight onto it.
QString vystup;

// Writes one seed into the folder of the target `cil`. A `vyber` of 0 or more goes in front as the
// byte by which the target chooses its branch: 2 with the content "abc" gives the bytes 02 61 62
// 63. A negative `vyber` is for targets that read the whole input as content.
void Seminko(const QString& cil, const QString& jmeno, const QByteArray& obsah, int vyber = -1)
{
    QDir().mkpath(vystup + cil);
    const QByteArray data = vyber < 0 ? obsah : QByteArray(1, char(vyber)) + obsah;
    ZapisSouborAtomicky(vystup + cil + u'/' + jmeno, data);
}

// The folder is made on the first call and removed at program exit, with the deciphered files in
// it. All callers share it, so a fixed name such as "zabaleny" is reused on each pass of a loop.
QString Prace()
{
    static QTemporaryDir dir;
    return dir.path() + u'/';
}

// Gives each container to its target at three depths, with selectors that must match the `switch`
// in fuzz_kontejner.cpp: 0 reads it whole, 2 only deciphers it, 1 unpacks what is left after
// deciphering.
void Kontejnery(const QString& sada)
{
    for (const QString& jmeno : QDir(sada).entryList({QStringLiteral("*.kxml")}, QDir::Files)) {
        const QByteArray obsah = CtiSoubor(sada + jmeno);
        Seminko(QStringLiteral("kontejner"), jmeno + QStringLiteral(".cely"), obsah, 0);
        Seminko(QStringLiteral("kontejner"), jmeno + QStringLiteral(".sifra"), obsah, 2);
        const QString zabaleny = Prace() + QStringLiteral("zabaleny");
        // Takes off the cipher layers only. It works because `main` put the same key into the
        // settings the kit was made with.
        Desifruj(sada + jmeno, zabaleny, fuzz::kKlic);
        Seminko(QStringLiteral("kontejner"), jmeno + QStringLiteral(".zabaleny"), CtiSoubor(zabaleny), 1);
        // The plain list inside, for the XML target: candidates and voters stand for both kinds of station.
        const QString xml = Prace() + QStringLiteral("seznam.xml");
        Rozbal(zabaleny, xml);
        const QString maly = jmeno.toLower();
        const QByteArray seznam = CtiSoubor(xml);
        // The selectors are positions in `PlatneSeznamy` of fuzz_xml.cpp. Candidates go to 2 and
        // 4, voters to 3 and 5, because that target imports lists from 4 up as those of a
        // collection point. A container with another name gives no XML seed.
        if (maly.startsWith(QStringLiteral("secoco")))
            Seminko(QStringLiteral("xml"), jmeno, seznam, 0);
        else if (maly.startsWith(QStringLiteral("serk"))) {
            Seminko(QStringLiteral("xml"), jmeno + QStringLiteral(".okrsek"), seznam, 2);
            Seminko(QStringLiteral("xml"), jmeno + QStringLiteral(".pm"), seznam, 4);
        } else if (maly.startsWith(QStringLiteral("servok"))) {
            Seminko(QStringLiteral("xml"), jmeno + QStringLiteral(".okrsek"), seznam, 3);
            Seminko(QStringLiteral("xml"), jmeno + QStringLiteral(".pm"), seznam, 5);
        }
    }
    // Selector 3 takes the rest as plain payload, to be written as a container and read back.
    Seminko(QStringLiteral("kontejner"), QStringLiteral("payload"), "999999  999AA999999    1NA", 3);
}

void Archiv(const QString& sada)
{
    for (const QString& jmeno : QDir(sada).entryList({QStringLiteral("*.compress")}, QDir::Files)) {
        Seminko(QStringLiteral("zip"), jmeno, CtiSoubor(sada + jmeno));
        const QString rozbaleno = Prace() + QStringLiteral("zip/");
        QString duvod;
        // A failed extraction ends the run through `main`, so an incomplete corpus does not pass
        // for a finished one.
        if (!RozbalZip(sada + jmeno, rozbaleno, &duvod))
            throw EVelorin(duvod);
        QDirIterator it(rozbaleno, {QStringLiteral("*.xml")}, QDir::Files);
        while (it.hasNext()) {
            const QString soubor = it.next();
            const QString nazev = it.fileName().toLower();
            Seminko(QStringLiteral("xml"), it.fileName(), CtiSoubor(soubor),
                    nazev == QStringLiteral("cnumnuts.xml") ? 1 : 0);
        }
        Seminko(QStringLiteral("ini"), QStringLiteral("nastaveni.ini"),
                CtiSoubor(rozbaleno + QStringLiteral("nastaveni.ini")));
    }
    // The prefix keeps these seeds from replacing the "nastaveni.ini" taken from the archive.
    for (const QString& jmeno : QDir(sada).entryList({QStringLiteral("*.ini")}, QDir::Files))
        Seminko(QStringLiteral("ini"), QStringLiteral("sada-") + jmeno, CtiSoubor(sada + jmeno));
}

void Zaznamy(const QString& ukazka)
{
    // The position of a name here becomes the selector, so the order must follow the start of
    // `kSoubory` in fuzz_zaznamy.cpp.
    const QStringList soubory{QStringLiteral("STANICE.RCD"), QStringLiteral("OKRSKY.RCD"),
                              QStringLiteral("OBVODY.RCD"),  QStringLiteral("KANDIDAT.RCD"),
                              QStringLiteral("SERVOK.RCD"),  QStringLiteral("HLASO.RCD"),
                              QStringLiteral("KOMISE.RCD"),  QStringLiteral("CISCHYB.RCD")};
    QDirIterator it(ukazka, QDir::Files, QDirIterator::Subdirectories);
    // The same file name can occur in several subfolders; the running number keeps those seeds
    // apart, as in "1-STANICE.RCD".
    int n = 0;
    while (it.hasNext()) {
        const QString soubor = it.next();
        const qsizetype vyber = soubory.indexOf(it.fileName().toUpper());
        if (vyber >= 0)
            Seminko(QStringLiteral("zaznamy"), QString::number(++n) + u'-' + it.fileName(), CtiSoubor(soubor),
                    int(vyber));
    }
    TKomise clen;
    clen.clen.setText(QStringLiteral("Marie Dvořáková"));
    Seminko(QStringLiteral("zaznamy"), QStringLiteral("KOMISE.RCD"), ZaznamNaBajty(clen) + ZaznamNaBajty(clen), 6);
    // Selector 10 is "Seznam". The target also looks up the precinct named by the text itself: the
    // first six characters give 999999 and the next five, trimmed, give 999.
    Seminko(QStringLiteral("zaznamy"), QStringLiteral("Seznam"), "999999  999AA123456    7NN", 10);
}

// Both lines have the full archive length, since each field is padded to its width: 500 voters in
// five places become "  500". A sample value wider than its field would make `RadekArchivu` throw.
void Radky()
{
    TDataT5 d{};
    d.TypVety = 5;
    d.Obec = 999999;
    d.Okrsek = 999;
    d.Obvod = 5;
    d.Kolo = 1;
    d.ZapsOsoby = 500;
    d.VydObalky = 400;
    d.OdevzdObalky = 398;
    d.PlatneHlasy = 390;
    d.KC2 = 1690;
    d.KC3 = 123456;
    d.Datum.setText(QStringLiteral("20092024"));
    d.Cas.setText(QStringLiteral("221500"));
    d.PmJmeno1.setText(QStringLiteral("Novák"));
    Seminko(QStringLiteral("archiv"), QStringLiteral("vyplneny"), RadekArchivu(d));
    Seminko(QStringLiteral("archiv"), QStringLiteral("prazdny"), RadekArchivu(TDataT5{}));
}

void Zastupci()
{
    static const char kSlova[] = "/opt/Veroz/Velorin\0-x\0a b\0100%";
    const QString zastupce = Prace() + QStringLiteral("Velor-Grp 999999 00999.05.desktop");
    VytvorZastupce(QStringLiteral("/opt/Veroz/Velorin"), {QStringLiteral("999999 00999.05"), QStringLiteral("\"x\"")},
                   zastupce, QStringLiteral("Volby do Senátu"));
    Seminko(QStringLiteral("zastupce"), QStringLiteral("okrsek.desktop"), CtiSoubor(zastupce));
    // The explicit size keeps the zero bytes inside the array, where a plain C string would end at
    // the first, and leaves out the closing one. The bytes are not copied, which the static array
    // allows.
    Seminko(QStringLiteral("zastupce"), QStringLiteral("slova"), QByteArray::fromRawData(kSlova, sizeof(kSlova) - 1));
}

void Svazky(const QString& disky)
{
    for (const QString& jmeno : QDir(disky).entryList({QStringLiteral("mountinfo*")}, QDir::Files))
        Seminko(QStringLiteral("svazky"), jmeno, CtiSoubor(disky + jmeno));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Použití: seminka VÝSTUP UKÁZKA DISKY\n");
        return 2;
    }
    try {
        vystup = QFile::decodeName(argv[1]) + u'/';
        const QString ukazka = QFile::decodeName(argv[2]) + u'/';
        const QString disky = QFile::decodeName(argv[3]) + u'/';
        // The old output folder goes with everything in it, so seeds no longer produced do not
        // linger.
        QDir(vystup).removeRecursively();
        // Every key of the demonstration kit is the targets' test key.
        const QString nastaveni = Prace() + QStringLiteral("nastaveni.ini");
        QString ini = QStringLiteral("[Nastaveni]\n");
        for (const char* klic : {"KlicSeznamu", "KlicArchivu", "KlicSadyOkrsku", "KlicSadyPM"})
            ini += QString::fromLatin1(klic) + u'=' + fuzz::kKlic + u'\n';
        ini +=
            QStringLiteral("HesloPredpona=abc\nHesloPripona=defgh\nInstalacniHeslo=%1\nKontaktniAdresa=a@b.invalid\n")
                .arg(QString(64, u'0'));
        // The settings must be on disk before `VytvorSadu`, which gets only their path.
        ZapisSouborAtomicky(nastaveni, ini.toUtf8());
        sada::TVstupySady vstupy;
        vstupy.nastaveni = nastaveni;
        const QString sada = Prace() + QStringLiteral("sada/");
        // The local `sada` does not hide the namespace here: a name before `::` is looked up among
        // namespaces and types only.
        sada::VytvorSadu(sada::PopisDemo(), vstupy, sada);
        Kontejnery(sada);
        Archiv(sada);
        Zaznamy(ukazka);
        Radky();
        Zastupci();
        Svazky(disky);
    } catch (const EVelorin& e) {
        // Seeds written before the error stay in the output folder; exit code 1 tells this from
        // wrong arguments, which give 2.
        std::fprintf(stderr, "%s\n", qPrintable(e.zprava()));
        return 1;
    }
    return 0;
}
