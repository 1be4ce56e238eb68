/*
 * Holds a menu's settings, legends, named values, categories and product database, and emits a
 * signal whenever a setter changes stored content, never when the value stays. Categories live in
 * two parallel lists kept index for index: `categoryNames_` holds the names and `kats_` holds one
 * product-array address per record. `TDynaArray` cursor variables (`akat_`, `aprod_`, `adata_`)
 * are written when an array is positioned, so a method that writes through `*akat_` must first
 * position `kats_`. Product arrays and product texts are freed here when categories or records go,
 * except for arrays handed out by takeCategory.
 */
#include "foundation/MenuDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Every setting starts at the default its SettingInfo declares, and every font role at
// DefaultFont, so a fresh document is complete before any file is read.
MenuDocument::MenuDocument(QObject* parent) : QObject(parent) {
    for (int i = 0; i < TextSettingCount; ++i)
        texts_[std::size_t(i)] = SettingInfo(TextSetting(i)).defaultValue;
    for (int i = 0; i < FlagSettingCount; ++i)
        flags_[std::size_t(i)] = SettingInfo(FlagSetting(i)).defaultValue;
    for (int i = 0; i < NumberSettingCount; ++i)
        numbers_[std::size_t(i)] = SettingInfo(NumberSetting(i)).defaultValue;
    for (int i = 0; i < FontCount; ++i)
        fonts_[std::size_t(i)] = DefaultFont(FontRole(i));
}

// Blocking first matters because clearCategories and clearDatabase both emit signals when there is
// something to free.
MenuDocument::~MenuDocument() {
    // No signals from here: whoever listens may be half gone already.
    blockSignals(true);
    clearCategories();
    clearDatabase();
}

void MenuDocument::setText(TextSetting s, const QString& value) {
    QString& v = texts_[std::size_t(s)];
    if (v == value)
        return;
    v = value;
    emit textChanged(s);
    emit modified();
}

void MenuDocument::setFlag(FlagSetting s, bool value) {
    bool& v = flags_[std::size_t(s)];
    if (v == value)
        return;
    v = value;
    emit flagChanged(s);
    emit modified();
}

// A NaN becomes the minimum, then the value is clamped and, for settings without decimals, rounded
// half away from zero. For a 0–10 whole-number setting, 12.6 becomes 10 and 3.5 becomes 4. The
// comparison afterwards is made against the adjusted value, so repeated out-of-range input emits
// only once.
void MenuDocument::setNumber(NumberSetting s, double value) {
    const NumberSettingInfo& info = SettingInfo(s);
    if (std::isnan(value))
        value = info.minimum;
    value = std::clamp(value, info.minimum, info.maximum);
    if (info.decimals == 0)
        value = std::round(value);
    double& v = numbers_[std::size_t(s)];
    if (v == value)
        return;
    v = value;
    emit numberChanged(s);
    emit modified();
}

void MenuDocument::setFont(FontRole r, const TFontSetting& value) {
    TFontSetting& v = fonts_[std::size_t(r)];
    if (v == value)
        return;
    v = value;
    emit fontChanged(r);
    emit modified();
}

void MenuDocument::setLegend(Legend l, const QList<TLegendEntry>& entries) {
    QList<TLegendEntry>& v = legends_[std::size_t(l)];
    if (v == entries)
        return;
    v = entries;
    emit legendChanged(l);
    emit modified();
}

std::optional<QString> MenuDocument::namedValue(QStringView key) const {
    for (const TNamedValue& v : namedValues_)
        if (v.key == key)
            return v.value;
    return std::nullopt;
}

// There are five cases. A missing key with none does nothing, and a missing key with a value is
// appended last. A present key with none is erased, and a present key with an equal value does
// nothing. Only the remaining case, a present key with a new value, overwrites it. Signals follow
// only the three cases that change the list.
void MenuDocument::setNamedValue(const QString& key, const std::optional<QString>& value) {
    const auto at = std::find_if(namedValues_.begin(), namedValues_.end(),
                                 [&](const TNamedValue& v) { return v.key == key; });
    if (at == namedValues_.end()) {
        if (!value)
            return;
        namedValues_.append({key, *value});
    } else if (!value) {
        namedValues_.erase(at);
    } else {
        if (at->value == *value)
            return;
        at->value = *value;
    }
    emit namedValuesChanged();
    emit modified();
}

void MenuDocument::setNamedValues(const QList<TNamedValue>& values) {
    if (namedValues_ == values)
        return;
    namedValues_ = values;
    emit namedValuesChanged();
    emit modified();
}

// An index outside the list is ignored without a signal.
void MenuDocument::setCategoryName(int i, const QString& name) {
    if (i < 0 || i >= categoryNames_.size() || categoryNames_[i] == name)
        return;
    categoryNames_[i] = name;
    emit categoriesChanged();
    emit modified();
}

TDynaArray* MenuDocument::products(int i) {
    if (i < 0 || i >= categoryCount())
        return nullptr;
    // Positioning `kats_` on record i writes that record's address into `akat_`, and the record
    // holds the array's address.
    kats_.GetObject(uint32_t(i));
    return *akat_;
}

