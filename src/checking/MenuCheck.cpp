#include "checking/MenuCheck.h"

#include <algorithm>
#include <utility>

#include <QRegularExpression>
#include <QSet>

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
    static const QRegularExpression re(
        QStringLiteral(
            R"((?:(?<!\w)(?:ab|ca\.)\s*%1|%1\s*(?:-|–|bis)\s*%1|\d+(?:[.,]\d{1,2})?\s*(?:-|–|bis)\s*%1))")
            .arg(PricePattern),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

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

} // namespace

QList<TMenuFinding> CheckMenu(MenuDocument& doc) {
    QList<TMenuFinding> findings;
    QSet<int> cited[2];
    for (int k = 0; k < doc.categoryCount(); ++k) {
        const int count = ProductCount(doc, k);
        // How many products of the category state a quantity.
        int withQuantity = 0, products = 0;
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
            auto add = [&](TMenuFinding::Kind kind, Legend legend, const QString& detail) {
                findings.append({kind, legend, k, j, name, detail});
            };
            const QList<TMarkerGroup> groups = FindMarkerGroups(name);
            for (const Legend l : {Legend::Additives, Legend::Allergens})
                if (std::count_if(groups.begin(), groups.end(),
                                  [l](const TMarkerGroup& g) { return g.kind == l; }) > 1)
                    add(TMenuFinding::Kind::SecondMarker, l, QString());
            for (const TMarkerGroup& group : groups) {
                const QList<TLegendEntry>& legend = doc.legend(group.kind);
                QSet<int> seen;
                for (const QString& code : group.codes) {
                    const int i = MarkerIndex(group.kind, code);
                    if (seen.contains(i)) {
                        add(TMenuFinding::Kind::RepeatedCode, group.kind, code);
                        continue;
                    }
                    seen.insert(i);
                    cited[int(group.kind)].insert(i);
                    if (i >= legend.size())
                        add(TMenuFinding::Kind::UnknownCode, group.kind, code);
                    else if (legend[i].text.trimmed().isEmpty())
                        add(TMenuFinding::Kind::EmptyEntry, group.kind, code);
                }
            }
            // The printed texts, free texts too, state final prices only.
            for (const QString& text : {name, TextOf(p.description)}) {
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
            if (!hasQuantity && withQuantity * 2 > products - 1)
                add(TMenuFinding::Kind::NoQuantity, Legend::Additives, QString());
            if (p.price == 0)
                add(TMenuFinding::Kind::NoPrice, Legend::Additives, QString());
        }
    }
    // A legend that lists only what the names mark prints no unused entry.
    for (const Legend l : {Legend::Additives, Legend::Allergens}) {
        if (doc.flag(FlagSetting::OnlyUsedMarkers))
            break;
        const QList<TLegendEntry>& legend = doc.legend(l);
        for (int i = 0; i < legend.size(); ++i)
            if (!legend[i].text.trimmed().isEmpty() && !cited[int(l)].contains(i))
                findings.append(
                    {TMenuFinding::Kind::UnusedEntry, l, -1, i, QString(), legend[i].text});
    }
    return findings;
}

QString FindingText(MenuDocument& doc, const TMenuFinding& f) {
    const bool additive = f.legend == Legend::Additives;
    if (f.kind == TMenuFinding::Kind::UnusedEntry) {
        const QString what = additive ? TranslateText(QStringLiteral("Zusatzstoff %1 „%2“"))
                                      : TranslateText(QStringLiteral("Allergen %1 „%2“"));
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
    static_assert(std::size(texts) == std::size_t(TMenuFinding::Kind::NoPrice) + 1);
    const auto& [forAdditive, forAllergen] = texts[int(f.kind)];
    const char* words = additive || !forAllergen ? forAdditive : forAllergen;
    QString what = TranslateText(QString::fromUtf8(words));
    if (what.contains(QStringLiteral("%1")))
        what = what.arg(f.detail);
    return where + QStringLiteral(": ") + what;
}
