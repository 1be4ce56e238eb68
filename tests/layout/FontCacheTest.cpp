#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "layout/FontCache.h"

namespace {

// Pieces are trusted from the first result, and no width is kept from an
// earlier test; both are put back at the end.
class PieceWidths : public ::testing::Test {
protected:
    void SetUp() override {
        checksBefore_ = TFontCache::SetPieceChecks(0);
        TFontCache::Clear();
    }
    void TearDown() override {
        TFontCache::SetPieceChecks(checksBefore_);
        TFontCache::Clear();
    }

private:
    int checksBefore_ = 0;
};

// Words with kerning across their spaces (AV, To, Ty, "W."), markers, runs
// of spaces, spaces at the end, punctuation and letters beyond ASCII; and
// texts without letters: numbers, prices, leaders and runs of symbols.
const QStringList& sampleTexts() {
    static const QStringList texts = {
        QStringLiteral("Suppe mit frischem Gemüse"),
        QStringLiteral("AV To Wa Ty Yo P. W. L'Atelier"),
        QStringLiteral("Rindfleischsuppe (1; 3) (A; C) vom Grill"),
        QStringLiteral("Forelle  blau,  Kartoffeln   "),
        QStringLiteral("\"Vino\" della casa (0,2 l) – 4,50 €"),
        QStringLiteral("Œufs à la crème, Äpfel & Öl"),
        QStringLiteral("Jäger-Schnitzel mit Pommes frites (A, G, 9) "),
        QStringLiteral("f j fi ffl office fjord Tee T.V."),
        QStringLiteral("(V) vegan / (Y) 10 % Rabatt!"),
        QStringLiteral("12. "),
        QStringLiteral("111. "),
        QStringLiteral("1111,11 €"),
        QStringLiteral("-5. "),
        QStringLiteral("    16.74 €"),
        QStringLiteral("1.234,50 €"),
        QStringLiteral(".............................."),
        QStringLiteral("1/2 -> 3 != 4 ... 7%"),
        QStringLiteral("  \"'*+=:()"),
    };
    return texts;
}

// The widths summed from pieces are those the font engine gives each whole
// text, in the families the program ships with, upright and slanted, at
// the layout's sizes and at a print's.
TEST_F(PieceWidths, AreTheFontEnginesWidthsOfTheWholeText) {
    for (const char* family : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif",
                               "Liberation Mono"}) {
        for (const uint8_t style :
             {uint8_t(0), uint8_t(TFontSetting::Bold | TFontSetting::Italic)}) {
            for (const int px : {13, 42, 50, 100, 125}) {
                TFontSetting font;
                font.name = QString::fromLatin1(family);
                font.style = style;
                const QFontMetrics whole(MakeQFont(font, px));
                for (const QString& text : sampleTexts()) {
                    // Also each beginning that ends after a space, as
                    // wrapping measures them.
                    for (qsizetype n = 1; n <= text.size(); ++n) {
                        if (n < text.size() && text.at(n - 1) != QLatin1Char(' '))
                            continue;
                        const QString part = text.left(n);
                        ASSERT_EQ(TFontCache::TextWidth(font, px, part),
                                  whole.horizontalAdvance(part))
                            << family << " style " << int(style) << " " << px << " px ["
                            << part.toStdString() << "]";
                    }
                }
            }
        }
    }
}

// Known pieces are not shaped again: once a line is measured, its
// beginnings as wrapping tries them, and numbers of known digit pairs,
// take no measurement of their own.
TEST_F(PieceWidths, KnownPiecesAreNotShapedAgain) {
    TFontSetting font;
    font.name = QStringLiteral("DejaVu Sans");
    const QFontMetrics whole(MakeQFont(font, 50));
    const qreal n = QFontMetricsF(MakeQFont(font, 50)).horizontalAdvance(QStringLiteral("n"));
    if (n == qRound(n))
        GTEST_SKIP() << "the fonts are hinted to whole pixels: every text is measured whole";
    TFontCache::TextWidth(font, 50, QStringLiteral("Suppe mit frischem Gemüse vom Grill"));
    TFontCache::TextWidth(font, 50, QStringLiteral("1234567890. "));
    for (const QString& text :
         {QStringLiteral("Suppe mit "), QStringLiteral("Suppe mit frischem Gemüse vom "),
          QStringLiteral("4567890. "), QStringLiteral("890. ")}) {
        const qint64 before = TFontCache::MeasuredCharacters();
        EXPECT_EQ(TFontCache::TextWidth(font, 50, text), whole.horizontalAdvance(text));
        EXPECT_EQ(TFontCache::MeasuredCharacters(), before) << text.toStdString();
    }
}

// The run under a fontconfig file of full hinting has its fonts hinted so:
// advances in whole pixels (else that run would test nothing new).
TEST(FullHinting, TakesEffectWhereSet) {
    if (!qEnvironmentVariable("FONTCONFIG_FILE").endsWith(QLatin1String("full-hinting.conf")))
        GTEST_SKIP() << "the system's font settings";
    TFontSetting font;
    font.name = QStringLiteral("DejaVu Sans");
    const qreal n = QFontMetricsF(MakeQFont(font, 13)).horizontalAdvance(QStringLiteral("n"));
    EXPECT_EQ(n, qRound(n));
}

} // namespace
