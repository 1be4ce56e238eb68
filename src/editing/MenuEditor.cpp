/*
 * Most methods check their arguments against the document, build the matching undo command and
 * push it onto the stack, which runs its redo. Out-of-range indices and unchanged values push
 * nothing, so no empty steps reach the undo history. Legend edits that move codes go through
 * changeLegend, which wraps the legend change and the renaming of product markers in one macro, so
 * that a single undo restores both.
 */
#include "editing/MenuEditor.h"

#include <QUndoStack>

#include "editing/CategoryCommands.h"
#include "editing/ImportCommand.h"
#include "editing/MarkerCommands.h"
#include "editing/ProductCommands.h"
#include "editing/SettingCommands.h"
#include "foundation/Texts.h"

TMenuEditor::TMenuEditor(MenuDocument& doc, QUndoStack& stack) : doc_(doc), stack_(stack) {
    // The stack keeps at most UndoLimit steps; older ones drop out.
    stack_.setUndoLimit(UndoLimit);
}

void TMenuEditor::push(QUndoCommand* command) {
    // QUndoStack::push runs the command's redo at once and takes ownership of it.
    stack_.push(command);
}

// --- categories ------------------------------------------------------------------

int TMenuEditor::addCategory(const QString& name) {
    const int index = doc_.categoryCount();
    push(TAddRemoveCategory::Add(doc_, index, name));
    // Push has already run redo; the count grows only if the document accepted the category,
    // otherwise -1 is returned.
    return doc_.categoryCount() > index ? index : -1;
}

void TMenuEditor::renameCategory(int category, const QString& name) {
    // An out-of-range index or an unchanged name pushes nothing.
    if (category < 0 || category >= doc_.categoryCount() || doc_.categoryName(category) == name)
        return;
    push(new TRenameCategory(doc_, category, name));
}

void TMenuEditor::deleteCategory(int category) {
    if (category < 0 || category >= doc_.categoryCount())
        return;
    push(TAddRemoveCategory::Remove(doc_, category));
}

int TMenuEditor::moveCategory(int category, int delta) {
    const int target = category + delta;
    // A move beyond either end leaves the category in place and returns its index.
    if (category < 0 || category >= doc_.categoryCount() || target < 0 ||
        target >= doc_.categoryCount())
        return category;
    // The target is passed as a and the moved category as b, so the selection follows the moved
    // category. Example: moving 2 by -1 swaps 1 and 2 and returns 1.
    push(new TSwapCategories(doc_, target, category,
                             delta < 0 ? TranslateText(QStringLiteral("Kategorie nach oben"))
                                       : TranslateText(QStringLiteral("Kategorie nach unten"))));
    return target;
}

// --- products --------------------------------------------------------------------

bool TMenuEditor::hasProduct(int category, int product) {
    const TDynaArray* products = doc_.products(category);
    // The sign check comes first, so the cast to uint32_t compares only non-negative indices with
    // the unsigned count.
    return products && product >= 0 && uint32_t(product) < products->count();
}

bool TMenuEditor::productFields(int category, int product, TProductFields& fields) {
    if (!hasProduct(category, product))
        return false;
    fields = FieldsOf(*static_cast<TProduktRec*>(doc_.products(category)->GetObject(product)));
    return true;
}

int TMenuEditor::addProduct(int category, const TProductFields& fields) {
    TDynaArray* products = doc_.products(category);
    if (!products)
        return -1;
    const int index = int(products->count());
    // The product goes at the end of the category, and the result is checked the same way as in
    // addCategory.
    push(TAddRemoveProduct::Add(doc_, {category}, index, MakeProduct(fields),
                                TranslateText(QStringLiteral("Neues Produkt"))));
    return int(doc_.products(category)->count()) > index ? index : -1;
}

void TMenuEditor::editProduct(int category, int product, const TProductFields& fields) {
    TProductFields old;
    // Identical fields push nothing.
    if (!productFields(category, product, old) || old == fields)
        return;
    push(new TEditProduct(doc_, category, product, MakeProduct(fields)));
}

void TMenuEditor::deleteProduct(int category, int product) {
    if (!hasProduct(category, product))
        return;
    push(TAddRemoveProduct::Remove(doc_, {category}, product,
                                   TranslateText(QStringLiteral("Produkt löschen"))));
}

int TMenuEditor::moveProduct(int category, int product, int delta) {
    const int target = product + delta;
    if (!hasProduct(category, product) || !hasProduct(category, target))
        return product;
    // As with categories, the target is passed first so that the selection follows the moved
    // product.
    push(new TSwapProducts(doc_, category, target, product,
                           delta < 0 ? TranslateText(QStringLiteral("Produkt nach oben"))
                                     : TranslateText(QStringLiteral("Produkt nach unten"))));
    return target;
}

