/*
 * Builds the layout tab: page margins, currency, layout switches, the card's decimal separator,
 * the web address with its QR code switch, and the font buttons. Margins, currency and the
 * switches are tied to their settings through the setting binder. The web address, QR code,
 * decimal separator and legend font are named values written through the editor. Each of these has
 * a show function that is connected to namedValuesChanged and also called once at build time. The
 * font buttons open the prompts' font dialog and store a confirmed choice through the editor.
 */
#include "app/tabs/LayoutTab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/FontChoice.h"
#include "app/Prompts.h"
#include "app/SettingBinder.h"
#include "app/tabs/Controls.h"
#include "editing/MenuEditor.h"
#include "foundation/NamedSettings.h"

TLayoutTab::TLayoutTab(TMenuEditor& editor, TPrompts& prompts, QWidget* parent)
    : QWidget(parent), editor_(editor), doc_(editor.document()), prompts_(prompts),
      binder_(new TSettingBinder(editor, this)) {
    auto* row = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // Each spin box takes its object name from its setting's info, so a control's name always
    // matches the setting it is bound to.
    const std::pair<const char*, NumberSetting> margins[] = {
        {"Linker Seitenrand in mm:", NumberSetting::LeftMargin},
        {"Oberer Seitenrand in mm:", NumberSetting::TopMargin},
        {"Rechter Seitenrand in mm:", NumberSetting::RightMargin},
        {"Unterer Seitenrand in mm:", NumberSetting::BottomMargin},
    };
    for (const auto& [label, setting] : margins) {
        auto* field = MakeNamed<QDoubleSpinBox>(SettingInfo(setting).name);
        binder_->Bind(field, setting);
        form->addRow(MakeLabel(label, field), field);
    }
    auto* currency = MakeNamed<QLineEdit>("WaehrEd");
    currency->setMaximumWidth(80);
    binder_->Bind(currency, TextSetting::Currency);
    form->addRow(MakeLabel("Währung:", currency), currency);
    // The web page's address, which the QR code names: one step per edit.
    webAddress_ = MakeNamed<QLineEdit>("WebAdresseEd");
    webAddress_->setPlaceholderText(QStringLiteral("https://…"));
    // Wide enough to read an address whole (the form keeps its fields at
    // their size hint).
    webAddress_->setMinimumWidth(webAddress_->fontMetrics().averageCharWidth() * 34);
    form->addRow(MakeLabel("Adresse der Webseite:", webAddress_), webAddress_);
    // Whether the card carries the code of that address (placed with the
    // typesetting switches).
    qrCode_ = MakeCheckBox(QrCodeCheckName, QrCodeCheckCaption);
    // The trimmed text is compared with the stored address, so leaving the field unchanged writes
    // no editor step; an emptied field removes the named value rather than storing an empty
    // string.
    connect(webAddress_, &QLineEdit::editingFinished, this, [this] {
        const QString address = webAddress_->text().trimmed();
        if (address != MenuWebAddress(doc_))
            editor_.setNamedValue(WebAddressKey.toString(),
                                  address.isEmpty() ? std::nullopt : std::optional(address));
    });
    // Returns early when the field already shows the stored address, so a refresh after the user's
    // own edit does not reset the text or cursor; otherwise the cursor goes to 0 so a long address
    // shows its start.
    auto showAddress = [this] {
        if (webAddress_->text().trimmed() == MenuWebAddress(doc_))
            return;
        webAddress_->setText(MenuWebAddress(doc_));
        webAddress_->setCursorPosition(0);
    };
    connect(&doc_, &MenuDocument::namedValuesChanged, this, showAddress);
    showAddress();
    // The code's switch: one step per click.
    connect(qrCode_, &QCheckBox::toggled, this,
            [this](bool on) { editor_.setNamedValue(QrCodeKey.toString(), SwitchValue(on)); });
    auto showQrCode = [this] {
        // Blocking toggled keeps the refresh from writing the document's own value back as a new
        // editor step.
        const QSignalBlocker quiet(qrCode_);
        qrCode_->setChecked(QrCodeSwitchOn(doc_));
    };
    connect(&doc_, &MenuDocument::namedValuesChanged, this, showQrCode);
    showQrCode();
    left->addLayout(form);
    left->addSpacing(12);
    const std::pair<FlagSetting, const char*> switches[] = {
        {FlagSetting::CategoryCapitals, "Kategorienamen in Großbuchstaben"},
        {FlagSetting::HeadingCentred, "Überschrift zentriert"},
        {FlagSetting::PricesWithoutDecimals, "Kommastellen bei Preisen weglassen"},
        {FlagSetting::NewPagePerCategory, "Neue Seite für jede Kategorie"},
        {FlagSetting::NoDotLeaders, "Keine Punkte nach den Produktnamen"},
        {FlagSetting::CategoryHeadingCentred, "Kategorieüberschrift zentriert"},
        {FlagSetting::OnlyUsedMarkers, "Zeige nur benutzte Zusatzstoffe"},
    };
    for (const auto& [setting, caption] : switches) {
        QCheckBox* box = MakeCheckBox(SettingInfo(setting).name, caption);
        binder_->Bind(box, setting);
        left->addWidget(box);
        // The decimal separator goes with the other switch of the prices,
        // just below it.
        if (setting == FlagSetting::PricesWithoutDecimals)
            left->addLayout(makeDecimalSeparatorRow());
    }
    connect(&doc_, &MenuDocument::namedValuesChanged, this, &TLayoutTab::showDecimalSeparator);
    showDecimalSeparator();
    // The legends' own font, beside their switch (a named value; the column
    // of the nine fonts has no room left at the window's smallest size).
    QPushButton* legend = MakeButton(this, "BitBtnXP17", "Schriftart für Legenden...");
    connect(legend, &QPushButton::clicked, this, &TLayoutTab::chooseLegendFont);
    legend->setMinimumWidth(240); // as wide as the other font buttons
    auto* legendRow = new QHBoxLayout;
    legendRow->addWidget(legend);
    legendRow->addStretch(1);
    left->addLayout(legendRow);
    left->addStretch(1);
    row->addLayout(left, 1);

    // One button per font, in the order of the fonts.
    auto* fonts = new QVBoxLayout;
    // The buttons are at least 240 pixels wide, and as wide as their texts.
    fonts->addStrut(240);
    // Button i opens FontRole(i), so the order of this array must follow the order of the font
    // roles; the array has exactly FontCount entries.
    const std::pair<const char*, const char*> buttons[FontCount] = {
        {"BitBtnXP3", "Schriftart für Überschrift..."},
        {"BitBtnXP4", "Schriftart für Kategoriename..."},
        {"BitBtnXP5", "Schriftart für Nummerierung..."},
        {"BitBtnXP6", "Schriftart für Beschreibung..."},
        {"BitBtnXP7", "Schriftart für Preise..."},
        {"BitBtnXP8", "Schriftart für Punkte..."},
        {"BitBtnXP9", "Schriftart für freien Text..."},
        {"BitBtnXP10", "Schriftart für Fußzeile..."},
        {"BitBtnXP11", "Schriftart für Kopfzeile..."},
    };
    for (int i = 0; i < FontCount; ++i) {
        QPushButton* b = MakeButton(this, buttons[i].first, buttons[i].second);
        const auto role = FontRole(i);
        // Each button captures its own role by value, so all the buttons can share one handler.
        connect(b, &QPushButton::clicked, this, [this, role] { chooseFont(role); });
        fonts->addWidget(b);
    }
    // The typesetting switches, under the fonts.
    fonts->addSpacing(12);
    for (int i = 0; i < TypesetSwitchCount; ++i) {
        const TypesetSwitchInfo& info = SwitchInfo(TypesetSwitch(i));
        QCheckBox* box = MakeCheckBox(info.objectName, info.caption);
        binder_->Bind(box, TypesetSwitch(i));
        fonts->addWidget(box);
    }
    // The QR code box was made earlier so that its handlers could be connected; it is placed here,
    // below the typesetting switches.
    fonts->addWidget(qrCode_);
    fonts->addStretch(1);
    row->addLayout(fonts);
}

