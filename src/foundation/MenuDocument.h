#pragma once

#include <array>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "foundation/DynaArray.h"
#include "foundation/FontSetting.h"
#include "foundation/Markers.h"
#include "foundation/ProduktRec.h"
#include "foundation/Settings.h"

// One entry of the additive or allergen legend: key ("1", "2" … or "A", "B" …)
// and its text.
struct TLegendEntry {
    QString key;
    QString text;
    bool operator==(const TLegendEntry& o) const = default;
};

// A setting that only the menu file's group of named values holds: a key in
// ASCII ("price.decimal") and its value as text.
struct TNamedValue {
    QString key;
    QString value;
    bool operator==(const TNamedValue& o) const = default;
};

// Everything a menu file stores: categories with their products, the two
// legends, the product database, the page texts, layout and background
// settings and the nine fonts.
//
// Categories are kept as in the window's list: category i is the name
// categoryName(i) together with record i of `kats_`, which holds the address of
// the category's product array (a TDynaArray of TProduktRec). All product
// arrays share the cursor variable `aprod_`. Products are reached with
// products(i), then GetObject(j) on that array.
//
// The document owns all product arrays and product texts and frees them when
// categories are removed and at its end.
//
// Every change made through this class's setters emits modified(); code that
// changes product records directly tells the window itself.
class MenuDocument : public QObject {
    Q_OBJECT
public:
    explicit MenuDocument(QObject* parent = nullptr);
    ~MenuDocument() override;

    // The product database, an array of TProduktRec.
    TDynaArray& database() { return data_; }
    const TDynaArray& database() const { return data_; }
    // The product record that the last positioning of a product array
    // reached (the cursor variable all product arrays share).
    TProduktRec* aprod() const { return aprod_; }

    // --- settings ----------------------------------------------------------
    const QString& text(TextSetting s) const { return texts_[std::size_t(s)]; }
    bool flag(FlagSetting s) const { return flags_[std::size_t(s)]; }
    double number(NumberSetting s) const { return numbers_[std::size_t(s)]; }
    const TFontSetting& font(FontRole r) const { return fonts_[std::size_t(r)]; }

    void setText(TextSetting s, const QString& value);
    void setFlag(FlagSetting s, bool value);
    // Clamped to the setting's range; whole-number settings are rounded.
    void setNumber(NumberSetting s, double value);
    void setFont(FontRole r, const TFontSetting& value);

    // --- named values ------------------------------------------------------
    // Settings beyond the classic file, in the order the file holds them (new
    // keys come last). A document read from a file without them has none and
    // behaves as such files always did; keys this program does not know are
    // kept and written back.
    const QList<TNamedValue>& namedValues() const { return namedValues_; }
    // The value of `key`, or none when it is not set.
    std::optional<QString> namedValue(QStringView key) const;
    // Sets `key` to `value` (a new key is appended); none removes the key.
    void setNamedValue(const QString& key, const std::optional<QString>& value);
    // Replaces every named value.
    void setNamedValues(const QList<TNamedValue>& values);

    // --- legends -----------------------------------------------------------
    const QList<TLegendEntry>& legend(Legend l) const { return legends_[std::size_t(l)]; }
    void setLegend(Legend l, const QList<TLegendEntry>& entries);

    // --- categories --------------------------------------------------------
    int categoryCount() const { return int(kats_.count()); }
    QString categoryName(int i) const { return categoryNames_.value(i); }
    void setCategoryName(int i, const QString& name);
    // The product array of category i (positions `kats_` on it); null when
    // there is no category i.
    TDynaArray* products(int i);
    // The same, read without moving any cursor.
    const TDynaArray* products(int i) const;
    // A fresh empty product array that writes this document's product cursor;
    // the caller owns it until it is put in with insertCategory().
    TDynaArray* newProductArray();
    // Appends a category with an empty product array; returns its index, or
    // -1 when no room could be obtained.
    int addCategory(const QString& name);
    // Frees the products of category i and removes it.
    void deleteCategory(int i);
    // Exchanges categories i and j (names and products).
    void swapCategories(int i, int j);
    // Removes every category and its products.
    void clearCategories();
    // Takes category i out of the document: the caller receives its name and
    // its product array with the products and their texts. Null when there is
    // no category i.
    TDynaArray* takeCategory(int i, QString* name);
    // Puts a category taken out before (or a fresh product array) back at
    // position i (0 <= i <= count); the document owns it again. False when
    // no room could be obtained; the caller still owns `products` then.
    bool insertCategory(int i, const QString& name, TDynaArray* products);
    // Frees the products of an array that belongs to no document, and the
    // array itself.
    static void freeProducts(TDynaArray* products);

    // --- database ----------------------------------------------------------
    // Frees every database record's texts and empties the database.
    void clearDatabase();

    // Empties categories and legends; settings, fonts and the database stay.
    void clearMenu();

    // Replace this document's categories (or database) by those of `other`,
    // which is left with this document's previous ones. Used to swap in a
    // document that was read completely.
    void exchangeCategories(MenuDocument& other);
    void exchangeDatabase(MenuDocument& other);

signals:
    // Stored content changed through one of the setters above.
    void modified();
    void textChanged(TextSetting s);
    void flagChanged(FlagSetting s);
    void numberChanged(NumberSetting s);
    void fontChanged(FontRole r);
    void legendChanged(Legend l);
    void namedValuesChanged();
    void categoriesChanged();
    // Products of category i were added, removed, edited or moved.
    void productsChanged(int category);
    // Records of the database were added, removed or reordered.
    void databaseChanged();

private:
    std::array<QString, TextSettingCount> texts_;
    std::array<bool, FlagSettingCount> flags_;
    std::array<double, NumberSettingCount> numbers_;
    std::array<TFontSetting, FontCount> fonts_;
    std::array<QList<TLegendEntry>, 2> legends_;
    QList<TNamedValue> namedValues_;
    QStringList categoryNames_;

    // Cursor variables of `kats_`, of every product array and of `data_`.
    TDynaArray** akat_ = nullptr;
    TProduktRec* aprod_ = nullptr;
    TProduktRec* adata_ = nullptr;
    // The categories' product arrays, one address per record, and the
    // product database.
    TDynaArray kats_{sizeof(TDynaArray*), &akat_};
    TDynaArray data_{sizeof(TProduktRec), &adata_};
};
