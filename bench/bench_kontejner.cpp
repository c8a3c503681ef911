// Writes and reads a container of random (incompressible) payload and measures, in the same run, the rate of
// single Blowfish block operations. CFB-8 needs one block operation per enciphered byte, so the enciphered
// bytes per second of a container operation divided by the block operations per second is at most 1; the
// goal is at least 0.8.
//
//   bench_kontejner [MiB]   (default 5)

#include "common/Blowfish.h"
#include "common/Kontejner.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace velorin;

namespace {

constexpr int kOpakovani = 5;
const QString kKlic = QStringLiteral("Bench#Key2024!ok");

// The shortest of several runs, in seconds.
double Nejkratsi(const std::function<void()>& f)
{
    double nejlepsi = 1e300;
    for (int i = 0; i < kOpakovani; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - start;
        nejlepsi = std::min(nejlepsi, t.count());
    }
    return nejlepsi;
}

double MBs(double bajtu, double sekund)
{
    return bajtu / sekund / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const qsizetype mib = argc > 1 ? std::atoi(argv[1]) : 5;
    if (mib <= 0 || mib > 64) {
        std::fprintf(stderr, "Použití: bench_kontejner [MiB 1..64]\n");
        return 2;
    }
    QByteArray payload(mib * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(payload.data()), payload.size() / 4);

    // Raw block rate: one block at a time, each output the next input, as CFB-8 has to run.
    TBlowfishData bf;
    BlowfishInit(bf, kKlic);
    const qint64 bloku = payload.size();
    std::uint8_t blok[8] = {};
    const double tBloky = Nejkratsi([&] {
        for (qint64 i = 0; i < bloku; ++i)
            BlowfishEncryptBlock(bf, blok, blok);
    });
    const double blokuZaSekundu = double(bloku) / tBloky;

    // CFB-8 alone over the payload.
    QByteArray buf = payload;
    auto* p = reinterpret_cast<std::uint8_t*>(buf.data());
    const double tCfb = Nejkratsi([&] {
        BlowfishInit(bf, kKlic);
        BlowfishEncryptCFB8(bf, p, p, std::size_t(buf.size()));
    });

    QTemporaryDir tmp;
    const QString dir = tmp.path() + '/';
    const QString kontejner = dir + "bench.T";
    const double tZapis = Nejkratsi([&] { ZapisKontejner(payload, kontejner, kKlic, dir); });
    QByteArray zpet;
    const double tCteni = Nejkratsi([&] { zpet = CtiKontejner(kontejner, kKlic, dir); });
    if (zpet != payload) {
        std::fprintf(stderr, "Přečtený obsah se liší od zapsaného.\n");
        return 1;
    }
    // Enciphered bytes: the packed file, header included, in whole chunks of 8.
    Desifruj(kontejner, dir + "sifra", kKlic);
    const double zasifrovano = double(QFileInfo(dir + "sifra").size());

    std::printf("payload                 %.2f MB (%lld MiB, random)\n", payload.size() / 1e6, qint64(mib));
    std::printf("enciphered bytes        %.0f, container file %lld bytes\n", zasifrovano,
                qint64(QFileInfo(kontejner).size()));
    std::printf("Blowfish single blocks  %.2f M block operations/s\n", blokuZaSekundu / 1e6);
    std::printf("CFB-8 alone             %.2f MB/s   ratio %.3f\n", MBs(double(buf.size()), tCfb),
                double(buf.size()) / tCfb / blokuZaSekundu);
    std::printf("container write         %.2f MB/s   ratio %.3f\n", MBs(zasifrovano, tZapis),
                zasifrovano / tZapis / blokuZaSekundu);
    std::printf("container read          %.2f MB/s   ratio %.3f\n", MBs(zasifrovano, tCteni),
                zasifrovano / tCteni / blokuZaSekundu);
    return 0;
}
