#pragma once

#include <QStringView>

#include "foundation/MenuDocument.h"
#include "foundation/ProduktRec.h"

// Appends a product with a name and a price to category `kat`; its other
// texts stay null and its number 0 until the caller sets them on the record
// it gets back.
inline TProduktRec& AddProduct(MenuDocument& doc, int kat, QStringView name, double price) {
    auto* p = static_cast<TProduktRec*>(doc.products(kat)->Add());
    p->name = NewText(name);
    p->price = price;
    return *p;
}
