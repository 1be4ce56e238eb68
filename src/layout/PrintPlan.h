#pragma once

#include <functional>

#include <QList>

// What a print job prints, in which order and how: decided from plain values,
// so that it can be told without a printer. PrintMenu reads the job and the
// printer into a TPrintSettings and carries out the TPrintPlan.

// The sheets of a job in printing order: `pages` (ascending), backwards when
// `reverse`, `copies` times, each copy whole when `collate`, else every page
// `copies` times in a row.
QList<int> SheetSequence(const QList<int>& pages, int copies, bool collate, bool reverse);

// Pages `from` to `to` of a page range, both included.
struct TPageSpan {
    int from = 1;
    int to = 1;
};

// The job and the printer's settings.
struct TPrintSettings {
    enum class Range {
        All,     // every page of the menu (also a printer's "selection")
        Pages,   // the pages of `spans`
        Current, // the current page
    };
    Range range = Range::All;
    QList<TPageSpan> spans;     // Pages: the chosen pages; none: every page
    bool currentOnly = false;   // the job itself asks for the current page alone
    int currentPage = 1;        // the page the preview shows
    int copies = 1;             // copies asked for
    bool printerCopies = false; // the printer makes the copies itself
    bool collate = false;       // each copy whole, else each page its copies in a row
    bool reverse = false;       // last page first
};

// How a plan draws its sheets.
enum class PrintStrategy {
    // One layout call per sheet for the one page printed (the current page).
    EachPageAlone,
    // Passes over the menu that draw the chosen pages as they come, one pass
    // per copy.
    InOrder,
    // One pass that keeps every chosen page; the sheets are then drawn from
    // what it kept, in any order and as often as needed.
    KeepThenReplay,
};

struct TPrintPlan {
    PrintStrategy strategy = PrintStrategy::EachPageAlone;
    QList<int> pages;  // the pages chosen, ascending, each once
    QList<int> sheets; // the sheets in printing order
    int copies = 1;    // copies the program makes (1 when the printer makes them)
    // The menu's page count when the plan had to count the pages, else -1.
    int pageCount = -1;
};

// The plan for `settings`. `countPages` gives the number of pages of the menu
// and is called only when the plan needs it (not for the current page alone).
// A range that holds none of the menu's pages gives a plan without pages.
TPrintPlan PlanPrint(const TPrintSettings& settings, const std::function<int()>& countPages);
