// Installs one precinct from a kit of national size and measures, in the same run, the floor of that work:
// extracting the kit archive, deciphering the code lists and parsing each XML list once. The goal is a whole
// run of at most 1.5 times the floor.
//
//   bench_instalace [PROGRAM]   (PROGRAM: the file the kit carries as Velorin; default 10 MB of random bytes)

#include "Davka.h"
#include "Instalator.h"
#include "PlatformaBenchmarku.h"
#include "Sada.h"
#include "SouboryInstalace.h"
#include "XmlSeznam.h"

#include "common/Kontejner.h"
#include "common/RozbalZip.h"
#include "common/Soubory.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace velorin;

namespace {

// Each pass gives one floor time and one time of the whole run; the shortest of each is reported,
// as disturbance from the rest of the machine can lengthen a run but hardly shorten it.
constexpr int kOpakovani = 7;

// Timed with the steady clock, which a change of the system time cannot move.
double Sekund(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The vector must not be empty, or the end iterator would be dereferenced; main pushes one value
// per pass before it calls this.
double Nejkratsi(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString zdroj = tmp.path() + QStringLiteral("/zdroj/");
    const QString sada = tmp.path() + QStringLiteral("/sada/");
    QDir().mkpath(zdroj);
    ZapisNastaveniBenchmarku(zdroj + QStringLiteral("nastaveni.ini"));
    QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (program.isEmpty()) {
        // Random bytes hardly compress, so the archive stays near 10 MB. The fixed seed 7 gives
        // the same bytes in each run, and the size is divisible by 4, so the 2,621,440 words fill
        // the buffer to its end.
        QByteArray nahodny(10 * 1024 * 1024, '\0');
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(nahodny.data()), nahodny.size() / 4);
        program = zdroj + QStringLiteral("Velorin");
        ZapisSouborAtomicky(program, nahodny);
    }
    ZapisSouborAtomicky(zdroj + QStringLiteral("Velorinst"), "instalator");
    const sada::TPopisSady popis = sada::PopisNarodni();
    sada::VytvorSadu(
        popis, {zdroj + QStringLiteral("nastaveni.ini"), {program}, zdroj + QStringLiteral("Velorinst"), {}, {}}, sada);
    std::size_t radku = 0;
    // Counts pairs of town and district: a town lying in two districts adds 2.
    for (const sada::TObec& o : popis.obce)
        radku += o.obvody.size();
    std::printf("Sada: %zu obcí (%zu řádků), %zu obvodů, archiv %lld B\n", popis.obce.size(), radku,
                popis.obvody.size(), QFileInfo(sada + QStringLiteral("VEarchvo.compress")).size());

    std::vector<double> behy, podlahy;
    for (int i = 0; i < kOpakovani; ++i) {
        // The floor: extract, decipher every list, parse every XML list once.
        const QString prace = tmp.path() + QStringLiteral("/podlaha%1/").arg(i);
        QDir().mkpath(prace);
        // Called before both timings, outside the measured part, so that neither gains from lists
        // parsed earlier in this process.
        ZapomenXmlSeznamy();
        podlahy.push_back(Sekund([&] {
            if (!RozbalZip(sada + QStringLiteral("VEarchvo.compress"), prace))
                std::abort();
            // Must equal KlicSadyOkrsku in ZapisNastaveniBenchmarku, with which the kit is made.
            const QString klic = QStringLiteral("BenchOkrsky12345");
            for (const QString& kxml : SouboryPodleMasky(sada, QStringLiteral("SE*.kxml"))) {
                // data.comp is overwritten by each list in turn, so it has to be unpacked before
                // the next one is deciphered. The suffix .kxml has 5 characters: SEx.kxml becomes
                // SEx.xml.
                Desifruj(sada + kxml, prace + QStringLiteral("data.comp"), klic);
                Rozbal(prace + QStringLiteral("data.comp"), prace + kxml.chopped(5) + QStringLiteral(".xml"));
            }
            // Takes every .xml in the folder: the lists just deciphered and whatever XML the
            // archive itself held.
            for (const QString& xml : SouboryPodleMasky(prace, QStringLiteral("*.xml")))
                NactiXmlSeznam(prace + xml);
        }));
        // The whole run: a precinct of the largest town.
        const QString domov = tmp.path() + QStringLiteral("/domov%1/").arg(i);
        TPlatformaBenchmarku platforma(domov, QDateTime(QDate(2025, 1, 15), QTime(9, 0)));
        QBuffer vstup;
        // An empty input: a read meets its end at once, so the batch run has to get by on its
        // arguments alone.
        vstup.open(QIODevice::ReadOnly);
        ZapomenXmlSeznamy();
        int kod = -1;
        QStringList hlaseni;
        // Each pass has its own root and home, so it installs into a new place and not over the
        // result of the pass before.
        behy.push_back(Sekund([&] {
            kod = SpustDavku(
                {QStringLiteral("--davka"), QStringLiteral("--koren"), tmp.path() + QStringLiteral("/koren%1").arg(i),
                 QStringLiteral("--obec"), popis.obce[0].obec, QStringLiteral("--okrsek"), QStringLiteral("1")},
                sada + QStringLiteral("Velorinst"), platforma, vstup, [&](const QString& s) { hlaseni << s; });
        }));
        // A failed installation may stop early and would look fast, so one failure ends the
        // benchmark without any ratio.
        if (kod != KodHotovo) {
            std::fprintf(stderr, "Instalace selhala (%d): %s\n", kod, hlaseni.join(u'\n').toUtf8().constData());
            return 1;
        }
    }
    // The two minima may come from different passes. With 450 ms for the whole run and 300 ms for
    // the floor the ratio is 1.50, just within the goal; the goal is printed, not enforced, and
    // the exit code stays 0 above it.
    const double beh = Nejkratsi(behy), podlaha = Nejkratsi(podlahy);
    std::printf("Celá instalace:                    %8.1f ms (nejkratší z %d)\n", beh * 1e3, kOpakovani);
    std::printf("Podlaha (rozbalení, dešifrování, XML): %8.1f ms\n", podlaha * 1e3);
    std::printf("Poměr: %.2f (cíl nejvýše 1,50)\n", beh / podlaha);
    return 0;
}
