#pragma once

#include <array>
#include <utility>

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include "checking/LayoutCheck.h"
#include "layout/PageSetup.h"

// The rules of a clean page (checking/LayoutCheck.h) as tests use them: every
// paper the printer and the command line offer, and broken rules spelt out
// for a failure message.

struct NamedPaper {
    QString name; // "A5 landscape"
    TPageSetup setup;
};

// A3, A4, A5, A6, Letter and Legal, each upright and across, as whole sheets
// at 600 pixels per inch.
inline QList<NamedPaper> EveryPaper() {
    QList<NamedPaper> papers;
    for (const char* name : {"A3", "A4", "A5", "A6", "Letter", "Legal"})
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape})
            papers.append(
                {QString::fromLatin1(name) + (orientation == QPageLayout::Portrait
                                                  ? QString()
                                                  : QStringLiteral(" landscape")),
                 LayoutPageSetup(PaperSheet(PaperSizeNamed(QString::fromLatin1(name)), orientation),
                                 600)});
    return papers;
}

inline const char* RuleName(TLayoutFault::Kind kind) {
    switch (kind) {
    case TLayoutFault::Kind::Overlap:
        return "overlap";
    case TLayoutFault::Kind::Outside:
        return "outside the printable room";
    case TLayoutFault::Kind::HeadingAtFoot:
        return "heading at the foot";
    case TLayoutFault::Kind::NameCut:
        return "name cut";
    }
    return "?";
}

inline QString DescribeText(const TPlacedText& t) {
    const QRect& b = t.box;
    return QStringLiteral("\"%1\" (font %2, record %3/%4, box %5,%6 %7x%8)")
        .arg(t.text.left(40))
        .arg(int(t.role))
        .arg(t.category)
        .arg(t.position)
        .arg(b.x())
        .arg(b.y())
        .arg(b.width())
        .arg(b.height());
}

// One broken rule in words: the rule, the page and the texts.
inline QString DescribeFault(const QList<TPlacedPage>& pages, const TLayoutFault& f) {
    QString s =
        QStringLiteral("%1 on page %2").arg(QString::fromLatin1(RuleName(f.kind))).arg(f.page);
    const TPlacedPage* page = nullptr;
    for (const TPlacedPage& p : pages)
        if (p.number == f.page)
            page = &p;
    if (page && f.text >= 0)
        s += QStringLiteral(": ") + DescribeText(page->texts[f.text]);
    if (page && f.other >= 0)
        s += QStringLiteral(" and ") + DescribeText(page->texts[f.other]);
    if (f.kind == TLayoutFault::Kind::Outside && page) {
        const QRect& r = page->menuRoom;
        s += QStringLiteral(" room %1,%2 %3x%4")
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height());
    }
    if (f.kind == TLayoutFault::Kind::NameCut)
        s += QStringLiteral(" product %1/%2").arg(f.category).arg(f.position);
    return s;
}

// How many faults of each kind, in the order of the kinds.
using RuleCounts = std::array<int, 4>;
inline void CountFaults(const QList<TLayoutFault>& faults, RuleCounts& counts) {
    for (const TLayoutFault& f : faults)
        ++counts[size_t(f.kind)];
}

// The kinds of rule that `faults` break, each once, in the order of the kinds.
inline QList<TLayoutFault::Kind> BrokenRules(const QList<TLayoutFault>& faults) {
    QList<TLayoutFault::Kind> kinds;
    for (const auto kind : {TLayoutFault::Kind::Overlap, TLayoutFault::Kind::Outside,
                            TLayoutFault::Kind::HeadingAtFoot, TLayoutFault::Kind::NameCut})
        for (const TLayoutFault& f : faults)
            if (f.kind == kind) {
                kinds.append(kind);
                break;
            }
    return kinds;
}
