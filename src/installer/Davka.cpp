/*
 * Runs one installation without a window: the arguments become a TVolby, whose values are handed
 * to a TInstalator as its answers. SpustDavku drives the run: it parses, takes the locks,
 * initialises the installer, settles the root folder and the round, gives the answers for a
 * precinct or a collection point and only then starts the installation. Passwords come as lines
 * from the input, the installation password ahead of the one for SPRAVCE. A refused answer or an
 * error is thrown and becomes a message and an exit code in SpustDavku.
 */
#include "Davka.h"

#include "Instalator.h"
#include "ZamkyInstalace.h"
#include "platform/Opravneni.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <map>
#include <optional>

namespace velorin {
namespace {

const QString kPouziti =
    QStringLiteral("Použití:\n"
                   "  Velorinst --davka [--koren ADRESÁŘ] --obec ČÍSLO --okrsek ČÍSLO\n"
                   "  Velorinst --davka [--koren ADRESÁŘ] --stanice ČÍSLO --instaluje JMÉNO [--castecna]\n"
                   "Hesla (instalační heslo a heslo uživatele SPRAVCE) se čtou po řádcích ze standardního vstupu.");

// An answer that the wizard would not take; the batch mode stops with exit status 1.
class EOdmitnuto : public EVelorin
{
public:
    using EVelorin::EVelorin;
};

struct TVolby
{
    std::map<QString, QString> hodnoty;
    bool castecna = false;
    // Tells an option that was not given (nullopt) from one given with an empty value, which comes
    // back as an empty text.
    std::optional<QString> hodnota(const QString& klic) const
    {
        const auto it = hodnoty.find(klic);
        return it == hodnoty.end() ? std::nullopt : std::optional<QString>(it->second);
    }
};

// Throws EVelorin with the usage for anything the batch mode does not know.
TVolby RozeberVolby(const QStringList& argumenty)
{
    static const QStringList sHodnotou = {"--koren", "--obec", "--okrsek", "--stanice", "--instaluje"};
    TVolby v;
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        const QString& a = argumenty[i];
        if (a == QStringLiteral("--davka"))
            continue;
        if (a == QStringLiteral("--castecna")) {
            v.castecna = true;
        } else if (sHodnotou.contains(a) && i + 1 < argumenty.size() && !v.hodnoty.count(a)) {
            // ++i steps over the value, so the loop does not read it as an option: with "--obec
            // 123456" i goes from 0 to 1 here and the loop continues at 2. The reference a still
            // names the option.
            v.hodnoty[a] = argumenty[++i];
        } else {
            // An unknown option, a repeated one and one that ends the line without its value all
            // arrive here.
            throw EVelorin(QStringLiteral("Neznámý nebo neúplný parametr „%1“.\n").arg(a) + kPouziti);
        }
    }
    return v;
}

// Fetches an option that the kit cannot do without. Its absence is a usage error (EVelorin, exit
// code 2), not a refused answer; the value itself is left to the installer's checks.
QString Povinna(const TVolby& v, const QString& klic, const QString& druhSady)
{
    const auto h = v.hodnota(klic);
    if (!h)
        throw EVelorin(QStringLiteral("Sada je určena pro %1: chybí parametr %2.\n").arg(druhSady, klic) + kPouziti);
    return *h;
}

// Turns a refused answer into EOdmitnuto. The installer's own message has precedence; callers that
// pass an empty substitute rely on it alone.
void Over(const TOdpoved& o, const QString& nahradniZprava)
{
    if (!o.prijato)
        throw EOdmitnuto(o.zprava.isEmpty() ? nahradniZprava : o.zprava);
}

// Line ends of both kinds are cut, while blanks stay part of the password. At the end of the input
// the result is an empty text, which goes to the password check like any other.
QString CtiRadek(QIODevice& vstup)
{
    QByteArray r = vstup.readLine();
    while (r.endsWith('\n') || r.endsWith('\r'))
        r.chop(1);
    return QString::fromUtf8(r);
}

// Makes two spellings of a folder comparable, with links resolved. canonicalFilePath is empty for
// a path that does not exist, so the absolute path stands in then.
QString Kanonicka(const QString& slozka)
{
    const QFileInfo info(slozka);
    const QString c = info.canonicalFilePath();
    return QDir::cleanPath(c.isEmpty() ? info.absoluteFilePath() : c);
}

void Okrsek(TInstalator& inst, const TVolby& v, bool existuje)
{
    const QString druh = QStringLiteral("instalaci okrsku");
    const QString obec = Povinna(v, QStringLiteral("--obec"), druh);
    const QString okrsek = Povinna(v, QStringLiteral("--okrsek"), druh);
    // With an installation the wizard offers its municipality; another number is typed over it.
    if (!existuje || obec != inst.obec)
        Over(inst.ECisloObce(obec), QStringLiteral("Chybně zadané číslo obce"));
    Over(inst.ECisloOkrsku(okrsek), QStringLiteral("Chybně zadané číslo okrsku"));
}

void PrebiraciMisto(TInstalator& inst, const TVolby& v, bool existuje, QIODevice& vstup)
{
    const QString druh = QStringLiteral("instalaci přebíracího místa");
    const QString stanice = Povinna(v, QStringLiteral("--stanice"), druh);
    const QString instaluje = Povinna(v, QStringLiteral("--instaluje"), druh);
    // The station is compared in two digits, so 5 on the command line matches an installed 05.
    // Only this branch lets --castecna through.
    if (existuje) {
        // The station of an existing installation is locked in the wizard.
        if (stanice.rightJustified(2, u'0') != inst.stanice)
            throw EOdmitnuto(QStringLiteral("Na tomto počítači je již instalována stanice %1.").arg(inst.stanice));
        inst.NastavCastecnou(v.castecna);
    } else {
        if (v.castecna)
            throw EOdmitnuto(QStringLiteral("Částečná instalace je možná jen nad existující instalací."));
        inst.NastavCastecnou(false);
        Over(inst.EStanice(stanice), QStringLiteral("Chybně zadané číslo stanice"));
    }
    // A partial installation reads no second password line. In a full one the same line is passed
    // for both arguments of the check.
    if (!inst.castecna()) {
        const QString heslo = CtiRadek(vstup);
        Over(inst.EHesloSpravce(heslo, heslo), QString());
    }
    Over(inst.EInstaluje(instaluje), QString());
}

} // namespace

