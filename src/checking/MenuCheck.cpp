/*
 * Checks a menu document and reports each problem as a finding, then turns each finding into a
 * one-line text. CheckMenu walks every record of every category: the marker groups in its name are
 * checked against the legends, its name and description are checked for prices that are not final,
 * and products are checked for a quantity and a price. Legend entries that no name cites are
 * reported next. Last come the findings of CheckPages, which lays the menu out through
 * CheckLayout, quotes the drawn texts and drops repeats. FindingText builds the sentence for page
 * findings in PageFindingText and for the others from a table indexed by kind.
 */
#include "checking/MenuCheck.h"

#include <algorithm>
#include <utility>

#include <QRegularExpression>
#include <QSet>

#include "checking/LayoutCheck.h"
#include "foundation/MenuDocument.h"
#include "foundation/Texts.h"

namespace {

// A price as a guest reads it: an amount with the currency before or after
// it ("12 €", "€ 12,90", "12,- €"), or with two decimals ("12,90", "4.50")
// unless a unit follows ("7.30 Uhr", "0,25 l").
const QString PricePattern =
    QStringLiteral(
        R"((?:(?:€|EUR\b|Euro\b)\s*%1|%1\s*(?:€|EUR\b|Euro\b)|\d+[.,]\d\d(?!\d)%2|\d+,-))")
        .arg(QStringLiteral(R"(\d+(?:[.,](?:\d{1,2}|-))?)"),
             QStringLiteral(R"((?!\s*(?:Uhr|h|l|cl|ml|dl|g|kg|cm|mm|%)\b|\s*%))"));

// "ab 12,90", "ca. 5 €", "12,90 - 15,90", "5 bis 7 €": no final price.
const QRegularExpression& NoFinalPrice() {
    // Built once and shared. It flags an amount after "ab" or "ca.", and a range whose second end
    // is a full price (the first end may be a bare number, as in "5 bis 7 €"). It ignores case.
    static const QRegularExpression re(
        QStringLiteral(
            R"((?:(?<!\w)(?:ab|ca\.)\s*%1|%1\s*(?:-|–|bis)\s*%1|\d+(?:[.,]\d{1,2})?\s*(?:-|–|bis)\s*%1))")
            .arg(PricePattern),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Expects a category that has products and a position below ProductCount. Unlike ProductCount, it
// does not check for a null list.
const TProduktRec& Product(MenuDocument& doc, int category, int position) {
    return *static_cast<const TProduktRec*>(doc.products(category)->GetObject(uint32_t(position)));
}

int ProductCount(MenuDocument& doc, int category) {
    TDynaArray* products = doc.products(category);
    return products ? int(products->count()) : 0;
}

// A normal product: not a free text (price below 0).
bool IsProduct(const TProduktRec& p) {
    return p.price >= 0;
}

// A text of a page as a finding quotes it: on one line, at most 40
// characters.
QString Quoted(const QString& text) {
    const QString t = text.simplified();
    return t.size() <= 40 ? t : t.left(39) + QChar(0x2026);
}

} // namespace

// cited holds one set of cited legend indices per legend, indexed by the legend's enum value. It
// is filled while the records are walked and read afterwards for the unused entries.
QList<TMenuFinding> CheckMenu(MenuDocument& doc, const TPageSetup& paper) {
    QList<TMenuFinding> findings;
    QSet<int> cited[2];
    for (int k = 0; k < doc.categoryCount(); ++k) {
        const int count = ProductCount(doc, k);
        // How many products of the category state a quantity.
        int withQuantity = 0, products = 0;
        // Free texts are left out of both counts, so the quantity rule compares a product only
        // with real products.
        for (int j = 0; j < count; ++j) {
            const TProduktRec& p = Product(doc, k, j);
            if (!IsProduct(p))
                continue;
            ++products;
            if (!TextOf(p.quantity).trimmed().isEmpty())
                ++withQuantity;
        }
        for (int j = 0; j < count; ++j) {
            const TProduktRec& p = Product(doc, k, j);
            const QString name = TextOf(p.name);
            // Every record finding carries the category k, the position j and the raw name. Kinds
            // that have no legend pass Additives, which makes FindingText pick the first text of
            // its row.
            auto add = [&](TMenuFinding::Kind kind, Legend legend, const QString& detail) {
                findings.append({kind, legend, k, j, name, detail, 0, QString()});
            };
            const QList<TMarkerGroup> groups = FindMarkerGroups(name);
            // At most one SecondMarker per legend per record, however many extra groups there are.
            for (const Legend l : {Legend::Additives, Legend::Allergens})
                if (std::count_if(groups.begin(), groups.end(),
                                  [l](const TMarkerGroup& g) { return g.kind == l; }) > 1)
                    add(TMenuFinding::Kind::SecondMarker, l, QString());
            for (const TMarkerGroup& group : groups) {
                const QList<TLegendEntry>& legend = doc.legend(group.kind);
                QSet<int> seen;
                for (const QString& code : group.codes) {
                    const int i = MarkerIndex(group.kind, code);
                    // A repeated code is reported each time it repeats. It is not checked again as
                    // unknown or empty.
                    if (seen.contains(i)) {
                        add(TMenuFinding::Kind::RepeatedCode, group.kind, code);
                        continue;
                    }
                    seen.insert(i);
                    // Unknown indices are recorded too. They lie beyond the legend, so the
                    // unused-entry loop never reads them.
                    cited[int(group.kind)].insert(i);
                    if (i >= legend.size())
                        add(TMenuFinding::Kind::UnknownCode, group.kind, code);
                    else if (legend[i].text.trimmed().isEmpty())
                        add(TMenuFinding::Kind::EmptyEntry, group.kind, code);
                }
            }
            // The printed texts, free texts too, state final prices only.
            for (const QString& text : {name, TextOf(p.description)}) {
                // Only the first offending text is reported: the name is tried before the
                // description, and the break stops there.
                const QRegularExpressionMatch m = NoFinalPrice().match(text);
                if (m.hasMatch()) {
                    add(TMenuFinding::Kind::PriceInText, Legend::Additives, m.captured());
                    break;
                }
            }
            if (!IsProduct(p))
                continue;
            // Most of the other products state a quantity: this one should too.
            const bool hasQuantity = !TextOf(p.quantity).trimmed().isEmpty();
            // Needs more than half of the category's other products to state a quantity;
            // products-1 leaves this product out. Example with 5 products: 3 with a quantity gives
            // 6 > 4, a finding; 2 gives 4 > 4, none.
            if (!hasQuantity && withQuantity * 2 > products - 1)
                add(TMenuFinding::Kind::NoQuantity, Legend::Additives, QString());
            // A price of exactly 0 counts as no price; negative prices mark free texts and never
            // reach this line.
            if (p.price == 0)
                add(TMenuFinding::Kind::NoPrice, Legend::Additives, QString());
        }
    }
    // A legend that lists only what the names mark prints no unused entry.
    for (const Legend l : {Legend::Additives, Legend::Allergens}) {
        // The flag does not change between the two passes, so this break skips the check for both
        // legends at once.
        if (doc.flag(FlagSetting::OnlyUsedMarkers))
            break;
        const QList<TLegendEntry>& legend = doc.legend(l);
        for (int i = 0; i < legend.size(); ++i)
            if (!legend[i].text.trimmed().isEmpty() && !cited[int(l)].contains(i))
                findings.append({TMenuFinding::Kind::UnusedEntry, l, -1, i, QString(),
                                 legend[i].text, 0, QString()});
    }
    // Runs a full layout of the document, so the page findings always come after the record and
    // legend findings.
    findings += CheckPages(doc, paper);
    return findings;
}

QList<TMenuFinding> CheckPages(MenuDocument& doc, const TPageSetup& paper) {
    QList<TPlacedPage> pages;
    // pages receives the recorded layout, so that fault text indices can be resolved into quoted
    // texts.
    const QList<TLayoutFault> faults = CheckLayout(doc, paper, &pages);
    QList<TMenuFinding> findings;
    QSet<QString> seen;
    for (const TLayoutFault& fault : faults) {
        TMenuFinding f;
        switch (fault.kind) {
        case TLayoutFault::Kind::Overlap:
            f.kind = TMenuFinding::Kind::Overlap;
            break;
        case TLayoutFault::Kind::Outside:
            f.kind = TMenuFinding::Kind::Outside;
            break;
        case TLayoutFault::Kind::HeadingAtFoot:
            f.kind = TMenuFinding::Kind::HeadingAtFoot;
            break;
        case TLayoutFault::Kind::NameCut:
            f.kind = TMenuFinding::Kind::NameCut;
            break;
        }
        f.category = fault.category;
        f.position = fault.position;
        f.page = fault.page;
        // A NameCut fault for a product whose name was never drawn has page 0 and no text. It
        // keeps an empty detail and skips this lookup.
        if (fault.page >= 1 && fault.page <= pages.size()) {
            const TPlacedPage& page = pages[fault.page - 1];
            if (fault.text >= 0)
                f.detail = Quoted(page.texts[fault.text].text);
            if (fault.other >= 0)
                f.other = Quoted(page.texts[fault.other].text);
        }
        if (f.category >= 0 && f.position >= 0) {
            const TProduktRec& p = Product(doc, f.category, f.position);
            // A free text has no name, so its description is quoted in its place, shortened to 40
            // characters.
            f.name = IsProduct(p) ? TextOf(p.name) : Quoted(TextOf(p.description));
        }
        // One of each kind per product or category and page; the furniture
        // and the heading, the same on every page, once.
        const QString key =
            f.category >= 0
                ? QStringLiteral("%1 %2 %3 %4")
                      .arg(int(f.kind))
                      .arg(f.page)
                      .arg(f.category)
                      .arg(f.position)
                : QStringLiteral("%1 %2\n%3").arg(QString::number(int(f.kind)), f.detail, f.other);
        // The key for texts without a category leaves out the page. An overlap between the same
        // two furniture texts on pages 1 and 2 therefore yields a single finding, the one on page
        // 1.
        if (seen.contains(key))
            continue;
        seen.insert(key);
        findings.append(f);
    }
    return findings;
}

namespace {

// A finding on a page as one line.
QString PageFindingText(MenuDocument& doc, const TMenuFinding& f) {
    QString where;
    // The branch depends on which fields are set. A NameCut without a page takes the second
    // branch, a category heading (position -1) the third, and furniture the last. Positions are
    // printed counting from 1.
    if (f.category >= 0 && f.position >= 0 && f.page > 0)
        where = TranslateText(QStringLiteral("Seite %1, Kategorie „%2“, Produkt %3 „%4“"))
                    .arg(QString::number(f.page), doc.categoryName(f.category),
                         QString::number(f.position + 1), f.name);
    else if (f.category >= 0 && f.position >= 0)
        where = TranslateText(QStringLiteral("Kategorie „%1“, Produkt %2 „%3“"))
                    .arg(doc.categoryName(f.category), QString::number(f.position + 1), f.name);
    else if (f.category >= 0)
        where = TranslateText(QStringLiteral("Seite %1, Kategorie „%2“"))
                    .arg(QString::number(f.page), doc.categoryName(f.category));
    else
        where = TranslateText(QStringLiteral("Seite %1")).arg(f.page);
    QString what;
    switch (f.kind) {
    case TMenuFinding::Kind::Overlap:
        what =
            TranslateText(QStringLiteral("„%1“ und „%2“ überdecken sich")).arg(f.detail, f.other);
        break;
    case TMenuFinding::Kind::Outside:
        what = TranslateText(QStringLiteral("„%1“ ragt über den druckbaren Bereich hinaus (Ränder, "
                                            "Kopf- und Fußzeile, Legenden)"))
                   .arg(f.detail);
        break;
    case TMenuFinding::Kind::HeadingAtFoot:
        what = TranslateText(
            QStringLiteral("die Überschrift steht allein am Seitenende, ihre Produkte folgen erst "
                           "auf der nächsten Seite"));
        break;
    default:
        what = TranslateText(QStringLiteral("der Name wird nicht vollständig gedruckt"));
        break;
    }
    return where + QStringLiteral(": ") + what;
}

} // namespace

QString FindingText(MenuDocument& doc, const TMenuFinding& f) {
    // Relies on the page kinds following all record and legend kinds in the enum.
    if (f.kind >= TMenuFinding::Kind::Overlap)
        return PageFindingText(doc, f);
    const bool additive = f.legend == Legend::Additives;
    if (f.kind == TMenuFinding::Kind::UnusedEntry) {
        const QString what = additive ? TranslateText(QStringLiteral("Zusatzstoff %1 „%2“"))
                                      : TranslateText(QStringLiteral("Allergen %1 „%2“"));
        // Here position holds the legend index, not a product position; MarkerCode turns it back
        // into the printed code.
        return what.arg(MarkerCode(f.legend, f.position), f.detail) + QStringLiteral(": ") +
               TranslateText(QStringLiteral("kein Produkt nennt diesen Eintrag"));
    }
    const QString where =
        TranslateText(QStringLiteral("Kategorie „%1“, Produkt %2 „%3“"))
            .arg(doc.categoryName(f.category), QString::number(f.position + 1), f.name);
    // What is wrong, in the order of the kinds: for an additive and for an
    // allergen (none: the same); %1 is the detail.
    static const std::pair<const char*, const char*> texts[] = {
        {"Kennzeichnung %1: kein Zusatzstoff hat diese Nummer",
         "Kennzeichnung %1: kein Allergen hat diesen Buchstaben"},
        {"Kennzeichnung %1: der Zusatzstoff hat keinen Text",
         "Kennzeichnung %1: das Allergen hat keinen Text"},
        {"Kennzeichnung %1 steht zweimal in einer Klammer", nullptr},
        {"zwei Kennzeichnungen mit Zusatzstoffen: eine genügt",
         "zwei Kennzeichnungen mit Allergenen: eine genügt"},
        {nullptr, nullptr}, // an unused entry: above
        {"keine Mengenangabe, obwohl die anderen Produkte der Kategorie eine haben", nullptr},
        {"„%1“ ist kein Endpreis: Preise ohne „ab“, „ca.“ oder Spanne angeben", nullptr},
        {"kein Preis (Preis auf Anfrage)", nullptr},
    };
    // The rows must follow the kinds from the first kind up to NoPrice. The assert checks only
    // their count, not their order.
    static_assert(std::size(texts) == std::size_t(TMenuFinding::Kind::NoPrice) + 1);
    const auto& [forAdditive, forAllergen] = texts[int(f.kind)];
    // A missing allergen text falls back to the additive one; the null row for UnusedEntry is
    // never reached because that kind returns earlier.
    const char* words = additive || !forAllergen ? forAdditive : forAllergen;
    QString what = TranslateText(QString::fromUtf8(words));
    // Only the texts that contain the %1 slot take the detail. Calling arg on the others would
    // leave the text unchanged, and Qt would warn.
    if (what.contains(QStringLiteral("%1")))
        what = what.arg(f.detail);
    return where + QStringLiteral(": ") + what;
}
