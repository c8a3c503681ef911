#pragma once
// Conversions of decimal text.

#include <QByteArray>
#include <QString>

namespace velorin {

// Strict decimal conversion of the code-list numbers: leading blanks, an optional sign, then digits only,
// within 32 bits. Anything else (also an empty text or a trailing blank) raises EConvertError.
int StrToInt(const QString& text);
int StrToInt(const QByteArray& text);

} // namespace velorin
