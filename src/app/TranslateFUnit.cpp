/*
 * Shows the translation table in an editable grid with one column per language and keeps the table
 * and its file in step with every keystroke. A cell delegate reports each edit to setCellText,
 * which writes the cell into the table and saves it; it also writes the former text back when an
 * edit is cancelled. The grid has no rows until FillStringGrid runs, and it runs again after a row
 * is deleted. Search walks the header and the cells. When the first column is fixed, an overlay
 * view sharing the grid's model and selection keeps the German column in front.
 */
#include "app/TranslateFUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

#include "app/Prompts.h"
#include "translation/TranslateUnit.h"

namespace {

// The questions of the editor, in German.
const char* const SearchCaption = "Suchen";
const char* const SearchQuestion = "Gefunden. Weitersuchen?";
const char* const DeleteCaption = "Zeile löschen";

// The titles of the language columns.
QString columnTitle(int column) {
    // Columns past the named ones get a generated title; for example, column 5 becomes language5.
    static const char* const names[] = {"German", "English", "Français", "Nederlands", "Swedish"};
    if (column < int(std::size(names)))
        return QString::fromUtf8(names[column]);
    return QStringLiteral("language%1").arg(column);
}

// The letters a to z in capitals; every other character stays as it is.
QString capitalLatinLetters(QString text) {
    // Only ASCII a to z are raised, so search ignores case for those letters alone: ä and Ä stay
    // different, while brot and Brot both become BROT.
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return text;
}

// The grid, telling whether a cell is being edited.
class TStringGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // state() is protected in QAbstractItemView, so this subclass exposes it for the Delete-key
    // filter.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
};

// Reports every change of a cell editor's text, keystroke by keystroke. An
// edit that is cancelled (Escape) puts the cell's former text back into the
// table and the file, so that cell, table and file agree again.
class TCellEditDelegate : public QStyledItemDelegate {
public:
    // A cancelled edit closes its editor with RevertModelCache, and only then is the former text
    // restored.
    explicit TCellEditDelegate(TTranslateForm* form) : QStyledItemDelegate(form), form_(form) {
        connect(this, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                    if (hint == QAbstractItemDelegate::RevertModelCache)
                        revert(editor);
                });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int row = index.row();
            const int column = index.column();
            // Row, column and the cell's text before editing are stored on the editor itself,
            // because revert gets only the editor widget from closeEditor.
            line->setProperty(RowProperty, row);
            line->setProperty(ColumnProperty, column);
            line->setProperty(FormerTextProperty, index.data(Qt::EditRole).toString());
            TTranslateForm* form = form_;
            // textEdited fires for typing but not for setText, so each keystroke reaches
            // setCellText and marks the editor as changed.
            connect(line, &QLineEdit::textEdited, form,
                    [form, row, column, line](const QString& text) {
                        line->setProperty(EditedProperty, true);
                        form->setCellText(row, column, text);
                    });
        }
        return editor;
    }

