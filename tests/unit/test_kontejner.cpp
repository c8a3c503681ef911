// Blowfish and the three layers of the protected container.

#include "TestPomoc.h"

#include "common/Blowfish.h"
#include "common/Kontejner.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>

using namespace velorin;
using namespace velorin::test;

namespace {

// Checks the cipher first by itself, against fixed vectors and in pieces, then the container from
// its layers up to the whole path. Zabal puts a 20-byte header before a zlib stream, Zasifruj
// enciphers that and writes it as Base64 lines, and Desifruj undoes the enciphering, padding
// included. ZapisKontejner and CtiKontejner run the path in both directions through work files in
// the folder they are given. The fixture supplies that folder and looks for work files left
// behind, after success as well as after failure.
const QString kKlic = QStringLiteral("Ab3$kL9#mN2@pQ7!");
const char* const kChybaDelkyKlice = "Blowfish: Key must be between 1 and 56 bytes long";

// Borrows the array's bytes without a copy, so the pointer holds no longer than the array lives
// and stays unchanged.
const std::uint8_t* U8(const QByteArray& b)
{
    return reinterpret_cast<const std::uint8_t*>(b.constData());
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated; bounded(256)
// yields 0 to 255.
QByteArray NahodnaData(qsizetype delka, quint32 semeno)
{
    QByteArray b(delka, '\0');
    QRandomGenerator g(semeno);
    for (char& c : b)
        c = char(g.bounded(256));
    return b;
}

// Each call sets up a fresh cipher state, so the text starts from `iv` again and not where an
// earlier call stopped. CFB with 8-bit segments keeps the length: the output is as long as `data`
// and needs no padding here.
QByteArray Sifruj(const QByteArray& klic, const QByteArray& iv, const QByteArray& data)
{
    TBlowfishData bf;
    BlowfishInit(bf, U8(klic), int(klic.size()), U8(iv));
    QByteArray out(data.size(), '\0');
    BlowfishEncryptCFB8(bf, U8(data), reinterpret_cast<std::uint8_t*>(out.data()), std::size_t(data.size()));
    return out;
}

// The message of the EVelorin that `f` throws, or an empty text when it throws none.
template <class E, class F> QString Chyba(F&& f)
{
    // An exception of another type is not caught and passes on to the caller, so a test that names
    // E checks the type along with the message.
    try {
        f();
    } catch (const E& e) {
        return e.zprava();
    }
    return {};
}

// GoogleTest builds a new fixture object for each test, so no test sees the files of another.
class Kontejner : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    // Initialised from `tmp`, which must therefore stay declared before it. The slash at the end
    // lets file names be appended directly.
    QString dir = tmp.path() + '/';

    bool ZustalyPracovniSoubory() const
    {
        return QFileInfo::exists(dir + "data.temp") || QFileInfo::exists(dir + "data.comp");
    }
};

} // namespace

TEST(Blowfish, PublishedBlockVectors)
{
    struct Vektor
    {
        const char *klic, *vstup, *vystup;
    };
    // Eric Young's test vectors, among them the shortest key and a 24-byte key of the variable-length set.
    const Vektor vektory[] = {
        {"0000000000000000", "0000000000000000", "4ef997456198dd78"},
        {"ffffffffffffffff", "ffffffffffffffff", "51866fd5b85ecb8a"},
        {"3000000000000000", "1000000000000001", "7d856f9a613063f2"},
        {"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"},
        {"f0", "fedcba9876543210", "f9ad597c49db005e"},
        {"f0e1d2c3b4a5968778695a4b3c2d1e0f0011223344556677", "fedcba9876543210", "05044b62fa52d080"},
    };
    for (const Vektor& v : vektory) {
        const QByteArray klic = QByteArray::fromHex(v.klic);
        TBlowfishData bf;
        // No initial vector is given: the block function enciphers eight bytes by themselves,
        // without chaining.
        BlowfishInit(bf, U8(klic), int(klic.size()));
        std::uint8_t out[8];
        // The temporary array from fromHex lives until the end of this statement, so the borrowed
        // pointer is valid during the call.
        BlowfishEncryptBlock(bf, U8(QByteArray::fromHex(v.vstup)), out);
        // toHex writes lower-case digits, so the expected values in the table must be lower case
        // too.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out), 8).toHex(), v.vystup) << v.klic;
    }
}

