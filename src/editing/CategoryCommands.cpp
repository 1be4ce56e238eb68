/*
 * Implements the undo steps on the category list: adding or removing a category by passing its
 * product array between the command and the document, renaming one, and swapping two. Each redo
 * and undo calls the document directly, and selectionAfter tells the list which category to select
 * once a step was taken or taken back.
 */
#include "editing/CategoryCommands.h"

#include "foundation/MenuDocument.h"
#include "foundation/Texts.h"

// Example: with category 3 selected, removing 1 gives 2, removing 3 gives -1 and removing 5 leaves
// 3.
int TCategoryStep::SelectionAfterRemoving(int selectedBefore, int removed) {
    if (selectedBefore == removed)
        return -1;
    return selectedBefore > removed ? selectedBefore - 1 : selectedBefore;
}

TAddRemoveCategory::TAddRemoveCategory(MenuDocument& doc, int index, bool adding,
                                       const QString& text)
    : TCategoryStep(text), doc_(doc), index_(index), adding_(adding) {}

TAddRemoveCategory* TAddRemoveCategory::Add(MenuDocument& doc, int index, const QString& name) {
    auto* command =
        new TAddRemoveCategory(doc, index, true, TranslateText(QStringLiteral("Neue Kategorie")));
    command->name_ = name;
    // A new category starts with a fresh array from the document, which the command holds until
    // putIn hands it over.
    command->products_ = doc.newProductArray();
    return command;
}

TAddRemoveCategory* TAddRemoveCategory::Remove(MenuDocument& doc, int index) {
    return new TAddRemoveCategory(doc, index, false,
                                  TranslateText(QStringLiteral("Kategorie löschen")));
}

TAddRemoveCategory::~TAddRemoveCategory() {
    // products_ is non-null only while the category is out of the document, so an array the
    // document holds is never passed here.
    MenuDocument::freeProducts(products_);
}

void TAddRemoveCategory::putIn() {
    // The array passes to the document only when insertCategory succeeds; otherwise the command
    // keeps it and the destructor frees it.
    if (products_ && doc_.insertCategory(index_, name_, products_))
        products_ = nullptr;
}

void TAddRemoveCategory::takeOut() {
    // The check keeps a second takeOut from overwriting an array already held; takeCategory also
    // gives back the name so that putIn restores it.
    if (!products_)
        products_ = doc_.takeCategory(index_, &name_);
}

void TAddRemoveCategory::redo() {
    if (adding_)
        putIn();
    else
        takeOut();
}

void TAddRemoveCategory::undo() {
    if (adding_)
        takeOut();
    else
        putIn();
}

int TAddRemoveCategory::selectionAfter(int selectedBefore, bool undone) const {
    // A category put in is selected; one taken out takes the selection with it.
    if (adding_ != undone)
        return index_;
    return SelectionAfterRemoving(selectedBefore, index_);
}

TRenameCategory::TRenameCategory(MenuDocument& doc, int index, const QString& name)
    : TCategoryStep(TranslateText(QStringLiteral("Kategorie umbenennen"))), doc_(doc),
      index_(index), old_(doc.categoryName(index)), new_(name) {}

void TRenameCategory::redo() {
    doc_.setCategoryName(index_, new_);
}

void TRenameCategory::undo() {
    doc_.setCategoryName(index_, old_);
}

TSwapCategories::TSwapCategories(MenuDocument& doc, int a, int b, const QString& text)
    : TCategoryStep(text), doc_(doc), a_(a), b_(b) {}

void TSwapCategories::redo() {
    // A swap is its own inverse, which is why undo repeats this call.
    doc_.swapCategories(a_, b_);
}
