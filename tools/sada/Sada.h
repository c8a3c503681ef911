#pragma once
// The kit maker: from a small description it writes a complete installation kit into a folder, as the
// installer finds it beside itself: the settings file with [Instalace] and [Registry], the ZIP kit archive with
// the program files, "nastaveni.ini" and the plain XML lists, and the enciphered code lists "SE*.kxml".

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace velorin::sada {

struct TRozsah
{
    int min = 0;
    int max = 0;
};

// A municipality in one Senate district with its precinct ranges (at most ten).
struct TObecVObvodu
{
    QString obvod; // as the code list writes it, without a leading zero ("5")
    std::vector<TRozsah> okrsky;
};

struct TObec
{
    QString obec; // six digits
    QString nazev;
    QString okres; // county code (NUMNUTS)
    QString cpou;  // collection point
    std::vector<TObecVObvodu> obvody;
};

struct TKandidat
{
    QString ckand;
    QString jmeno;
    QString prijmeni;
    QString platnost = QStringLiteral("A"); // round 1: "A" = shown
    QString zvolenK1;                       // round 2: "2" = goes on
};

struct TObvod
{
    QString obvod; // without a leading zero
    QString nazev;
    std::vector<TKandidat> kandidati;
};

struct TVolici
{
    QString obec;
    int okrsek = 0;
    int pocet = 0;
};

struct TPrebiraciMisto
{
    QString cpou;
    QString nazev;
    QString okres;
    QString obecpou;
};

struct TChyba
{
    int chyba = 0;
    QString typ;
    QString text;
};

// The error catalogue of every kit: a text for every code a check can raise, with its class's type letter.
std::vector<TChyba> KatalogChyb();
// The type letter of a code's class: "F" fatal, "P" passable, "U" warning.
QString TypChyby(int kod);

struct TAkce
{
    QString akce;
    QString nazev;
};

struct TPopisSady
{
    QString misto = QStringLiteral("Okrsek"); // or "PrebiraciMisto"
    QString demo = QStringLiteral("N");
    QString protokol = QStringLiteral("N");
    QString log = QStringLiteral("N");
    QString md5prog;
    QString cisloPm; // collection-point kit: the number its code-list names carry (three digits)
    std::vector<std::pair<QString, QString>> okresy; // NUMNUTS, NAZEVNUTS
    std::vector<TObec> obce;
    std::vector<TObvod> obvody;
    std::vector<TVolici> volici; // empty: every precinct of every municipality gets a count of its own
    std::vector<TPrebiraciMisto> prebiraciMista;
    std::vector<TChyba> chyby = KatalogChyb(); // a description's own entries replace those of their codes
    std::vector<TAkce> akce;
};

// Where the kit's parts come from besides the description.
struct TVstupySady
{
    QString nastaveni;        // the deployment settings the kit carries (keys, digests); required
    QStringList programy;     // files put into the archive's root (Velorin, Velorpm, ...); a folder with its files
    QString instalator;       // the installer copied beside the kit; its name names the settings file
    QString jmenoInstalatoru; // the installer's name when no file is given ("Velorinst")
    // The programs' runtime made by baleni/pribal.sh (lib/, plugins/, translations/, qt.conf): it goes beside the
    // installer in the kit, once; the installation copies it into the installation root, where it serves the
    // uninstaller there and the programs in the program folders below it.
    QString beh;
};

// The parts of the runtime folder `beh`, in the order they are packed: its folders lib, plugins and translations,
// qt.conf, and the DLLs that lie in it (a Windows runtime).
QStringList CastiBehu(const QString& beh = QString());

// A description from JSON (keys as the member names, lower case: "misto", "obce", ...). EVelorin with the
// reason for anything malformed.
TPopisSady PopisZJson(const QByteArray& json);

// The demonstration kit: municipality 999999 with precinct 999.
TPopisSady PopisDemo();
// A kit of national size: about 6,300 municipalities, 15,000 precincts, 27 districts of up to 22 candidates.
TPopisSady PopisNarodni();

// Writes the kit into `cil` (created when missing). Returns the names of the files written.
QStringList VytvorSadu(const TPopisSady& popis, const TVstupySady& vstupy, const QString& cil);

// A code list as the kit carries it: windows-1250 with its declaration, one row element per record.
QByteArray XmlSeznam(const QString& koren, const QString& radek,
                     const std::vector<std::vector<std::pair<QString, QString>>>& radky);

// A ZIP archive of the members (name, content); a name is taken as it is, so a test can write any name.
void ZapisZip(const QString& cesta, const std::vector<std::pair<QString, QByteArray>>& cleny);

} // namespace velorin::sada