TEST(Blowfish, Cfb8MatchesAnIndependentImplementationAndCarriesOverBetweenCalls)
{
    // Produced by pycryptodome: Blowfish, MODE_CFB, segment_size=8.
    const QByteArray klic = QByteArray::fromHex("0123456789abcdeff0e1d2c3b4a59687");
    const QByteArray iv = QByteArray::fromHex("fedcba9876543210");
    const QByteArray text = "7654321 Now is the time for ";
    EXPECT_EQ(Sifruj(klic, iv, text).toHex(), "e7bb1fc3073eb8314b378689fab0b1160244415d4d017fce0d9b4cb2");
    const QByteArray sifra = Sifruj(kKlic.toLatin1(), QByteArray(8, '\0'), text);
    EXPECT_EQ(sifra.toHex(), "51fecf800d562b2f2296cc39def1cdb2f953c41bb62cee1f47395099");

    // Deciphered in place in pieces of 8, 3 and 17 bytes: the shift register carries over between calls.
    TBlowfishData bf;
    // Set up from the key text without an initial vector. As the text was enciphered from eight
    // zero bytes, this also shows that zeros are the default start.
    BlowfishInit(bf, kKlic);
    QByteArray data = sifra;
    auto* p = reinterpret_cast<std::uint8_t*>(data.data());
    // The pieces make up the 28 bytes of the text. The second starts on a block boundary, at 8,
    // the third inside a block, at 11. Source and target are the same address, so each cipher byte
    // has to reach the shift register before the plain byte replaces it.
    for (auto [od, pocet] : {std::pair{0, 8}, {8, 3}, {11, 17}})
        BlowfishDecryptCFB8(bf, p + od, p + od, std::size_t(pocet));
    EXPECT_EQ(data, text);
}

TEST(Blowfish, KeyLengthOutsideOneTo56IsRefusedWithTheExactMessage)
{
    for (int delka : {0, 57}) {
        TBlowfishData bf;
        const QByteArray klic(delka, 'k');
        // The form that takes bytes and a length; the accepted lengths below go through the form
        // that takes a text.
        EXPECT_EQ(Chyba<EBlowfish>([&] { BlowfishInit(bf, U8(klic), delka); }), kChybaDelkyKlice) << delka;
    }
    for (int delka : {1, 56}) {
        TBlowfishData bf;
        EXPECT_NO_THROW(BlowfishInit(bf, QString(delka, 'k'))) << delka;
    }
    // A key text of 57 characters given to a container routine.
    QTemporaryDir tmp;
    ZapisBajty(tmp.path() + "/p", "data");
    // The cipher's own error type and text come out of the container routine unchanged.
    EXPECT_EQ(Chyba<EBlowfish>([&] { Zasifruj(tmp.path() + "/p", tmp.path() + "/k", QString(57, 'k')); }),
              kChybaDelkyKlice);
}

