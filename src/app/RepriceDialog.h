#pragma once

#include <QDialog>
#include <QList>

#include "editing/MenuEditor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

// The dialog of "Bearbeiten" > "Preise ändern...": which products (the whole
// menu, the selected category, the selected products), by a percentage or
// an amount, up or down, rounded how — with a table of the old and the new
// prices of every product the change would touch, before it is applied.
// It is made when asked for, so its texts come through the translation table
// here.
class TRepriceDialog : public QDialog {
    Q_OBJECT
public:
    // `category` is the selected category (-1: none), `selected` the
    // selected products of it.
    TRepriceDialog(TMenuEditor& editor, int category, const QList<int>& selected,
                   QWidget* parent = nullptr);

    // The products the dialog's choice covers, and the change it describes;
    // false when the typed value is no number.
    QList<TMenuEditor::TProductRef> products() const;
    bool change(TPriceChange* change) const;

private:
    // Fills the table with what the change would do, and allows OK only
    // for a change that can be read.
    void preview();

    TMenuEditor& editor_;
    const int category_;
    QList<int> selected_;
    QRadioButton* wholeMenu_ = nullptr;
    QRadioButton* oneCategory_ = nullptr;
    QRadioButton* chosenProducts_ = nullptr;
    QComboBox* by_ = nullptr;
    QComboBox* direction_ = nullptr;
    QLineEdit* value_ = nullptr;
    QComboBox* rounding_ = nullptr;
    QTreeWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* ok_ = nullptr;
};