bool JeDavka(const QStringList& argumenty)
{
    return argumenty.contains(QStringLiteral("--davka"));
}

int SpustDavku(const QStringList& argumenty, const QString& cestaInstalatoru, TPlatformaInstalace& platforma,
               QIODevice& vstup, const std::function<void(const QString&)>& hlaseni)
{
    try {
        const TVolby v = RozeberVolby(argumenty);
        // Run with the administrator's rights (root), the installation would belong to the administrator: only into
        // a folder of the administrator's own, named on purpose.
        if (platforma.JeSpravceSystemu() && !v.hodnota(QStringLiteral("--koren")))
            throw EOdmitnuto(SpravceBezKorene());
        // As the wizard: no second installer and no running program; the locks are held to the end, so that
        // neither can start while this installation works.
        TZamkyInstalace zamky;
        if (const auto stav = zamky.Zamkni(); stav != TZamkyInstalace::Stav::Zamceno)
            throw EOdmitnuto(QStringLiteral("Aplikace je spuštěna!!!\n") + TZamkyInstalace::Popis(stav));
        TInstalator inst(platforma, cestaInstalatoru);
        // Set before Inicializace, so that messages given during it reach the caller too.
        inst.priZapisuLogu = hlaseni;
        inst.priOznameni = hlaseni;
        // Where the wizard would ask "Okrsek", the precinct variant is taken.
        inst.Inicializace([] { return true; });
        if (inst.RezimOdebrani())
            throw EVelorin(QStringLiteral("Odebrání programu se v dávkovém režimu neprovádí."));
        hlaseni(inst.Titulek());
        // The kit decides which options belong to the run; those of the other kind are a usage
        // error rather than being ignored.
        if (inst.PrebiraciMisto()) {
            if (v.hodnota(QStringLiteral("--obec")) || v.hodnota(QStringLiteral("--okrsek")))
                throw EVelorin(QStringLiteral("Sada je určena pro přebírací místo: --obec a --okrsek nepatří k ní.\n") +
                               kPouziti);
            Over(inst.KontrolaHesla(CtiRadek(vstup)), QStringLiteral("Chybné instalační heslo"));
        } else if (v.hodnota(QStringLiteral("--stanice")) || v.hodnota(QStringLiteral("--instaluje")) || v.castecna) {
            throw EVelorin(
                QStringLiteral("Sada je určena pro okrsky: --stanice, --instaluje a --castecna nepatří k ní.\n") +
                kPouziti);
        }
        const auto koren = v.hodnota(QStringLiteral("--koren"));
        const auto overKoren = [&](const QString& slozka) {
            if (const QString duvod = inst.ProcNelzeKoren(slozka); !duvod.isEmpty())
                throw EOdmitnuto(duvod);
        };
        // A --koren that names the known root in another spelling is accepted. The known root goes
        // through the same ProcNelzeKoren check as a new one.
        if (inst.KorenZnam()) {
            // The wizard does not ask for the folder of an existing installation.
            if (koren && Kanonicka(*koren) != Kanonicka(inst.Koren()))
                throw EOdmitnuto(
                    QStringLiteral("Programy jsou již instalovány v adresáři %1; jiný adresář zadat nelze.")
                        .arg(inst.Koren()));
            overKoren(inst.Koren());
        } else {
            const QString slozka = koren ? *koren : inst.VychoziKoren();
            overKoren(slozka);
            Over(inst.KontrolaKorene(slozka), QString());
            const auto misto = inst.MistoProInstalaci(slozka);
            if (misto != TInstalator::TMisto::Dost)
                throw EKonecInstalatoru(TInstalator::ZpravaOMistu(misto, slozka));
            inst.Pokracovat(slozka);
        }
        const bool existuje = inst.Kolo(inst.PrepniKolo());
        if (inst.PrebiraciMisto())
            PrebiraciMisto(inst, v, existuje, vstup);
        else
            Okrsek(inst, v, existuje);
        inst.BInstalovat();
        hlaseni(QStringLiteral("Konec instalace"));
        return KodHotovo;
    } catch (const EOdmitnuto& e) {
        // EOdmitnuto derives from EVelorin, so its handler has to stand first; behind the other
        // one a refusal would return KodChyba.
        hlaseni(e.zprava());
        return KodOdmitnuto;
    } catch (const EVelorin& e) {
        hlaseni(e.zprava());
        return KodChyba;
    } catch (const std::exception& e) {
        hlaseni(QString::fromLocal8Bit(e.what()));
        return KodChyba;
    }
}

} // namespace velorin
