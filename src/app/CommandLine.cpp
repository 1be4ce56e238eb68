/*
 * Turns the program's arguments into a TCommandLine and runs the modes that need no window.
 * ParseCommandLine walks the arguments once, gathering file names, option values and the output
 * options in their order, and then checks which combinations may go together. It returns a command
 * line in Error mode, carrying a message, at the first problem. RunHeadless opens the menu, or for
 * a CSV import delegates to RunImport, then renders or converts it and writes the result through
 * WriteOutput. Exit code 2 means unusable arguments, or an unreadable file in check mode; 1 means
 * any other failure, or findings when checking.
 */
#include "app/CommandLine.h"

#include <QFileInfo>
#include <QUndoStack>

#include "app/DataFiles.h"
#include "checking/MenuCheck.h"
#include "editing/MenuEditor.h"
#include "files/CsvFile.h"
#include "files/FileAccess.h"
#include "files/MenuFile.h"
#include "files/OutputFile.h"
#include "foundation/MenuDocument.h"
#include "foundation/NamedSettings.h"
#include "layout/Export.h"
#include "layout/PageSetup.h"
#include "texture/Texture.h"
#include "web/QrCode.h"
#include "web/WebPage.h"

namespace {

using Mode = TCommandLine::Mode;

// RunHeadless turns the message held here into its error text and exit code 2.
TCommandLine failure(const QString& text) {
    TCommandLine cl;
    cl.mode = Mode::Error;
    cl.error = text;
    return cl;
}

// The request keeps a pointer to `texture`, so the caller's texture must outlive the request.
TExportRequest ExportRequest(const TCommandLine& cl, const MenuDocument& doc, TTexture& texture) {
    TExportRequest req;
    req.view.texture = &texture;
    req.title = doc.text(TextSetting::Heading);
    req.pdfa = cl.pdfa;
    req.page = cl.page;
    req.zoom = cl.zoom;
    req.dpi = cl.dpi;
    // --landscape without --paper lays out an A4 sheet turned sideways; the paper setup keeps the
    // resolution that the default request's paper already has.
    if (!cl.paper.isEmpty() || cl.landscape) {
        // A chosen paper is laid out as a printer set to it lays it out,
        // on a sheet of that paper.
        req.sheet = PaperSheet(PaperSizeNamed(cl.paper.isEmpty() ? QStringLiteral("A4") : cl.paper),
                               cl.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        req.paper = LayoutPageSetup(req.sheet, req.paper.pdpi);
    }
    return req;
}

// Everything is read and rendered before anything is written.
int RunImport(const TCommandLine& cl, MenuDocument& doc, QString* errorOut, QString* warning) {
    QString error;
    if (!cl.file.isEmpty()) {
        // Checked before opening, so a missing file gets its own message rather than a reading
        // error.
        if (!QFileInfo::exists(cl.file)) {
            *errorOut = QStringLiteral("the menu file \"%1\" does not exist").arg(cl.file);
            return 1;
        }
        if (!OpenMenuFile(cl.file, doc, &error)) {
            *errorOut = QStringLiteral("cannot read the menu file \"%1\": %2").arg(cl.file, error);
            return 1;
        }
    } else {
        // A menu made from scratch; the command line speaks German.
        SetNewMenuDefaults(doc, true);
    }
    QByteArray csv;
    // ReadRegularFile reads the CSV file, with MaxCsvFileBytes as the limit on how much it takes.
    const TFileRead read = ReadRegularFile(cl.csv, MaxCsvFileBytes, &csv);
    if (!read.ok()) {
        *errorOut = QStringLiteral("cannot read the CSV file \"%1\": %2").arg(cl.csv, read.error);
        return 1;
    }
    int unreadablePrices = 0;
    // Prices that cannot be read do not refuse the file; they are only counted, for the warning at
    // the end.
    const QList<TCsvLine> lines = ReadCsv(csv, &error, &unreadablePrices);
    if (!error.isEmpty()) {
        *errorOut = QStringLiteral("cannot import the CSV file \"%1\": %2").arg(cl.csv, error);
        return 1;
    }
    QUndoStack stack;
    // The undo stack is local and discarded; only the edited document matters here.
    TMenuEditor editor(doc, stack);
    editor.importCsv(lines);

    QByteArray pdf;
    // The PDF is rendered into memory before either file is written, so a failed render leaves
    // both outputs unwritten.
    if (!cl.pdfOutput.isEmpty()) {
        TTexture texture(ProgramDataFolder());
        texture.Prepare(doc);
        if (!RenderPdf(doc, ExportRequest(cl, doc, texture), &pdf, &error)) {
            *errorOut = error;
            return 1;
        }
    }
    // The menu file is written before the PDF.
    if (!cl.output.isEmpty() && !WriteOutput(cl.output, MenuFileBytes(doc), &error)) {
        *errorOut = error;
        return 1;
    }
    if (!cl.pdfOutput.isEmpty() && !WriteOutput(cl.pdfOutput, pdf, &error)) {
        *errorOut = error;
        return 1;
    }
    // The warning is set only after both writes succeed and only when the caller asked for one;
    // for 3 prices it reads "3 prices could not be read and were set to 0".
    if (unreadablePrices > 0 && warning)
        *warning = unreadablePrices == 1
                       ? QStringLiteral("1 price could not be read and was set to 0")
                       : QStringLiteral("%1 prices could not be read and were set to 0")
                             .arg(unreadablePrices);
    return 0;
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& args) {
    TCommandLine cl;
    // A lone "-" is no option (it names standard output where an output goes).
    auto isOption = [](const QString& a) {
        // "-" counts as a file, so "--layout-json -" takes it as the value and a lone "-"
        // elsewhere lands among the files.
        return a.startsWith(QLatin1Char('-')) && a != QLatin1String("-");
    };

    bool havePage = false, haveZoom = false, haveDpi = false, tooMany = false;
    // With "--", "menolux -- a b" still counts as having options, so the second file is then
    // refused.
    bool optionsEnded = false; // after "--" every argument is a file
    bool anyOption = false;
    bool reprice = false, haveRepriceOption = false;
    // Every output option with its value, in order, including repeats and --check; used later to
    // count outputs and to pair an import with --save and --export-pdf.
    QList<std::pair<Mode, QString>> outputs;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (optionsEnded || !isOption(a)) {
            files << a;
            continue;
        }
        anyOption = true;
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Help and version win over everything parsed so far: "--save a -h" gives Help.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            cl.mode = Mode::Help;
            return cl;
        }
        if (a == QLatin1String("--version")) {
            cl.mode = Mode::Version;
            return cl;
        }
        if (a == QLatin1String("--check")) {
            outputs.append({Mode::Check, QString()});
            // Only the first output option chooses the mode; a second one is remembered as too
            // many.
            if (cl.mode == Mode::Window)
                cl.mode = Mode::Check;
            else
                tooMany = true;
            continue;
        }
        if (a == "--landscape") {
            cl.landscape = true;
            continue;
        }
        if (a == "--pdfa") {
            cl.pdfa = true;
            continue;
        }
        if (a == "--paper") {
            // The name is checked before it is consumed, so a missing or unknown paper fails here.
            if (i + 1 >= args.size() || !PaperSizeNamed(args.at(i + 1)).isValid())
                return failure(QStringLiteral("--paper needs A3, A4, A5, A6, Letter or Legal"));
            cl.paper = args.at(++i);
            continue;
        }
        // A repeated --round or --category overwrites the earlier value.
        if (a == "--reprice" || a == "--round" || a == "--category") {
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
                return failure(QStringLiteral("%1 needs a value (see menolux --help)").arg(a));
            const QString value = args.at(++i);
            if (a == "--round") {
                if (!ParseRounding(value, &cl.priceChange.rounding))
                    return failure(QStringLiteral("--round needs none, 0.1, 0.5, 0.9 or 1"));
                haveRepriceOption = true;
            } else if (a == "--category") {
                cl.category = value;
                haveRepriceOption = true;
            } else {
                if (!ParsePriceChange(value, &cl.priceChange))
                    return failure(QStringLiteral("--reprice needs a percentage (10%, -5%) or an "
                                                  "amount (0.50, -1)"));
                reprice = true;
            }
            continue;
        }
        // Any other argument starting with "-" that is not listed here is refused as unknown.
        const bool takesValue = a == "--save" || a == "--export-pdf" || a == "--export-png" ||
                                a == "--layout-json" || a == "--page" || a == "--zoom" ||
                                a == "--dpi" || a == "--import-csv" || a == "--export-csv" ||
                                a == "--export-price-list" || a == "--export-html" ||
                                a == "--export-qr";
        if (!takesValue)
            return failure(QStringLiteral("unknown option %1 (see menolux --help)").arg(a));
        if (i + 1 >= args.size())
            return failure(QStringLiteral("%1 needs a value (see menolux --help)").arg(a));
        // The value is taken as it stands even if it begins with "-": "--save -" names standard
        // output, and "--save --page" saves to a file called "--page".
        const QString value = args.at(++i);
        // An empty value names no file and no number: "--export-pdf ''" would
        // otherwise pass and write nothing.
        if (value.isEmpty())
            return failure(QStringLiteral("%1 needs a value (see menolux --help)").arg(a));
        // Each output is recorded in `outputs`, but only the first one sets the mode and the
        // output path; later ones return false.
        auto setMode = [&](Mode m) {
            outputs.append({m, value});
            if (cl.mode != Mode::Window)
                return false;
            cl.mode = m;
            cl.output = value;
            return true;
        };
        bool ok = true;
        // --import-csv takes no part in setMode and is not listed in `outputs`; the import branch
        // below sets the mode.
        if (a == "--import-csv") {
            if (!cl.csv.isEmpty())
                return failure(QStringLiteral("give --import-csv only once"));
            cl.csv = value;
            continue;
        }
        // For --page, --zoom and --dpi none of these branches runs and `ok` stays true.
        if (a == "--export-csv")
            ok = setMode(Mode::ExportCsv);
        else if (a == "--save")
            ok = setMode(Mode::Save);
        else if (a == "--export-pdf")
            ok = setMode(Mode::ExportPdf);
        else if (a == "--export-png")
            ok = setMode(Mode::ExportPng);
        else if (a == "--layout-json")
            ok = setMode(Mode::LayoutJson);
        else if (a == "--export-price-list")
            ok = setMode(Mode::PriceList);
        else if (a == "--export-html")
            ok = setMode(Mode::ExportHtml);
        else if (a == "--export-qr")
            ok = setMode(Mode::ExportQr);
        if (!ok)
            tooMany = true;
        // A repeated --page, --zoom or --dpi keeps its last value.
        if (a == "--page") {
            cl.page = value.toInt(&ok);
            if (!ok || cl.page < 1 || cl.page > 10000)
                return failure(QStringLiteral("--page needs a page number from 1 to 10000"));
            havePage = true;
        } else if (a == "--zoom") {
            cl.zoom = value.toDouble(&ok);
            // The negated range test also refuses NaN, which fails every comparison.
            if (!ok || !(cl.zoom >= 10 && cl.zoom <= 1000))
                return failure(QStringLiteral("--zoom needs a percentage from 10 to 1000"));
            haveZoom = true;
        } else if (a == "--dpi") {
            cl.dpi = value.toInt(&ok);
            if (!ok || cl.dpi < 10 || cl.dpi > 2400)
                return failure(QStringLiteral("--dpi needs a resolution from 10 to 2400"));
            haveDpi = true;
        }
    }
    // The paper is for what is laid out.
    const QString paperError = QStringLiteral(
        "--paper and --landscape go with --export-pdf, --export-png and --layout-json");
    auto paperMisplaced = [&](bool laidOut) {
        // Paper or landscape given for a mode that lays out no pages.
        return (!cl.paper.isEmpty() || cl.landscape) && !laidOut;
    };
    if (!cl.csv.isEmpty()) {
        // An import goes into FILE or an empty menu, then to --save and/or --export-pdf.
        cl.mode = Mode::ImportCsv;
        // Cleared because setMode has put the first output's value here; for "--import-csv in.csv
        // --save a.mnx --export-pdf b.pdf", output becomes a.mnx and pdfOutput becomes b.pdf.
        cl.output.clear();
        bool haveSave = false, havePdf = false;
        for (const auto& [m, value] : outputs) {
            if (m == Mode::Save && !haveSave) {
                cl.output = value;
                haveSave = true;
            } else if (m == Mode::ExportPdf && !havePdf) {
                cl.pdfOutput = value;
                havePdf = true;
            } else {
                return failure(QStringLiteral("--import-csv goes with --save and/or --export-pdf, "
                                              "each at most once"));
            }
        }
        if (!haveSave && !havePdf)
            return failure(QStringLiteral("--import-csv needs --save and/or --export-pdf"));
        if (files.size() > 1)
            return failure(QStringLiteral("give at most one menu file (see menolux --help)"));
        // Empty when no file is given, which makes RunImport start a new menu.
        cl.file = files.value(0);
        if (haveZoom || haveDpi)
            return failure(
                QStringLiteral("--zoom and --dpi go with --export-png and --layout-json"));
        if (havePage && !havePdf)
            return failure(QStringLiteral("--page goes with --export-pdf"));
        if (paperMisplaced(havePdf))
            return failure(paperError);
        if (cl.pdfa && !havePdf)
            return failure(QStringLiteral("--pdfa goes with --export-pdf"));
        return cl;
    }
    if (haveRepriceOption && !reprice)
        return failure(QStringLiteral("--round and --category go with --reprice"));
    if (reprice) {
        // The changed menu is saved: --reprice goes with --save alone.
        if (!cl.csv.isEmpty() || outputs.size() != 1 || outputs.constFirst().first != Mode::Save)
            return failure(QStringLiteral("--reprice goes with --save OUT.mnx"));
        if (havePage || haveZoom || haveDpi)
            return failure(QStringLiteral("--page, --zoom and --dpi do not go with --reprice"));
        if (paperMisplaced(false))
            return failure(paperError);
        if (cl.pdfa)
            return failure(QStringLiteral("--pdfa goes with --export-pdf"));
        if (files.size() != 1)
            return failure(QStringLiteral("give exactly one menu file (see menolux --help)"));
        // Reached only with exactly one --save and no other output, so cl.output already holds the
        // save path set by setMode.
        cl.mode = Mode::Reprice;
        cl.file = files.constFirst();
        return cl;
    }
    if (tooMany || outputs.size() > 1)
        return failure(QStringLiteral("give only one of --save, --export-pdf, --export-png, "
                                      "--layout-json, --export-csv, --export-price-list, "
                                      "--export-html, --export-qr and --check"));
    // Plain file names open the first in the window, as a file manager
    // passing several files expects; with options a second file is a mistake.
    if (!anyOption) {
        cl.file = files.value(0);
        return cl;
    }
    if (files.size() > 1)
        return failure(QStringLiteral("give only one menu file; \"%1\" is a second one "
                                      "(see menolux --help)")
                           .arg(files.at(1)));
    // Paper options are allowed only in the three modes that lay out pages.
    if (paperMisplaced(cl.mode == Mode::ExportPdf || cl.mode == Mode::ExportPng ||
                       cl.mode == Mode::LayoutJson))
        return failure(paperError);
    // Options without an output, such as "--page 2 m.mnx", are refused; paper options alone were
    // already refused above.
    if (cl.mode == Mode::Window) {
        // The window takes no options.
        if (havePage || haveZoom || haveDpi || cl.pdfa)
            return failure(QStringLiteral("options need one of --save, --export-pdf, "
                                          "--export-png, --layout-json, --export-csv or "
                                          "--import-csv (see menolux --help)"));
        cl.file = files.value(0);
        return cl;
    }
    if (cl.pdfa && cl.mode != Mode::ExportPdf)
        return failure(QStringLiteral("--pdfa goes with --export-pdf"));
    if (files.isEmpty())
        return failure(QStringLiteral("give exactly one menu file (see menolux --help)"));
    cl.file = files.constFirst();
    // PNG has no default page, unlike --layout-json, which uses page 1.
    if (cl.mode == Mode::ExportPng && !havePage)
        return failure(QStringLiteral("--export-png needs --page N"));
    if ((haveZoom || haveDpi) && cl.mode != Mode::ExportPng && cl.mode != Mode::LayoutJson)
        return failure(QStringLiteral("--zoom and --dpi go with --export-png and --layout-json"));
    // The extension decides later whether RunHeadless writes SVG or PNG.
    if (cl.mode == Mode::ExportQr &&
        !cl.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
        !cl.output.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return failure(QStringLiteral("--export-qr needs an output file ending in .png or .svg"));
    if (havePage &&
        (cl.mode == Mode::PriceList || cl.mode == Mode::ExportHtml || cl.mode == Mode::ExportQr))
        return failure(QStringLiteral("--page does not go with %1")
                           .arg(cl.mode == Mode::PriceList ? QStringLiteral("--export-price-list")
                                : cl.mode == Mode::ExportHtml ? QStringLiteral("--export-html")
                                                              : QStringLiteral("--export-qr")));
    // --page is left to --export-pdf, --export-png and --layout-json.
    if (havePage && (cl.mode == Mode::Save || cl.mode == Mode::ExportCsv || cl.mode == Mode::Check))
        return failure(QStringLiteral("--page does not go with %1")
                           .arg(cl.mode == Mode::Save        ? QStringLiteral("--save")
                                : cl.mode == Mode::ExportCsv ? QStringLiteral("--export-csv")
                                                             : QStringLiteral("--check")));
    return cl;
}

QString CommandLineUsage() {
    return QStringLiteral(
        "Usage:\n"
        "  menolux [FILE.mnx]\n"
        "      Start the window, opening FILE.\n"
        "  menolux --save OUT.mnx FILE.mnx\n"
        "      Open FILE and save it as OUT.\n"
        "  menolux --export-pdf OUT.pdf [--page N] [--pdfa] FILE.mnx\n"
        "      Every page (or page N) at physical size, A4 at 600 dpi; titled with the\n"
        "      heading, language German. --pdfa: PDF/A-1b as far as Qt's PDF writer\n"
        "      makes it (fonts embedded, sRGB output intent, XMP identification).\n"
        "  menolux --export-png OUT.png --page N [--zoom Z] [--dpi D] FILE.mnx\n"
        "      Page N as the preview shows it (zoom 10-1000 %, default 100; dpi default 96).\n"
        "  menolux --layout-json OUT.json|- [--page N] [--zoom Z] [--dpi D] FILE.mnx\n"
        "      Every drawing call of page N (default 1) as JSON.\n"
        "  menolux --export-csv OUT.csv FILE.mnx\n"
        "      Write the categories and products of FILE as CSV (Windows-1252).\n"
        "  menolux --import-csv IN.csv [--save OUT.mnx] [--export-pdf OUT.pdf [--page N]]\n"
        "          [FILE.mnx]\n"
        "      Add the products of IN to FILE (or to an empty menu), then save and/or\n"
        "      export; at least one of --save and --export-pdf. Prices that cannot be\n"
        "      read are set to 0, and one line on standard error says how many.\n"
        "  menolux --reprice PERCENT%|AMOUNT [--round none|0.1|0.5|0.9|1]\n"
        "          [--category NAME] --save OUT.mnx FILE.mnx\n"
        "      Change every price of FILE (or of category NAME) by a percentage (10%,\n"
        "      -5%) or an amount (0.50, -1), rounded to the cent, to 0.10, to ,50/,00,\n"
        "      to ,90 or to whole units; prices on request and free texts stay.\n"
        "  menolux --export-price-list OUT.pdf FILE.mnx\n"
        "      The price list for the entrance: heading, categories, names, quantities\n"
        "      and prices, A4 pages in the card's fonts.\n"
        "  menolux --export-html OUT.html FILE.mnx\n"
        "      The menu as one self-contained web page (HTML5, styles and texture inside,\n"
        "      allergens written out, an optional allergen filter).\n"
        "  menolux --export-qr OUT.png|OUT.svg FILE.mnx\n"
        "      The QR code of the menu's web address (\"Adresse der Webseite\" on the\n"
        "      tab Layout) as PNG or SVG; refused when the menu has none.\n"
        "  menolux --check FILE.mnx\n"
        "      List what a guest or an inspector would object to, one line each, the\n"
        "      layout of the A4 pages included (exit code 0: nothing found, 1: findings,\n"
        "      2: FILE cannot be read).\n"
        "  menolux --help\n"
        "      Show this text.\n"
        "  menolux --version\n"
        "      Show the program's name and version.\n"
        "--paper A3|A4|A5|A6|Letter|Legal and --landscape, with --export-pdf, --export-png\n"
        "and --layout-json, lay the pages out for that paper (A4 when only --landscape)\n"
        "as a printer without margins set to it does, and make the PDF's sheets that size.\n"
        "Options and FILE may come in any order; after -- every argument is a file.\n"
        "OUT may be - for standard output. An existing device or named pipe given as OUT\n"
        "is written into, never replaced; other files are replaced only once complete.\n"
        "Errors print one line and exit with a non-zero code; nothing is written then.\n");
}

QString ProgramVersion() {
    // MENOLUX_VERSION has to expand to a string literal, which is joined to the text at compile
    // time.
    return QStringLiteral("Menolux " MENOLUX_VERSION);
}

int RunHeadless(const TCommandLine& cl, QString* errorOut, QString* report, QString* warning) {
    if (cl.mode == Mode::Error) {
        *errorOut = cl.error;
        return 2;
    }
    // These modes do nothing here and return success; Error mode has already returned above.
    if (cl.mode == Mode::Help || cl.mode == Mode::Version || cl.mode == Mode::Window)
        return 0;

    MenuDocument doc;
    QString error;
    // Import is handled before the existence check, because its menu file is optional.
    if (cl.mode == Mode::ImportCsv)
        return RunImport(cl, doc, errorOut, warning);
    if (!QFileInfo::exists(cl.file)) {
        *errorOut = QStringLiteral("the menu file \"%1\" does not exist").arg(cl.file);
        // In check mode, code 1 means findings, so a file that cannot be read gets 2.
        return cl.mode == Mode::Check ? 2 : 1;
    }
    if (!OpenMenuFile(cl.file, doc, &error)) {
        *errorOut = QStringLiteral("cannot read the menu file \"%1\": %2").arg(cl.file, error);
        return cl.mode == Mode::Check ? 2 : 1;
    }
    if (cl.mode == Mode::Reprice) {
        QUndoStack stack;
        TMenuEditor editor(doc, stack);
        int category = -1;
        // The first category whose name matches exactly is used; without --category, -1 is passed
        // on to productsOf.
        if (!cl.category.isEmpty()) {
            for (int k = 0; k < doc.categoryCount() && category < 0; ++k)
                if (doc.categoryName(k) == cl.category)
                    category = k;
            if (category < 0) {
                *errorOut = QStringLiteral("the menu has no category \"%1\"").arg(cl.category);
                return 1;
            }
        }
        editor.changePrices(editor.productsOf(category), cl.priceChange);
        if (!WriteOutput(cl.output, MenuFileBytes(doc), &error)) {
            *errorOut = error;
            return 1;
        }
        return 0;
    }
    if (cl.mode == Mode::Check) {
        // The exit code depends only on whether there are findings; the report text is collected
        // only when the caller passed a string for it.
        const QList<TMenuFinding> findings = CheckMenu(doc);
        for (const TMenuFinding& f : findings)
            if (report)
                *report += FindingText(doc, f) + u'\n';
        return findings.isEmpty() ? 0 : 1;
    }
    if (cl.mode == Mode::PriceList) {
        QByteArray pdf;
        // The write runs only when rendering succeeded; `error` holds the message of whichever
        // step failed.
        if (!RenderPriceListPdf(doc, &pdf, &error) || !WriteOutput(cl.output, pdf, &error)) {
            *errorOut = error;
            return 1;
        }
        return 0;
    }
    if (cl.mode == Mode::ExportHtml) {
        // The page in German, with the menu's texture when it can be found.
        TTexture texture(ProgramDataFolder());
        texture.Prepare(doc);
        TWebPageOptions options;
        options.texture = texture.image();
        if (!WriteOutput(cl.output, WebPageHtml(doc, options), &error)) {
            *errorOut = error;
            return 1;
        }
        return 0;
    }
    if (cl.mode == Mode::ExportQr) {
        const QString address = MenuWebAddress(doc);
        // Encoding runs before the checks, and an empty address gets its own message ahead of the
        // encoding result.
        const TQrCode code = TQrCode::Encode(address.toUtf8());
        if (address.isEmpty() || code.isNull()) {
            *errorOut = address.isEmpty()
                            ? QStringLiteral("the menu has no web address (set \"Adresse der "
                                             "Webseite\" on the tab Layout)")
                            : QStringLiteral("the web address is too long for a QR code");
            return 1;
        }
        // Parsing has already required .png or .svg, so any name not ending in .svg gets PNG.
        const bool svg = cl.output.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
        if (!WriteOutput(cl.output, svg ? code.svg() : code.png(), &error)) {
            *errorOut = error;
            return 1;
        }
        return 0;
    }
    if (cl.mode == Mode::Save || cl.mode == Mode::ExportCsv) {
        const QByteArray bytes =
            cl.mode == Mode::Save ? MenuFileBytes(doc) : WriteCsv(doc, CsvHeader());
        if (!WriteOutput(cl.output, bytes, &error)) {
            *errorOut = error;
            return 1;
        }
        return 0;
    }

    // The texture named in the menu, looked up in the current directory, then
    // in the program's data folder.
    TTexture texture(ProgramDataFolder());
    // What is left are the modes that lay out pages: PDF, PNG and layout JSON.
    texture.Prepare(doc);
    const TExportRequest req = ExportRequest(cl, doc, texture);
    QByteArray bytes;
    bool ok = false;
    switch (cl.mode) {
    case Mode::ExportPdf:
        ok = RenderPdf(doc, req, &bytes, &error);
        break;
    case Mode::ExportPng:
        ok = RenderPng(doc, req, &bytes, &error);
        break;
    case Mode::LayoutJson:
        ok = RenderLayoutJson(doc, req, &bytes, &error);
        break;
    default:
        break;
    }
    // Nothing is written unless rendering succeeded.
    if (!ok || !WriteOutput(cl.output, bytes, &error)) {
        *errorOut = error;
        return 1;
    }
    return 0;
}