const TDynaArray* MenuDocument::products(int i) const {
    if (i < 0 || i >= categoryCount())
        return nullptr;
    TDynaArray* products;
    // Copies the address stored in record i straight out of `kats_`'s storage, at i times the
    // record size from its base, so no cursor moves in a const document.
    std::memcpy(&products, static_cast<const char*>(kats_.poi()) + std::size_t(i) * kats_.size(),
                sizeof products);
    return products;
}

TDynaArray* MenuDocument::newProductArray() {
    return new TDynaArray(sizeof(TProduktRec), &aprod_);
}

int MenuDocument::addCategory(const QString& name) {
    // `Add` leaves `akat_` on the new record, which then receives the fresh array's address. On
    // failure, no name is appended, so the two lists stay the same length.
    if (!kats_.Add())
        return -1;
    *akat_ = newProductArray();
    categoryNames_.append(name);
    emit categoriesChanged();
    emit modified();
    return categoryCount() - 1;
}

void MenuDocument::freeProducts(TDynaArray* products) {
    if (!products)
        return;
    // The record texts are freed one by one before the array itself, since deleting the array does
    // not free them.
    for (uint32_t j = 0; j < products->count(); ++j)
        FreeProductTexts(*static_cast<TProduktRec*>(products->GetObject(j)));
    delete products;
}

void MenuDocument::deleteCategory(int i) {
    if (i < 0 || i >= categoryCount())
        return;
    // The products must be freed while record i still holds the array's address; after `Delete` it
    // is lost.
    freeProducts(products(i));
    kats_.Delete(i);
    categoryNames_.removeAt(i);
    emit categoriesChanged();
    emit modified();
}

void MenuDocument::swapCategories(int i, int j) {
    if (i < 0 || j < 0 || i >= categoryCount() || j >= categoryCount())
        return;
    kats_.Change(i, j);
    categoryNames_.swapItemsAt(i, j);
    emit categoriesChanged();
    emit modified();
}

TDynaArray* MenuDocument::takeCategory(int i, QString* name) {
    TDynaArray* taken = products(i);
    if (!taken)
        return nullptr;
    // The products are not freed: ownership passes to the caller. The name is read before removeAt
    // shifts the list.
    kats_.Delete(i);
    if (name)
        *name = categoryNames_.at(i);
    categoryNames_.removeAt(i);
    emit categoriesChanged();
    emit modified();
    return taken;
}

bool MenuDocument::insertCategory(int i, const QString& name, TDynaArray* products) {
    if (i < 0 || i > categoryCount() || !products || !kats_.Insert(i))
        return false;
    *akat_ = products;
    // An array taken from another document still writes that document's cursor, so it is rebound
    // to this one's `aprod_`.
    products->SetCursorVariable(&aprod_);
    categoryNames_.insert(i, name);
    emit categoriesChanged();
    emit modified();
    return true;
}

void MenuDocument::clearCategories() {
    // Returning early on an empty document keeps the destructor and clearMenu from emitting
    // needless signals.
    if (categoryCount() == 0)
        return;
    kats_.First();
    // `First`/`WhileNext` walk every record, leaving `akat_` on each in turn, so each product
    // array is freed before `Clear` drops the addresses.
    while (kats_.WhileNext())
        freeProducts(*akat_);
    kats_.Clear();
    categoryNames_.clear();
    emit categoriesChanged();
    emit modified();
}

void MenuDocument::clearDatabase() {
    if (data_.count() == 0)
        return;
    data_.First();
    while (data_.WhileNext())
        FreeProductTexts(*adata_);
    data_.Clear();
    emit databaseChanged();
    emit modified();
}

void MenuDocument::clearMenu() {
    clearCategories();
    // These emit only when a legend was not already empty. Settings, fonts and the database are
    // untouched.
    setLegend(Legend::Additives, {});
    setLegend(Legend::Allergens, {});
}

void MenuDocument::exchangeCategories(MenuDocument& other) {
    if (&other == this)
        return;
    // After the exchange, each array still writes the cursor of the document it came from, and the
    // old cursors may point into records that now belong to the other document. The loop rebinds
    // every array and nulls both cursors.
    kats_.Exchange(other.kats_);
    categoryNames_.swap(other.categoryNames_);
    // Product arrays write the cursor variable of the document that holds them.
    for (MenuDocument* doc : {this, &other}) {
        for (int i = 0; i < doc->categoryCount(); ++i)
            doc->products(i)->SetCursorVariable(&doc->aprod_);
        doc->aprod_ = nullptr;
        doc->akat_ = nullptr;
        emit doc->categoriesChanged();
        emit doc->modified();
    }
}

void MenuDocument::exchangeDatabase(MenuDocument& other) {
    if (&other == this)
        return;
    data_.Exchange(other.data_);
    emit databaseChanged();
    emit other.databaseChanged();
    emit modified();
    emit other.modified();
}