private:
    static constexpr const char* RowProperty = "menoluxRow";
    static constexpr const char* ColumnProperty = "menoluxColumn";
    static constexpr const char* FormerTextProperty = "menoluxFormerText";
    static constexpr const char* EditedProperty = "menoluxEdited";

    void revert(QWidget* editor) const {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // An editor that saw no typing closes without writing, so cancelling an untouched cell
        // does not save the file.
        if (!line || !line->property(EditedProperty).toBool())
            return;
        line->setProperty(EditedProperty, false);
        form_->setCellText(line->property(RowProperty).toInt(),
                           line->property(ColumnProperty).toInt(),
                           line->property(FormerTextProperty).toString());
    }

    TTranslateForm* form_;
};

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, const char* icon,
                        QStyle::StandardPixmap fallback) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // The desktop theme's icon is used when the theme has one; otherwise the style's standard icon
    // is used.
    button->setIcon(
        QIcon::fromTheme(QString::fromLatin1(icon), parent->style()->standardIcon(fallback)));
    // Enter presses no button of this window.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TTranslateForm::TTranslateForm(TPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("TranslateForm"));
    setWindowTitle(QStringLiteral("Übersetzen"));
    resize(705, 453);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // A strip across the window, as high as its design or as its controls
    // need.
    auto strip = [this](const char* name, int height) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QString::fromLatin1(name));
        // The strip keeps a fixed height. The strut plus the 2-pixel top and bottom margins gives
        // at least the design height, for example 31 + 4 = 35 for Panel1.
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(4, 2, 4, 2);
        row->addStrut(height - 4);
        return std::pair{panel, row};
    };

    const auto [top, topRow] = strip("Panel1", 35);
    QPushButton* back =
        makeButton(top, "BackBtn", "Zurück...", "go-previous", QStyle::SP_ArrowBack);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    topRow->addWidget(back);
    auto* unused = new QPushButton(QStringLiteral("Button1"), top);
    unused->setObjectName(QStringLiteral("Button1"));
    unused->setAutoDefault(false);
    unused->hide();
    topRow->addWidget(unused);
    topRow->addStretch(1);
    column->addWidget(top);

    const auto [searchBar, searchRow] = strip("Panel2", 40);
    searchField_ = new QLineEdit(searchBar);
    searchField_->setObjectName(QStringLiteral("FilterEdit"));
    searchField_->setMinimumWidth(200);
    QPushButton* find = makeButton(searchBar, "FilterBtn", "Suchen", "edit-find",
                                   QStyle::SP_FileDialogContentsView);
    connect(find, &QPushButton::clicked, this, &TTranslateForm::search);
    deleteButton_ =
        makeButton(searchBar, "DeleteRowBtn", "Zeile löschen", "edit-delete", QStyle::SP_TrashIcon);
    connect(deleteButton_, &QPushButton::clicked, this, &TTranslateForm::deleteCurrentRow);
    fixColumnCheck_ = new QCheckBox(QStringLiteral("Erste Spalte fixieren"), searchBar);
    fixColumnCheck_->setObjectName(QStringLiteral("FixedColCheck"));
    connect(fixColumnCheck_, &QCheckBox::toggled, this, &TTranslateForm::setFirstColumnFixed);
    searchRow->addWidget(searchField_);
    searchRow->addWidget(find);
    searchRow->addWidget(deleteButton_);
    searchRow->addWidget(fixColumnCheck_);
    searchRow->addStretch(1);
    column->addWidget(searchBar);

    // The grid starts with no rows and one column per language. Its header items are made below so
    // that FillStringGrid can set their texts without creating them.
    grid_ = new TStringGrid(0, LanguageCount, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->horizontalHeader()->setDefaultSectionSize(250);
    grid_->verticalHeader()->hide();
    grid_->setShowGrid(true);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setItemDelegate(new TCellEditDelegate(this));
    // The header row is empty until the grid is first filled.
    for (int c = 0; c < LanguageCount; ++c)
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem);
    // Key presses meant for the grid pass through eventFilter first, where Delete is taken for
    // deleting a row.
    grid_->installEventFilter(this);
    column->addWidget(grid_, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    column->addWidget(status);

    // The overlay is a child of the grid and shares its model and selection model, so it shows the
    // same column 0 texts and selection. It takes no focus and no edits, and only its column 0
    // stays visible.
    fixedColumn_ = new QTableView(grid_);
    fixedColumn_->setObjectName(QStringLiteral("StringGrid1FixedColumn"));
    fixedColumn_->setModel(grid_->model());
    fixedColumn_->setSelectionModel(grid_->selectionModel());
    fixedColumn_->setFocusPolicy(Qt::NoFocus);
    fixedColumn_->setFrameShape(QFrame::NoFrame);
    fixedColumn_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixedColumn_->verticalHeader()->hide();
    fixedColumn_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixedColumn_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedColumn_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedColumn_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    for (int c = 1; c < LanguageCount; ++c)
        fixedColumn_->setColumnHidden(c, true);
    fixedColumn_->hide();
    // Scrolling is linked one way, from the grid to the overlay; per-item scrolling in both keeps
    // their rows aligned.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged,
            fixedColumn_->verticalScrollBar(), &QScrollBar::setValue);
    // Resizing the German column resizes and re-places the overlay.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == 0)
            placeFixedColumn();
    });
}

void TTranslateForm::FillStringGrid() {
    TTranslationTable* table = Translations();
    // Without a table, the grid is emptied to zero rows.
    const int rows = table ? table->rowCount() : 0;
    // While filling_ is set, setCellText ignores every call as the items are replaced.
    filling_ = true;
    grid_->clearContents();
    grid_->setRowCount(rows);
    for (int c = 0; c < LanguageCount; ++c)
        grid_->horizontalHeaderItem(c)->setText(columnTitle(c));
    const bool fixed = fixColumnCheck_->isChecked();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < LanguageCount; ++c) {
            auto* item = new QTableWidgetItem(table->text(r, c));
            // With the first column fixed, new German cells are made read-only, as
            // setFirstColumnFixed does for existing ones.
            if (c == 0 && fixed)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid_->setItem(r, c, item);
        }
    }
    filling_ = false;
    placeFixedColumn();
}

void TTranslateForm::setCellText(int row, int column, const QString& text) {
    TTranslationTable* table = Translations();
    // Writes during filling or without a table are dropped. A row or column outside the table is
    // not written, but the table is still saved.
    if (filling_ || !table)
        return;
    if (row >= 0 && row < table->rowCount() && column >= 0 && column < LanguageCount)
        table->setText(row, column, text);
    table->SaveTranslations();
}

