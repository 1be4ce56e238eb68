#pragma once

#include <cstdint>
#include <optional>

#include <QDialog>
#include <QStringList>

#include "editing/ProductFields.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// The product dialog "Produkt bearbeiten": name, description, price, order
// number, quantity, and the additive and allergen check lists. The lists show
// the markers at the end of the name checked, and what is checked is what
// the name's markers say when the dialog closes with OK. Price and order
// number are read as people type them in any locale (ReadTypedNumber); OK
// refuses an entry the reader does not take, marks its field and says why.
class TEditProduktForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditProduktForm(QWidget* parent = nullptr);

    // Fills every field, and the check lists with one entry per legend row
    // (empty texts included, which cannot be checked), checked where the
    // markers at the end of the name cite the row.
    void setFields(const TProductFields& fields, const QStringList& additives,
                   const QStringList& allergens);
    // The fields as edited; an edited description has its lines joined with
    // CR LF. A field the user left alone, or whose entry is refused, is
    // returned exactly as it came. The
    // name is its text without the markers at its end, then the marker of
    // each kind whose boxes the user changed as they are checked, otherwise
    // as the name says (see markedName).
    TProductFields fields() const;

public slots:
    // Closes the dialog with OK unless the price or the order number holds
    // an entry that is refused: then the field is framed in red, a hint
    // under the fields says why, and the dialog stays open.
    void accept() override;
    // Writes " (1; 3)" for the checked additives into the name: in place of
    // the additive marker at its end, else before the allergen marker, else
    // at the end. Nothing checked: the name stays.
    void addAdditiveMarker();
    // The same with " (A; C)" for the checked allergens, after any additive
    // marker.
    void addAllergenMarker();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the controls show now, as they show it; a refused price or number
    // as it came.
    TProductFields shownFields() const;
    // The price field read: a number as people type it, or as the locale
    // writes prices; none when refused (also what is no finite number).
    std::optional<double> typedPrice() const;
    // The order number field read: a whole number in the field's range;
    // none when refused.
    std::optional<int32_t> typedNumber() const;
    // Marks `edit` as holding a refused entry, or clears its mark; the hint
    // goes when no field is marked.
    void markRefused(QLineEdit* edit, bool refused);
    // The name with the markers at its end written anew, each kind from the
    // boxes when its flag says so (keeping codes no box can show), else as
    // the name has them. A name whose markers stand inside its text keeps
    // them. Neither flag: the name as it stands.
    QString markedName(bool additivesFromBoxes, bool allergensFromBoxes) const;

    QLineEdit* nameEdit_ = nullptr;
    QPlainTextEdit* descriptionEdit_ = nullptr;
    QLineEdit* priceEdit_ = nullptr;
    QLineEdit* numberEdit_ = nullptr;
    QLineEdit* quantityEdit_ = nullptr;
    QListWidget* additiveChecks_ = nullptr;
    QListWidget* allergenChecks_ = nullptr;
    QLabel* entryHint_ = nullptr; // why an entry is refused
    // The fields as they came, and what the controls showed of them then:
    // a field whose control still shows that keeps what it came with (a
    // price with more decimals than shown, bare LF or CR line breaks).
    TProductFields loaded_;
    TProductFields shown_;
    QString shownPrice_; // the texts of the price and number fields then
    QString shownNumber_;
    // The rows checked when the fields were set.
    QList<int> checkedAdditives_;
    QList<int> checkedAllergens_;
};
