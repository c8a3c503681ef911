#pragma once
// Typed errors of the library. Each carries a Czech message that a window can show as it stands.

#include <QString>

#include <stdexcept>

namespace velorin {

class EVelorin : public std::runtime_error
{
public:
    explicit EVelorin(const QString& zprava);
    // The Czech message for the user.
    const QString& zprava() const { return m_zprava; }

private:
    QString m_zprava;
};

// A file could not be opened, read, written or replaced; names the file and the system's reason.
class EInOutError : public EVelorin
{
public:
    EInOutError(const QString& soubor, const QString& duvod);
    const QString& soubor() const { return m_soubor; }
    const QString& duvod() const { return m_duvod; }

private:
    QString m_soubor;
    QString m_duvod;
};

// A text that should hold a number (or another typed value) did not convert.
class EConvertError : public EVelorin
{
public:
    explicit EConvertError(const QString& text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The deployment settings file or one of its keys is missing or invalid.
class ENastaveni : public EVelorin
{
public:
    using EVelorin::EVelorin;
};

// Czech text for a system error number (errno), for the messages of EInOutError.
QString PopisSystemoveChyby(int cislo);

} // namespace velorin
