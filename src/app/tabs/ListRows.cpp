/*
 * Builds and updates the rows of the tabs' tree lists. Product rows are made from a TDynaArray, a
 * list's row count is changed in place without rebuilding it, and a cell's text is written only
 * when it differs. A small event filter, parented to the list, turns the Delete key into a
 * command.
 */
#include "app/tabs/ListRows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include "foundation/DynaArray.h"
#include "foundation/Price.h"
#include "foundation/ProduktRec.h"

QList<QTreeWidgetItem*> ProductRows(TDynaArray& products, DecimalSeparator separator) {
    QList<QTreeWidgetItem*> rows;
    for (uint32_t j = 0; j < products.count(); ++j) {
        // Each object in `products` is taken to be a TProduktRec; the cast does not check it.
        const auto& p = *static_cast<TProduktRec*>(products.GetObject(j));
        auto* row = new QTreeWidgetItem(
            {TextOf(p.name), TextOf(p.description), FormatPrice(p.price, false, separator)});
        // Column 2 is the price column, so only the price is right-aligned.
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        rows.append(row);
    }
    return rows;
}

void SetRowCount(QTreeWidget* list, int rows, Qt::ItemFlags flags) {
    // Rows are removed from the end, so the rows that stay keep their indices; takeTopLevelItem
    // hands the row over, hence the delete.
    while (list->topLevelItemCount() > rows)
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    while (list->topLevelItemCount() < rows)
        (new QTreeWidgetItem(list))->setFlags(flags);
}

void SetCellText(QTreeWidgetItem* row, int column, const QString& text) {
    if (row->text(column) != text)
        row->setText(column, text);
}

namespace {

class TDeleteKey : public QObject {
public:
    // With the list as QObject parent, the filter is destroyed together with the list.
    TDeleteKey(QTreeWidget* list, std::function<void()> command)
        : QObject(list), list_(list), command_(std::move(command)) {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != list_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored so the numeric-pad Delete also counts; Shift, Ctrl or any
        // other modifier lets the key pass on.
        if (key->key() != Qt::Key_Delete ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A key that an in-place editor passed on is not for the list.
        const QWidget* focus = QApplication::focusWidget();
        // Focus inside the list but not on the list itself means an in-place editor has it.
        if (focus && focus != list_ && list_->isAncestorOf(focus))
            return false;
        command_();
        // Returning true consumes the key, so the list does not handle it as well.
        return true;
    }

private:
    QTreeWidget* list_;
    std::function<void()> command_;
};

} // namespace

void OnDeleteKey(QTreeWidget* list, std::function<void()> command) {
    new TDeleteKey(list, std::move(command));
}
