/*
 * Keys, runs and wipes a Blowfish context whose cipher work is done by Botan objects. A context
 * must be keyed by BlowfishInit before the block or CFB-8 functions accept it, and BlowfishBurn
 * returns it to the unkeyed state. Encryption and decryption keep separate shift registers, so
 * using one direction does not advance the other.
 */
#include "Blowfish.h"

#include "Cp1250.h"

#include <botan/block_cipher.h>
#include <botan/cipher_mode.h>
#include <botan/mem_ops.h>

#include <cstring>

namespace velorin {

struct TBlowfishData::Stav
{
    std::unique_ptr<Botan::BlockCipher> blok;
    std::unique_ptr<Botan::Cipher_Mode> sifrovani;
    std::unique_ptr<Botan::Cipher_Mode> desifrovani;
};

namespace {

// A null `stav` means never keyed or already burned. The returned reference stays valid only until
// the context is keyed again, burned or destroyed.
const TBlowfishData::Stav& Klicovany(const TBlowfishData& data)
{
    if (!data.stav)
        throw EBlowfish(QStringLiteral("Blowfish: šifra nemá nastavený klíč."));
    return *data.stav;
}

// Botan reports its failures by its own exceptions; callers of this unit see only EBlowfish.
template <class F> void BezBotanVyjimek(F&& f)
{
    try {
        f();
    } catch (const Botan::Exception& e) {
        throw EBlowfish(QStringLiteral("Blowfish: chyba šifrovací knihovny (%1).").arg(QString::fromUtf8(e.what())));
    }
}

void ZpracujCFB8(Botan::Cipher_Mode& rezim, const std::uint8_t* vstup, std::uint8_t* vystup, std::size_t pocet)
{
    if (pocet == 0)
        return;
    // Botan's process() works in place, so the input is first copied to the output buffer; memmove
    // also copes with buffers that partly overlap.
    if (vstup != vystup)
        std::memmove(vystup, vstup, pocet);
    BezBotanVyjimek([&] { rezim.process(vystup, pocet); });
}

} // namespace

TBlowfishData::TBlowfishData() = default;

TBlowfishData::~TBlowfishData()
{
    BlowfishBurn(*this);
}

void BlowfishInit(TBlowfishData& data, const std::uint8_t* klic, int delka, const std::uint8_t* iv)
{
    if (delka < BlowfishMinKlic || delka > BlowfishMaxKlic)
        throw EBlowfish(QStringLiteral("Blowfish: Key must be between 1 and 56 bytes long"));
    // The length check comes first, so a key of 0 or 57 bytes leaves an earlier keying untouched.
    // From here on the old key is gone, and a failure below leaves the context unkeyed.
    BlowfishBurn(data);
    static const std::uint8_t nulovyVektor[BlowfishVelikostBloku] = {};
    const std::uint8_t* vektor = iv ? iv : nulovyVektor;
    auto stav = std::make_unique<TBlowfishData::Stav>();
    BezBotanVyjimek([&] {
        stav->blok = Botan::BlockCipher::create_or_throw("Blowfish");
        stav->blok->set_key(klic, std::size_t(delka));
        stav->sifrovani = Botan::Cipher_Mode::create_or_throw("Blowfish/CFB(8)", Botan::ENCRYPTION);
        stav->desifrovani = Botan::Cipher_Mode::create_or_throw("Blowfish/CFB(8)", Botan::DECRYPTION);
        for (Botan::Cipher_Mode* rezim : {stav->sifrovani.get(), stav->desifrovani.get()}) {
            rezim->set_key(klic, std::size_t(delka));
            rezim->start(vektor, BlowfishVelikostBloku);
        }
    });
    // Stored only once all three objects are keyed and both modes started, so a non-null `stav` is
    // always complete.
    data.stav = std::move(stav);
}

void BlowfishInit(TBlowfishData& data, const QString& klic, const std::uint8_t* iv)
{
    QByteArray bajty = DoCp1250(klic);
    try {
        BlowfishInit(data, reinterpret_cast<const std::uint8_t*>(bajty.constData()), int(bajty.size()), iv);
    } catch (...) {
        // The temporary key bytes are wiped on failure as well as on success, before the exception
        // travels on.
        Botan::secure_scrub_memory(bajty.data(), std::size_t(bajty.size()));
        throw;
    }
    Botan::secure_scrub_memory(bajty.data(), std::size_t(bajty.size()));
}

void BlowfishEncryptBlock(const TBlowfishData& data, const std::uint8_t vstup[8], std::uint8_t vystup[8])
{
    // Uses the bare block cipher, so the CFB-8 registers do not move.
    Klicovany(data).blok->encrypt(vstup, vystup);
}

void BlowfishEncryptCFB8(TBlowfishData& data, const std::uint8_t* vstup, std::uint8_t* vystup, std::size_t pocet)
{
    ZpracujCFB8(*Klicovany(data).sifrovani, vstup, vystup, pocet);
}

void BlowfishDecryptCFB8(TBlowfishData& data, const std::uint8_t* vstup, std::uint8_t* vystup, std::size_t pocet)
{
    ZpracujCFB8(*Klicovany(data).desifrovani, vstup, vystup, pocet);
}

void BlowfishBurn(TBlowfishData& data)
{
    // Makes a repeated burn harmless, as when the destructor follows an explicit one.
    if (!data.stav)
        return;
    // clear() zeroes the key schedule and the CFB state; their secure memory is zeroed again when freed.
    for (Botan::SymmetricAlgorithm* a : std::initializer_list<Botan::SymmetricAlgorithm*>{
             data.stav->blok.get(), data.stav->sifrovani.get(), data.stav->desifrovani.get()}) {
        if (a)
            a->clear();
    }
    data.stav.reset();
}

} // namespace velorin
