#include "app/tabs/EditProduktFUnit.h"

#include <limits>

#include <cmath>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include "app/WindowTranslation.h"
#include "app/tabs/Controls.h"
#include "editing/MenuEditor.h"
#include "foundation/Markers.h"
#include "foundation/Price.h"
#include "foundation/Texts.h"

namespace {

// The property that marks a field whose entry is refused; the dialog's style
// sheet frames such a field in red.
constexpr char RefusedProperty[] = "refused";

// What a typed number is refused for: one separator followed by three digits
// ("1.234", "12,555") could mean thousands or decimals; anything else is no
// number of the kind asked for.
bool IsAmbiguous(const QString& text) {
    static const QRegularExpression lone(QStringLiteral("^[+-]?[0-9]+[.,][0-9]{3}$"));
    return lone.match(text.trimmed()).hasMatch();
}

// One row per legend entry, checked where `checked` names it. A row whose
// entry has no text is shown but cannot be checked, as its code would mark
// nothing; if the name cites it, it can be unchecked.
void fillChecks(QListWidget* list, const QStringList& texts, const QList<int>& checked) {
    list->clear();
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QListWidgetItem(texts[i], list);
        const bool usable = !texts[i].trimmed().isEmpty() || checked.contains(i);
        item->setFlags(usable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable
                              : Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(i) ? Qt::Checked : Qt::Unchecked);
    }
    list->scrollToTop();
}

// The positions of the checked rows.
QList<int> checkedEntries(const QListWidget* list) {
    QList<int> checked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            checked.append(i);
    return checked;
}

// The positions a name's markers of one kind should hold: the checked rows,
// and the codes of the name that no row can check (an entry without text, a
// code beyond the list), which the boxes cannot show and so do not drop.
QList<int> MarkedEntries(const QListWidget* list, const QList<int>& inName) {
    QList<int> positions = checkedEntries(list);
    for (const int p : inName)
        if (p >= list->count() || !(list->item(p)->flags() & Qt::ItemIsEnabled))
            positions.append(p);
    return positions;
}

// The notes beside a field, one below the other.
QVBoxLayout* notes(const char* first, const char* second) {
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(new QLabel(QString::fromUtf8(first)));
    column->addWidget(new QLabel(QString::fromUtf8(second)));
    return column;
}

} // namespace

