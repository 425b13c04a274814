#include "toolkit/visibletext.h"

bool needsEscape(char32_t c)
{
    const bool c0OrDel = c < 0x20 || c == 0x7f;
    const bool c1 = c >= 0x80 && c <= 0x9f;
    const bool bidi = c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e)
                      || (c >= 0x2066 && c <= 0x2069);
    const bool separator = c == 0x2028 || c == 0x2029;
    return c0OrDel || c1 || bidi || separator;
}

QString visibleText(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (!needsEscape(code)) {
            shown += c;
            continue;
        }
        switch (code) {
        case u'\0':
            shown += QLatin1String("\\0");
            break;
        case u'\t':
            shown += QLatin1String("\\t");
            break;
        case u'\n':
            shown += QLatin1String("\\n");
            break;
        case u'\r':
            shown += QLatin1String("\\r");
            break;
        default: {
            const int digits = code <= 0xff ? 2 : 4;
            shown += (digits == 2 ? QLatin1String("\\x") : QLatin1String("\\u"))
                     + QString::number(code, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
            break;
        }
        }
    }
    return shown;
}
