#pragma once

#include <cstdint>

#include <QString>

#include "foundation/ProduktRec.h"

// The editable fields of a product, as the product dialog shows them.
struct TProductFields {
    QString name;
    QString description;
    QString quantity;
    double price = 0;
    int32_t number = 0;
    // Equal fields make equal records: prices compare bit for bit.
    bool operator==(const TProductFields& o) const;
};

// The same stored price: equal bits (a NaN read from a file equals itself).
bool SamePrice(double a, double b);

// The fields of a record; null texts read as empty.
TProductFields FieldsOf(const TProduktRec& rec);
// A record holding owned copies of the fields' texts (three texts, also
// when empty); free it with FreeProductTexts.
TProduktRec MakeProduct(const TProductFields& fields);
