#pragma once
// A double of the Windows calls of the drive layer (TWinApiDisku): a machine with drive letters, for the tests
// of TDiskyPismena on every platform.

#include "platform/DiskyPismena.h"

#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>

namespace velorin::test {

// A machine with drive letters. Every call is written down in `volani`; each control request answers from its
// queue of error numbers (0 success), and succeeds once its queue is empty. An eject takes the medium out.
class TApiDvojnik : public TWinApiDisku
{
public:
    struct Mechanika
    {
        TTyp typ = TTyp::Vymenny;
        std::optional<bool> usb;     // what the bus query says (fixed disks)
        std::optional<TInfo> svazek; // the volume in the drive; none without a medium
        qint64 celkem = 0, volno = 0;
        bool vMasce = true; // in GetLogicalDrives
    };

    std::map<char16_t, Mechanika> mechaniky;
    QChar system = u'C';
    std::map<TPozadavek, QList<quint32>> odpovedi;
    bool otevreniSelze = false;
    std::optional<TPozadavek> vyhodi; // a request whose call throws (a fault inside the layer's calls)
    QStringList volani;
    int otevreno = 0, zavreno = 0;
    // Drives whose medium is in only while a file exists (an outside program takes it out by deleting the file).
    std::map<char16_t, QString> souboryMedii;

    quint32 LogickeDisky() override
    {
        quint32 maska = 0;
        for (const auto& [p, m] : mechaniky)
            if (m.vMasce)
                maska |= quint32(1) << (p - u'A');
        return maska;
    }
    TTyp TypDisku(QChar p) override
    {
        const auto it = mechaniky.find(p.unicode());
        return it == mechaniky.end() ? TTyp::BezKorene : it->second.typ;
    }
    bool Velikost(QChar p, qint64& celkem, qint64& volno) override
    {
        const auto it = mechaniky.find(p.unicode());
        if (it == mechaniky.end() || !InfoSvazku(p))
            return false;
        celkem = it->second.celkem;
        volno = it->second.volno;
        return true;
    }
    std::optional<TInfo> InfoSvazku(QChar p) override
    {
        const auto it = mechaniky.find(p.unicode());
        const auto soubor = souboryMedii.find(p.unicode());
        if (it == mechaniky.end() || (soubor != souboryMedii.end() && !QFileInfo::exists(soubor->second)))
            return std::nullopt;
        return it->second.svazek;
    }
    QChar SystemovyDisk() override { return system; }
    TSvazek Otevri(QChar p, TPristup pristup) override
    {
        volani << QStringLiteral("otevri %1 %2").arg(p).arg(pristup == TPristup::Dotaz ? "dotaz" : "rw");
        if (otevreniSelze)
            return kNeplatny;
        ++otevreno;
        return TSvazek((pristup == TPristup::Dotaz ? kDotaz : kRw) + p.unicode());
    }
    std::optional<bool> NaUsb(TSvazek s) override
    {
        EXPECT_GE(s, kDotaz) << "the bus is asked through a volume opened for a question";
        const auto it = mechaniky.find(char16_t(s % 1000));
        return it == mechaniky.end() ? std::nullopt : it->second.usb;
    }
    bool Pozadavek(TSvazek s, TPozadavek p) override
    {
        static const char* const nazvy[] = {"zamknout", "odpojit", "povolit", "vysunout"};
        EXPECT_LT(s, kDotaz) << "a request needs a volume opened for reading and writing";
        volani << QStringLiteral("%1 %2").arg(nazvy[int(p)]).arg(QChar(char16_t(s % 1000)));
        if (vyhodi == p)
            throw std::runtime_error("chyba uvnitř volání");
        QList<quint32>& fronta = odpovedi[p];
        m_chyba = fronta.isEmpty() ? 0 : fronta.takeFirst();
        if (m_chyba == 0 && p == TPozadavek::Vysunout)
            mechaniky[char16_t(s % 1000)].svazek.reset();
        return m_chyba == 0;
    }
    quint32 PosledniChyba() override { return m_chyba; }
    void Zavri(TSvazek s) override
    {
        volani << QStringLiteral("zavri %1%2").arg(QChar(char16_t(s % 1000))).arg(s >= kDotaz ? " dotaz" : "");
        ++zavreno;
    }
    void Cekej(int ms) override { volani << QStringLiteral("cekej %1").arg(ms); }

    QStringList Pozadavky() const
    {
        QStringList r;
        for (const QString& v : volani)
            if (!v.endsWith("dotaz"))
                r << v;
        return r;
    }

private:
    static constexpr TSvazek kRw = 1000, kDotaz = 2000;
    quint32 m_chyba = 0;
};

// A machine of a municipal office: A an empty floppy drive; C the system disk; D a USB hard disk (fixed);
// E a USB stick; F a card reader without a card; G a write-protected card; H a DVD drive; N a network drive;
// S a second internal disk; U a fixed disk whose bus cannot be told; W a removable drive that is gone from the
// logical-drive mask.
inline void Kancelar(TApiDvojnik& api)
{
    using M = TApiDvojnik::Mechanika;
    using T = TWinApiDisku::TTyp;
    using I = TWinApiDisku::TInfo;
    api.mechaniky[u'A'] = M{};
    api.mechaniky[u'C'] = M{T::Pevny, false, I{0xC0C0, false}, 500'000'000'000, 80'000'000'000};
    api.mechaniky[u'D'] = M{T::Pevny, true, I{0xD0D0, false}, 1'000'000'000'000, 900'000'000};
    api.mechaniky[u'E'] = M{T::Vymenny, {}, I{0x1234ABCD, false}, 8'000'000'000, 4'000'000'000};
    api.mechaniky[u'F'] = M{};
    api.mechaniky[u'G'] = M{T::Vymenny, {}, I{0x6060, true}, 2'000'000'000, 1'000'000'000};
    api.mechaniky[u'H'] = M{T::CdRom, {}, I{0x4848, true}, 700'000'000, 0};
    api.mechaniky[u'N'] = M{T::Vzdaleny, {}, I{0x4E4E, false}, 1'000'000, 1'000};
    api.mechaniky[u'S'] = M{T::Pevny, false, I{0x5353, false}, 1'000'000, 1'000};
    api.mechaniky[u'U'] = M{T::Pevny, std::nullopt, I{0x5555, false}, 1'000'000, 1'000};
    api.mechaniky[u'W'] = M{T::Vymenny, {}, I{0x5757, false}, 1'000'000, 1'000, false};
}

} // namespace velorin::test
