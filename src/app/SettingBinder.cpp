/*
 * Binds controls to document settings. Each Bind stores its control in an array slot indexed by
 * the setting, shows the document's value in it, and then forwards the control's edits to the
 * editor. The document's change signals run the Show methods, which write a differing value into
 * the control with its signals blocked.
 */
#include "app/SettingBinder.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "editing/MenuEditor.h"

TSettingBinder::TSettingBinder(TMenuEditor& editor, QObject* parent)
    : QObject(parent), editor_(editor), doc_(editor.document()) {
    connect(&doc_, &MenuDocument::textChanged, this, &TSettingBinder::ShowText);
    connect(&doc_, &MenuDocument::flagChanged, this, &TSettingBinder::ShowFlag);
    connect(&doc_, &MenuDocument::numberChanged, this, &TSettingBinder::ShowNumber);
    connect(&doc_, &MenuDocument::namedValuesChanged, this, &TSettingBinder::ShowSwitches);
}

// The control shows the document's text before its signal is connected, so the initial fill sends
// nothing to the editor.
void TSettingBinder::Bind(QLineEdit* edit, TextSetting s) {
    texts_[std::size_t(s)] = edit;
    ShowText(s);
    connect(edit, &QLineEdit::textChanged, this,
            [this, s](const QString& value) { editor_.setText(s, value); });
}

void TSettingBinder::Bind(QCheckBox* box, FlagSetting s) {
    flags_[std::size_t(s)] = box;
    ShowFlag(s);
    connect(box, &QCheckBox::toggled, this, [this, s](bool on) { editor_.setFlag(s, on); });
}

void TSettingBinder::Bind(QDoubleSpinBox* box, NumberSetting s) {
    const NumberSettingInfo& info = SettingInfo(s);
    // Decimals and range are set before the value is shown. Otherwise QDoubleSpinBox's default
    // range of 0 to 99.99 would clamp a stored value such as 250.
    box->setDecimals(info.decimals);
    box->setRange(info.minimum, info.maximum);
    box->setSingleStep(info.step);
    numbers_[std::size_t(s)] = box;
    ShowNumber(s);
    connect(box, &QDoubleSpinBox::valueChanged, this,
            [this, s](double value) { editor_.setNumber(s, value); });
}

void TSettingBinder::Bind(QSpinBox* box, NumberSetting s) {
    const NumberSettingInfo& info = SettingInfo(s);
    // Minimum, maximum and step are truncated to int for an integer spin box.
    box->setRange(int(info.minimum), int(info.maximum));
    box->setSingleStep(int(info.step));
    numbers_[std::size_t(s)] = box;
    ShowNumber(s);
    connect(box, &QSpinBox::valueChanged, this,
            [this, s](int value) { editor_.setNumber(s, value); });
}

void TSettingBinder::Bind(QCheckBox* box, TypesetSwitch s) {
    switches_[std::size_t(s)] = box;
    ShowSwitches();
    connect(box, &QCheckBox::toggled, this, [this, s](bool on) {
        editor_.setNamedValue(SwitchInfo(s).key.toString(), SwitchValue(on));
    });
}

// Every switch is checked again, since the signal names no single switch. Unbound slots and
// destroyed controls are null QPointers and are skipped.
void TSettingBinder::ShowSwitches() {
    for (int i = 0; i < TypesetSwitchCount; ++i) {
        QCheckBox* box = switches_[std::size_t(i)];
        const bool on = SwitchOn(doc_, TypesetSwitch(i));
        if (!box || box->isChecked() == on)
            continue;
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
}

void TSettingBinder::ShowText(TextSetting s) {
    QLineEdit* edit = texts_[std::size_t(s)];
    // Equal text is left alone, so typing keeps its cursor position.
    if (!edit || edit->text() == doc_.text(s))
        return;
    const QSignalBlocker blocker(edit);
    edit->setText(doc_.text(s));
    edit->setCursorPosition(0); // a long text shows from its start
}

void TSettingBinder::ShowFlag(FlagSetting s) {
    QCheckBox* box = flags_[std::size_t(s)];
    if (!box || box->isChecked() == doc_.flag(s))
        return;
    const QSignalBlocker blocker(box);
    box->setChecked(doc_.flag(s));
}

void TSettingBinder::ShowNumber(NumberSetting s) {
    QAbstractSpinBox* box = numbers_[std::size_t(s)];
    if (!box)
        return;
    // The kind of spin box is found at run time, since both kinds share one slot type. For an
    // integer box, a stored 3.7 differs from the shown 3 and is set as int(3.7), which is 3.
    const double value = doc_.number(s);
    const QSignalBlocker blocker(box);
    if (auto* d = qobject_cast<QDoubleSpinBox*>(box)) {
        if (d->value() != value)
            d->setValue(value);
    } else if (auto* i = qobject_cast<QSpinBox*>(box)) {
        if (i->value() != value)
            i->setValue(int(value));
    }
}
