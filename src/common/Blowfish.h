#pragma once
// Blowfish for the protected containers: the published block cipher and 8-bit cipher feedback (CFB-8), both
// from Botan ("Blowfish" and "Blowfish/CFB(8)"). CFB-8 costs one block operation per byte.

#include "Vyjimky.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace velorin {

// A key outside 1..56 bytes or a failure inside the cipher library.
class EBlowfish : public EVelorin
{
public:
    using EVelorin::EVelorin;
};

constexpr int BlowfishVelikostBloku = 8;
constexpr int BlowfishMinKlic = 1;
constexpr int BlowfishMaxKlic = 56;

// Cipher context: the keyed block cipher and the CFB-8 state of both directions, started from the same
// initialisation vector. Key schedule and shift registers live in Botan's secure memory; BlowfishBurn or the
// destructor wipes them.
struct TBlowfishData
{
    struct Stav;
    std::unique_ptr<Stav> stav;

    TBlowfishData();
    ~TBlowfishData();
    TBlowfishData(const TBlowfishData&) = delete;
    TBlowfishData& operator=(const TBlowfishData&) = delete;
};

// Keys the context with `delka` key bytes. `iv` is 8 bytes, or nullptr for 8 zero bytes. EBlowfish
// "Blowfish: Key must be between 1 and 56 bytes long" when `delka` is outside 1..56.
void BlowfishInit(TBlowfishData& data, const std::uint8_t* klic, int delka, const std::uint8_t* iv = nullptr);
// The same with the key text of a setting: its Windows-1250 bytes, one per character.
void BlowfishInit(TBlowfishData& data, const QString& klic, const std::uint8_t* iv = nullptr);

// One 8-byte block through the published block function.
void BlowfishEncryptBlock(const TBlowfishData& data, const std::uint8_t vstup[8], std::uint8_t vystup[8]);

// CFB-8 over `pocet` bytes; the shift register carries over from call to call. `vstup` and `vystup` may be
// the same buffer.
void BlowfishEncryptCFB8(TBlowfishData& data, const std::uint8_t* vstup, std::uint8_t* vystup, std::size_t pocet);
void BlowfishDecryptCFB8(TBlowfishData& data, const std::uint8_t* vstup, std::uint8_t* vystup, std::size_t pocet);

// Wipes the key schedule and the shift registers; the context must be keyed again before further use.
void BlowfishBurn(TBlowfishData& data);

} // namespace velorin
