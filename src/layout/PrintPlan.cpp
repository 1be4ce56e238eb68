/*
 * Plans which pages a print job prints and in what order the printer receives them. PlanPrint
 * picks the pages and asks countPages for the total only when more than the current page may be
 * printed. SheetSequence expands the pages by copies, collation and reversal into the order of
 * sheets. The strategy tells the caller whether that order can be printed in one pass or needs
 * pages kept and replayed.
 */
#include "layout/PrintPlan.h"

#include <algorithm>

QList<int> SheetSequence(const QList<int>& pages, int copies, bool collate, bool reverse) {
    QList<int> order = pages;
    if (reverse)
        std::reverse(order.begin(), order.end());
    copies = std::max(copies, 1);
    QList<int> sheets;
    sheets.reserve(order.size() * copies);
    if (collate) {
        for (int c = 0; c < copies; ++c)
            sheets += order;
    } else {
        for (int page : order)
            for (int c = 0; c < copies; ++c)
                sheets.append(page);
    }
    return sheets;
}

namespace {

bool chosen(const TPrintSettings& settings, int page) {
    // No page range, or a range without spans, chooses every page.
    if (settings.range != TPrintSettings::Range::Pages || settings.spans.isEmpty())
        return true;
    return std::any_of(settings.spans.cbegin(), settings.spans.cend(),
                       [page](const TPageSpan& s) { return s.from <= page && page <= s.to; });
}

} // namespace

TPrintPlan PlanPrint(const TPrintSettings& settings, const std::function<int()>& countPages) {
    TPrintPlan plan;
    const bool single = settings.currentOnly || settings.range == TPrintSettings::Range::Current;
    if (single) {
        plan.pages.append(std::max(settings.currentPage, 1));
    } else {
        plan.pageCount = countPages();
        for (int page = 1; page <= plan.pageCount; ++page)
            if (chosen(settings, page))
                plan.pages.append(page);
    }
    // When the printer makes the copies itself, each page is sent once.
    plan.copies = settings.printerCopies ? 1 : std::max(settings.copies, 1);
    plan.sheets = SheetSequence(plan.pages, plan.copies, settings.collate, settings.reverse);
    if (single)
        plan.strategy = PrintStrategy::EachPageAlone;
    else if (!settings.reverse && (plan.copies == 1 || settings.collate))
        plan.strategy = PrintStrategy::InOrder;
    else
        plan.strategy = PrintStrategy::KeepThenReplay;
    return plan;
}
