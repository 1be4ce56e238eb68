/*
 * Converts between a product record and the dialog's editable fields, and compares two field sets,
 * prices by their bits.
 */
#include "editing/ProductFields.h"

#include <bit>

// Unlike ==, this makes a NaN equal to itself and tells 0.0 from -0.0.
bool SamePrice(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool TProductFields::operator==(const TProductFields& o) const {
    return name == o.name && description == o.description && quantity == o.quantity &&
           SamePrice(price, o.price) && number == o.number;
}

TProductFields FieldsOf(const TProduktRec& rec) {
    return {TextOf(rec.name), TextOf(rec.description), TextOf(rec.quantity), rec.price, rec.number};
}

TProduktRec MakeProduct(const TProductFields& fields) {
    TProduktRec rec{};
    rec.name = NewText(fields.name);
    rec.description = NewText(fields.description);
    rec.quantity = NewText(fields.quantity);
    rec.price = fields.price;
    rec.number = fields.number;
    return rec;
}
