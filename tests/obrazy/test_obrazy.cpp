// The printed documents held against reviewed reference pictures: the record T/5, the control protocol and the
// test page of the demonstration precinct and of a full precinct, written as PDF by velorin-nastroj, and the
// installation protocol that Velorinst prints on a private CUPS queue; each page rendered by pdftoppm and compared
// with its picture in tests/obrazy/reference, so that a layout fault (a line drawn onto another, a piece past the
// margin, a wrong font) fails where the text alone would pass. What a document shows that would change by itself
// is fixed by the test's own world: the clock (faketime), the paths (one fixed folder), the fonts (only those of
// fonts-liberation, through a font configuration of the test's own), the printer (a private CUPS server) and the
// platform (offscreen). VELORIN_OBRAZY_OBNOVIT=1 writes the reference pictures anew (obnov_reference.sh).

#include "Porovnani.h"

#include "UkazkovyOkrsek.h"
#include "e2e/E2EPomoc.h"
#include "unit/TestPomoc.h"
#include "unit/test_validace_pomoc.h"

#include "common/SElib.h"
#include "common/ZaznamyJson.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QThread>

#include <unistd.h>

#include <memory>

using namespace velorin;
using namespace velorin::test;
using velorin::e2e::Spust;
using velorin::e2e::TVysledek;

