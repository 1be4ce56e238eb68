/*
 * Undo steps that add, remove, edit, swap and reprice product records, either in a category's
 * array or in the product database, working directly on the document's TDynaArray storage. Records
 * move between an array and a command by raw byte copy, so at any moment either the array or the
 * command holds a record's texts, and a command frees them in its destructor only while it holds
 * them. Each step that changes an array then tells the document's listeners, with the category or
 * database signal followed by modified. Every index is checked through recordAt before a record is
 * touched, so an index that no longer exists turns the step into a no-op.
 */
#include "editing/ProductCommands.h"

#include <cstring>
#include <utility>

#include "editing/DatabaseSort.h"
#include "foundation/MenuDocument.h"
#include "foundation/Texts.h"

TDynaArray* TProductPlace::array(MenuDocument& doc) const {
    return category == Database ? &doc.database() : doc.products(category);
}

void TProductPlace::announce(MenuDocument& doc) const {
    if (category == Database)
        emit doc.databaseChanged();
    else
        emit doc.productsChanged(category);
    emit doc.modified();
}

namespace {

// Null for a missing array, a negative index, or one at or past count; the uint32_t cast comes
// only after the negative check, so -1 cannot wrap into a huge index.
TProduktRec* recordAt(TDynaArray* array, int index) {
    if (!array || index < 0 || uint32_t(index) >= array->count())
        return nullptr;
    return static_cast<TProduktRec*>(array->GetObject(uint32_t(index)));
}

} // namespace

// --- TAddRemoveProduct ---------------------------------------------------------

TAddRemoveProduct::TAddRemoveProduct(MenuDocument& doc, TProductPlace place, int index, bool adding,
                                     const QString& text)
    : QUndoCommand(text), doc_(doc), place_(place), index_(index), adding_(adding) {}

// The command starts out holding `record`'s texts, so if it is destroyed before its first redo,
// its destructor frees them.
TAddRemoveProduct* TAddRemoveProduct::Add(MenuDocument& doc, TProductPlace place, int index,
                                          const TProduktRec& record, const QString& text) {
    auto* command = new TAddRemoveProduct(doc, place, index, true, text);
    command->record_ = record;
    command->out_ = true;
    return command;
}

// Nothing is held yet; the first redo copies the record out of the array.
TAddRemoveProduct* TAddRemoveProduct::Remove(MenuDocument& doc, TProductPlace place, int index,
                                             const QString& text) {
    return new TAddRemoveProduct(doc, place, index, false, text);
}

TAddRemoveProduct::~TAddRemoveProduct() {
    if (out_)
        FreeProductTexts(record_);
}

// The record is byte-copied into the new slot and record_ is cleared, so the command no longer
// refers to texts the array now owns; without an array or a slot, the command keeps the record and
// the step changes nothing.
void TAddRemoveProduct::putIn() {
    TDynaArray* array = place_.array(doc_);
    if (!out_ || !array)
        return;
    void* slot = array->Insert(index_);
    if (!slot)
        return;
    std::memcpy(slot, &record_, sizeof record_);
    record_ = {};
    out_ = false;
    place_.announce(doc_);
}

// The record, texts included, is copied into record_ before Delete removes its slot; from then on
// out_ makes the command their owner.
void TAddRemoveProduct::takeOut() {
    TDynaArray* array = place_.array(doc_);
    const TProduktRec* rec = recordAt(array, index_);
    if (out_ || !rec)
        return;
    record_ = *rec;
    array->Delete(index_);
    out_ = true;
    place_.announce(doc_);
}

// adding_ picks the forward half; undo runs the other one at the same index, so an undone Add is a
// takeOut.
void TAddRemoveProduct::redo() {
    if (adding_)
        putIn();
    else
        takeOut();
}

void TAddRemoveProduct::undo() {
    if (adding_)
        takeOut();
    else
        putIn();
}

// --- TEditProduct -------------------------------------------------------------

TEditProduct::TEditProduct(MenuDocument& doc, int category, int index, const TProduktRec& record)
    : QUndoCommand(TranslateText(QStringLiteral("Produkt bearbeiten"))), doc_(doc),
      category_(category), index_(index), other_(record) {}