// This creates separators_, which showDecimalSeparator indexes, so it must run before the first
// call to showDecimalSeparator; the constructor builds it inside the switch loop, ahead of that
// call.
QLayout* TLayoutTab::makeDecimalSeparatorRow() {
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("Dezimalzeichen:")));
    separators_ = new QButtonGroup(this);
    const std::pair<const char*, const char*> choices[] = {
        {"KommaRadio", "Komma (6,90)"},
        {"PunktRadio", "Punkt (6.90)"},
    };
    for (const auto& [name, text] : choices) {
        auto* choice = MakeNamed<QRadioButton>(name);
        choice->setText(QString::fromUtf8(text));
        separators_->addButton(choice);
        row->addWidget(choice);
    }
    row->addStretch(1);
    connect(separators_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        // The comma choice is added first, so the first button in the group stands for comma and
        // any other click means point.
        const bool comma = b == separators_->buttons().constFirst();
        editor_.setNamedValue(
            DecimalSeparatorKey.toString(),
            DecimalSeparatorValue(comma ? DecimalSeparator::Comma : DecimalSeparator::Point));
    });
    return row;
}

void TLayoutTab::showDecimalSeparator() {
    // The radio buttons are found by position, in the order they were added: 0 is comma and 1 is
    // point.
    DecimalSeparator shown = MenuDecimalSeparator(doc_);
    // A menu without its own separator writes the locale's.
    if (shown == DecimalSeparator::Locale)
        shown = QLocale().decimalPoint() == QStringLiteral(",") ? DecimalSeparator::Comma
                                                                : DecimalSeparator::Point;
    QAbstractButton* b = separators_->buttons().at(shown == DecimalSeparator::Comma ? 0 : 1);
    // The group's signals are held while the document's choice is shown, so showing it emits
    // nothing from the group.
    const QSignalBlocker quiet(separators_);
    b->setChecked(true);
}

void TLayoutTab::chooseFont(FontRole role) {
    const TFontSetting setting = doc_.font(role);
    const QFont offered = FontForDialog(setting);
    // The dialog edits chosen in place, starting from the offered font; a cancelled dialog returns
    // with nothing stored.
    QFont chosen = offered;
    if (!prompts_.ChooseFont(this, FontRoleName(role), chosen))
        return;
    // ApplyChosenFont gets the stored setting together with the offered and chosen fonts, and
    // builds the setting that is kept for this role.
    editor_.setFont(role, ApplyChosenFont(setting, offered, chosen));
}

void TLayoutTab::chooseLegendFont() {
    // The legend font is not one of the roles, so it is read through LegendFont and stored as a
    // named value under LegendFontKey instead of through setFont.
    const TFontSetting setting = LegendFont(doc_);
    const QFont offered = FontForDialog(setting);
    QFont chosen = offered;
    if (!prompts_.ChooseFont(this, QStringLiteral("FontDialog10"), chosen))
        return;
    editor_.setNamedValue(LegendFontKey.toString(),
                          FontSettingValue(ApplyChosenFont(setting, offered, chosen)));
}
