#include "app/PrinterPaper.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QPageSize>
#include <QPrinter>

namespace {

// Qt's name of a page set-up's paper-size list and of the print dialog's
// printer list.
const QString PaperList = QStringLiteral("pageSizeCombo");
const QString PrinterList = QStringLiteral("printers");

// The printer the print dialog shows.
QString shownPrinter(const QDialog& dialog, const QString& fallback) {
    const auto* printers = dialog.findChild<QComboBox*>(PrinterList);
    return printers ? printers->currentText() : fallback;
}

// True when `window` was made by `owner` (the printer properties are a
// window of their own, so QWidget::isAncestorOf does not see them).
bool madeBy(const QObject* window, const QObject* owner) {
    for (const QObject* o = window->parent(); o; o = o->parent())
        if (o == owner)
            return true;
    return false;
}

} // namespace

bool SelectPaperSize(QWidget& dialog, const QPageSize& size) {
    if (!size.isValid())
        return false;
    bool selected = false;
    for (QComboBox* list : dialog.findChildren<QComboBox*>(PaperList)) {
        int same = -1, alike = -1;
        for (int i = 0; i < list->count() && same < 0; ++i) {
            const QVariant data = list->itemData(i);
            if (data.metaType() != QMetaType::fromType<QPageSize>())
                continue;
            const QPageSize entry = data.value<QPageSize>();
            if (entry == size)
                same = i;
            else if (alike < 0 && entry.isEquivalentTo(size))
                alike = i;
        }
        const int index = same >= 0 ? same : alike;
        if (index < 0)
            continue;
        // The page set-up follows its list: the new entry becomes its paper.
        list->setCurrentIndex(index);
        selected = true;
    }
    return selected;
}

TPrintDialogPaper::TPrintDialogPaper(QDialog& dialog, QPrinter& printer)
    : dialog_(dialog), printer_(printer), printerName_(printer.printerName()),
      layout_(printer.pageLayout()) {
    // The printer properties are a window of their own, made when first
    // needed; they are caught as they are shown.
    qApp->installEventFilter(this);
    // Another printer gets new properties.
    if (auto* printers = dialog.findChild<QComboBox*>(PrinterList))
        connect(printers, &QComboBox::currentIndexChanged, this,
                [this] { propertiesAccepted_ = false; });
}

TPrintDialogPaper::~TPrintDialogPaper() {
    qApp->removeEventFilter(this);
}

bool TPrintDialogPaper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = qobject_cast<QDialog*>(watched);
    if (!window || !madeBy(window, &dialog_) || !window->findChild<QComboBox*>(PaperList) ||
        watched_.contains(window))
        return false;
    watched_.append(window);
    if (!printerName_.isEmpty() && shownPrinter(dialog_, printerName_) == printerName_)
        SelectPaperSize(*window, layout_.pageSize());
    connect(window, &QDialog::accepted, this, [this] { propertiesAccepted_ = true; });
    return false;
}

void TPrintDialogPaper::Accepted() {
    // Without the properties the dialog gives the printer its default paper.
    if (propertiesAccepted_ || printerName_.isEmpty() ||
        printer_.outputFormat() != QPrinter::NativeFormat || printer_.printerName() != printerName_)
        return;
    printer_.setPageLayout(layout_);
}