TEST_F(Kontejner, CiphertextIsWholeChunksAndBase64LinesBreakAfterNineteenFullGroups)
{
    struct Pripad
    {
        int zabaleno;        // bytes of the packed file
        QList<int> radky;    // lengths of the text lines
        bool konciZalomenim; // CR LF after the last line
        const char* konec;   // how the text ends
    };
    // A full line is 19 groups of 4 characters, 76 in all, and carries 57 bytes. 13 bytes are
    // padded to 16, giving 6 groups or 24 characters. 64 bytes give 88 characters, 76 + 12, with
    // one byte in the last group, hence "==". 456 bytes are 8 times 57, so the last line is full
    // and gets its break. 80 bytes give 108 characters, 76 + 32, with two bytes left over, hence
    // "=". An empty `konec` matches any text.
    const Pripad pripady[] = {
        {13, {24}, false, ""},
        {64, {76, 12}, false, "=="},
        {456, {76, 76, 76, 76, 76, 76, 76, 76}, true, ""},
        {80, {76, 32}, false, "="},
    };
    for (const Pripad& p : pripady) {
        const QByteArray zabaleno = NahodnaData(p.zabaleno, quint32(p.zabaleno));
        ZapisBajty(dir + "p", zabaleno);
        Zasifruj(dir + "p", dir + "k", kKlic);
        const QByteArray text = Obsah(dir + "k");
        QList<int> radky;
        // Splitting at LF leaves the CR on each line, which is not counted, and an empty piece
        // after a final break, which is skipped.
        for (const QByteArray& r : text.split('\n'))
            if (!r.isEmpty())
                radky << int(r.endsWith('\r') ? r.size() - 1 : r.size());
        EXPECT_EQ(radky, p.radky) << p.zabaleno;
        EXPECT_EQ(text.endsWith("\r\n"), p.konciZalomenim) << p.zabaleno;
        // Equal counts mean that no LF stands without its CR.
        EXPECT_EQ(text.count("\r\n"), text.count('\n')) << p.zabaleno;
        EXPECT_TRUE(text.trimmed().endsWith(p.konec)) << p.zabaleno;

        // Deciphering gives whole chunks whose first bytes are the packed file; the rest are the zero padding.
        Desifruj(dir + "k", dir + "z", kKlic);
        const QByteArray zpet = Obsah(dir + "z");
        // Rounded up to the cipher's block: 13 gives 20 / 8 * 8 = 16, while 64 stays 64. Desifruj
        // does not strip the padding.
        EXPECT_EQ(zpet.size(), (p.zabaleno + 7) / 8 * 8) << p.zabaleno;
        EXPECT_EQ(zpet.left(p.zabaleno), zabaleno) << p.zabaleno;
        EXPECT_EQ(zpet.mid(p.zabaleno), QByteArray(zpet.size() - p.zabaleno, '\0')) << p.zabaleno;
    }
}

TEST_F(Kontejner, PayloadsComeBackByteForByteUnderTheFixedPackedHeader)
{
    const QByteArray payloady[] = {QByteArray(), QByteArray("x"), DoCp1250(S("Příliš žluťoučký kůň\r\núpěl")),
                                   NahodnaData(200 * 1024 + 3, 7)};
    for (const QByteArray& payload : payloady) {
        ZapisBajty(dir + "vstup", payload);
        Zabal(dir + "vstup", dir + "zabaleno");
        const QByteArray zabaleno = Obsah(dir + "zabaleno");
        // Stops the test here, since the lines below read at fixed offsets within these 20 bytes:
        // two integers, the eight-character name and the payload size.
        ASSERT_GE(zabaleno.size(), 20);
        EXPECT_EQ(qFromLittleEndian<qint32>(zabaleno.constData()), 1);
        EXPECT_EQ(qFromLittleEndian<qint32>(zabaleno.constData() + 4), 8);
        EXPECT_EQ(zabaleno.mid(8, 8), "data.dmp");
        EXPECT_EQ(qFromLittleEndian<qint32>(zabaleno.constData() + 16), payload.size());
        // One zlib stream with its RFC 1950 wrapper at the default level.
        EXPECT_EQ(zabaleno.mid(20, 2).toHex(), "789c");

        ZapisKontejner(payload, dir + "Seznam.T", kKlic, dir);
        // Writing and reading both use work files, so the folder is looked at after each of them.
        EXPECT_FALSE(ZustalyPracovniSoubory());
        EXPECT_EQ(CtiKontejner(dir + "Seznam.T", kKlic, dir), payload) << payload.size();
        EXPECT_FALSE(ZustalyPracovniSoubory());
    }
}

TEST_F(Kontejner, SamePayloadAndKeyGiveTheSameText)
{
    const QByteArray payload = "529303    7AN 529303   12NA ";
    ZapisKontejner(payload, dir + "a.T", kKlic, dir);
    ZapisKontejner(payload, dir + "b.T", kKlic, dir);
    EXPECT_EQ(Obsah(dir + "a.T"), Obsah(dir + "b.T"));
    // This key differs from kKlic in its last character alone.
    ZapisKontejner(payload, dir + "c.T", "Ab3$kL9#mN2@pQ7?", dir);
    EXPECT_NE(Obsah(dir + "a.T"), Obsah(dir + "c.T"));
}

