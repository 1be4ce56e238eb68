// The main window's printing and PDF commands.
#include <QAction>
#include <QPrinter>
#include <QStatusBar>

#include "app/DPIEinstellenFUnit.h"
#include "app/FileDialogSetup.h"
#include "app/MainUnit.h"
#include "app/tabs/PreviewTab.h"
#include "files/OutputFile.h"
#include "foundation/Texts.h"
#include "layout/Export.h"
#include "layout/Printing.h"
#include "web/WebPage.h"

namespace {

// A job of up to this many sheets or pages is done before a progress dialog
// would mean anything.
constexpr int FewPages = 3;

} // namespace

// The printer is made on first use and then kept, so the printer, paper and settings chosen in one
// dialog carry over to the next job. After printMenu resets printer_, the next call makes a new
// one.
QPrinter& TMainForm::printer() {
    if (!printer_)
        printer_ = MakeMenuPrinter();
    return *printer_;
}

// Printing and the PDF export lay out the same pages as the view. They show only the selected
// category when the view does, and they use the current texture. The texture is held by address,
// so the view is good only while that texture lives.
TLayoutView TMainForm::outputView() const {
    TLayoutView v;
    v.onlySelected = view_.onlySelectedCategory();
    v.selectedCategory = view_.selectedCategory();
    v.texture = &texture();
    return v;
}

// The callers read the printer name and paper before their dialog and pass them in. The preview
// gets the new paper only when the printer name, the dpi, the page width or the page height differ
// from those values. A dialog that changed none of them leaves the preview alone.
void TMainForm::followPrinter(const QString& printerBefore, const TPageSetup& paperBefore) {
    QPrinter& p = printer();
    const TPageSetup now = PrinterPaper(p);
    if (p.printerName() != printerBefore || now.pdpi != paperBefore.pdpi ||
        now.pw != paperBefore.pw || now.ph != paperBefore.ph)
        previewTab_->setPaper(now);
}

// A job of up to FewPages steps never opens a dialog and always goes on. A longer job opens the
// dialog on its first call and stores it in the caller's `progress`, which is captured by
// reference. The caller must keep `progress` alive while the callback runs and reset it to close
// the dialog. Advance gets the steps finished before the current one: step 1 of 5 reports 0, step
// 5 reports 4. A false return means the user cancelled.
std::function<bool(int, int)> TMainForm::progressFor(const QString& text,
                                                     std::unique_ptr<TProgress>& progress) {
    return [this, text, &progress](int step, int steps) {
        if (steps <= FewPages)
            return true;
        if (!progress)
            progress = prompts_->StartProgress(this, text, steps);
        return progress->Advance(step - 1);
    };
}

void TMainForm::printAllPages() {
    printMenu(false);
}

void TMainForm::printCurrentPage() {
    printMenu(true);
}

// For the current page only, `pages` stays 0, so the print dialog offers no page range. For all
// pages, the counted pages become the range the dialog allows.
void TMainForm::printMenu(bool currentPageOnly) {
    QPrinter& p = printer();
    const QString printerBefore = p.printerName();
    const TPageSetup paperBefore = PrinterPaper(p);
    int pages = 0;
    if (!currentPageOnly) {
        // Every printing of all pages starts from all of them.
        pages = CountPages(doc_, outputView(), paper().Request(96, 100, 1, true));
        p.setPrintRange(QPrinter::AllPages);
    }
    // A cancelled print dialog ends here, before followPrinter, so the preview keeps its paper.
    if (!prompts_->Print(this, p, pages))
        return;
    followPrinter(printerBefore, paperBefore);

    TPrintJob job;
    job.paper = paper();
    job.view = outputView();
    job.currentPageOnly = currentPageOnly;
    job.currentPage = view_.page();
    job.title = GetMessageText(12);
    job.documentTitle = doc_.text(TextSetting::Heading);
    job.language = WebLanguageCode(language());
    // The resolution is asked only when that menu item is checked. Cancelling it drops the job
    // even though the print dialog was accepted and the preview already follows the new paper.
    if (printResolutionItem_->isChecked()) {
        if (!prompts_->ChoosePrintResolution(*printResolutionDialog_))
            return;
        job.resolution = printResolutionDialog_->resolution();
    }

    std::unique_ptr<TProgress> progress;
    const TPrintResult result = PrintMenu(
        doc_, job, p,
        progressFor(TranslateText(QStringLiteral("Die Speisekarte wird gedruckt …")), progress));
    // Resetting the progress closes its dialog before the status message or the error box appears.
    progress.reset();
    switch (result.status) {
    case TPrintResult::Status::Printed:
        statusBar()->showMessage(
            result.sheets == 1
                ? TranslateText(QStringLiteral("Eine Seite gedruckt"))
                : TranslateText(QStringLiteral("%1 Seiten gedruckt")).arg(result.sheets));
        break;
    case TPrintResult::Status::Cancelled:
        // After a cancel, the message tells how many sheets had already gone to the printer, if
        // any.
        statusBar()->showMessage(
            result.sheetsSent > 0
                ? TranslateText(QStringLiteral("Drucken abgebrochen; %1 Seiten waren schon beim "
                                               "Drucker"))
                      .arg(result.sheetsSent)
                : TranslateText(QStringLiteral("Drucken abgebrochen")));
        break;
    case TPrintResult::Status::Failed:
        prompts_->Error(this, result.error);
        break;
    }
    // A printer whose job could not start may stay busy: the next job gets
    // a fresh one.
    if (p.printerState() == QPrinter::Active)
        printer_.reset();
}