// --- product database --------------------------------------------------------------

void TMenuEditor::copyProductToDatabase(int category, int product) {
    TProductFields fields;
    if (!productFields(category, product, fields))
        return;
    // MakeProduct rebuilds the record from the product's fields before TAddToDatabase takes it.
    push(new TAddToDatabase(doc_, MakeProduct(fields)));
}

void TMenuEditor::copyDatabaseProductToCategory(int record, int category) {
    TDynaArray* products = doc_.products(category);
    // The category must exist and the record must lie within the database.
    if (!products || record < 0 || uint32_t(record) >= doc_.database().count())
        return;
    const TProductFields fields =
        FieldsOf(*static_cast<TProduktRec*>(doc_.database().GetObject(uint32_t(record))));
    push(TAddRemoveProduct::Add(doc_, {category}, int(products->count()), MakeProduct(fields),
                                TranslateText(QStringLiteral("Zu Produkten hinzufügen"))));
}

void TMenuEditor::deleteDatabaseProduct(int record) {
    if (record < 0 || uint32_t(record) >= doc_.database().count())
        return;
    // The database is addressed as the place TProductPlace::Database, so the same add and remove
    // command serves both the categories and the database.
    push(TAddRemoveProduct::Remove(
        doc_, {TProductPlace::Database}, record,
        TranslateText(QStringLiteral("Produkt aus der Datenbank löschen"))));
}

// --- additive and allergen lists -----------------------------------------------------

QString TMenuEditor::LegendStepName(Legend l, const char* additive, const char* allergen) {
    return TranslateText(QString::fromUtf8(l == Legend::Additives ? additive : allergen));
}

void TMenuEditor::Recaption(Legend l, QList<TLegendEntry>& entries) {
    // Codes follow row order: after a delete or a move, each entry takes MarkerCode(l, i) for its
    // new row i.
    for (int i = 0; i < entries.size(); ++i)
        entries[i].key = MarkerCode(l, i);
}

void TMenuEditor::addLegendEntry(Legend l, const QString& text) {
    QList<TLegendEntry> entries = doc_.legend(l);
    // The new entry takes the code of the row it lands in; no existing code moves, so no remap is
    // needed.
    entries.append({MarkerCode(l, int(entries.size())), text});
    push(ChangeLegend(doc_, l, entries,
                      LegendStepName(l, "Zusatzstoff hinzufügen", "Allergen hinzufügen")));
}

TMarkerChanges TMenuEditor::changeLegend(Legend l, const QList<TLegendEntry>& entries,
                                         const TMarkerMap& map, const QString& name) {
    // The remap is computed before the legend change runs, from the names as they stand now.
    auto* markers = new TRemapProductMarkers(doc_, l, map);
    const TMarkerChanges changes = markers->changes();
    stack_.beginMacro(name);
    push(ChangeLegend(doc_, l, entries, name));
    // A remap that renames nothing is deleted rather than pushed, so the macro then holds only the
    // legend change.
    if (changes.names > 0)
        push(markers);
    else
        delete markers;
    stack_.endMacro();
    return changes;
}

TMarkerChanges TMenuEditor::deleteLegendEntry(Legend l, int row) {
    QList<TLegendEntry> entries = doc_.legend(l);
    if (row < 0 || row >= entries.size())
        return {};
    // The map says where each old code goes once the row is gone, so that product markers follow
    // the recaptioned entries.
    const TMarkerMap map = MarkerMapAfterDelete(int(entries.size()), row);
    entries.removeAt(row);
    Recaption(l, entries);
    return changeLegend(l, entries, map,
                        LegendStepName(l, "Zusatzstoff löschen", "Allergen löschen"));
}

int TMenuEditor::moveLegendEntry(Legend l, int row, int delta, TMarkerChanges* changes) {
    QList<TLegendEntry> entries = doc_.legend(l);
    const int target = row + delta;
    if (row < 0 || row >= entries.size() || target < 0 || target >= entries.size())
        return row;
    // The map tells the remap where each old row ends up after the swap below.
    const TMarkerMap map = MarkerMapAfterMove(int(entries.size()), row, target);
    entries.swapItemsAt(row, target);
    Recaption(l, entries);
    const TMarkerChanges done = changeLegend(
        l, entries, map,
        delta < 0 ? LegendStepName(l, "Zusatzstoff nach oben", "Allergen nach oben")
                  : LegendStepName(l, "Zusatzstoff nach unten", "Allergen nach unten"));
    // changes is optional; the new index of the moved row is returned either way.
    if (changes)
        *changes = done;
    return target;
}

