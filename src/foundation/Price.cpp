#include "foundation/Price.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The card rounding with the digits and signs of `locale`.
QString formatCardPrice(double price, bool withoutDecimals, const QLocale& locale) {
    if (withoutDecimals || !std::isfinite(price)) {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        if (!withoutDecimals)
            return plain.toString(price, 'f', 2);
        const double t = std::trunc(price);
        if (std::fabs(t) < 9.2e18)
            return plain.toString(qint64(t));
        return plain.toString(t, 'f', 0);
    }
    // The price is first taken to fifteen significant decimal digits, and
    // those digits are then rounded to two decimals (halves away from zero):
    // 2.675, stored as 2.67499999…, shows as 2,68.
    char digits[32];
    const auto written =
        std::to_chars(digits, digits + sizeof digits - 1, price, std::chars_format::scientific, 14);
    // to_chars writes no terminating zero; strtod below reads up to one.
    *written.ptr = '\0';
    const char* end = written.ptr; // "-d.dddddddddddddde+XX"
    const bool negative = digits[0] == '-';
    qint64 mantissa = 0; // the fifteen digits as a whole number
    const char* c = digits + (negative ? 1 : 0);
    for (; c < end && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9')
            mantissa = mantissa * 10 + (*c - '0');
    int exponent = 0;
    if (c < end && *++c == '+')
        ++c;
    std::from_chars(c, end, exponent);

    if (exponent >= 15) {
        // Fifteen significant digits do not reach the decimals: exponent form,
        // mantissa with 14 decimals and a three-digit exponent.
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        QString s = plain.toString(std::strtod(digits, nullptr), 'E', 14);
        const qsizetype x = s.lastIndexOf(QLatin1Char('E'));
        if (x >= 0 && x + 2 <= s.size()) {
            QString exp = s.mid(x + 2);
            while (exp.size() < 3)
                exp.prepend(QLatin1Char('0'));
            s = s.left(x + 2) + exp;
        }
        return s;
    }
    // price = mantissa * 10^(exponent - 14), so cents = mantissa * 10^(exponent - 12).
    qint64 cents = 0;
    const int shift = 12 - exponent;
    if (shift <= 0) {
        cents = mantissa;
        for (int i = 0; i < -shift; ++i)
            cents *= 10;
    } else if (shift <= 16) {
        qint64 unit = 1;
        for (int i = 0; i < shift; ++i)
            unit *= 10;
        cents = mantissa / unit + (2 * (mantissa % unit) >= unit ? 1 : 0);
    }
    char text[32];
    char* t = std::to_chars(text, text + 24, cents / 100).ptr; // 19 digits at most
    *t++ = '.';
    *t++ = char('0' + cents % 100 / 10);
    *t++ = char('0' + cents % 10);
    QString s = QString::fromLatin1(text, t - text);
    s.replace(QLatin1Char('.'), locale.decimalPoint());
    if (locale.zeroDigit() != QLatin1String("0")) {
        // Locales with digits of their own.
        const char16_t zero = locale.zeroDigit().at(0).unicode();
        for (QChar& ch : s)
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                ch = QChar(char16_t(zero + (ch.unicode() - u'0')));
    }
    if (negative && cents != 0)
        s.prepend(locale.negativeSign());
    return s;
}

} // namespace

QString FormatPrice(double price, bool withoutDecimals) {
    return formatCardPrice(price, withoutDecimals, QLocale());
}

QString FormatPrice(double price, bool withoutDecimals, DecimalSeparator separator) {
    switch (separator) {
    case DecimalSeparator::Comma:
        // German writes ASCII digits and a comma.
        return formatCardPrice(price, withoutDecimals, QLocale(QLocale::German, QLocale::Germany));
    case DecimalSeparator::Point:
        return formatCardPrice(price, withoutDecimals, QLocale::c());
    case DecimalSeparator::Locale:
        break;
    }
    return FormatPrice(price, withoutDecimals);
}

TCsvPrice::TCsvPrice() {
    written_.setNumberOptions(written_.numberOptions() | QLocale::OmitGroupSeparator);
}

QString TCsvPrice::Format(double price) const {
    return written_.toString(price, 'f', PriceDecimals);
}

std::optional<double> TCsvPrice::Parse(const QString& field) const {
    if (field.trimmed().isEmpty())
        return 0.0;
    return ReadPrice(field, written_);
}

QString FormatPriceField(double price, const QLocale& locale) {
    QString text = locale.toString(price, 'f', PriceDecimals);
    if (std::fabs(price) >= 1000.0)
        text.remove(locale.groupSeparator());
    return text;
}

std::optional<double> ReadTypedNumber(const QString& text) {
    QString t = text.trimmed();
    QString sign;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        if (t.startsWith(u'-'))
            sign = QStringLiteral("-");
        t.remove(0, 1);
    }
    if (t.isEmpty() || !t.at(0).isDigit() || t.at(0).unicode() > 127)
        return std::nullopt;
    // The digit runs between separators, and the separators.
    QStringList runs{QString()};
    QString separators;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            runs.last() += c;
        } else if (c == u'.' || c == u',') {
            separators += c;
            runs.append(QString());
        } else {
            return std::nullopt;
        }
    }
    const qsizetype n = separators.size();
    QString whole, fraction;
    qsizetype grouped = n; // separators that group thousands
    if (n > 0 && (runs.last().size() == 1 || runs.last().size() == 2)) {
        fraction = runs.last();
        grouped = n - 1;
    } else if (n == 1) {
        return std::nullopt; // "1.234": thousands or decimals; "6.": nothing after
    }
    // The grouping separators: all of one kind, not the decimal one, each
    // followed by three digits, the first run one to three digits long.
    for (qsizetype i = 0; i < grouped; ++i) {
        if (separators.at(i) != separators.at(0) || runs.at(i + 1).size() != 3)
            return std::nullopt;
    }
    if (grouped > 0 &&
        (runs.at(0).size() > 3 || (grouped < n && separators.at(0) == separators.at(n - 1))))
        return std::nullopt;
    for (qsizetype i = 0; i <= grouped; ++i)
        whole += runs.at(i);
    bool ok = false;
    const double value =
        (sign + whole + (fraction.isEmpty() ? QString() : u'.' + fraction)).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> ReadPrice(const QString& text, const QLocale& locale) {
    const QString t = text.trimmed();
    if (const std::optional<double> typed = ReadTypedNumber(t))
        return typed;
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = plain.toDouble(t, &ok);
    if (!ok || plain.toString(value, 'f', PriceDecimals) != t)
        return std::nullopt;
    return value;
}
