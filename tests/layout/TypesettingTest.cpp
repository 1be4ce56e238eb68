/*
 * Checks hyphenation and line fitting against libhyphen itself. The German dictionary is loaded
 * once through libhyphen, and its break positions serve as the reference for THyphenator, for the
 * packed dictionary built from the same pattern file, and for the breaks the layout makes. The
 * fixture's helpers wrap single texts at a width or lay out whole pages of a bare menu, with
 * typesetting switches turned on through the document's named values. Later tests measure the
 * laid-out items to check that names, descriptions, numbers, prices and leaders keep their columns
 * and margins.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <hyphen.h>

#include "foundation/NamedSettings.h"
#include "layout/HyphenPack.h"
#include "layout/LayoutFixture.h"

namespace {

// The German dictionary as libhyphen loads it from the patterns. Loading
// takes seconds: once for every test.
HyphenDict* LibhyphenGerman() {
    // A function-local static, loaded on the first call, kept for the whole test run and never
    // freed; it stays null if loading fails, which callers must check.
    static HyphenDict* const dict = hnj_hyphen_load(THyphenator::GermanDictionary);
    return dict;
}

// The break positions that libhyphen itself gives for a lower-case word
// (Latin-1, as the German patterns are written).
QSet<qsizetype> LibhyphenPoints(const QString& word) {
    QSet<qsizetype> points;
    HyphenDict* const dict = LibhyphenGerman();
    if (!dict)
        return points;
    // These words take one byte per character, so a byte index is also an index into the QString.
    const QByteArray bytes = word.toLower().toLatin1();
    // A zeroed buffer a few bytes longer than the word, where libhyphen writes one mark per byte.
    QByteArray hyphens(bytes.size() + 5, '\0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    hnj_hyphen_hyphenate2(dict, bytes.constData(), int(bytes.size()), hyphens.data(), nullptr, &rep,
                          &pos, &cut);
    // An odd mark on byte i allows a break after it, so i + 1 counts the characters before the
    // break; a point of 6 is what the test below expects for "Rinder-". The last byte is skipped
    // because a break there would split nothing.
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
        if ((hyphens.at(i) & 1) != 0)
            points.insert(i + 1);
    // free on a null pointer does nothing, so these calls hold whether or not libhyphen filled the
    // three arrays.
    std::free(rep); // NOLINT(cppcoreguidelines-no-malloc)
    std::free(pos); // NOLINT(cppcoreguidelines-no-malloc)
    std::free(cut); // NOLINT(cppcoreguidelines-no-malloc)
    return points;
}

class TypesettingTest : public BarePageFixture {
protected:
    // Stores the switch as true under its key among the document's named values.
    void turnOn(TypesetSwitch s) {
        doc.setNamedValue(SwitchInfo(s).key.toString(), SwitchValue(true));
    }
    // The pieces of `text` broken to `width` millimetres in the description font.
    QStringList wrap(const QString& text, double width, const THyphenator* hyphenator) {
        // Each call gets a fresh 96 dpi canvas and engine, so wraps share no measuring state.
        // Without a hyphenator the fitting stays as BeginMeasuring leaves it, which is the
        // baseline the missing-dictionary test compares with.
        TDisplayList canvas(96);
        TMenuLayout engine(doc, view);
        TTextFitting& fit = engine.BeginMeasuring(canvas, 96, FontRole::Description);
        if (hyphenator)
            fit.SetHyphenator([hyphenator]() -> const THyphenator& { return *hyphenator; });
        return fit.WrapLines(text, width);
    }
};

const QString Roulade = QStringLiteral("Rinderrouladenteller");

TEST_F(TypesettingTest, OverWideWordBreaksAtAHyphenationPoint) {
    ASSERT_TRUE(THyphenator::German().Loaded());
    const QSet<qsizetype> valid = LibhyphenPoints(Roulade);
    ASSERT_FALSE(valid.isEmpty());
    // Wide enough for "Rinderro" only, so the word cannot stand on one line.
    const double width = wmm(FontRole::Description, "Rinderro");
    const QStringList pieces = wrap(Roulade, width, &THyphenator::German());
    ASSERT_GE(pieces.size(), 2);
    QString rejoined;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        EXPECT_LE(wmm(FontRole::Description, pieces[i]), width) << pieces[i].toStdString();
        if (i + 1 < pieces.size()) {
            ASSERT_TRUE(pieces[i].endsWith('-')) << pieces[i].toStdString();
            // Dropping the hyphen makes rejoined.size() the break position in the word, e.g. 6
            // after "Rinder-", and that position must be one of libhyphen's points.
            rejoined += pieces[i].chopped(1);
            EXPECT_TRUE(valid.contains(rejoined.size())) << pieces[i].toStdString();
        } else {
            rejoined += pieces[i];
        }
    }
    EXPECT_EQ(rejoined, Roulade);
    // "Rinder-" is the longest piece that fits with its hyphen.
    EXPECT_EQ(pieces.first(), "Rinder-");
}

TEST_F(TypesettingTest, MissingDictionaryCutsAsBefore) {
    // A path that cannot be opened: nothing loads, no point is found, and wrapping with it must
    // equal wrapping without any hyphenator.
    const THyphenator missing(QStringLiteral("/nonexistent/hyph_de_DE.dic"));
    EXPECT_FALSE(missing.Loaded());
    EXPECT_TRUE(missing.BreakPoints(Roulade).isEmpty());
    const double width = wmm(FontRole::Description, "Rinderroula");
    EXPECT_EQ(wrap(Roulade, width, &missing), wrap(Roulade, width, nullptr));
}

// How many states, transitions and texts of two dictionaries differ.
int Differences(const HyphenDict* a, const HyphenDict* b) {
    int differences = 0;
    auto same = [](const char* x, const char* y) {
        // Counts as the same when the pointers are equal, both null included, or the strings are
        // equal; one null and one not counts as different.
        return x == y || (x && y && std::strcmp(x, y) == 0);
    };
    // Walks both chains of levels in step. The sum after the loop adds one for each chain still
    // left, so dictionaries with different numbers of levels never compare equal.
    for (; a && b; a = a->nextlevel, b = b->nextlevel) {
        // The texts that are never broken: nohyphenl + 1, one after another.
        const char* p = a->nohyphen;
        const char* q = b->nohyphen;
        for (int i = 0; i <= std::min(a->nohyphenl, b->nohyphenl) && p && q; ++i) {
            differences += !same(p, q);
            p += std::strlen(p) + 1;
            q += std::strlen(q) + 1;
        }
        differences +=
            a->lhmin != b->lhmin || a->rhmin != b->rhmin || a->clhmin != b->clhmin ||
            a->crhmin != b->crhmin || (a->nohyphen == nullptr) != (b->nohyphen == nullptr) ||
            a->nohyphenl != b->nohyphenl || a->utf8 != b->utf8 ||
            std::memcmp(a->cset, b->cset, MAX_NAME) != 0 || a->num_states != b->num_states;
        // Only the states both dictionaries have are compared; a different count is already
        // counted above.
        for (int i = 0; i < std::min(a->num_states, b->num_states); ++i) {
            const HyphenState& x = a->states[i];
            const HyphenState& y = b->states[i];
            // Index and cut mean something (and are set) only with a
            // replacement.
            differences += !same(x.match, y.match) || !same(x.repl, y.repl) ||
                           (x.repl && (x.replindex != y.replindex || x.replcut != y.replcut)) ||
                           x.fallback_state != y.fallback_state || x.num_trans != y.num_trans;
            for (int t = 0; t < std::min(x.num_trans, y.num_trans); ++t)
                differences +=
                    x.trans[t].ch != y.trans[t].ch || x.trans[t].new_state != y.trans[t].new_state;
        }
    }
    return differences + (a != nullptr) + (b != nullptr);
}

// The pack holds every state of libhyphen's own load and applies only to the
// very bytes it was made from.
TEST(HyphenPack, HoldsLibhyphensStatesOfTheSameFile) {
    ASSERT_NE(LibhyphenGerman(), nullptr);
    QFile file(QString::fromLatin1(THyphenator::GermanDictionary));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray pack = PackHyphenDict(*LibhyphenGerman(), bytes);
    const std::unique_ptr<THyphenPackDict> unpacked = UnpackHyphenDict(pack, bytes);
    ASSERT_NE(unpacked, nullptr);
    EXPECT_EQ(Differences(unpacked->Dict(), LibhyphenGerman()), 0);
    QByteArray changed = bytes;
    // Changing one byte in the middle of the file must make the pack refuse it, as must a
    // truncated or an empty pack.
    changed[changed.size() / 2] = '%';
    EXPECT_EQ(UnpackHyphenDict(pack, changed), nullptr);
    EXPECT_EQ(UnpackHyphenDict(pack.chopped(100), bytes), nullptr);
    EXPECT_EQ(UnpackHyphenDict(QByteArray(), bytes), nullptr);
}

// The German hyphenator starts from the build's pack and breaks compounds
// where libhyphen does.
TEST(HyphenPack, GermanCompoundsBreakWhereLibhyphenBreaksThem) {
    ASSERT_TRUE(THyphenator::German().Packed());
    for (const char* word :
         {"Rinderrouladenteller", "Schweinebraten", "Semmelknödeln", "Pfifferlingrahmsoße",
          "Zwiebelrostbraten", "Kartoffelpüree", "Preiselbeeren", "Käsespätzle", "Bratkartoffeln",
          "Schifffahrt", "Donaudampfschifffahrtsgesellschaft", "Geschmacksverstärker",
          "Antioxidationsmittel", "Konservierungsstoff", "Schwefeldioxid", "Glutenhaltiges",
          "Weißwurstfrühstück", "Apfelstrudel"}) {
        const QString w = QString::fromUtf8(word);
        QList<qsizetype> expected;
        // Keeps only points that leave at least two characters on each side; for the 11-letter
        // "Schifffahrt", points 1 and 10 would be dropped. BreakPoints is expected in ascending
        // order.
        for (const qsizetype p : LibhyphenPoints(w))
            if (p >= 2 && w.size() - p >= 2)
                expected.append(p);
        std::sort(expected.begin(), expected.end());
        EXPECT_FALSE(expected.isEmpty()) << word;
        EXPECT_EQ(THyphenator::German().BreakPoints(w), expected) << word;
    }
}

TEST_F(TypesettingTest, DescriptionsHyphenateWhenTheSwitchIsOn) {
    TFontSetting big = doc.font(FontRole::Description);
    // Type this large cannot hold the word on one line, so it must wrap with or without
    // hyphenation.
    big.size = 60;
    doc.setFont(FontRole::Description, big);
    addProduct(addCategory("Speisen"), "Braten", Roulade, 12.5);
    const QStringList cut = layout(1).strings(FontRole::Description);
    ASSERT_GE(cut.size(), 2);
    EXPECT_FALSE(cut.first().endsWith('-'));
    turnOn(TypesetSwitch::Hyphenation);
    const QStringList hyphenated = layout(1).strings(FontRole::Description);
    ASSERT_GE(hyphenated.size(), 2);
    EXPECT_TRUE(hyphenated.first().endsWith('-')) << hyphenated.join('|').toStdString();
    // size() - 1 leaves out the hyphen, giving the break position, which must be a libhyphen
    // point.
    EXPECT_TRUE(LibhyphenPoints(Roulade).contains(hyphenated.first().size() - 1));
}

TEST_F(TypesettingTest, LongNamesWrapWithinTheirColumnOnEveryPaper) {
    turnOn(TypesetSwitch::FittingNames);
    const int k = addCategory("Hauptgerichte");
    const QString name = "Hausgemachte Rinderroulade mit Rotkohl und Kartoffelklößen nach Art "
                         "des Hauses vom Biobauernhof aus der Region (1; 3) (A; C; G)";
    addProduct(k, name, "mit Soße", 12.5, 0, "300 g");
    addProduct(k, name, {}, 0, 0, "1 Portion");
    for (const char* paperName : {"A4", "A6"}) {
        SCOPED_TRACE(paperName);
        // Each paper is laid out at 600 dpi, so the column widths differ while the checks stay the
        // same.
        paper = LayoutPageSetup(PaperSheet(PaperSizeNamed(paperName), QPageLayout::Portrait), 600);
        // Every page, one below the other.
        Result r{true, {}};
        for (int page = 1; r.more && page < 10; ++page) {
            const Result one = layout(page);
            r.more = one.more;
            for (Item i : one.items) {
                // Shifting each page down by 100000 pixels keeps later pages below earlier ones,
                // so y order follows reading order across pages.
                i.y1 += page * 100000;
                r.items.append(i);
            }
        }
        const QList<Item> names = r.texts(FontRole::ProductName);
        const QList<Item> prices = r.texts(FontRole::Price);
        const QList<Item> leaders = r.texts(FontRole::DotLeader);
        // In recorded order each product gives its price first and then its quantity, which the
        // indexing below relies on.
        ASSERT_EQ(prices.size(), 4); // price and quantity of both products
        const int left = marginPx(doc.number(NumberSetting::LeftMargin));
        const int right = pageWidth() - marginPx(doc.number(NumberSetting::RightMargin));
        for (int product = 0; product < 2; ++product) {
            const Item& price = prices[2 * product];
            const Item& quantity = prices[2 * product + 1];
            EXPECT_GE(quantity.x1, left);
            EXPECT_LE(price.x1 + w(FontRole::Price, price.text), right);
            // The name lines of this product: those from its number on.
            QList<Item> lines;
            int seen = -1;
            for (const Item& i : names) {
                // A number item such as "1. " starts a product, and later items belong to the last
                // product seen; items before the first number are dropped.
                if (i.text.endsWith(". ") && i.text.chopped(2).toInt() > 0)
                    ++seen;
                else if (seen == product)
                    lines.append(i);
            }
            ASSERT_GE(lines.size(), 2);
            // Quantity and price stand on the last name line (or, when they
            // leave the name too little room, on a line of their own below).
            EXPECT_GE(price.y1, lines.last().y1);
            EXPECT_EQ(quantity.y1, price.y1);
            // The name must end before this column: the quantity's left edge, or the price's when
            // the quantity is empty.
            const int column = quantity.text.isEmpty() ? price.x1 : quantity.x1;
            QString words;
            for (const Item& line : lines) {
                const int end = line.x1 + w(FontRole::ProductName, line.text.trimmed());
                EXPECT_LE(end, line.y1 == price.y1 ? column : right) << line.text.toStdString();
                words += line.text;
            }
            // Joined and simplified, the lines give back the full name, so wrapping lost no word.
            EXPECT_EQ(words.simplified(), name);
            // A leader has three dots at least, between name and quantity.
            for (const Item& leader : leaders) {
                if (leader.y1 != price.y1)
                    continue;
                EXPECT_GE(leader.text.size(), 3);
                if (lines.last().y1 == price.y1) {
                    EXPECT_GE(leader.x1, lines.last().x1 +
                                             w(FontRole::ProductName, lines.last().text.trimmed()));
                }
                EXPECT_LE(leader.x1 + w(FontRole::DotLeader, leader.text), column);
            }
        }
    }
}

TEST_F(TypesettingTest, DescriptionLinesStayAboveTheFooter) {
    turnOn(TypesetSwitch::FittingNames);
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QString("Zeile %1\n").arg(i);
    addProduct(addCategory("Speisen"), "Braten", text, 12.5);
    // The bottom margin's edge in pixels from the top; the +1 below allows for a pixel of
    // rounding.
    const int limit = P(paper.HeightMM() - doc.number(NumberSetting::BottomMargin));
    const int lineHeight = P(hmm(FontRole::Description));
    int lines = 0;
    Result r{true, {}};
    for (int page = 1; r.more && page < 10; ++page) {
        r = layout(page);
        for (const Item& i : r.texts(FontRole::Description)) {
            EXPECT_LE(i.y1 + lineHeight, limit + 1) << page << " " << i.text.toStdString();
            ++lines;
        }
    }
    // The trailing newline adds no line: exactly the hundred lines appear, spread over the pages.
    EXPECT_EQ(lines, 100);
}

TEST_F(TypesettingTest, AlignedNumbersPricesAndLeaders) {
    turnOn(TypesetSwitch::AlignedColumns);
    const int k = addCategory("Getränke");
    // Prices with one, two and three digits before the separator, so aligned and unaligned
    // placement differ.
    const QList<double> prices = {6.9, 12.5, 112.0};
    for (int i = 0; i < 12; ++i)
        addProduct(k, QString("Getränk ") + QString(i % 5 + 1, 'x'), {}, prices[i % 3]);
    const Result r = layout(1);

    // Numbers: their digits end in one column.
    QSet<int> digitEnds;
    // Numbers are the items ending in ". "; the right edge of each one's digits is gathered.
    for (const Item& i : r.texts(FontRole::ProductName))
        if (i.text.endsWith(". "))
            digitEnds.insert(i.x1 + w(FontRole::ProductName, i.text.chopped(2)));
    EXPECT_EQ(digitEnds.size(), 1);
    // Prices: the separator stands in one column.
    QSet<int> separators;
    for (const Item& i : r.texts(FontRole::Price))
        if (!i.text.isEmpty())
            separators.insert(i.x1 + w(FontRole::Price, i.text.left(i.text.indexOf(','))));
    EXPECT_EQ(separators.size(), 1);
    // Leaders: all end at one place, before the price column.
    QSet<int> leaderEnds;
    for (const Item& i : r.texts(FontRole::DotLeader))
        leaderEnds.insert(i.x1 + w(FontRole::DotLeader, i.text));
    EXPECT_EQ(leaderEnds.size(), 1);
    // The shared leader end must lie at least the width of "112" left of the separator, clear of
    // the widest whole part.
    EXPECT_LE(*leaderEnds.begin(), *separators.begin() - w(FontRole::Price, "112"));
}

} // namespace