TEST_F(Kontejner, AnIndependentImplementationReadsOursAndWeReadItsContainer)
{
    // Any result but 0 skips the test, including the negative one QProcess returns when the
    // interpreter cannot be started.
    if (QProcess::execute("/usr/bin/python3", {"-c", "import Cryptodome"}) != 0)
        GTEST_SKIP() << "Debian python3-pycryptodome is not installed";
    const QByteArray payload = DoCp1250(S("Okrsek 7: Příklad, 1234 hlasů; ")).repeated(40);
    ZapisBajty(dir + "payload", payload);
    ZapisKontejner(payload, dir + "nas.T", kKlic, dir);
    // Python deciphers our container and writes its own from the same payload, in the layout read back below.
    const char* skript = R"(
import base64, struct, sys, zlib
from Cryptodome.Cipher import Blowfish
klic, d = sys.argv[1].encode('cp1250'), sys.argv[2]
def sifra(): return Blowfish.new(klic, Blowfish.MODE_CFB, iv=bytes(8), segment_size=8)
text = open(d + 'nas.T', 'rb').read()
zab = sifra().decrypt(base64.b64decode(b''.join(text.split())))
jedna, n, jmeno, velikost = struct.unpack('<ii8si', zab[:20])
assert (jedna, n, jmeno) == (1, 8, b'data.dmp'), (jedna, n, jmeno)
assert zlib.decompressobj().decompress(zab[20:])[:velikost] == open(d + 'payload', 'rb').read()
payload = open(d + 'payload', 'rb').read()
zab = struct.pack('<ii8si', 1, 8, b'data.dmp', len(payload)) + zlib.compress(payload, 9)
zab += bytes(-len(zab) % 8)
b64 = base64.b64encode(sifra().encrypt(zab))
open(d + 'jejich.T', 'wb').write(b'\n'.join(b64[i:i + 64] for i in range(0, len(b64), 64)) + b'\n')
)";
    QProcess p;
    // The arguments go to the program without a shell, so the `$` and `!` in the key arrive as
    // they are.
    p.start("/usr/bin/python3", {"-c", skript, kKlic, dir});
    ASSERT_TRUE(p.waitForFinished(30000));
    // A failed assert in the script ends Python with a non-zero code and puts the values it found
    // on the error output.
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Their container is compressed at level 9 and broken by a bare LF after 64 characters, so
    // reading must not depend on our own line length, line ends or compression level.
    EXPECT_EQ(CtiKontejner(dir + "jejich.T", kKlic, dir), payload);
}

