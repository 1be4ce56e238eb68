/*
 * Builds the dialog that picks the products to reprice, the direction, a value taken as a percent
 * or an amount, and a rounding. Every change of a control reruns preview. Preview reads the choice
 * through change and products, asks the editor for the planned prices and lists each old and new
 * price. The dialog itself alters no price; products and change are public so the choice can be
 * read after it closes.
 */
#include "app/RepriceDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/MenuDocument.h"
#include "foundation/NamedSettings.h"
#include "foundation/Texts.h"

namespace {

// Runs a German UTF-8 literal through the translation table, so each visible text is translated
// when the dialog is built.
QString Text(const char* german) {
    return TranslateText(QString::fromUtf8(german));
}

// Sets the object name and hands the widget back, so a widget can be made and named in one
// expression.
template <class Widget> Widget* Named(Widget* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

TRepriceDialog::TRepriceDialog(TMenuEditor& editor, int category, const QList<int>& selected,
                               QWidget* parent)
    : QDialog(parent), editor_(editor), category_(category), selected_(selected) {
    setObjectName(QStringLiteral("PreiseAendernForm"));
    setWindowTitle(Text("Preise ändern"));
    resize(640, 480);

    wholeMenu_ = Named(new QRadioButton(Text("Alle Produkte"), this), "AlleProdukteRadio");
    oneCategory_ = Named(new QRadioButton(Text("Die gewählte Kategorie"), this), "KategorieRadio");
    chosenProducts_ =
        Named(new QRadioButton(Text("Die gewählten Produkte"), this), "GewaehlteProdukteRadio");
    // Without a selected category (-1), only the whole menu can be chosen, and the chosen-products
    // option also needs at least one selected product. The narrowest enabled scope starts checked:
    // with category 2 and no selected products, the one-category option is checked.
    oneCategory_->setEnabled(category_ >= 0);
    chosenProducts_->setEnabled(category_ >= 0 && !selected_.isEmpty());
    (chosenProducts_->isEnabled() ? chosenProducts_
     : oneCategory_->isEnabled()  ? oneCategory_
                                  : wholeMenu_)
        ->setChecked(true);

    direction_ = Named(new QComboBox(this), "RichtungBox");
    direction_->addItems({Text("erhöhen"), Text("senken")});
    value_ = Named(new QLineEdit(this), "WertEd");
    by_ = Named(new QComboBox(this), "ArtBox");
    by_->addItems({Text("Prozent"), Text("Betrag")});
    rounding_ = Named(new QComboBox(this), "RundenBox");
    // change casts the item index to TPriceChange::Rounding, so these items must keep the order of
    // that enum's values.
    rounding_->addItems({Text("nicht runden"), Text("auf 0,10"), Text("auf ,50 oder ,00"),
                         Text("auf ,90"), Text("auf ganze Euro")});

    table_ = Named(new QTreeWidget(this), "PreisListe");
    table_->setRootIsDecorated(false);
    table_->setHeaderLabels(
        {Text("Kategorie"), Text("Produkt"), Text("Alter Preis"), Text("Neuer Preis")});
    summary_ = Named(new QLabel(this), "SummaryLabel");

    auto* scope = new QVBoxLayout;
    scope->addWidget(wholeMenu_);
    scope->addWidget(oneCategory_);
    scope->addWidget(chosenProducts_);
    auto* how = new QHBoxLayout;
    how->addWidget(direction_);
    how->addWidget(Named(new QLabel(Text("um"), this), "UmLabel"));
    how->addWidget(value_);
    how->addWidget(by_);
    how->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(Text("Welche Produkte:"), scope);
    form->addRow(Text("Preise:"), how);
    form->addRow(Text("Runden:"), rounding_);

    ok_ = Named(new QPushButton(Text("OK"), this), "OKBtn");
    ok_->setDefault(true);
    auto* cancel = Named(new QPushButton(Text("Abbrechen"), this), "AbbrechenBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(table_, 1);
    column->addLayout(buttons);

    // The signals are connected only once every widget exists. Otherwise addItems and setChecked
    // above would run preview before table_, summary_ and ok_ are made.
    for (QRadioButton* b : {wholeMenu_, oneCategory_, chosenProducts_})
        connect(b, &QRadioButton::toggled, this, &TRepriceDialog::preview);
    for (QComboBox* b : {direction_, by_, rounding_})
        connect(b, &QComboBox::currentIndexChanged, this, &TRepriceDialog::preview);
    connect(value_, &QLineEdit::textChanged, this, &TRepriceDialog::preview);
    // With the value field still empty, this first preview leaves the table empty and OK disabled.
    preview();
}

QList<TMenuEditor::TProductRef> TRepriceDialog::products() const {
    // Chosen products are returned as pairs of category_ and index, in the order of selected_,
    // without asking the editor.
    if (chosenProducts_->isChecked()) {
        QList<TMenuEditor::TProductRef> refs;
        for (const int j : selected_)
            refs.append({category_, j});
        return refs;
    }
    return editor_.productsOf(oneCategory_->isChecked() ? category_ : -1);
}

bool TRepriceDialog::change(TPriceChange* change) const {
    const std::optional<double> value = ReadTypedNumber(value_->text());
    // A missing or negative number makes the change unreadable; the direction box, not the sign,
    // lowers prices. For example, 10 with senken and Prozent gives value -10 by Percent.
    if (!value || *value < 0)
        return false;
    change->by = by_->currentIndex() == 0 ? TPriceChange::By::Percent : TPriceChange::By::Amount;
    change->value = direction_->currentIndex() == 0 ? *value : -*value;
    change->rounding = TPriceChange::Rounding(rounding_->currentIndex());
    return true;
}

void TRepriceDialog::preview() {
    table_->clear();
    TPriceChange c;
    const bool readable = change(&c);
    // OK is disabled first, so every early return leaves it disabled.
    ok_->setEnabled(false);
    if (!readable) {
        // An empty field shows no message; only typed text that cannot be read shows the hint.
        summary_->setText(value_->text().trimmed().isEmpty()
                              ? QString()
                              : Text("Der Wert ist keine Zahl, zum Beispiel 10 oder 0,50."));
        return;
    }
    MenuDocument& doc = editor_.document();
    const DecimalSeparator separator = MenuDecimalSeparator(doc);
    // The editor computes the plan; each entry carries its category, product index and the price
    // before and after.
    const QList<TChangePrices::Change> planned = editor_.plannedPrices(products(), c);
    for (const TChangePrices::Change& p : planned) {
        // The product record is looked up in the document by category and index for its name.
        // Prices use the document's decimal separator.
        const auto* rec =
            static_cast<const TProduktRec*>(doc.products(p.category)->GetObject(uint32_t(p.index)));
        auto* row = new QTreeWidgetItem(table_, {doc.categoryName(p.category), TextOf(rec->name),
                                                 FormatPrice(p.before, false, separator),
                                                 FormatPrice(p.after, false, separator)});
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Singular and plural are separate translated texts; a count of 0 takes the plural.
    summary_->setText(planned.size() == 1 ? Text("1 Preis ändert sich.")
                                          : Text("%1 Preise ändern sich.").arg(planned.size()));
    // A change that touches no price cannot be accepted, even when its value is readable.
    ok_->setEnabled(!planned.isEmpty());
}