TEditProduktForm::TEditProduktForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EditProduktForm"));
    setWindowTitle(QStringLiteral("Produkt bearbeiten"));
    // The design size; the dialog grows when its translated texts need more.
    resize(793, 493);

    // Names and quantities are as long as the user makes them.
    nameEdit_ = MakeNamed<QLineEdit>("Edit1");
    nameEdit_->setMaxLength(std::numeric_limits<int>::max());
    descriptionEdit_ = MakeNamed<QPlainTextEdit>("Edit2");
    descriptionEdit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    descriptionEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Price and order number are read as people type them, whatever the
    // locale; an entry that could be read two ways is refused (see accept).
    priceEdit_ = MakeNamed<QLineEdit>("PreisEd");
    numberEdit_ = MakeNamed<QLineEdit>("NumEd");
    entryHint_ = MakeNamed<QLabel>("HinweisLabel");
    entryHint_->setWordWrap(true);
    entryHint_->hide();
    for (QWidget* w : {static_cast<QWidget*>(priceEdit_), static_cast<QWidget*>(numberEdit_),
                       static_cast<QWidget*>(entryHint_)})
        KeepTextOutOfTranslation(w);
    for (QLineEdit* edit : {priceEdit_, numberEdit_})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { markRefused(edit, false); });
    setStyleSheet(QStringLiteral("QLineEdit[refused=\"true\"] { border: 2px solid #c00000; }"
                                 "QLabel#HinweisLabel { color: #c00000; }"));
    quantityEdit_ = MakeNamed<QLineEdit>("MengeEd");
    quantityEdit_->setMaxLength(std::numeric_limits<int>::max());
    additiveChecks_ = MakeNamed<QListWidget>("CheckListBox1");
    allergenChecks_ = MakeNamed<QListWidget>("CheckListBox2");

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel("Name/Bezeichnung:", nameEdit_), 0, 0);
    fields->addWidget(nameEdit_, 0, 1, 1, 3);
    fields->addWidget(MakeLabel("Beschreibung:", descriptionEdit_), 1, 0, Qt::AlignTop);
    fields->addWidget(descriptionEdit_, 1, 1, 1, 3);
    // The notes stand one below the other, so that long translations of
    // them widen the dialog as little as they can.
    fields->addWidget(MakeLabel("Preis:", priceEdit_), 2, 0);
    fields->addWidget(priceEdit_, 2, 1);
    fields->addLayout(notes("0=Preis nach Anfrage", "kleiner 0 = Beschreibung ist ein freier Text"),
                      2, 2, 1, 2);
    fields->addWidget(MakeLabel("Bestellnummer", numberEdit_), 3, 0);
    fields->addWidget(numberEdit_, 3, 1);
    fields->addLayout(notes("(0=Automatische Nummerierung)", "kleiner 0 = ohne Nummerierung"), 3, 2,
                      1, 2);
    fields->addWidget(MakeLabel("Mengeninformation (z.B. \"4cl\")", quantityEdit_), 4, 0);
    fields->addWidget(quantityEdit_, 4, 1);
    fields->addWidget(entryHint_, 5, 1, 1, 3);
    fields->setColumnStretch(3, 1);

    auto* checks = new QHBoxLayout;
    auto addCheckColumn = [&](QListWidget* list, const char* button, const char* caption,
                              void (TEditProduktForm::*command)()) {
        auto* column = new QVBoxLayout;
        column->addWidget(list, 1);
        QPushButton* b = MakeButton(this, button, caption);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, command);
        column->addWidget(b);
        checks->addLayout(column);
    };
    addCheckColumn(additiveChecks_, "BitBtn3", "Zusatzstoffe hinzufügen...",
                   &TEditProduktForm::addAdditiveMarker);
    addCheckColumn(allergenChecks_, "BitBtn4", "Allergene hinzufügen...",
                   &TEditProduktForm::addAllergenMarker);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = MakeButton(this, "BitBtn1", "OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = MakeButton(this, "BitBtn2", "Abbrechen");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* column = new QVBoxLayout(this);
    column->addLayout(fields, 3);
    column->addLayout(checks, 2);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetMinimumSize);
}