void TTranslateForm::scrollToCell(int row, int column) {
    // The cell's row becomes the top row and its column the left column of
    // what scrolls; a fixed German column stays in front of it.
    const int left = fixColumnCheck_->isChecked() && column > 0 ? column - 1 : column;
    grid_->horizontalScrollBar()->setValue(left);
    grid_->verticalScrollBar()->setValue(std::max(row, 0));
}

void TTranslateForm::search() {
    const QString wanted = capitalLatinLetters(searchField_->text());
    if (wanted.isEmpty())
        return;
    // Row -1 is the header row.
    for (int r = -1; r < grid_->rowCount(); ++r) {
        for (int c = 0; c < grid_->columnCount(); ++c) {
            const QTableWidgetItem* item =
                r < 0 ? grid_->horizontalHeaderItem(c) : grid_->item(r, c);
            if (!item || !capitalLatinLetters(item->text()).contains(wanted))
                continue;
            // A header cell cannot be selected: no cell of the grid is then.
            if (r < 0)
                grid_->setCurrentIndex(QModelIndex());
            else
                grid_->setCurrentCell(r, c, QItemSelectionModel::ClearAndSelect);
            scrollToCell(r, c);
            if (!prompts_.YesNo(this, TranslateText(QString::fromUtf8(SearchQuestion)),
                                TranslateText(QString::fromUtf8(SearchCaption))))
                return;
        }
    }
}

void TTranslateForm::deleteCurrentRow() {
    TTranslationTable* table = Translations();
    if (!table)
        return;
    // Without a current cell, r is -1 and nothing is asked, yet the table is still saved and the
    // grid refilled. The current column is kept for the reselection, or column 0 when there is
    // none.
    const int r = grid_->currentRow();
    const int column = std::max(grid_->currentColumn(), 0);
    // The rows the user sees. The question's caption may be a text that the
    // table lacks: its registration appends a row, which is not the place of
    // the deleted one.
    const int shownRows = grid_->rowCount();
    int current = r;
    if (r >= 0 && r < table->rowCount()) {
        const QString caption = TranslateText(QString::fromUtf8(DeleteCaption));
        // The question shows the row's German text, and No and Cancel both keep the row.
        const auto answer = prompts_.YesNoCancel(this, table->text(r, 0), caption);
        if (answer == TPrompts::Answer::Yes) {
            // With 10 shown rows, deleting row 4 keeps 4 current, which now holds the former row
            // 5; deleting row 9 makes row 8 current.
            table->deleteRow(r);
            // The row that followed takes the deleted one's place; after the
            // last row, the row before it is the last.
            if (r >= shownRows - 1)
                current = r - 1;
        }
    }
    table->SaveTranslations();
    // The grid is rebuilt from the table, so the current cell is set again afterwards when that
    // row still exists.
    FillStringGrid();
    if (current >= 0 && current < grid_->rowCount())
        grid_->setCurrentCell(current, column);
}

void TTranslateForm::setFirstColumnFixed(bool fixed) {
    // The German cells become read-only while fixed, so none can be edited while the overlay
    // covers them.
    for (int r = 0; r < grid_->rowCount(); ++r) {
        if (QTableWidgetItem* item = grid_->item(r, 0))
            item->setFlags(fixed ? item->flags() & ~Qt::ItemIsEditable
                                 : item->flags() | Qt::ItemIsEditable);
    }
    fixedColumn_->setVisible(fixed);
    placeFixedColumn();
}

void TTranslateForm::placeFixedColumn() {
    // A hidden overlay is not placed; setFirstColumnFixed places it again when it is shown.
    if (!fixedColumn_->isVisible())
        return;
    fixedColumn_->setColumnWidth(0, grid_->columnWidth(0));
    // The overlay sits inside the grid's frame over column 0 and reaches down through the header
    // and the viewport. Its scroll position is matched, and raise keeps it above the grid's own
    // children.
    fixedColumn_->setGeometry(grid_->frameWidth(), grid_->frameWidth(), grid_->columnWidth(0),
                              grid_->viewport()->height() + grid_->horizontalHeader()->height());
    fixedColumn_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
    fixedColumn_->raise();
}

void TTranslateForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A resize changes the viewport height, which the overlay must follow.
    placeFixedColumn();
}

void TTranslateForm::keyPressEvent(QKeyEvent* event) {
    // Escape presses "Zeile löschen", the window's cancel button; the window
    // closes with "Zurück..." or its title bar.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        deleteButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TTranslateForm::eventFilter(QObject* watched, QEvent* event) {
    // The Delete key deletes the row, unless a cell is being edited: then it
    // deletes characters in the cell's editor, which sees the key first.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        !static_cast<TStringGrid*>(grid_)->isEditing()) {
        // Returning true consumes the key, so the grid's own handling never sees it.
        deleteCurrentRow();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