// other_ always holds texts: the new ones before redo, the replaced ones after it, so freeing them
// here covers both states.
TEditProduct::~TEditProduct() {
    FreeProductTexts(other_);
}

void TEditProduct::redo() {
    TProduktRec* rec = recordAt(doc_.products(category_), index_);
    if (!rec)
        return;
    // Swapping whole records exchanges texts and values at once; a second swap restores them,
    // which is why undo simply calls redo.
    std::swap(*rec, other_);
    TProductPlace{category_}.announce(doc_);
}

// --- TSwapProducts ------------------------------------------------------------

TSwapProducts::TSwapProducts(MenuDocument& doc, int category, int a, int b, const QString& text)
    : QUndoCommand(text), doc_(doc), category_(category), a_(a), b_(b) {}

void TSwapProducts::redo() {
    TDynaArray* array = doc_.products(category_);
    if (!recordAt(array, a_) || !recordAt(array, b_))
        return;
    array->Change(a_, b_);
    TProductPlace{category_}.announce(doc_);
}

// --- TAddToDatabase -----------------------------------------------------------

TAddToDatabase::TAddToDatabase(MenuDocument& doc, const TProduktRec& record)
    : QUndoCommand(TranslateText(QStringLiteral("Zur Datenbank hinzufügen"))), doc_(doc),
      record_(record) {}

TAddToDatabase::~TAddToDatabase() {
    if (out_)
        FreeProductTexts(record_);
}

// After Add the database owns the texts (out_ false), and the sort then puts the new record in its
// place by name.
void TAddToDatabase::redo() {
    if (!out_)
        return;
    void* slot = doc_.database().Add();
    if (!slot)
        return;
    std::memcpy(slot, &record_, sizeof record_);
    out_ = false;
    // order[p] is the old position of the record that now stands at p; undo relies on that
    // reading.
    const std::vector<uint32_t> order = SortByName(doc_.database());
    // Only what moved is kept for undo.
    moved_.clear();
    // A run grows while both the new and the old position continue it by one. Example: A, C, D
    // plus B appended gives order 0,3,1,2; this yields runs {now 1, before 3, length 1} for B and
    // {now 2, before 1, length 2} for C and D.
    for (uint32_t p = 0; p < uint32_t(order.size()); ++p) {
        if (order[p] == p)
            continue;
        if (!moved_.empty()) {
            Run& last = moved_.back();
            if (last.now + last.length == p && last.before + last.length == order[p]) {
                ++last.length;
                continue;
            }
        }
        moved_.push_back({p, order[p], 1});
    }
    emit doc_.databaseChanged();
    emit doc_.modified();
}

// back starts as identity and the runs overwrite it; for the example above, back becomes 0,2,3,1.
// Reorder then restores the order before the sort, so the appended copy stands last again, at n-1.
void TAddToDatabase::undo() {
    if (out_)
        return;
    const uint32_t n = doc_.database().count();
    std::vector<uint32_t> back(n); // back[p]: where the record that stood at p is now
    for (uint32_t p = 0; p < n; ++p)
        back[p] = p;
    for (const Run& run : moved_)
        for (uint32_t i = 0; i < run.length; ++i)
            back[run.before + i] = run.now + i;
    Reorder(doc_.database(), back);
    std::memcpy(&record_, doc_.database().GetObject(n - 1), sizeof record_);
    doc_.database().Delete(int32_t(n - 1));
    out_ = true;
    emit doc_.databaseChanged();
    emit doc_.modified();
}

// --- TChangePrices ---------------------------------------------------------------

TChangePrices::TChangePrices(MenuDocument& doc, QList<Change> changes, const QString& text)
    : QUndoCommand(text), doc_(doc), changes_(std::move(changes)) {}

// Each category is announced once, also when a record of it no longer exists; undo writes back the
// stored before values, not a recomputation.
void TChangePrices::apply(bool forward) {
    QList<int> changed;
    for (const Change& c : changes_) {
        if (TProduktRec* p = recordAt(doc_.products(c.category), c.index))
            p->price = forward ? c.after : c.before;
        if (!changed.contains(c.category))
            changed.append(c.category);
    }
    for (const int category : changed)
        TProductPlace{category}.announce(doc_);
}
