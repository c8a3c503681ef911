#pragma once
// Windows-1250 text: the single-byte code page of every record file, container payload and XML code list.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace velorin {

// Unicode -> Windows-1250; a character the code page lacks becomes "?" (no best-fit mapping).
QByteArray DoCp1250(const QString& text);
// Windows-1250 -> Unicode; the five bytes the code page leaves undefined map to U+0081 etc. as on Windows.
QString ZCp1250(const QByteArray& bytes);
QString ZCp1250(const char* data, qsizetype length);

// Short string String[N]: one length byte and N character bytes. Only the first `length` characters are
// significant; the bytes behind them are kept as read so that a record written back is unchanged.
template <int N> struct ShortString
{
    static_assert(N >= 1 && N <= 255);
    static constexpr int Kapacita = N;
    std::array<std::uint8_t, N + 1> buf{};

    int length() const { return std::min<int>(buf[0], N); }
    bool isEmpty() const { return length() == 0; }
    QByteArray bytes() const { return QByteArray(reinterpret_cast<const char*>(buf.data() + 1), length()); }
    QString text() const { return ZCp1250(reinterpret_cast<const char*>(buf.data() + 1), length()); }

    // Stores the bytes cut to N; the rest of the buffer becomes zeros.
    void setBytes(const QByteArray& b)
    {
        const int n = std::min<int>(int(b.size()), N);
        buf.fill(0);
        buf[0] = std::uint8_t(n);
        std::copy_n(reinterpret_cast<const std::uint8_t*>(b.constData()), n, buf.begin() + 1);
    }
    void setText(const QString& s) { setBytes(DoCp1250(s)); }
    // Pre-sets the whole field, length byte included, to blanks (as the installer does before copying).
    void fillBlanks() { buf.fill(' '); }

    bool operator==(const ShortString& o) const { return bytes() == o.bytes(); }
    bool operator==(const char* ascii) const { return bytes() == QByteArray(ascii); }
};

} // namespace velorin
