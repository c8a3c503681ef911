/*
 * Builds an installation kit in a target folder from a description and a set of input files. The
 * description comes from JSON, or from two generators that make a small demonstration and a
 * country-sized data set. VytvorSadu turns it into XML lists, enciphers some of them as files
 * beside the installer and packs the rest with the programs and settings into a zip archive. The
 * installer's settings file is written after the archive because it records the archive's length.
 * Invalid descriptions and failed writes end in exceptions, and files already written then stay in
 * the target folder.
 */
#include "Sada.h"

#include "common/Cp1250.h"
#include "common/Kontejner.h"
#include "common/Nastaveni.h"
#include "common/Soubory.h"
#include "common/Vyjimky.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace velorin::sada {
namespace {

using TPole = std::vector<std::pair<QString, QString>>;
// Files by name and content: archive members, enciphered lists.
using TCleny = std::vector<std::pair<QString, QByteArray>>;

// Works in one pass over the input, so the ampersand of an inserted entity is not escaped again:
// "a<b&c" becomes "a&lt;b&amp;c". Apostrophes stay as they are, which is enough for the element
// content this is used for.
QString Escapuj(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// ---- JSON ----

[[noreturn]] void Spatne(const QString& co)
{
    throw EVelorin(QStringLiteral("Popis sady: %1.").arg(co));
}

// Accepts a JSON string as it stands and a whole number as its digits, so "obec": 999999 and
// "obec": "999999" mean the same. A number cannot carry leading zeros; such codes have to be
// written as strings.
QString Text(const QJsonObject& o, const char* klic, bool povinny = true)
{
    const QJsonValue v = o.value(QLatin1String(klic));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInteger());
    // Only an absent key may be optional; a null or a boolean fails even when povinny is false.
    if (v.isUndefined() && !povinny)
        return QString();
    // Spatne is marked noreturn, which is why no value is returned after it.
    Spatne(QStringLiteral("„%1“ musí být text").arg(QLatin1String(klic)));
}

// Stricter than Text: a number written as a string is refused.
int Cislo(const QJsonObject& o, const char* klic)
{
    const QJsonValue v = o.value(QLatin1String(klic));
    if (!v.isDouble())
        Spatne(QStringLiteral("„%1“ musí být číslo").arg(QLatin1String(klic)));
    return v.toInt();
}

QJsonArray Pole(const QJsonObject& o, const char* klic)
{
    const QJsonValue v = o.value(QLatin1String(klic));
    // A missing section counts as empty, so a description may leave it out; a value of another
    // type, null included, is an error.
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        Spatne(QStringLiteral("„%1“ musí být pole").arg(QLatin1String(klic)));
    return v.toArray();
}

// ---- Writing ----

QString Nastaveni(const TIniSoubor& ini, const QString& klic)
{
    const QString h = ini.hodnota(QStringLiteral("Nastaveni"), klic);
    // An empty value is treated like a missing key, so an empty cipher key is not used.
    if (h.isEmpty())
        throw ENastaveni(QStringLiteral("V nastavení sady chybí klíč „%1“.").arg(klic));
    return h;
}

// The lists as finished XML bytes, before any enciphering. In the paired arrays index 0 is the
// first round and index 1 the second.
struct TSeznamy
{
    QByteArray secoco, cnumnuts, secobv, cispm, cischyby, cisakce;
    QByteArray kandidati[2], volici[2];
};

// Turns the description into XML, list by list. The one radky buffer is reused, so it must be
// cleared before the rows of the next list are collected.
TSeznamy Seznamy(const TPopisSady& p)
{
    TSeznamy s;
    std::vector<TPole> radky;
    for (const TObec& o : p.obce) {
        // A row stands for one municipality within one district, so a municipality split between
        // two districts gives two rows with the same OBEC.
        for (const TObecVObvodu& v : o.obvody) {
            // The row has columns for ten ranges; without this check the loop below would silently
            // drop the eleventh.
            if (v.okrsky.size() > 10)
                Spatne(QStringLiteral("obec %1 má víc než deset rozsahů okrsků").arg(o.obec));
            TPole r{{"CPOU", o.cpou}, {"OBEC", o.obec}, {"NAZEVOBCE", o.nazev}, {"OBVOD", v.obvod}, {"OKRES", o.okres}};
            // Ten pairs of columns are written for each row; places beyond the given ranges take
            // the values of a default TRozsah.
            for (std::size_t i = 0; i < 10; ++i) {
                const TRozsah z = i < v.okrsky.size() ? v.okrsky[i] : TRozsah{};
                // The tenth name drops the K so that the column names keep ten characters:
                // MINOKRSEK1 to MINOKRSEK9, then MINOKRSE10.
                const QString n = i < 9 ? QStringLiteral("OKRSEK%1").arg(i + 1) : QStringLiteral("OKRSE10");
                r.emplace_back(QStringLiteral("MIN") + n, QString::number(z.min));
                r.emplace_back(QStringLiteral("MAX") + n, QString::number(z.max));
            }
            radky.push_back(std::move(r));
        }
    }
    s.secoco = XmlSeznam(QStringLiteral("SECOCO"), QStringLiteral("OBEC_OKRSKY"), radky);

    radky.clear();
    for (const auto& [kod, nazev] : p.okresy)
        radky.push_back({{"NUMNUTS", kod}, {"NAZEVNUTS", nazev}});
    s.cnumnuts = XmlSeznam(QStringLiteral("CNUMNUTS"), QStringLiteral("NUTS"), radky);

    radky.clear();
    for (const TObvod& o : p.obvody)
        radky.push_back({{"OBVOD", o.obvod}, {"NAZEV_OBV", o.nazev}});
    s.secobv = XmlSeznam(QStringLiteral("SECOBV"), QStringLiteral("OBVOD_ROW"), radky);

    // Both rounds list the same candidates and differ in one column: PLATNOST in the first,
    // ZVOLEN_K1 in the second.
    for (int kolo = 0; kolo < 2; ++kolo) {
        radky.clear();
        for (const TObvod& o : p.obvody) {
            for (const TKandidat& k : o.kandidati) {
                radky.push_back({{"OBVOD", o.obvod},
                                 {"CKAND", k.ckand},
                                 {kolo == 0 ? "PLATNOST" : "ZVOLEN_K1", kolo == 0 ? k.platnost : k.zvolenK1},
                                 {"JMENO", k.jmeno},
                                 {"PRIJMENI", k.prijmeni}});
            }
        }
        s.kandidati[kolo] = XmlSeznam(QStringLiteral("SERK"), QStringLiteral("KANDIDAT"), radky);
    }

    radky.clear();
    // The given counts are used alone as soon as there is one; precincts missing from them are not
    // filled in.
    if (!p.volici.empty()) {
        for (const TVolici& v : p.volici)
            radky.push_back(
                {{"OBEC", v.obec}, {"OKRSEK", QString::number(v.okrsek)}, {"VOL_SEZNAM", QString::number(v.pocet)}});
    } else {
        // Without given counts, each precinct of each range gets a repeatable number from 200 to
        // 1099. Municipality 500000, precinct 1: 3500000 + 13 = 3500013, the remainder after 900
        // is 813, so 1013 voters.
        for (const TObec& o : p.obce)
            for (const TObecVObvodu& v : o.obvody)
                for (const TRozsah& z : v.okrsky)
                    for (int okrsek = z.min; okrsek <= z.max; ++okrsek)
                        radky.push_back(
                            {{"OBEC", o.obec},
                             {"OKRSEK", QString::number(okrsek)},
                             {"VOL_SEZNAM", QString::number(200 + (o.obec.toInt() * 7 + okrsek * 13) % 900)}});
    }
    // The description holds one count per precinct, so both rounds get the same list.
    s.volici[0] = s.volici[1] = XmlSeznam(QStringLiteral("SERVOK"), QStringLiteral("OKRSEK"), radky);

    radky.clear();
    for (const TPrebiraciMisto& m : p.prebiraciMista)
        radky.push_back({{"CPOU", m.cpou}, {"NAZEVPOU", m.nazev}, {"OKRES", m.okres}, {"OBECPOU", m.obecpou}});
    s.cispm = XmlSeznam(QStringLiteral("CISPM"), QStringLiteral("PM"), radky);

    radky.clear();
    for (const TChyba& c : p.chyby)
        radky.push_back({{"CHYBA", QString::number(c.chyba)}, {"TYPCHYBY", c.typ}, {"ZKRTEXT", c.text}});
    s.cischyby = XmlSeznam(QStringLiteral("CISCHYBY"), QStringLiteral("CHYBA_ROW"), radky);

    radky.clear();
    for (const TAkce& a : p.akce)
        radky.push_back({{"AKCE", a.akce}, {"NAZEVAKCE", a.nazev}});
    s.cisakce = XmlSeznam(QStringLiteral("CISAKCE"), QStringLiteral("AKCE_ROW"), radky);
    return s;
}

// The files of a folder as archive members "<folder name>/<path inside>", in a fixed order.
void PridejSlozku(const QString& cesta, TCleny& cleny)
{
    const QDir slozka(QDir::cleanPath(QFileInfo(cesta).absoluteFilePath()));
    QStringList soubory;
    QDirIterator it(slozka.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        soubory << slozka.relativeFilePath(it.next());
    // QDirIterator promises no order; sorting makes the member order independent of the file
    // system.
    soubory.sort();
    for (const QString& s : soubory)
        cleny.emplace_back(slozka.dirName() + u'/' + s, CtiSoubor(slozka.filePath(s)));
}

// Copies a file or a folder tree of the runtime; false when `z` does not exist.
bool KopirujBeh(const QString& z, const QString& kam)
{
    // Calls itself for the contents of a folder. An existing target folder is merged into: files
    // of the same name are replaced and others stay.
    const QFileInfo info(z);
    if (info.isFile()) {
        ZapisSouborAtomicky(kam, CtiSoubor(z));
        // The content is written as a new file, so the permissions, such as the right to execute,
        // have to be carried over separately.
        QFile::setPermissions(kam, QFile::permissions(z));
        return true;
    }
    if (!info.isDir())
        return false;
    if (!QDir().mkpath(kam))
        throw EInOutError(kam, QStringLiteral("složku nelze vytvořit"));
    for (const QFileInfo& f : QDir(z).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        KopirujBeh(f.filePath(), kam + u'/' + f.fileName());
    return true;
}

// The key that enciphers the kit's code lists, from the deployment settings the kit carries.
QString KlicSady(const QString& nastaveni, bool prebiraci)
{
    // A collection point's kit and a precinct kit use different keys; the same choice decides the
    // archive's name in VytvorSadu.
    return Nastaveni(TIniSoubor::ZeSouboru(nastaveni),
                     prebiraci ? QStringLiteral("KlicSadyPM") : QStringLiteral("KlicSadyOkrsku"));
}

// The installer's name in the kit: that of the installer given, else the name given, else "Velorinst".
QString JmenoInstalatoru(const TVstupySady& vstupy)
{
    if (!vstupy.instalator.isEmpty())
        return QFileInfo(vstupy.instalator).fileName();
    return vstupy.jmenoInstalatoru.isEmpty() ? QStringLiteral("Velorinst") : vstupy.jmenoInstalatoru;
}

// The installer's settings file is named after it: its name without the extension, with ".ini".
QString JmenoIni(const QString& instalator)
{
    // "Velorinst.exe" and "Velorinst" both give "Velorinst.ini". The test for a position above 0
    // keeps a name that merely starts with a dot from being cut to nothing.
    QString kmen = instalator;
    if (const qsizetype tecka = kmen.lastIndexOf(u'.'); tecka > 0)
        kmen.truncate(tecka);
    return kmen + QStringLiteral(".ini");
}

// The enciphered lists with their names, in the order [Registry] numbers them; `pm` is the collection point's
// part of the names ("K" and its number), empty for a precinct kit.
TCleny SifrovaneSeznamy(const TSeznamy& s, const QString& pm)
{
    // The position in this list becomes the number in [Registry], so reordering it changes what
    // the numbers refer to. With pm "K012" the second name is "SErk1K012.kxml"; the first name
    // carries no pm in either kind of kit.
    return {
        {QStringLiteral("SEcoco.kxml"), s.secoco},
        {QStringLiteral("SErk1") + pm + QStringLiteral(".kxml"), s.kandidati[0]},
        {QStringLiteral("SErk2") + pm + QStringLiteral(".kxml"), s.kandidati[1]},
        {QStringLiteral("SErvok1") + pm + QStringLiteral(".kxml"), s.volici[0]},
        {QStringLiteral("SErvok2") + pm + QStringLiteral(".kxml"), s.volici[1]},
    };
}

// A runtime folder holds qt.conf; EInOutError otherwise.
void OverBeh(const QString& cesta)
{
    if (!QDir(cesta).exists(QStringLiteral("qt.conf")))
        throw EInOutError(cesta, QStringLiteral("není složka běhového prostředí (chybí qt.conf)"));
}

// The members of the kit archive: the programs, the settings and the plain XML lists. The runtime is not among
// them: it lies once beside the installer, which copies it into the installation root for the programs there.
TCleny ClenyArchivu(const TVstupySady& vstupy, const QByteArray& nastaveni, const TSeznamy& s)
{
    TCleny cleny;
    for (const QString& program : vstupy.programy) {
        const QFileInfo info(program);
        if (!info.isDir()) {
            // A single file is stored under its bare name at the root of the archive. Two programs
            // with the same file name would make ZapisZip throw, because libzip refuses a
            // duplicate member.
            cleny.emplace_back(info.fileName(), CtiSoubor(program));
            continue;
        }
        // A folder (the help pages) goes into the archive under its own name, whatever path names
        // it ("build/src/shell/napoveda/", "../napoveda", "."): both sides of the relative path are absolute.
        PridejSlozku(program, cleny);
    }
    cleny.emplace_back(QStringLiteral("nastaveni.ini"), nastaveni);
    cleny.emplace_back(QStringLiteral("cnumnuts.xml"), s.cnumnuts);
    cleny.emplace_back(QStringLiteral("secobv.xml"), s.secobv);
    cleny.emplace_back(QStringLiteral("cispm.xml"), s.cispm);
    cleny.emplace_back(QStringLiteral("cischyby.xml"), s.cischyby);
    cleny.emplace_back(QStringLiteral("cisakce.xml"), s.cisakce);
    return cleny;
}

// The installer's settings file: [Instalace] with the archive's length, [Registry] naming the enciphered lists.
QString IniSady(const TPopisSady& p, qint64 delkaArchivu, const TCleny& sifrovane)
{
    QString ini = QStringLiteral("[Instalace]\n");
    // Each arg call fills the lowest markers still left: three texts for %1 to %3, the length for
    // %4, then two for %5 and %6. The calls must stay in that order.
    ini += QStringLiteral("Misto=%1\nLog=%2\ndemo=%3\nDelkaArchivu=%4\nMD5Prog=%5\nProtokol=%6\n")
               .arg(p.misto, p.log, p.demo)
               .arg(delkaArchivu)
               .arg(p.md5prog, p.protokol);
    ini += QStringLiteral("[Registry]\n");
    // Numbering starts at 0, so the first line reads "0=SEcoco.kxml".
    for (std::size_t i = 0; i < sifrovane.size(); ++i)
        ini += QStringLiteral("%1=%2\n").arg(i).arg(sifrovane[i].first);
    return ini;
}

// The installer and its own runtime beside the kit; returns the names written.
QStringList ZapisInstalator(const TVstupySady& vstupy, const QString& instalator, const QString& cil)
{
    QStringList zapsane;
    if (!vstupy.instalator.isEmpty()) {
        ZapisSouborAtomicky(cil + instalator, CtiSoubor(vstupy.instalator));
        QFile::setPermissions(cil + instalator, QFile::permissions(vstupy.instalator));
        zapsane << instalator;
    }
    if (!vstupy.beh.isEmpty()) {
        for (const QString& cast : CastiBehu(vstupy.beh)) {
            // Parts the runtime does not have are skipped and left out of the returned names, so a
            // runtime without translations is accepted.
            if (KopirujBeh(QDir(vstupy.beh).filePath(cast), cil + cast))
                zapsane << cast;
        }
    }
    return zapsane;
}

// Deleter for an archive that was not closed successfully: zip_discard frees the handle and drops
// the pending changes without writing them.
struct ZavriZip
{
    void operator()(zip_t* z) const { zip_discard(z); }
};

} // namespace

// Values are escaped but element names are not, so koren, radek and the column names must be valid
// XML names. A row {NUMNUTS: 9999} of NUTS becomes "<NUTS><NUMNUTS>9999</NUMNUTS></NUTS>"; with no
// rows the root element is still written.
QByteArray XmlSeznam(const QString& koren, const QString& radek,
                     const std::vector<std::vector<std::pair<QString, QString>>>& radky)
{
    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<") + koren + QStringLiteral(">\n");
    for (const auto& r : radky) {
        text += u'<' + radek + u'>';
        for (const auto& [jmeno, hodnota] : r)
            text += u'<' + jmeno + u'>' + Escapuj(hodnota) + QStringLiteral("</") + jmeno + u'>';
        text += QStringLiteral("</") + radek + QStringLiteral(">\n");
    }
    text += QStringLiteral("</") + koren + QStringLiteral(">\n");
    // Converted once at the end, so that the bytes match the windows-1250 encoding declared in the
    // first line.
    return DoCp1250(text);
}

void ZapisZip(const QString& cesta, const std::vector<std::pair<QString, QByteArray>>& cleny)
{
    int kod = 0;
    // ZIP_TRUNCATE starts from an empty archive, so members of an earlier kit at the same path do
    // not survive.
    std::unique_ptr<zip_t, ZavriZip> z(zip_open(QFile::encodeName(cesta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod));
    if (!z)
        throw EInOutError(cesta, QStringLiteral("archiv nelze vytvořit (kód %1)").arg(kod));
    // Bound by reference on purpose: libzip reads the member bytes only in zip_close, and a copy
    // made here would be gone by then.
    for (const auto& [jmeno, obsah] : cleny) {
        // The buffers live until the archive is closed below.
        zip_source_t* zdroj = zip_source_buffer(z.get(), obsah.constData(), zip_uint64_t(obsah.size()), 0);
        const QByteArray j = jmeno.toUtf8();
        const zip_int64_t i = zdroj ? zip_file_add(z.get(), j.constData(), zdroj, ZIP_FL_ENC_UTF_8) : -1;
        // A successful zip_file_add hands the source over to the archive; after a failure it still
        // belongs to this code and must be freed. A null source is reported through the same path,
        // and freeing null does nothing.
        if (i < 0) {
            zip_source_free(zdroj);
            throw EInOutError(
                cesta,
                QStringLiteral("člen „%1“ nelze přidat: %2").arg(jmeno, QString::fromUtf8(zip_strerror(z.get()))));
        }
        // The literal is split because E is a hexadecimal digit: in one piece the escape would
        // swallow it. A name with a suffix, such as "libx.so", is not marked executable even if
        // its content is ELF.
        const bool spustitelny = QFileInfo(jmeno).suffix().isEmpty() && obsah.startsWith("\x7f"
                                                                                         "ELF");
        // Unix keeps the file mode in the upper 16 bits of the attributes: 0100755 is 0x81ED,
        // stored as 0x81ED0000, and 0100644 gives 0x81A40000.
        zip_file_set_external_attributes(z.get(), zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t((S_IFREG | (spustitelny ? 0755 : 0644)) << 16));
    }
    // The archive is written here, so errors such as a full disk show up at this point. When
    // closing fails, the handle stays valid and the deleter discards it.
    if (zip_close(z.get()) != 0)
        throw EInOutError(cesta, QString::fromUtf8(zip_strerror(z.get())));
    // A successful zip_close has already freed the handle; without the release the deleter would
    // free it a second time.
    z.release();
}

// Returns the names of the written files and runtime parts, relative to the target folder. The
// settings, the runtime folder and the cipher key are checked before the first list is written, so
// a kit lacking one of them fails without leaving partial output beyond the folder itself.
QStringList VytvorSadu(const TPopisSady& p, const TVstupySady& vstupy, const QString& cilova)
{
    const QString cil = QDir(cilova).absolutePath() + u'/';
    if (!QDir().mkpath(cil))
        throw EInOutError(cil, QStringLiteral("složku nelze vytvořit"));
    if (vstupy.nastaveni.isEmpty())
        throw ENastaveni(QStringLiteral("Sada potřebuje soubor nastavení (klíče sady, digest instalačního hesla)."));
    if (!vstupy.beh.isEmpty())
        OverBeh(vstupy.beh);
    const QByteArray nastaveniObsah = CtiSoubor(vstupy.nastaveni);
    const bool prebiraci = p.misto == QStringLiteral("PrebiraciMisto");
    const QString klic = KlicSady(vstupy.nastaveni, prebiraci);
    const QString instalator = JmenoInstalatoru(vstupy);
    QStringList zapsane;

    const TSeznamy s = Seznamy(p);
    // The enciphered lists lie beside the installer and are named in [Registry].
    const TCleny sifrovane = SifrovaneSeznamy(s, prebiraci ? QStringLiteral("K") + p.cisloPm : QString());
    // QTemporaryDir replaces the XXXXXX with random characters and deletes the folder when the
    // function is left, by an exception as well.
    QTemporaryDir prace(cil + QStringLiteral(".sada-XXXXXX"));
    if (!prace.isValid())
        throw EInOutError(cil, QStringLiteral("pracovní složku nelze vytvořit"));
    for (const auto& [jmeno, obsah] : sifrovane) {
        ZapisKontejner(obsah, cil + jmeno, klic, prace.path() + u'/');
        zapsane << jmeno;
    }

    // The prefix is the first two letters of the installer's name in capitals: "Velorinst" gives
    // "VEarchvo.compress" for a precinct and "VEarchiv.compress" for a collection point.
    const QString archiv = instalator.left(2).toUpper() +
                           (prebiraci ? QStringLiteral("archiv.compress") : QStringLiteral("archvo.compress"));
    ZapisZip(cil + archiv, ClenyArchivu(vstupy, nastaveniObsah, s));
    zapsane << archiv;

    const QString jmenoIni = JmenoIni(instalator);
    // The archive must be complete by now, since its size in bytes goes into DelkaArchivu.
    ZapisSouborAtomicky(cil + jmenoIni, IniSady(p, QFileInfo(cil + archiv).size(), sifrovane).toUtf8());
    zapsane << jmenoIni;
    // The installer reads its keys from the settings beside it; the archive carries them to the programs.
    ZapisSouborAtomicky(cil + QStringLiteral("nastaveni.ini"), nastaveniObsah);
    zapsane << QStringLiteral("nastaveni.ini");
    zapsane << ZapisInstalator(vstupy, instalator, cil);
    return zapsane;
}

// The fixed names are listed whether or not they exist; the caller has to cope with missing ones,
// as ZapisInstalator does. An empty path gives the fixed names alone. The check is needed because
// QDir takes an empty path for the current folder.
QStringList CastiBehu(const QString& beh)
{
    QStringList casti{QStringLiteral("lib"), QStringLiteral("plugins"), QStringLiteral("translations"),
                      QStringLiteral("qt.conf")};
    // A Windows runtime keeps its DLLs in the folder itself, where a Windows program looks first.
    if (!beh.isEmpty())
        casti << QDir(beh).entryList({QStringLiteral("*.dll")}, QDir::Files, QDir::Name);
    return casti;
}

// Builds the description section by section and throws through Spatne at the first value of a
// wrong kind. Unknown keys are ignored.
TPopisSady PopisZJson(const QByteArray& json)
{
    QJsonParseError chyba;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &chyba);
    if (chyba.error != QJsonParseError::NoError || !doc.isObject())
        Spatne(QStringLiteral("neplatný JSON (%1)").arg(chyba.errorString()));
    const QJsonObject o = doc.object();
    TPopisSady p;
    // Writes only when the key is present, so an absent key leaves the default of TPopisSady in
    // place.
    auto volitelny = [&](const char* klic, QString& kam) {
        if (o.contains(QLatin1String(klic)))
            kam = Text(o, klic);
    };
    volitelny("misto", p.misto);
    volitelny("demo", p.demo);
    volitelny("protokol", p.protokol);
    volitelny("log", p.log);
    volitelny("md5prog", p.md5prog);
    volitelny("cisloPm", p.cisloPm);
    // An entry that is not an object turns into an empty one, and the first required text then
    // reports the error.
    for (const QJsonValue& v : Pole(o, "okresy"))
        p.okresy.emplace_back(Text(v.toObject(), "kod"), Text(v.toObject(), "nazev"));
    for (const QJsonValue& v : Pole(o, "obce")) {
        const QJsonObject ob = v.toObject();
        TObec obec{Text(ob, "obec"), Text(ob, "nazev"), Text(ob, "okres"), Text(ob, "cpou"), {}};
        for (const QJsonValue& w : Pole(ob, "obvody")) {
            TObecVObvodu vo{Text(w.toObject(), "obvod"), {}};
            for (const QJsonValue& r : Pole(w.toObject(), "okrsky")) {
                const QJsonArray a = r.toArray();
                // A range is an inclusive pair: [1, 12] means precincts 1 to 12, and a single
                // precinct 5 is written [5, 5].
                if (a.size() != 2)
                    Spatne(QStringLiteral("rozsah okrsků obce %1 musí být dvojice [od, do]").arg(obec.obec));
                vo.okrsky.push_back({a[0].toInt(), a[1].toInt()});
            }
            obec.obvody.push_back(vo);
        }
        p.obce.push_back(obec);
    }
    for (const QJsonValue& v : Pole(o, "obvody")) {
        const QJsonObject ob = v.toObject();
        TObvod obvod{Text(ob, "obvod"), Text(ob, "nazev"), {}};
        for (const QJsonValue& k : Pole(ob, "kandidati")) {
            const QJsonObject ko = k.toObject();
            // A candidate is valid, "A", unless platnost says otherwise; zvolenK1 stays empty when
            // it is not given.
            TKandidat kand{Text(ko, "ckand"), Text(ko, "jmeno"), Text(ko, "prijmeni"), QStringLiteral("A"), QString()};
            if (ko.contains(QLatin1String("platnost")))
                kand.platnost = Text(ko, "platnost");
            kand.zvolenK1 = Text(ko, "zvolenK1", false);
            obvod.kandidati.push_back(kand);
        }
        p.obvody.push_back(obvod);
    }
    for (const QJsonValue& v : Pole(o, "volici"))
        p.volici.push_back({Text(v.toObject(), "obec"), Cislo(v.toObject(), "okrsek"), Cislo(v.toObject(), "pocet")});
    for (const QJsonValue& v : Pole(o, "prebiraciMista")) {
        const QJsonObject m = v.toObject();
        p.prebiraciMista.push_back({Text(m, "cpou"), Text(m, "nazev"), Text(m, "okres"), Text(m, "obecpou")});
    }
    for (const QJsonValue& v : Pole(o, "chyby")) {
        const TChyba c{Cislo(v.toObject(), "chyba"), Text(v.toObject(), "typ"), Text(v.toObject(), "text")};
        // A code already in the list is overwritten in place and keeps its position; a new one
        // goes to the end. Of two entries with the same code in the JSON, the later one wins.
        auto it = std::find_if(p.chyby.begin(), p.chyby.end(), [&](const TChyba& k) { return k.chyba == c.chyba; });
        if (it != p.chyby.end())
            *it = c;
        else
            p.chyby.push_back(c);
    }
    for (const QJsonValue& v : Pole(o, "akce"))
        p.akce.push_back({Text(v.toObject(), "akce"), Text(v.toObject(), "nazev")});
    // Checked after both keys have been read. Only the length is tested: "012" passes and gives
    // list names with "K012", while "12" is refused.
    if (p.misto == QStringLiteral("PrebiraciMisto") && p.cisloPm.size() != 3)
        Spatne(QStringLiteral("sada přebíracího místa potřebuje „cisloPm“ o třech číslicích"));
    return p;
}

namespace {

std::vector<TAkce> AkceUkazky()
{
    return {{QStringLiteral("31"), QStringLiteral("Založení uživatele")},
            {QStringLiteral("90"), QStringLiteral("Instalace programu")},
            {QStringLiteral("91"), QStringLiteral("Částečná instalace programu")}};
}

} // namespace

// The smallest consistent kit. The codes refer to one another across the lists: municipality
// 999999 names county 9999, collection point 999 and district 5, so a changed code must be changed
// wherever it is used.
TPopisSady PopisDemo()
{
    TPopisSady p;
    p.demo = QStringLiteral("A");
    p.protokol = QStringLiteral("A");
    p.okresy = {{QStringLiteral("9999"), QStringLiteral("Ukázkový okres")}};
    p.obce = {{QStringLiteral("999999"),
               QStringLiteral("Ukázková obec"),
               QStringLiteral("9999"),
               QStringLiteral("999"),
               {{QStringLiteral("5"), {{999, 999}}}}}};
    TObvod obvod{QStringLiteral("5"), QStringLiteral("Ukázkový obvod"), {}};
    const std::vector<std::pair<QString, QString>> jmena = {{QStringLiteral("Jan"), QStringLiteral("Novák")},
                                                            {QStringLiteral("Marie"), QStringLiteral("Dvořáková")},
                                                            {QStringLiteral("Petr"), QStringLiteral("Černý")},
                                                            {QStringLiteral("Žofie"), QStringLiteral("Šťastná")}};
    // The first two candidates get "2" as zvolenK1 and the others "N".
    for (std::size_t i = 0; i < jmena.size(); ++i)
        obvod.kandidati.push_back({QString::number(i + 1), jmena[i].first, jmena[i].second, QStringLiteral("A"),
                                   i < 2 ? QStringLiteral("2") : QStringLiteral("N")});
    p.obvody = {obvod};
    p.volici = {{QStringLiteral("999999"), 999, 850}};
    p.prebiraciMista = {{QStringLiteral("999"), QStringLiteral("Ukázkové přebírací místo"), QStringLiteral("9999"),
                         QStringLiteral("999999")}};
    p.akce = AkceUkazky();
    return p;
}

// A large made-up description that comes out the same on every run, because the generator starts
// from a fixed state. An added, removed or moved call of nahodne shifts the values drawn after it.
TPopisSady PopisNarodni()
{
    TPopisSady p;
    std::uint32_t stav = 20241011;
    auto nahodne = [&](std::uint32_t n) {
        // Unsigned arithmetic wraps at 32 bits by definition. The low eight bits are dropped
        // because in a generator of this kind they repeat after short periods. The result lies
        // between 0 and n - 1.
        stav = stav * 1664525u + 1013904223u;
        return (stav >> 8) % n;
    };
    constexpr int kOkresu = 77, kObvodu = 27, kObci = 6300, kPm = 206;
    for (int i = 0; i < kOkresu; ++i)
        p.okresy.emplace_back(QString::number(3100 + i), QStringLiteral("Okres č. %1").arg(i + 1));
    for (int d = 0; d < kObvodu; ++d) {
        // District numbers run in steps of three, from 2 for d = 0 to 80 for d = 26.
        TObvod o{QString::number(3 * d + 2), QStringLiteral("Senátní obvod %1").arg(3 * d + 2), {}};
        // Every fourth district has 22 candidates, the others 6 to 20. The districts with 22 draw
        // no random number.
        const int kandidatu = d % 4 == 0 ? 22 : 6 + int(nahodne(15));
        // Numbers divisible by nine, that is 9 and 18, become invalid candidates where the list is
        // long enough.
        for (int k = 1; k <= kandidatu; ++k)
            o.kandidati.push_back({QString::number(k), QStringLiteral("Jméno%1").arg(k),
                                   QStringLiteral("Příjmení-%1-%2").arg(o.obvod).arg(k), k % 9 == 0 ? "N" : "A",
                                   k <= 2 ? QStringLiteral("2") : QStringLiteral("N")});
        p.obvody.push_back(o);
    }
    // The sizes add up as 10 × 301 + 400 × 11 + 1700 × 2 + 4190 × 1 = 3010 + 4400 + 3400 + 4190 =
    // 15000.
    for (int i = 0; i < kObci; ++i) {
        // 15,000 precincts: ten cities with 301, four hundred towns with 11, 1,700 villages with 2, the rest one.
        const int okrsku = i < 10 ? 301 : i < 410 ? 11 : i < 2110 ? 2 : 1;
        TObec obec{QString::number(500000 + i * 7),
                   QStringLiteral("Obec č. %1 nad Řekou").arg(i + 1),
                   QString::number(3100 + i % kOkresu),
                   QString::number(1 + i % kPm),
                   {}};
        const QString obvod = p.obvody[std::size_t(i % kObvodu)].obvod;
        std::vector<TRozsah> rozsahy;
        if (okrsku > 10) {
            // Ranges with gaps, as large towns number their precincts by quarter.
            const int dilu = 1 + int(nahodne(9));
            // The last part takes what the division leaves over. Eleven precincts in three parts
            // give 1 to 3, 1001 to 1003 and 2001 to 2005. At most nine parts are drawn, so no part
            // is empty and the limit of ten ranges in Seznamy holds.
            for (int d = 0, zbyva = okrsku; d < dilu; ++d) {
                const int n = d == dilu - 1 ? zbyva : okrsku / dilu;
                rozsahy.push_back({d * 1000 + 1, d * 1000 + n});
                zbyva -= n;
            }
        } else {
            rozsahy.push_back({1, okrsku});
        }
        // Municipalities with one precinct cannot be split, which leaves 15 of them, from i = 0 to
        // i = 2100.
        if (i % 150 == 0 && okrsku >= 2) {
            // A town split between two Senate districts.
            if (rozsahy.size() == 1)
                rozsahy = {{1, okrsku / 2}, {okrsku / 2 + 1, okrsku}};
            // A single range was halved just above, so there are at least two and both sides get
            // one: 1 to 2 becomes 1 to 1 and 2 to 2. With three ranges the first district takes
            // one and its neighbour two.
            const std::size_t pul = rozsahy.size() / 2;
            obec.obvody.push_back({obvod, {rozsahy.begin(), rozsahy.begin() + long(pul)}});
            obec.obvody.push_back(
                {p.obvody[std::size_t((i + 1) % kObvodu)].obvod, {rozsahy.begin() + long(pul), rozsahy.end()}});
        } else {
            obec.obvody.push_back({obvod, rozsahy});
        }
        p.obce.push_back(obec);
    }
    // The seat of point m is the municipality with index m - 1, whose own collection point is also
    // m: point 1 sits in 500000. No voter counts are set here, so Seznamy computes them.
    for (int m = 1; m <= kPm; ++m)
        p.prebiraciMista.push_back({QString::number(m), QStringLiteral("Přebírací místo %1").arg(m),
                                    QString::number(3100 + m % kOkresu), QString::number(500000 + (m - 1) * 7)});
    p.akce = AkceUkazky();
    return p;
}

} // namespace velorin::sada
