/*
 * Checks PlanPrint, which turns print settings and a callback giving the menu's page count into a
 * plan: a strategy, the pages chosen, the sheets in the order they go out, the copies left to the
 * job and the page count it used. A table of cases runs against a five-page menu, and each case
 * counts how often the callback is asked. The current-page cases expect the callback never to be
 * asked and a page count of -1.
 */
#include <QList>

#include <gtest/gtest.h>

#include "layout/PrintPlan.h"

namespace {

using Range = TPrintSettings::Range;
using S = PrintStrategy;

// A menu of five pages; the page is 3 in the preview.
TEST(PrintPlan, PagesOrderAndStrategy) {
    // pages is the selection in ascending order, and sheets is every page as it is sent, with
    // copies and reversal applied; counted says the page count is expected to be asked exactly
    // once.
    struct Case {
        const char* what;
        TPrintSettings settings;
        S strategy;
        QList<int> pages;
        QList<int> sheets;
        int copies;
        bool counted;
    };
    // Every case has page 3 as the current page; only the last case sets currentOnly.
    auto settings = [](Range range, QList<TPageSpan> spans, int copies, bool printerCopies,
                       bool collate, bool reverse, bool currentOnly = false) {
        TPrintSettings s;
        s.range = range;
        s.spans = spans;
        s.currentOnly = currentOnly;
        s.currentPage = 3;
        s.copies = copies;
        s.printerCopies = printerCopies;
        s.collate = collate;
        s.reverse = reverse;
        return s;
    };
    // Spans are clipped to the five pages, so {2,3},{5,9} gives 2, 3, 5 and {7,8} gives nothing.
    // When the printer makes three copies, the plan itself keeps one. The last case shows
    // currentOnly overriding a page range.
    const Case cases[] = {
        {"all pages",
         settings(Range::All, {}, 1, false, false, false),
         S::InOrder,
         {1, 2, 3, 4, 5},
         {1, 2, 3, 4, 5},
         1,
         true},
        {"a range of two spans",
         settings(Range::Pages, {{2, 3}, {5, 9}}, 1, false, false, false),
         S::InOrder,
         {2, 3, 5},
         {2, 3, 5},
         1,
         true},
        {"a range without spans is every page",
         settings(Range::Pages, {}, 1, false, false, false),
         S::InOrder,
         {1, 2, 3, 4, 5},
         {1, 2, 3, 4, 5},
         1,
         true},
        {"spans count only for a page range",
         settings(Range::All, {{2, 2}}, 1, false, false, false),
         S::InOrder,
         {1, 2, 3, 4, 5},
         {1, 2, 3, 4, 5},
         1,
         true},
        {"a range beyond the menu",
         settings(Range::Pages, {{7, 8}}, 1, false, false, false),
         S::InOrder,
         {},
         {},
         1,
         true},
        {"collated copies: one pass per copy",
         settings(Range::Pages, {{1, 2}}, 2, false, true, false),
         S::InOrder,
         {1, 2},
         {1, 2, 1, 2},
         2,
         true},
        {"uncollated copies are kept",
         settings(Range::Pages, {{1, 2}}, 2, false, false, false),
         S::KeepThenReplay,
         {1, 2},
         {1, 1, 2, 2},
         2,
         true},
        {"the printer makes the copies",
         settings(Range::Pages, {{1, 2}}, 3, true, false, false),
         S::InOrder,
         {1, 2},
         {1, 2},
         1,
         true},
        {"no copies asked is one",
         settings(Range::Pages, {{4, 5}}, 0, false, false, false),
         S::InOrder,
         {4, 5},
         {4, 5},
         1,
         true},
        {"last page first",
         settings(Range::Pages, {{2, 4}}, 1, false, false, true),
         S::KeepThenReplay,
         {2, 3, 4},
         {4, 3, 2},
         1,
         true},
        {"the printer's current page",
         settings(Range::Current, {}, 1, false, false, false),
         S::EachPageAlone,
         {3},
         {3},
         1,
         false},
        {"the job's current page",
         settings(Range::Pages, {{1, 1}}, 2, false, false, true, true),
         S::EachPageAlone,
         {3},
         {3, 3},
         2,
         false},
    };
    for (const Case& c : cases) {
        int counts = 0;
        // The callback counts its calls, so a plan that asks for the page count twice, or when it
        // needs none, fails.
        const TPrintPlan plan = PlanPrint(c.settings, [&] {
            ++counts;
            return 5;
        });
        EXPECT_EQ(plan.strategy, c.strategy) << c.what;
        EXPECT_EQ(plan.pages, c.pages) << c.what;
        EXPECT_EQ(plan.sheets, c.sheets) << c.what;
        EXPECT_EQ(plan.copies, c.copies) << c.what;
        EXPECT_EQ(counts, c.counted ? 1 : 0) << c.what;
        EXPECT_EQ(plan.pageCount, c.counted ? 5 : -1) << c.what;
    }
}

// The current page is never below 1, whatever the preview says.
TEST(PrintPlan, CurrentPageAtLeastOne) {
    TPrintSettings s;
    s.currentOnly = true;
    s.currentPage = 0;
    // The preview's page 0 is raised to 1; the callback returns 5, but its calls are not checked
    // here.
    EXPECT_EQ(PlanPrint(s, [] { return 5; }).pages, QList<int>{1});
}

} // namespace
