#include <cstdlib>

#include <QSet>

#include <gtest/gtest.h>

#include <hyphen.h>

#include "foundation/NamedSettings.h"
#include "layout/LayoutFixture.h"

namespace {

// The break positions that libhyphen itself gives for a lower-case word
// (Latin-1, as the German patterns are written).
QSet<qsizetype> LibhyphenPoints(const QString& word) {
    QSet<qsizetype> points;
    // Loading takes seconds: once for every test.
    static HyphenDict* const dict = hnj_hyphen_load(THyphenator::GermanDictionary);
    if (!dict)
        return points;
    const QByteArray bytes = word.toLower().toLatin1();
    QByteArray hyphens(bytes.size() + 5, '\0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    hnj_hyphen_hyphenate2(dict, bytes.constData(), int(bytes.size()), hyphens.data(), nullptr, &rep,
                          &pos, &cut);
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
        if ((hyphens.at(i) & 1) != 0)
            points.insert(i + 1);
    std::free(rep); // NOLINT(cppcoreguidelines-no-malloc)
    std::free(pos); // NOLINT(cppcoreguidelines-no-malloc)
    std::free(cut); // NOLINT(cppcoreguidelines-no-malloc)
    return points;
}

class TypesettingTest : public BarePageFixture {
protected:
    void turnOn(TypesetSwitch s) {
        doc.setNamedValue(SwitchInfo(s).key.toString(), SwitchValue(true));
    }
    // The pieces of `text` broken to `width` millimetres in the description font.
    QStringList wrap(const QString& text, double width, const THyphenator* hyphenator) {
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
    const double width = wmm(FontRole::Description, "Rinderro");
    const QStringList pieces = wrap(Roulade, width, &THyphenator::German());
    ASSERT_GE(pieces.size(), 2);
    QString rejoined;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        EXPECT_LE(wmm(FontRole::Description, pieces[i]), width) << pieces[i].toStdString();
        if (i + 1 < pieces.size()) {
            ASSERT_TRUE(pieces[i].endsWith('-')) << pieces[i].toStdString();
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
    const THyphenator missing(QStringLiteral("/nonexistent/hyph_de_DE.dic"));
    EXPECT_FALSE(missing.Loaded());
    EXPECT_TRUE(missing.BreakPoints(Roulade).isEmpty());
    const double width = wmm(FontRole::Description, "Rinderroula");
    EXPECT_EQ(wrap(Roulade, width, &missing), wrap(Roulade, width, nullptr));
}

TEST_F(TypesettingTest, DescriptionsHyphenateWhenTheSwitchIsOn) {
    TFontSetting big = doc.font(FontRole::Description);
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
        paper = LayoutPageSetup(PaperSheet(PaperSizeNamed(paperName), QPageLayout::Portrait), 600);
        // Every page, one below the other.
        Result r{true, {}};
        for (int page = 1; r.more && page < 10; ++page) {
            const Result one = layout(page);
            r.more = one.more;
            for (Item i : one.items) {
                i.y1 += page * 100000;
                r.items.append(i);
            }
        }
        const QList<Item> names = r.texts(FontRole::ProductName);
        const QList<Item> prices = r.texts(FontRole::Price);
        const QList<Item> leaders = r.texts(FontRole::DotLeader);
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
            const int column = quantity.text.isEmpty() ? price.x1 : quantity.x1;
            QString words;
            for (const Item& line : lines) {
                const int end = line.x1 + w(FontRole::ProductName, line.text.trimmed());
                EXPECT_LE(end, line.y1 == price.y1 ? column : right) << line.text.toStdString();
                words += line.text;
            }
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
    EXPECT_EQ(lines, 100);
}

TEST_F(TypesettingTest, AlignedNumbersPricesAndLeaders) {
    turnOn(TypesetSwitch::AlignedColumns);
    const int k = addCategory("Getränke");
    const QList<double> prices = {6.9, 12.5, 112.0};
    for (int i = 0; i < 12; ++i)
        addProduct(k, QString("Getränk ") + QString(i % 5 + 1, 'x'), {}, prices[i % 3]);
    const Result r = layout(1);

    // Numbers: their digits end in one column.
    QSet<int> digitEnds;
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
    EXPECT_LE(*leaderEnds.begin(), *separators.begin() - w(FontRole::Price, "112"));
}

} // namespace