void TMenuEditor::setLegendKey(Legend l, int row, const QString& key) {
    QList<TLegendEntry> entries = doc_.legend(l);
    // Only the key changes here; product markers are not remapped.
    if (row < 0 || row >= entries.size() || entries[row].key == key)
        return;
    entries[row].key = key;
    push(ChangeLegend(doc_, l, entries, TranslateText(QStringLiteral("Nr ändern"))));
}

TMarkerChanges TMenuEditor::loadPreset(LegendPreset preset) {
    const Legend l = PresetInfo(preset).legend;
    QList<TLegendEntry> entries;
    QStringList before, after;
    for (const TLegendEntry& e : doc_.legend(l))
        before.append(e.text);
    for (const QString& text : PresetTexts(preset)) {
        // Empty preset rows stay empty instead of being translated, which keeps their row free.
        after.append(text.isEmpty() ? text : TranslateText(text));
        // Each preset row takes the code of its position, so empty rows still use up a code.
        entries.append({MarkerCode(l, int(entries.size())), after.last()});
    }
    // Loading the preset that is already in place pushes nothing and reports no changes.
    if (entries == doc_.legend(l))
        return {};
    // PresetMarkerMap compares the old and new texts in the active language and keeps the codes
    // whose meaning survives.
    return changeLegend(l, entries, PresetMarkerMap(l, before, after),
                        TranslateText(QString::fromUtf8(PresetInfo(preset).stepName)));
}

// --- prices ----------------------------------------------------------------------

QList<TMenuEditor::TProductRef> TMenuEditor::productsOf(int category) {
    QList<TProductRef> refs;
    for (int k = 0; k < doc_.categoryCount(); ++k) {
        // A negative category collects the products of every category, in menu order.
        if (category >= 0 && k != category)
            continue;
        const int n = int(doc_.products(k)->count());
        for (int j = 0; j < n; ++j)
            refs.append({k, j});
    }
    return refs;
}

QList<TChangePrices::Change> TMenuEditor::plannedPrices(const QList<TProductRef>& products,
                                                        const TPriceChange& change) {
    QList<TChangePrices::Change> changes;
    for (const TProductRef& ref : products) {
        // References that no longer point to a product are skipped.
        if (!hasProduct(ref.category, ref.index))
            continue;
        const double before = static_cast<const TProduktRec*>(
                                  doc_.products(ref.category)->GetObject(uint32_t(ref.index)))
                                  ->price;
        const double after = RepricedPrice(before, change);
        // Products whose price stays the same are left out, so the step holds only real changes.
        if (after != before)
            changes.append({ref.category, ref.index, before, after});
    }
    return changes;
}

int TMenuEditor::changePrices(const QList<TProductRef>& products, const TPriceChange& change) {
    QList<TChangePrices::Change> changes = plannedPrices(products, change);
    const int count = int(changes.size());
    // When nothing changes, nothing is pushed; the count tells the caller how many prices changed.
    if (count > 0)
        push(new TChangePrices(doc_, std::move(changes),
                               TranslateText(QStringLiteral("Preise ändern"))));
    return count;
}

// --- settings and fonts --------------------------------------------------------------

void TMenuEditor::setText(TextSetting s, const QString& value) {
    // Each of these setters pushes only when the value differs from the document's.
    if (doc_.text(s) != value)
        push(ChangeText(doc_, s, value));
}

void TMenuEditor::setFlag(FlagSetting s, bool value) {
    if (doc_.flag(s) != value)
        push(ChangeFlag(doc_, s, value));
}

void TMenuEditor::setNamedValue(const QString& key, const std::optional<QString>& value) {
    if (doc_.namedValue(key) != value)
        push(ChangeNamedValue(doc_, key, value));
}

void TMenuEditor::setNumber(NumberSetting s, double value) {
    if (doc_.number(s) != value)
        push(ChangeNumber(doc_, s, value));
}

void TMenuEditor::setFont(FontRole r, const TFontSetting& value) {
    if (doc_.font(r) != value)
        push(ChangeFont(doc_, r, value));
}

// --- CSV import ------------------------------------------------------------------

int TMenuEditor::importCsv(const QList<TCsvLine>& lines, int* products, int* categories) {
    // The command is built first to learn its counts, which reach the caller even when nothing is
    // imported.
    auto* command = new TImportCsv(doc_, lines);
    const int last = command->lastCategory();
    if (products)
        *products = command->productCount();
    if (categories)
        *categories = command->categoryCount();
    // An import that would not change the document is deleted and reported as -1.
    if (!command->changesDocument()) {
        delete command;
        return -1;
    }
    push(command);
    // lastCategory is the category of the last CSV line, whether it already existed or is new.
    return last;
}