void TEditProduktForm::setFields(const TProductFields& fields, const QStringList& additives,
                                 const QStringList& allergens) {
    nameEdit_->setText(fields.name);
    QString description = fields.description;
    descriptionEdit_->setPlainText(
        description.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    priceEdit_->setText(FormatPriceField(fields.price, priceEdit_->locale()));
    numberEdit_->setText(QString::number(fields.number));
    markRefused(priceEdit_, false);
    markRefused(numberEdit_, false);
    quantityEdit_->setText(fields.quantity);
    const TNameMarkers markers =
        SplitNameMarkers(fields.name, int(additives.size()), int(allergens.size()));
    fillChecks(additiveChecks_, additives, markers.additives);
    fillChecks(allergenChecks_, allergens, markers.allergens);
    checkedAdditives_ = checkedEntries(additiveChecks_);
    checkedAllergens_ = checkedEntries(allergenChecks_);
    loaded_ = fields;
    shown_ = shownFields();
    shownPrice_ = priceEdit_->text();
    shownNumber_ = numberEdit_->text();
}

TProductFields TEditProduktForm::shownFields() const {
    return {nameEdit_->text(), descriptionEdit_->toPlainText(), quantityEdit_->text(),
            typedPrice().value_or(loaded_.price), typedNumber().value_or(loaded_.number)};
}

std::optional<double> TEditProduktForm::typedPrice() const {
    const std::optional<double> price = ReadPrice(priceEdit_->text(), priceEdit_->locale());
    if (!price || !std::isfinite(*price))
        return std::nullopt;
    return price;
}

std::optional<int32_t> TEditProduktForm::typedNumber() const {
    const std::optional<double> number = ReadTypedNumber(numberEdit_->text());
    if (!number || *number != std::trunc(*number) ||
        *number < double(std::numeric_limits<int32_t>::min()) ||
        *number > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(*number);
}

TProductFields TEditProduktForm::fields() const {
    const TProductFields now = shownFields();
    TProductFields f;
    f.name = markedName(checkedEntries(additiveChecks_) != checkedAdditives_,
                        checkedEntries(allergenChecks_) != checkedAllergens_);
    if (f.name == shown_.name)
        f.name = loaded_.name;
    f.description =
        now.description == shown_.description
            ? loaded_.description
            : QString(now.description).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    f.quantity = now.quantity == shown_.quantity ? loaded_.quantity : now.quantity;
    // A price or number left as shown, or retyped to the same value, keeps
    // what it came with; one the reader refuses as well.
    f.price = priceEdit_->text() == shownPrice_ || SamePrice(now.price, shown_.price)
                  ? loaded_.price
                  : now.price;
    f.number = numberEdit_->text() == shownNumber_ || now.number == shown_.number ? loaded_.number
                                                                                  : now.number;
    return f;
}

void TEditProduktForm::accept() {
    // A field still showing what it came with is taken as it is, also when
    // that is no number the reader takes (a NaN read from a file).
    const bool priceRefused = priceEdit_->text() != shownPrice_ && !typedPrice();
    const bool numberRefused = numberEdit_->text() != shownNumber_ && !typedNumber();
    markRefused(priceEdit_, priceRefused);
    markRefused(numberEdit_, numberRefused);
    QStringList hints;
    if (priceRefused)
        hints << (IsAmbiguous(priceEdit_->text())
                      ? TranslateText(
                            QStringLiteral("Preis nicht eindeutig: „%1“ – bitte mit Komma und zwei "
                                           "Nachkommastellen oder ohne Tausenderpunkt eingeben"))
                      : TranslateText(QStringLiteral(
                            "Preis nicht lesbar: „%1“ – bitte eine Zahl wie 6,90 eingeben")))
                     .arg(priceEdit_->text().trimmed());
    if (numberRefused)
        hints << (IsAmbiguous(numberEdit_->text())
                      ? TranslateText(QStringLiteral(
                            "Bestellnummer nicht eindeutig: „%1“ – bitte ohne Tausenderpunkt "
                            "eingeben"))
                      : TranslateText(QStringLiteral(
                            "Bestellnummer nicht lesbar: „%1“ – bitte eine ganze Zahl eingeben")))
                     .arg(numberEdit_->text().trimmed());
    if (!hints.isEmpty()) {
        entryHint_->setText(hints.join(QLatin1Char('\n')));
        entryHint_->show();
        QLineEdit* first = priceRefused ? priceEdit_ : numberEdit_;
        first->setFocus();
        first->selectAll();
        return;
    }
    QDialog::accept();
}

void TEditProduktForm::markRefused(QLineEdit* edit, bool refused) {
    if (edit->property(RefusedProperty).toBool() != refused) {
        edit->setProperty(RefusedProperty, refused);
        // The style sheet looks at the property when the style is applied anew.
        edit->style()->unpolish(edit);
        edit->style()->polish(edit);
    }
    if (!priceEdit_->property(RefusedProperty).toBool() &&
        !numberEdit_->property(RefusedProperty).toBool()) {
        entryHint_->clear();
        entryHint_->hide();
    }
}

QString TEditProduktForm::markedName(bool additivesFromBoxes, bool allergensFromBoxes) const {
    const QString name = nameEdit_->text();
    if (!additivesFromBoxes && !allergensFromBoxes)
        return name;
    const TNameMarkers markers =
        SplitNameMarkers(name, additiveChecks_->count(), allergenChecks_->count());
    return JoinNameMarkers(
        markers.text,
        additivesFromBoxes ? MarkedEntries(additiveChecks_, markers.additives) : markers.additives,
        allergensFromBoxes ? MarkedEntries(allergenChecks_, markers.allergens) : markers.allergens);
}

void TEditProduktForm::addAdditiveMarker() {
    if (!checkedEntries(additiveChecks_).isEmpty())
        nameEdit_->setText(markedName(true, false));
}

void TEditProduktForm::addAllergenMarker() {
    if (!checkedEntries(allergenChecks_).isEmpty())
        nameEdit_->setText(markedName(false, true));
}

void TEditProduktForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    nameEdit_->setFocus();
}
