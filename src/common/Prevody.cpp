/*
 * Parses decimal text digit by digit in a 64-bit total, so that a value outside int is noticed
 * before it is narrowed. The byte overload decodes CP1250 and uses the same parser.
 */
#include "Prevody.h"

#include "Cp1250.h"
#include "Vyjimky.h"

#include <limits>

namespace velorin {

int StrToInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool zaporne = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        zaporne = text[i++] == u'-';
    if (i == text.size())
        throw EConvertError(text);
    qint64 hodnota = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            throw EConvertError(text);
        hodnota = hodnota * 10 + (c - u'0');
        // One above the int maximum is let through because "-2147483648" needs it; without a
        // minus, the check after the loop rejects it. Testing at every digit also keeps the 64-bit
        // total from overflowing.
        if (hodnota > qint64(std::numeric_limits<int>::max()) + 1)
            throw EConvertError(text);
    }
    if (zaporne)
        hodnota = -hodnota;
    if (hodnota > std::numeric_limits<int>::max())
        throw EConvertError(text);
    return int(hodnota);
}

int StrToInt(const QByteArray& text)
{
    return StrToInt(ZCp1250(text));
}

} // namespace velorin
