#pragma once

#include <functional>

#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class TDynaArray;
enum class DecimalSeparator;

// One row per product of `products`: name, description, price with two
// decimals and `separator` (right-aligned).
QList<QTreeWidgetItem*> ProductRows(TDynaArray& products, DecimalSeparator separator);

// Brings `list` to `rows` rows, making new ones with `flags`; existing rows
// stay, so an edit in progress on one of them is not disturbed.
void SetRowCount(QTreeWidget* list, int rows, Qt::ItemFlags flags);

// Sets a cell's text unless it already shows it.
void SetCellText(QTreeWidgetItem* row, int column, const QString& text);

// The Delete key on `list` runs `command`, as the list's delete button does;
// not while a cell of the list is being edited in place, where the key
// belongs to the editor.
void OnDeleteKey(QTreeWidget* list, std::function<void()> command);