namespace {

// The one folder of the test's world: the paths a document shows (the installation folder on the installation
// protocol, the output file named as the printer on the test page) are the same on every machine and every run.
// Runs of the test on one machine take turns through a lock beside it.
const QString kSvet = QStringLiteral("/tmp/velorin-obrazy/");
const QString kReference = QStringLiteral(VELORIN_SOURCE_DIR "/tests/obrazy/reference/");
// The rendered pages, the PDFs and the difference pictures of the last run, for a person to look at.
const QString kVystup = QStringLiteral(VELORIN_BINARY_DIR "/tests/obrazy/vystup/");
// The fonts of fonts-liberation (./dev deps); no other font of the machine is seen by the programs.
const QString kPisma = QStringLiteral("/usr/share/fonts/truetype/liberation");

constexpr int kRozliseni = kRozliseniStranek;
constexpr TTolerance kTolerance = kToleranceStranek;

// The moment the documents are printed (frozen: the record shows the time to the millisecond) and the moment of
// the installation (a running clock from the full minute; the protocol shows hours and minutes; the first round).
const char* const kCasTisku = "2024-09-21 14:35:07";
const char* const kCasInstalace = "2025-01-20 09:30:00";

bool Obnovit()
{
    return qEnvironmentVariable("VELORIN_OBRAZY_OBNOVIT") == QStringLiteral("1");
}

QString Program(const QString& jmeno)
{
    const QString p = QStandardPaths::findExecutable(jmeno);
    return p.isEmpty() ? QStandardPaths::findExecutable(jmeno, {QStringLiteral("/usr/sbin")}) : p;
}

// The demonstration precinct's record as a commission fills it: times, no events, three other members.
void ZapisUkazkovaData(const QString& stanice, const QString& nastaveni, QString& chyba)
{
    THlaso h;
    h.Zahajeno1.setText("14:00");
    h.Ukonceno1.setText("22:00");
    h.Zahajeno2.setText("08:00");
    h.Ukonceno2.setText("14:00");
    h.Odroceno.setText("N");
    h.Prodlouzeno.setText("N");
    h.Preruseno.setText("N");
    h.Stiznosti.setText("N");
    h.Schranka.setText("N");
    h.ClenuCelkem.setText("7");
    h.ClenuPritomno.setText("6");
    h.Zapisovatel.setText(S("Jana Horáková"));
    h.PoverenaOsoba.setText(S("Petr Dvořák"));
    ZapisRecords<THlaso>(stanice + "HLASO.RCD", {h});
    std::vector<TKomise> clenove;
    for (const char* j : {"Eva Malá", "Ivan Bílý", "Olga Krátká"})
        clenove.push_back(TKomise{Kratky<50>(j)});
    ZapisRecords<TKomise>(stanice + "KOMISE.RCD", clenove);

    const TDataT5 d = UkazkovyZapisT5();
    const Beh b =
        SpustProgram(VELORIN_NASTROJ, {"archiv-zapis", stanice + "OS999999.00999"}, nastaveni, ZaznamNaJson(d));
    if (b.kod != 0)
        chyba = QStringLiteral("archiv ukázkového okrsku: ") + b.chyby;
}

// A full precinct: the longest municipality name, a district of 22 candidates whose names need the whole name
// column, its initial or two lines, every event of section I with long reasons, complaints, the portable box,
// long texts in section III and fourteen other members (a third page), a five-digit precinct and findings of the
// checks for the protocol and the record's footer.
void ZapisPlnyOkrsek(const QString& slozka, const QString& katalog, const QString& nastaveni, QString& chyba)
{
    UkazkovyOkrsek okrsek{.obec = "538043",
                          .nazev = S("Kostelec nad Černými lesy-Svatá Kateřina"),
                          .okrsek = 12345,
                          .kolo = "1",
                          .obvod = "26",
                          .nazevObvodu = S("Frýdek-Místek")};
    TStanice s = okrsek.Stanice();
    s.Okres.setText("CZ02");
    s.NazevOkresu.setText(S("Praha-východ"));
    s.VerzeWindows.setText("18");
    s.Exportovano.setText("N");
    ZapisRecords(slozka + "STANICE.RCD", std::vector{s});
    TOkrsky o = okrsek.Okrsky();
    o.MaxOkrsek[0].setText("12400");
    o.Okres.setText("CZ02");
    o.NazevOkresu.setText(S("Praha-východ"));
    ZapisRecords(slozka + "OKRSKY.RCD", std::vector{o});
    ZapisRecords(slozka + "OBVODY.RCD", std::vector{okrsek.Obvod("22")});
    TServok v;
    v.Obec.setText("538043");
    v.Okrsek = 12345;
    v.VolSeznam = 1850;
    ZapisRecords(slozka + "SERVOK.RCD", std::vector{v});
    if (!QFile::copy(katalog, slozka + "CISCHYB.RCD")) {
        chyba = QStringLiteral("katalog chyb nelze zkopírovat z ") + katalog;
        return;
    }

    const char* const jmena[22][2] = {{"Jan", "Novák"},
                                      {"Marie", "Dvořáková"},
                                      {"Petr", "Černý"},
                                      {"Žofie", "Šťastná"},
                                      {"Bohuslav", "Vondráček-Přemyslovský"},
                                      {"Maximilián Alexandr", "Hohenzollern-Sigmaringen Lichtenštejnský"},
                                      {"Eva", "Nováková"},
                                      {"Jiří", "Svoboda"},
                                      {"Kateřina", "Procházková-Kučerová"},
                                      {"Václav", "Dvořák"},
                                      {"Alžběta", "Veselá"},
                                      {"Ludmila", "Horáková"},
                                      {"Ondřej", "Němec"},
                                      {"Jaroslava", "Pokorná-Marešová"},
                                      {"Tomáš", "Pospíšil"},
                                      {"Zdeňka", "Hájková"},
                                      {"František Xaver", "Jelínek-Kratochvíl"},
                                      {"Anna", "Růžičková"},
                                      {"Vojtěch", "Beneš"},
                                      {"Věroslava", "Fialová-Šimková"},
                                      {"Miloš", "Sedláček"},
                                      {"Radomíra", "Doležalová"}};
    std::vector<TKandidat> kandidati;
    for (int i = 0; i < 22; ++i)
        kandidati.push_back(okrsek.Kandidat(i + 1, jmena[i][0], jmena[i][1]));
    ZapisRecords(slozka + "KANDIDAT.RCD", kandidati);

    THlaso h;
    h.Zahajeno1.setText("14:00");
    h.Ukonceno1.setText("22:00");
    h.Zahajeno2.setText("08:00");
    h.Ukonceno2.setText("14:00");
    h.Odroceno.setText("B");
    h.OdrocenoDne.setText(S("20.09.2024"));
    h.OdrocenoHod.setText("15");
    h.OdrocenoMin.setText("30");
    h.DuvodOdroceni.setText(
        S("Volební místnost byla v době zahájení hlasování uzavřena, protože správce budovy nedorazil s klíči včas; "
          "komise vyčkala jeho příchodu a zahájila hlasování, jakmile byla místnost připravena."));
    h.Prodlouzeno.setText("B");
    h.ProdlouzenoDne.setText(S("sobota 21. září 2024"));
    h.ProdlouzenoHod.setText("14");
    h.ProdlouzenoMin.setText("30");
    h.DuvodProdlouzeni.setText(
        S("Doba hlasování byla prodloužena o třicet minut, neboť před volební místností čekala fronta voličů."));
    h.Preruseno.setText("B");
    h.PrerusenoDne.setText(S("21.09.2024"));
    h.PrerusenoOd.setText("10:15");
    h.PrerusenoDo.setText("10:45");
    h.DuvodPreruseni.setText(S("výpadek elektrického proudu v celé budově"));
    h.Stiznosti.setText("B");
    h.StiznostiListu.setText("12");
    h.Schranka.setText("B");
    h.ClenuCelkem.setText("17");
    h.ClenuPritomno.setText("16");
    h.Ostatni.setText(S("Ing. Květoslava Řeháková, pozorovatelka Státní volební komise; Mgr. Bedřich Šťastný, zástupce "
                        "registrovaného kandidáta; JUDr. Libuše Nováková-Veselá, člen Českého statistického úřadu"));
    h.PoverenaOsoba.setText(
        S("Ing. Mgr. Bohuslava Vondráčková-Přemyslovská, DiS., místopředsedkyně okrskové volební komise"));
    h.Zapisovatel.setText(S("Jaroslava Kratochvílová-Dušková"));
    ZapisRecords<THlaso>(slozka + "HLASO.RCD", {h});
    std::vector<TKomise> clenove;
    for (const char* j : {"Eva Malá", "Ivan Bílý", "Olga Krátká", "Tomáš Řezníček", "Hana Šustrová", "Lubomír Žáček",
                          "Věra Čermáková", "Karel Dušek", "Alena Ptáčková", "Zdeněk Hrubý", "Irena Vlčková",
                          "Radek Kos", "Dana Lišková", "Miroslav Koudelka"})
        clenove.push_back(TKomise{Kratky<50>(j)});
    ZapisRecords<TKomise>(slozka + "KOMISE.RCD", clenove);

    TDataT5 d;
    d.TypVety = 1;
    d.Obec = 538043;
    d.Okrsek = 12345;
    d.Obvod = 26;
    d.Kolo = 1;
    d.ZapsOsoby = 1875;
    d.VydObalky = 1502;
    d.OdevzdObalky = 1498;
    for (int i = 0; i < 22; ++i) {
        const Word hlasy = Word(i == 0 ? 211 : 103 - 4 * i);
        d.Hlasy[std::size_t(i)] = hlasy;
        d.PlatneHlasy += hlasy;
    }
    d.Puvod = 1;
    Dopocti(d);
    const Beh b =
        SpustProgram(VELORIN_NASTROJ, {"archiv-zapis", slozka + "OS538043.12345"}, nastaveni, ZaznamNaJson(d));
    if (b.kod != 0)
        chyba = QStringLiteral("archiv plného okrsku: ") + b.chyby;
}

// The world of the test, built once for all documents and removed at the end.
class TSvet
{
public:
    TSvet() : m_zamek(kSvet.chopped(1) + QStringLiteral(".zamek"))
    {
        // Another run of this test on the machine holds the folder until it ends.
        m_zamek.setStaleLockTime(0);
        if (!m_zamek.tryLock(10 * 60 * 1000)) {
            chyba = QStringLiteral("Složku %1 drží jiný běh testu (zámek %2.zamek).").arg(kSvet, kSvet.chopped(1));
            return;
        }
        Postav();
    }

