#pragma once

#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QString>

class QDialog;
class QPageSize;
class QPrinter;
class QWidget;

// Qt's page set-up on Unix — the printer set-up dialog, and the page tab of
// the print dialog's printer properties — opens on a printer's default paper
// size, not on the size the printer is set to, and its OK then puts that
// default on the printer. For a printer of the print system (not printing
// to a file) the paper chosen in the set-up would never reach a job. These
// keep the printer's own paper in those dialogs.

// Selects `size` in the paper-size lists of the page set-ups inside
// `dialog`: an entry of that size, else one of the same dimensions. False
// when no list offers it.
bool SelectPaperSize(QWidget& dialog, const QPageSize& size);

// While it lives, the print dialog `dialog` on `printer` keeps the paper that
// the printer is set to: the printer properties open on it, and the dialog
// accepted without them leaves the printer's page as it was. Choosing
// another printer in the dialog takes that printer's paper, as before.
class TPrintDialogPaper : public QObject {
public:
    TPrintDialogPaper(QDialog& dialog, QPrinter& printer);
    ~TPrintDialogPaper() override;
    TPrintDialogPaper(const TPrintDialogPaper&) = delete;
    TPrintDialogPaper& operator=(const TPrintDialogPaper&) = delete;

    // After the dialog was accepted.
    void Accepted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& dialog_;
    QPrinter& printer_;
    QString printerName_;
    QPageLayout layout_;
    bool propertiesAccepted_ = false;  // for the printer the dialog shows
    QList<QPointer<QDialog>> watched_; // the printer properties seen so far
};
