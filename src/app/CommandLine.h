#pragma once

#include <QString>
#include <QStringList>

#include "foundation/Repricing.h"

// What the program was asked to do on its command line.
struct TCommandLine {
    enum class Mode {
        Window,     // start the window, opening `file` when given
        Save,       // open `file`, save it as `output`
        ExportPdf,  // render `file` to the PDF `output`
        ExportPng,  // render one page of `file` to the PNG `output`
        LayoutJson, // write the drawing calls of one page to `output` ("-": stdout)
        ExportCsv,  // write the categories and products of `file` as CSV to `output`
        PriceList,  // render the price list of `file` to the PDF `output`
        Check,      // list what the menu check finds in `file`
        ExportHtml, // write `file` as a web page to `output`
        ExportQr,   // write the QR code of the menu's web address to `output`
        Reprice,    // change the prices of `file` by `priceChange`, save as `output`
        ImportCsv,  // import `csv` into `file` (or an empty menu), then save to
                    // `output` and/or render the PDF `pdfOutput`
        Help,       // print the usage
        Version,    // print the program's name and version
        Error,      // print `error` and stop
    };
    Mode mode = Mode::Window;
    QString file;
    QString output;
    QString csv;       // --import-csv
    QString pdfOutput; // --export-pdf together with --import-csv
    int page = 0;      // 0: not given
    double zoom = 100;
    int dpi = 96;
    // --paper and --landscape: the paper pages are laid out for (empty: A4 at
    // 600 dpi as always), across when `landscape`.
    QString paper;
    bool landscape = false;
    bool pdfa = false; // --pdfa: the PDF as PDF/A-1b
    QString error;
    // --reprice with --round and --category: the change, and the category
    // it is limited to (empty: the whole menu).
    TPriceChange priceChange;
    QString category;

    bool Headless() const { return mode != Mode::Window; }
};

// Parses the arguments after the program name. Options and the menu file
// may come in any order; the file is the one argument that is no option (or
// every argument after "--"). Without an output option the file is opened in
// the window; plain file names without any option open the first and ignore
// the rest. Unknown options, and a second file beside options, are errors.
TCommandLine ParseCommandLine(const QStringList& args);

// The usage text for --help.
QString CommandLineUsage();

// The program's name and version, for --version.
QString ProgramVersion();

// Runs a command that needs no window (needs a QGuiApplication for the
// renderings). Returns the exit code; on failure `errorOut` holds one line.
// What the command prints on standard output goes into `report` (the menu
// check: one line per finding; exit code 1 when there are findings, 2 when
// the file cannot be read). A command that succeeds with a note for the
// user (prices of a CSV import that could not be read) gives it, one line,
// in `warning`.
int RunHeadless(const TCommandLine& cl, QString* errorOut, QString* report = nullptr,
                QString* warning = nullptr);
