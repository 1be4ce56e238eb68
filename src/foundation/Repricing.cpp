#include "foundation/Repricing.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "foundation/Price.h"

namespace {

// Rounds `cents` to the nearest cents + offset that is a multiple of `step`
// plus `offset`, halfway cases up; at least the smallest such price above 0.
int64_t RoundCents(int64_t cents, int64_t step, int64_t offset) {
    const int64_t shifted = cents - offset + step / 2;
    const int64_t k = shifted >= 0 ? shifted / step : -((-shifted + step - 1) / step);
    const int64_t rounded = k * step + offset;
    const int64_t smallest = offset > 0 ? offset : step;
    return rounded > 0 ? rounded : smallest;
}

} // namespace

double RepricedPrice(double price, const TPriceChange& change) {
    if (!(price > 0) || !std::isfinite(price))
        return price;
    const double changed = change.by == TPriceChange::By::Percent ? price * (1 + change.value / 100)
                                                                  : price + change.value;
    // Beyond this no price is written with its cents, and whole cents no
    // longer fit a 64-bit count: such a price stays as it is.
    constexpr double Largest = 1e13;
    if (!(changed < Largest) || !(price < Largest))
        return price;
    // Whole cents first, halves up; the card shows no more.
    const int64_t cents = changed > 0 ? int64_t(std::floor(changed * 100 + 0.5 + 1e-9)) : 0;
    // Each rounding's step and the cents its prices end in, in the order of
    // the roundings.
    static const std::pair<int64_t, int64_t> steps[] = {
        {1, 0}, {10, 0}, {50, 0}, {100, 90}, {100, 0}};
    static_assert(std::size(steps) == std::size_t(TPriceChange::Rounding::Whole) + 1);
    const auto [step, offset] = steps[int(change.rounding)];
    const int64_t rounded = RoundCents(cents, step, offset);
    return double(rounded) / 100;
}

bool ParsePriceChange(const QString& text, TPriceChange* change) {
    QString t = text.trimmed();
    const bool percent = t.endsWith(u'%');
    if (percent)
        t.chop(1);
    const std::optional<double> value = ReadTypedNumber(t);
    if (!value || !std::isfinite(*value))
        return false;
    change->by = percent ? TPriceChange::By::Percent : TPriceChange::By::Amount;
    change->value = *value;
    return true;
}

bool ParseRounding(const QString& text, TPriceChange::Rounding* rounding) {
    static const std::pair<const char*, TPriceChange::Rounding> names[] = {
        {"none", TPriceChange::Rounding::None},  {"0.1", TPriceChange::Rounding::Tenths},
        {"0.5", TPriceChange::Rounding::Halves}, {"0.9", TPriceChange::Rounding::Ninety},
        {"1", TPriceChange::Rounding::Whole},
    };
    for (const auto& [name, value] : names)
        if (text == QLatin1String(name)) {
            *rounding = value;
            return true;
        }
    return false;
}