    ~TSvet()
    {
        ZastavTiskarnu();
        if (m_zamek.isLocked()) {
            QDir(kSvet).removeRecursively();
            m_zamek.unlock();
        }
    }

    QString chyba;                 // why the world could not be built
    QProcessEnvironment prostredi; // of every program the test starts
    QString nastaveni;             // settings of the tool: the archive key and the contact address
    QString ukazka;                // station folder of the installed demonstration precinct
    QString plny;                  // folder of the full precinct
    QString protokolInstalace;     // the job the installer printed

private:
    void Postav()
    {
        for (const char* p : {"pdftoppm", "faketime", "cupsd", "lpadmin", "lpstat"})
            if (Program(p).isEmpty()) {
                chyba = QStringLiteral("%1 není nainstalován (./dev deps)").arg(p);
                return;
            }
        if (!QFileInfo::exists(kPisma + QStringLiteral("/LiberationSans-Regular.ttf")) ||
            !QFileInfo::exists(kPisma + QStringLiteral("/LiberationMono-Regular.ttf"))) {
            chyba = QStringLiteral("Písma Liberation chybí ve složce %1 (balíček fonts-liberation, ./dev deps)")
                        .arg(kPisma);
            return;
        }
        // A folder left by a run that did not end: removed, if it is this user's own folder and not a link.
        const QFileInfo svet(kSvet.chopped(1));
        if (svet.isSymLink() || (svet.exists() && (!svet.isDir() || svet.ownerId() != ::getuid()))) {
            chyba = QStringLiteral("%1 není složka tohoto uživatele; odstraňte ji.").arg(svet.filePath());
            return;
        }
        if ((svet.exists() && !QDir(kSvet).removeRecursively()) ||
            !QDir().mkpath(kSvet + QStringLiteral("domov/run")) ||
            !QFile::setPermissions(kSvet, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            chyba = QStringLiteral("Složku %1 nelze založit.").arg(kSvet);
            return;
        }
        QDir().mkpath(kSvet + QStringLiteral("pisma/cache"));
        QDir().mkpath(kSvet + QStringLiteral("tisky"));
        QDir().mkpath(kSvet + QStringLiteral("pdf"));
        QDir().mkpath(kSvet + QStringLiteral("plny"));
        QFile::setPermissions(kSvet + QStringLiteral("domov/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Only the Liberation fonts, rendered as Debian's own configuration renders them (slight hinting,
        // grey anti-aliasing), whatever the machine's font configuration says.
        ZapisBajty(kSvet + QStringLiteral("pisma/fonts.conf"),
                   ("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                    "<fontconfig>\n  <dir>" +
                    kPisma + "</dir>\n  <cachedir>" + kSvet +
                    "pisma/cache</cachedir>\n"
                    "  <match target=\"font\">\n"
                    "    <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
                    "    <edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>\n"
                    "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>\n"
                    "    <edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>\n"
                    "  </match>\n</fontconfig>\n")
                       .toUtf8());

        prostredi = QProcessEnvironment::systemEnvironment();
        for (const QString& k : prostredi.keys())
            if (k.startsWith(QStringLiteral("QT_")) || k.startsWith(QStringLiteral("FONTCONFIG")) ||
                k.startsWith(QStringLiteral("FAKETIME")) || k.startsWith(QStringLiteral("LC_")) ||
                k.startsWith(QStringLiteral("XDG_")) || k == QStringLiteral("LANG") ||
                k == QStringLiteral("LANGUAGE") || k == QStringLiteral("VELORIN_NASTAVENI") ||
                k == QStringLiteral("CUPS_SERVER") || k == QStringLiteral("DISPLAY") ||
                k == QStringLiteral("WAYLAND_DISPLAY"))
                prostredi.remove(k);
        prostredi.insert("QT_QPA_PLATFORM", "offscreen");
        prostredi.insert("LC_ALL", "C.UTF-8");
        prostredi.insert("TZ", "UTC");
        prostredi.insert("FONTCONFIG_FILE", kSvet + "pisma/fonts.conf");
        prostredi.insert("HOME", kSvet + "domov");
        prostredi.insert("XDG_DATA_HOME", kSvet + "domov/.local/share");
        prostredi.insert("XDG_CONFIG_HOME", kSvet + "domov/.config");
        prostredi.insert("XDG_RUNTIME_DIR", kSvet + "domov/run");
        // faketime preloads its library; a sanitizer build must not insist on coming first.
        const QString asan = prostredi.value("ASAN_OPTIONS");
        prostredi.insert("ASAN_OPTIONS", (asan.isEmpty() ? QString() : asan + ':') + "verify_asan_link_order=0");

        nastaveni = kSvet + QStringLiteral("nastroj.ini");
        ZapisBajty(nastaveni, "[Nastaveni]\nKlicArchivu=Ob7$kR2#mV5@pZ9!\nKontaktniAdresa=podpora@volby.example.cz\n");

        Instaluj();
        if (!chyba.isEmpty())
            return;
        ZapisUkazkovaData(ukazka, nastaveni, chyba);
        if (!chyba.isEmpty())
            return;
        plny = kSvet + QStringLiteral("plny/");
        // The error catalogue the installation wrote, with a text for every code of the checks.
        ZapisPlnyOkrsek(plny, NajdiSoubor(kSvet + QStringLiteral("Veroz/Velorin.K1/"), QStringLiteral("CISCHYB.RCD")),
                        nastaveni, chyba);
    }

    // The demonstration kit with the built programs, installed by the batch mode on a private CUPS queue that
    // keeps its jobs: the installation protocol is the one job.
    void Instaluj()
    {
        const TVysledek cups = Spust(TISKARNA_SKRIPT, {"start", kSvet + "cups", kSvet + "tisky"}, prostredi);
        if (cups.kod != 0) {
            chyba = QStringLiteral("soukromý CUPS: ") + cups.vystup;
            return;
        }
        m_tiskarna = true;
        prostredi.insert("CUPS_SERVER", cups.vystup.trimmed().split('\n').last());

        const QString sada = velorin::e2e::VytvorUkazkovouSadu(kSvet, prostredi);
        const TVysledek i = velorin::e2e::InstalujUkazku(sada, kSvet + "Veroz", kCasInstalace, prostredi);
        if (i.kod != 0) {
            chyba = QStringLiteral("instalace: ") + i.vystup;
            return;
        }
        const QStringList stanice = QDir(kSvet + "Veroz/Velorin.K1/Data").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (stanice.size() != 1) {
            chyba = QStringLiteral("instalace nezaložila jednu složku okrsku: ") + stanice.join(", ");
            return;
        }
        ukazka = kSvet + "Veroz/Velorin.K1/Data/" + stanice.first() + '/';

        // The job is written once the queue has processed it.
        QElapsedTimer cas;
        cas.start();
        const QString uloha = kSvet + "tisky/uloha-1.pdf";
        while (!QFileInfo::exists(uloha) && cas.elapsed() < 60000)
            QThread::msleep(100);
        if (!QFileInfo::exists(uloha)) {
            chyba = QStringLiteral("tisková fronta nezapsala protokol o instalaci do ") + uloha;
            return;
        }
        protokolInstalace = uloha;
        ZastavTiskarnu();
        prostredi.remove("CUPS_SERVER");
    }

    void ZastavTiskarnu()
    {
        if (m_tiskarna)
            Spust(TISKARNA_SKRIPT, {"stop", kSvet + "cups"}, QProcessEnvironment::systemEnvironment());
        m_tiskarna = false;
    }

    QLockFile m_zamek;
    bool m_tiskarna = false;
};

// One printed document: its name (of the reference pictures) and how it is made.
struct Dokument
{
    const char* jmeno;
    const char* prikaz; // the command of velorin-nastroj; none for the installation protocol
    bool plny;          // the full precinct, else the demonstration precinct
    const char* soubor; // the PDF the tool writes (the test page names it as its printer)
};

void PrintTo(const Dokument& d, std::ostream* os)
{
    *os << d.jmeno;
}

const Dokument kDokumenty[] = {
    {"ukazka-zapis", "tisk-zapisu", false, "ukazka-zapis.pdf"},
    {"ukazka-protokol", "tisk-protokolu", false, "ukazka-protokol.pdf"},
    {"ukazka-zkusebni", "tisk-zkusebni", false, "ukazka-zkusebni.pdf"},
    {"plny-zapis", "tisk-zapisu", true, "plny-zapis.pdf"},
    {"plny-protokol", "tisk-protokolu", true, "plny-protokol.pdf"},
    // A printer name too long for the value column of the test page: it takes two lines and the table a row more.
    {"plny-zkusebni", "tisk-zkusebni", true, "zkusebni-tisk-plneho-okrsku-na-tiskarne-s-velmi-dlouhym-jmenem.pdf"},
    {"instalace-protokol", nullptr, false, nullptr},
};

// The reference pictures of a document, by page: NAME-1.png, NAME-2.png, ...
QStringList ReferenceStran(const QString& jmeno)
{
    QStringList stranky;
    for (int n = 1; QFileInfo::exists(kReference + QStringLiteral("%1-%2.png").arg(jmeno).arg(n)); ++n)
        stranky << kReference + QStringLiteral("%1-%2.png").arg(jmeno).arg(n);
    return stranky;
}

// A rectangle of pixels in millimetres from the top left corner of the page.
QString VMilimetrech(const QRect& r)
{
    const auto mm = [](int px) { return QString::number(px * 25.4 / kRozliseni, 'f', 0); };
    return QStringLiteral("x %1–%2 mm, y %3–%4 mm")
        .arg(mm(r.left()), mm(r.right() + 1), mm(r.top()), mm(r.bottom() + 1));
}

class Obrazy : public ::testing::TestWithParam<Dokument>
{
protected:
    static void SetUpTestSuite() { svet = std::make_unique<TSvet>(); }
    static void TearDownTestSuite() { svet.reset(); }

    // The document as PDF, made in the test's world.
    QString Pdf(const Dokument& d)
    {
        if (!d.prikaz)
            return svet->protokolInstalace;
        const QString pdf = kSvet + "pdf/" + d.soubor;
        const TVysledek b =
            Spust("faketime", {"-f", kCasTisku, VELORIN_NASTROJ, d.prikaz, d.plny ? svet->plny : svet->ukazka, pdf},
                  NastaveniProstredi());
        EXPECT_EQ(b.kod, 0) << d.jmeno << ": " << b.vystup.toStdString();
        return pdf;
    }

    static QProcessEnvironment NastaveniProstredi()
    {
        QProcessEnvironment p = svet->prostredi;
        p.insert("VELORIN_NASTAVENI", svet->nastaveni);
        return p;
    }

    // The pages of the PDF as grey pictures at kRozliseni, kept in the output folder as NAME-N.png.
    static std::vector<QImage> Stranky(const QString& pdf, const QString& jmeno)
    {
        const QString kmen = kSvet + "png/" + jmeno;
        QDir().mkpath(kSvet + "png");
        const TVysledek r =
            Spust(Program("pdftoppm"), {"-r", QString::number(kRozliseni), "-gray", pdf, kmen}, svet->prostredi);
        EXPECT_EQ(r.kod, 0) << r.vystup.toStdString();
        // pdftoppm numbers the pages with as many digits as the last page needs.
        QStringList soubory = QDir(kSvet + "png").entryList({jmeno + "-*.pgm"}, QDir::Files);
        std::sort(soubory.begin(), soubory.end(), [](const QString& a, const QString& b) {
            return a.section('-', -1).section('.', 0, 0).toInt() < b.section('-', -1).section('.', 0, 0).toInt();
        });
        std::vector<QImage> stranky;
        for (const QString& s : soubory) {
            QImage obraz(kSvet + "png/" + s);
            EXPECT_FALSE(obraz.isNull()) << s.toStdString();
            stranky.push_back(obraz.convertToFormat(QImage::Format_Grayscale8));
            stranky.back().save(kVystup + QStringLiteral("%1-%2.png").arg(jmeno).arg(stranky.size()));
        }
        return stranky;
    }

    static std::unique_ptr<TSvet> svet;
};

std::unique_ptr<TSvet> Obrazy::svet;

TEST_P(Obrazy, PagesMatchTheirReviewedPictures)
{
    const Dokument& d = GetParam();
    ASSERT_TRUE(svet->chyba.isEmpty()) << svet->chyba.toStdString();
    const QString jmeno = QString::fromLatin1(d.jmeno);
    QDir().mkpath(kVystup);
    for (const QString& stary : QDir(kVystup).entryList({jmeno + "-*.png", jmeno + ".pdf"}, QDir::Files))
        QFile::remove(kVystup + stary);

    const QString pdf = Pdf(d);
    ASSERT_TRUE(QFileInfo(pdf).size() > 0) << pdf.toStdString();
    QFile::copy(pdf, kVystup + jmeno + ".pdf");
    const std::vector<QImage> stranky = Stranky(pdf, jmeno);
    ASSERT_FALSE(stranky.empty()) << "pdftoppm vykreslil z " << pdf.toStdString() << " žádnou stránku";

    if (Obnovit()) {
        QDir().mkpath(kReference);
        for (const QString& stara : ReferenceStran(jmeno))
            QFile::remove(stara);
        for (std::size_t i = 0; i < stranky.size(); ++i) {
            const QString cil = kReference + QStringLiteral("%1-%2.png").arg(jmeno).arg(i + 1);
            // The smallest PNG: grey, the strongest compression.
            ASSERT_TRUE(stranky[i].save(cil, "PNG", 0)) << cil.toStdString();
        }
        std::cout << "Obrázky zapsány: " << kReference.toStdString() << d.jmeno << "-1.." << stranky.size()
                  << ".png; prohlédněte je před zapsáním do repozitáře.\n";
        return;
    }

    const QStringList reference = ReferenceStran(jmeno);
    ASSERT_FALSE(reference.isEmpty()) << "Dokument " << d.jmeno << " nemá referenční obrázky v "
                                      << kReference.toStdString() << " (tests/obrazy/obnov_reference.sh)";
    EXPECT_EQ(stranky.size(), std::size_t(reference.size()))
        << d.jmeno << ": počet stránek se změnil; stránky tohoto běhu jsou v " << kVystup.toStdString();
    for (std::size_t i = 0; i < stranky.size() && i < std::size_t(reference.size()); ++i) {
        const QImage vzor(reference[qsizetype(i)]);
        ASSERT_FALSE(vzor.isNull()) << reference[qsizetype(i)].toStdString();
        const TRozdilStranek r = PorovnejStranky(vzor, stranky[i], kTolerance);
        if (r.Shoda(kTolerance))
            continue;
        const QString rozdil = kVystup + QStringLiteral("%1-%2.diff.png").arg(jmeno).arg(i + 1);
        ObrazRozdilu(vzor, stranky[i], kTolerance).save(rozdil);
        ADD_FAILURE() << d.jmeno << ", strana " << i + 1 << ": " << (r.jinyRozmer ? "jiný rozměr stránky, " : "")
                      << r.zmenenych << " pixelů se liší o více než " << kTolerance.odchylka << " (nejvíc o "
                      << r.nejvetsi << "), " << VMilimetrech(r.oblast).toStdString()
                      << "\n  rozdíl (červeně přibylo, modře "
                      << "ubylo): " << rozdil.toStdString() << "\n  nová stránka: " << kVystup.toStdString() << d.jmeno
                      << "-" << i + 1 << ".png\n  reference: " << reference[qsizetype(i)].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dokumenty, Obrazy, ::testing::ValuesIn(kDokumenty),
                         [](const ::testing::TestParamInfo<Dokument>& i) {
                             return QString::fromLatin1(i.param.jmeno).remove('-').toStdString();
                         });

} // namespace