void TMainForm::setUpPrinter() {
    QPrinter& p = printer();
    const QString printerBefore = p.printerName();
    const TPageSetup paperBefore = PrinterPaper(p);
    if (prompts_->SetUpPrinter(this, p))
        followPrinter(printerBefore, paperBefore);
}

// The pages are counted before anything is rendered. This lets a menu over the PDF page limit be
// refused at once, and it gives the progress its step count.
void TMainForm::exportPdf() {
    const QString name =
        prompts_->SavePdfFileName(this, saveDialogFor("SaveDialog4", QStringLiteral("pdf")));
    if (name.isEmpty())
        return;
    TExportRequest req;
    req.paper = paper();
    req.view = outputView();
    req.title = doc_.text(TextSetting::Heading);
    req.language = WebLanguageCode(language());
    const int pages = CountPages(doc_, req.view, req.paper.Request(96, 100, 1, true));
    if (pages > req.maxPages) {
        prompts_->Error(this, TranslateText(QStringLiteral("Die Speisekarte hat %1 Seiten; eine "
                                                           "PDF-Datei nimmt höchstens %2 auf."))
                                  .arg(pages)
                                  .arg(req.maxPages));
        return;
    }
    std::unique_ptr<TProgress> progress;
    const auto step =
        progressFor(TranslateText(QStringLiteral("Die PDF-Datei wird erstellt …")), progress);
    // RenderPdf reports only a page number, and the total is fixed here. With 10 pages, page 4
    // becomes step(4, 10) and the dialog shows 3 done. With 3 pages or fewer, no dialog opens.
    req.progress = [&](int page) { return step(page, pages); };
    QByteArray pdf;
    QString error;
    const bool made = RenderPdf(doc_, req, &pdf, &error);
    progress.reset();
    // An empty error means the render stopped without a failure, so it is shown as a cancel in the
    // status bar. Any other error shows a general message box, not the error text itself.
    if (!made) {
        if (error.isEmpty())
            statusBar()->showMessage(TranslateText(QStringLiteral("PDF-Export abgebrochen")));
        else
            prompts_->Error(this, TranslateText(QStringLiteral("Die PDF-Datei konnte nicht "
                                                               "erstellt werden.")));
        return;
    }
    // The PDF is rendered in memory first, so the file on disk is written only after rendering
    // succeeded.
    if (!WriteWholeFile(name, pdf)) {
        prompts_->Error(this, GetMessageText(19) + u' ' + name);
        return;
    }
    statusBar()->showMessage(
        (pages == 1 ? TranslateText(QStringLiteral("PDF mit einer Seite geschrieben: "))
                    : TranslateText(QStringLiteral("PDF mit %1 Seiten geschrieben: ")).arg(pages)) +
        name);
}

// saveDialogFor sets the usual suggested name, which is then changed. chopped(4) and right(4)
// split off ".pdf", so "Karte.pdf" becomes "Karte - Preisaushang.pdf", with the folder kept in
// front when the menu has a file. This relies on the suffix having four characters.
void TMainForm::exportPriceList() {
    // The PDF dialog, offering the menu's name with " - Preisaushang".
    saveDialogFor("SaveDialog4", QStringLiteral("pdf"));
    auto* dialog = findChild<TFileDialogSetup*>(QStringLiteral("SaveDialog4"));
    const QString suggested = dialog->suggestedName();
    dialog->setSuggestedName(suggested.chopped(4) + QStringLiteral(" - ") +
                             TranslateText(QStringLiteral("Preisaushang")) + suggested.right(4));
    const QString name = prompts_->SavePdfFileName(this, *dialog);
    if (name.isEmpty())
        return;
    QByteArray pdf;
    // The page limit is the default of a fresh TExportRequest, and no progress dialog is shown.
    if (!RenderPriceListPdf(doc_, &pdf, nullptr, TExportRequest().maxPages,
                            WebLanguageCode(language()))) {
        prompts_->Error(this, TranslateText(QStringLiteral("Der Preisaushang konnte nicht "
                                                           "erstellt werden.")));
        return;
    }
    if (!WriteWholeFile(name, pdf)) {
        prompts_->Error(this, GetMessageText(19) + u' ' + name);
        return;
    }
    statusBar()->showMessage(TranslateText(QStringLiteral("Preisaushang geschrieben: ")) + name);
}
