/*
 * Undoable CSV import. The constructor works out, without touching the document, which lines go to
 * existing categories, which new categories to append and how many products each existing category
 * held before the import. Redo appends the new categories and then the products; undo deletes the
 * new categories and trims the old ones back to their earlier counts.
 */
#include "editing/ImportCommand.h"

#include <cstring>

#include <QHash>
#include <QSet>

#include "editing/ProductFields.h"
#include "foundation/DynaArray.h"
#include "foundation/MenuDocument.h"
#include "foundation/ProduktRec.h"
#include "foundation/Texts.h"

TImportCsv::TImportCsv(MenuDocument& doc, const QList<TCsvLine>& lines)
    : QUndoCommand(TranslateText(QStringLiteral("CSV importieren"))), doc_(doc) {
    // New categories are appended after all existing ones, so their indices start at the current
    // count.
    firstNew_ = doc.categoryCount();
    // The first category of each name, as the list is searched from the top.
    QHash<QString, int> byName;
    // Walking from the bottom up lets the topmost index of a repeated name overwrite the lower
    // ones.
    for (int i = firstNew_ - 1; i >= 0; --i)
        byName[doc.categoryName(i)] = i;
    QSet<int> named;
    QSet<int> touchedOld;
    products_.reserve(std::size_t(lines.size()));
    for (const TCsvLine& line : lines) {
        auto it = byName.constFind(line.category);
        int category;
        if (it != byName.constEnd()) {
            category = it.value();
        } else {
            // A name not yet in the document gets the next new index; storing it in byName makes
            // later lines with that name reuse it.
            category = firstNew_ + int(newNames_.size());
            newNames_ << line.category;
            byName.insert(line.category, category);
        }
        named.insert(category);
        lastCategory_ = category;
        if (!line.hasProduct)
            continue;
        // Only the count from before the first added product is kept, so that undo trims back to
        // the state before the import.
        if (category < firstNew_ && !touchedOld.contains(category)) {
            touchedOld.insert(category);
            TDynaArray* products = doc.products(category);
            oldCounts_.emplace_back(category, products ? int(products->count()) : 0);
        }
        products_.push_back({category, line.product});
    }
    // Counts the distinct categories the lines name, old and new, including those named only by
    // lines without a product.
    categoryCount_ = int(named.size());
}

void TImportCsv::redo() {
    for (const QString& name : newNames_)
        doc_.addCategory(name);
    QSet<int> changed;
    for (const Target& t : products_) {
        TDynaArray* products = doc_.products(t.category);
        if (!products)
            continue;
        void* slot = products->Add();
        if (!slot)
            continue;
        const TProduktRec rec =
            MakeProduct({t.product.name, t.product.description, t.product.quantity, t.product.price,
                         t.product.number});
        std::memcpy(slot, &rec, sizeof rec);
        changed.insert(t.category);
    }
    for (int category : changed)
        emit doc_.productsChanged(category);
    if (!products_.empty())
        emit doc_.modified();
}

void TImportCsv::undo() {
    // Deleting from the highest index down keeps the lower new indices valid.
    for (int i = int(newNames_.size()) - 1; i >= 0; --i)
        doc_.deleteCategory(firstNew_ + i);
    for (const auto& [category, count] : oldCounts_) {
        TDynaArray* products = doc_.products(category);
        if (!products)
            continue;
        // Records from count on are the ones redo appended; their texts are freed before each
        // record is deleted.
        for (int i = int(products->count()) - 1; i >= count; --i) {
            FreeProductTexts(*static_cast<TProduktRec*>(products->GetObject(uint32_t(i))));
            products->Delete(i);
        }
        emit doc_.productsChanged(category);
    }
    if (!products_.empty())
        emit doc_.modified();
}