TEST_F(Kontejner, BadInputIsATypedErrorNamingTheContainerAndLeavesNoWorkFiles)
{
    // Packed files are made from a valid one and then damaged.
    ZapisBajty(dir + "vstup", NahodnaData(900, 1)); // incompressible: stored blocks, cut anywhere
    Zabal(dir + "vstup", dir + "dobry");
    const QByteArray dobry = Obsah(dir + "dobry");
    // Changes the payload size stated at offset 16 and leaves the stream alone; data() detaches
    // the copy, so `dobry` stays whole.
    auto sVelikosti = [&](qint32 velikost) {
        QByteArray b = dobry;
        qToLittleEndian(velikost, b.data() + 16);
        return b;
    };
    // Overwrites as many bytes as it is given, so everything behind them keeps its offset.
    auto sBajty = [&](int pozice, const QByteArray& bajty) {
        return QByteArray(dobry).replace(pozice, bajty.size(), bajty);
    };

    struct Pripad
    {
        const char* nazev;
        QByteArray text;       // the container file as it stands, or
        QByteArray zabaleno;   // a packed file enciphered with the right key
        const char* ocekavano; // part of the reason
    };
    // The first five rows fail before there is anything to unpack: QUJDR leaves a single
    // character, too little for a byte, and QUJDREVGR0hJSktM is valid Base64 but gives 12 bytes,
    // not a multiple of 8. The other rows are enciphered properly, so their damage comes to light
    // after deciphering. The real payload has 900 bytes, which makes 901 one too many.
    const Pripad pripady[] = {
        {"empty file", "", {}, "Base64"},
        {"no Base64 characters", "!!!! ***\r\n", {}, "Base64"},
        {"padding inside", "QUJD=RA==\r\n", {}, "Base64"},
        {"lone last character", "QUJDR", {}, "Base64"},
        {"not whole chunks", "QUJDREVGR0hJSktM", {}, "násobkem 8"},
        {"first integer", {}, sBajty(0, QByteArray("\x02", 1)), "chybný klíč nebo poškozený soubor"},
        {"name length", {}, sBajty(4, QByteArray("\x09", 1)), "chybný klíč nebo poškozený soubor"},
        {"name", {}, sBajty(8, "data.dmq"), "chybný klíč nebo poškozený soubor"},
        {"short header", {}, dobry.left(19), "chybný klíč nebo poškozený soubor"},
        {"stream not zlib", {}, sBajty(20, QByteArray(16, '\x55')), "nelze rozbalit"},
        {"stream cut short", {}, dobry.left(420), "záhlaví uvádí 900"},
        {"checksum", {}, sBajty(dobry.size() - 1, QByteArray(1, char(dobry.back() ^ 1))), "nelze rozbalit"},
        {"fewer bytes than stated", {}, sVelikosti(901), "záhlaví uvádí 901"},
        {"negative size", {}, sVelikosti(-1), "chybný klíč nebo poškozený soubor"},
        {"size over 64 MiB", {}, sVelikosti(64 * 1024 * 1024 + 1), "víc než dovolených 64 MiB"},
    };
    const QString kontejner = dir + "Seznam.T";
    for (const Pripad& p : pripady) {
        // A null array, from {} in the table, marks a row whose text is written as it stands.
        if (p.zabaleno.isNull()) {
            ZapisBajty(kontejner, p.text);
        } else {
            ZapisBajty(dir + "zabaleno", p.zabaleno);
            Zasifruj(dir + "zabaleno", kontejner, kKlic);
        }
        const QString chyba = Chyba<EKontejner>([&] { CtiKontejner(kontejner, kKlic, dir); });
        EXPECT_TRUE(chyba.contains(S(p.ocekavano))) << p.nazev << ": " << chyba.toStdString();
        // The message must name the container the caller asked for, not a work file.
        EXPECT_TRUE(chyba.contains(kontejner)) << p.nazev << ": " << chyba.toStdString();
        EXPECT_FALSE(ZustalyPracovniSoubory()) << p.nazev;
    }

    // A wrong key.
    ZapisKontejner("data", kontejner, kKlic, dir);
    // Deciphering with another key gives a header that does not fit, so the reason is the same as
    // for a damaged header.
    EXPECT_TRUE(Chyba<EKontejner>([&] {
                    CtiKontejner(kontejner, "Ab3$kL9#mN2@pQ7?", dir);
                }).contains(S("chybný klíč nebo poškozený soubor")));
    EXPECT_FALSE(ZustalyPracovniSoubory());
}

TEST_F(Kontejner, AFailedWriteKeepsTheOldContainerAndLeavesNoWorkFiles)
{
    ZapisKontejner("puvodni", dir + "Seznam.T", kKlic, dir);
    const QByteArray puvodni = Obsah(dir + "Seznam.T");
    // A key of 57 characters makes the write fail in the cipher, while a good container already
    // stands under the target name.
    EXPECT_EQ(Chyba<EBlowfish>([&] { ZapisKontejner("novy", dir + "Seznam.T", QString(57, 'k'), dir); }),
              kChybaDelkyKlice);
    EXPECT_EQ(Obsah(dir + "Seznam.T"), puvodni);
    EXPECT_FALSE(ZustalyPracovniSoubory());
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"Seznam.T"}); // no temporary file left either
}

TEST_F(Kontejner, PayloadOver64MiBIsNotPacked)
{
    QFile f(dir + "velky");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(f.resize(MaxVelikostDat + 1)); // sparse: nothing is written
    f.close();
    EXPECT_TRUE(Chyba<EKontejner>([&] { Zabal(dir + "velky", dir + "zabaleno"); }).contains("64 MiB"));
    // The refusal must not leave a started output file behind.
    EXPECT_FALSE(QFileInfo::exists(dir + "zabaleno"));
}
