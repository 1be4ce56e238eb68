// The translations that come with the program against the texts the program
// shows: every text that the windows, dialogs and messages show has a
// translation in each shipped language, and the translation source holds no
// German text that the program never shows.
//
// The texts shown are found by a walk through the windows with a fresh table,
// which registers every text as it is shown; the walk then runs once more in
// each language on the shipped table and looks at what the windows show.
// Each failure lists the German texts, written as translations/menolux.tsv
// writes them, so that they can be added to it or removed from it.
#include <cstdio>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/MainUnit.h"
#include "app/MenuCheckDialog.h"
#include "app/OptionsFile.h"
#include "app/TranslateFUnit.h"
#include "app/WindowFixture.h"
#include "files/TranslationSource.h"
#include "translation/TranslateUnit.h"

namespace {

const char* const languageNames[] = {"de", "en", "fr", "nl", "sv"};

// A text as a cell of translations/menolux.tsv.
QString asCell(QString text) {
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\t', QStringLiteral("\\t"));
    return text;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rows of the translation source by their German text.
QHash<QString, TTranslationRow> sourceRows() {
    QString error;
    const std::vector<TSourceRow> rows =
        ReadTranslationSource(readFile(QStringLiteral(MENOLUX_TRANSLATION_SOURCE)), &error);
    EXPECT_TRUE(error.isEmpty()) << MENOLUX_TRANSLATION_SOURCE ": " << error.toStdString();
    QHash<QString, TTranslationRow> byGerman;
    for (const TSourceRow& row : rows)
        byGerman.insert(row.texts[0], row.texts);
    return byGerman;
}

// Every text that `window` and its controls show, as the table is asked for
// it: without the blanks around it.
void collectTexts(QWidget* window, QSet<QString>* texts) {
    const auto add = [texts](const QString& text) {
        const QString key = text.trimmed();
        if (!key.isEmpty())
            texts->insert(key);
    };
    add(window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        add(w->toolTip());
        if (const auto* label = qobject_cast<QLabel*>(w))
            add(label->text());
        else if (const auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text());
        else if (const auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title());
        else if (const auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        } else if (const auto* table = qobject_cast<QTableWidget*>(w)) {
            // The translator editor's grid names its columns by the languages
            // themselves ("German", "English" ... "Swedish"), in every language.
            if (table->objectName() == u"StringGrid1")
                continue;
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->horizontalHeaderItem(c))
                    add(item->text());
        } else if (const auto* tree = qobject_cast<QTreeWidget*>(w)) {
            for (int c = 0; c < tree->columnCount(); ++c)
                add(tree->headerItem()->text(c));
        }
    }
    for (const QAction* action : window->findChildren<QAction*>()) {
        add(action->text());
        // An item's hint is its text without "..." and "&" unless one was set.
        QString derived = action->text();
        derived.remove(QStringLiteral("..."));
        derived.remove(u'&');
        if (action->toolTip() != derived.trimmed())
            add(action->toolTip());
    }
}

// Goes through every window and dialog of the program that a test can open
// without a user: the main window's tabs with the sample menu open, its menus,
// the menu check, the price change, the translator editor, the product dialog,
// the About box, the print-resolution dialog, and the messages the commands
// on the way show. What each shows goes into `texts`.
void walkWindows(DataFolderWindowTest& t, QSet<QString>* texts) {
    TMainForm& form = *t.form;
    WindowPrompts& prompts = *t.prompts;
    const auto settle = [] {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    };
    EXPECT_TRUE(form.OpenFileWithName(QStringLiteral(MENOLUX_SOURCE_DIR "/examples/sample.mnx")));
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        settle();
        collectTexts(&form, texts);
    }
    for (QMenu* menu : form.findChildren<QMenu*>()) {
        Q_EMIT menu->aboutToShow();
        collectTexts(menu, texts);
    }
    // The modal windows, shown in place of the user and cancelled.
    prompts.modal = [&](QDialog& dialog) {
        dialog.show();
        settle();
        collectTexts(&dialog, texts);
        dialog.hide();
        return int(QDialog::Rejected);
    };
    for (const char* item : {"SpeisekartePruefen1", "Preisaendern1", "bersetzen1", "ber1"})
        form.action(QString::fromLatin1(item))->trigger();
    settle();
    if (auto* check = form.findChild<TMenuCheckDialog*>()) {
        collectTexts(check, texts);
        check->hide();
    }
    for (QWidget* window :
         {static_cast<QWidget*>(&prompts.productDialog), static_cast<QWidget*>(&prompts.aboutBox),
          static_cast<QWidget*>(form.translateForm()),
          static_cast<QWidget*>(&form.printResolutionDialog())}) {
        window->show();
        settle();
        collectTexts(window, texts);
        window->hide();
    }
    // The questions and messages of the commands on the way.
    for (const FakePrompts::Note& note : prompts.notes) {
        texts->insert(note.text.trimmed());
        texts->insert(note.caption.trimmed());
    }
    for (const QString& error : std::as_const(prompts.errors))
        texts->insert(error.trimmed());
    if (!prompts.lastCaption.isEmpty()) {
        texts->insert(prompts.lastText.trimmed());
        texts->insert(prompts.lastCaption.trimmed());
    }
    // Closing leaves the document unsaved.
    prompts.answer = TPrompts::Answer::No;
}

// C++ code without its comments (string and character literals kept whole).
QString withoutComments(const QString& code) {
    QString out;
    out.reserve(code.size());
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const QChar next = i + 1 < code.size() ? code[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            while (i < code.size() && code[i] != u'\n')
                ++i;
            out += u'\n';
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = code.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? code.size() : end + 1;
            out += u' ';
        } else if (c == u'"' || c == u'\'') {
            // A literal, with its escapes, to its closing quote.
            out += c;
            for (++i; i < code.size() && code[i] != c && code[i] != u'\n'; ++i) {
                if (code[i] == u'\\' && i + 1 < code.size())
                    out += code[i++];
                out += code[i];
            }
            if (i < code.size())
                out += code[i];
        } else {
            out += c;
        }
    }
    return out;
}

// The program's sources without comments, with the string literals that
// continue on the next line joined, as the compiler joins them.
QString programSources() {
    QString all;
    QDirIterator it(QStringLiteral(MENOLUX_SOURCE_DIR "/src"),
                    QStringList{QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all += withoutComments(QString::fromUtf8(readFile(it.next())));
    static const QRegularExpression continued(QStringLiteral("\"\\s*\\n\\s*\""));
    all.remove(continued);
    return all;
}

// A text as a C++ string literal writes it.
QString asLiteral(QString text) {
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'"', QStringLiteral("\\\""));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\t', QStringLiteral("\\t"));
    return text;
}

// The texts that the program's code hands to TranslateText as one literal:
// the messages of commands that the walk cannot run without a user (files
// that cannot be read or written, printing, the web page).
QStringList literalTexts(const QString& code) {
    static const QRegularExpression call(QStringLiteral(
        R"re(TranslateText\(\s*QStringLiteral\(\s*"((?:[^"\\]|\\.)*)"\s*\)\s*\))re"));
    QStringList texts;
    for (auto match = call.globalMatch(code); match.hasNext();) {
        const QString literal = match.next().captured(1);
        QString text;
        for (qsizetype i = 0; i < literal.size(); ++i) {
            QChar c = literal[i];
            if (c == u'\\' && i + 1 < literal.size()) {
                c = literal[++i];
                if (c == u'n')
                    c = u'\n';
                else if (c == u't')
                    c = u'\t';
            }
            text += c;
        }
        if (!text.trimmed().isEmpty())
            texts << text.trimmed();
    }
    return texts;
}

class TranslationCoverageTest : public DataFolderWindowTest {
protected:
    // The German texts the program registers on a walk through its windows
    // with a fresh table, and every built-in message.
    QStringList registeredTexts() {
        QFile::remove(file("translate.dat"));
        EXPECT_TRUE(WriteOptionsFile(file("options.dat"), 1));
        start();
        QSet<QString> shown;
        walkWindows(*this, &shown);
        TranslateAllMessages();
        EXPECT_TRUE(close());
        form.reset();
        EndTranslation();
        return germanTexts(file("translate.dat"));
    }

    // The window in `language`, its table a copy of the shipped one.
    void startOnTheShippedTable(int language) {
        QFile::remove(file("translate.dat"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(MENOLUX_SHIPPED_TRANSLATIONS), file("translate.dat")));
        QFile(file("translate.dat"))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(WriteOptionsFile(file("options.dat"), language));
        start();
    }
};

TEST_F(TranslationCoverageTest, EveryTextShownHasATranslationInEachLanguage) {
    const QHash<QString, TTranslationRow> source = sourceRows();
    QStringList registered = registeredTexts();
    ASSERT_FALSE(registered.isEmpty());
    registered += literalTexts(programSources());
    registered.removeDuplicates();

    // Texts the source lacks, written as rows to fill in.
    QStringList lacking;
    for (const QString& german : registered)
        if (!source.contains(german))
            lacking << asCell(german) + QStringLiteral("\t\t\t\t");
    lacking.sort();
    EXPECT_TRUE(lacking.isEmpty()) << lacking.size()
                                   << " texts the program shows have no row in "
                                      "translations/menolux.tsv:\n"
                                   << lacking.join(u'\n').toStdString();

    for (int language = 1; language <= 4; ++language) {
        SCOPED_TRACE(languageNames[language]);
        // Rows with an empty cell in this language: shown in German.
        QStringList empty;
        for (const QString& german : registered) {
            const auto row = source.constFind(german);
            if (row != source.cend() && row.value()[std::size_t(language)].isEmpty())
                empty << asCell(german);
        }
        empty.sort();
        EXPECT_TRUE(empty.isEmpty()) << empty.size() << " texts the program shows have no "
                                     << languageNames[language] << " translation:\n"
                                     << empty.join(u'\n').toStdString();

        // The windows in this language, on the shipped table: no control
        // shows a German text whose row holds another text for it.
        ASSERT_NO_FATAL_FAILURE(startOnTheShippedTable(language));
        ASSERT_EQ(form->language(), language);
        QSet<QString> shown;
        walkWindows(*this, &shown);
        QStringList german;
        for (const QString& text : std::as_const(shown)) {
            const auto row = source.constFind(text);
            if (row == source.cend())
                continue;
            const QString& translation = row.value()[std::size_t(language)];
            if (!translation.isEmpty() && translation != text)
                german << asCell(text);
        }
        german.sort();
        EXPECT_TRUE(german.isEmpty()) << german.size() << " texts are shown in German though "
                                      << "the source translates them:\n"
                                      << german.join(u'\n').toStdString();
        ASSERT_TRUE(close());
        form.reset();
        EndTranslation();
    }
}

TEST_F(TranslationCoverageTest, TheSourceHoldsNoTextTheProgramNeverShows) {
    const QHash<QString, TTranslationRow> source = sourceRows();
    const QStringList registered = registeredTexts();
    const QSet<QString> known(registered.cbegin(), registered.cend());
    // Texts that the walk does not reach (messages of commands a test cannot
    // run without a user, the legend presets) stand in the program's code.
    const QString code = programSources();
    QStringList stale;
    for (auto row = source.cbegin(); row != source.cend(); ++row) {
        const QString& german = row.key();
        if (known.contains(german))
            continue;
        // A whole literal (blanks around it aside), not a part of a longer
        // one or of a comment.
        const QRegularExpression literal(
            QStringLiteral("\"[ ]*%1[ ]*\"").arg(QRegularExpression::escape(asLiteral(german))));
        if (!code.contains(literal))
            stale << asCell(german);
    }
    stale.sort();
    EXPECT_TRUE(stale.isEmpty()) << stale.size()
                                 << " rows of translations/menolux.tsv hold a German text "
                                    "the program never shows:\n"
                                 << stale.join(u'\n').toStdString();
}

// Not a check of its own: tools/translation-screenshots.sh runs it to take
// pictures of the main window's tabs and the product dialog in each shipped
// language into the folder MENOLUX_SCREENSHOTS, and to list the labels and
// buttons narrower or lower than their text needs ("cut: ...").
TEST_F(TranslationCoverageTest, DISABLED_Screenshots) {
    const QString out = qEnvironmentVariable("MENOLUX_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "MENOLUX_SCREENSHOTS names no folder";
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    const auto settle = [] {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    };
    const auto reportCut = [](QWidget* window, const QString& where) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            QString text;
            bool wraps = false;
            if (const auto* label = qobject_cast<QLabel*>(w)) {
                text = label->text();
                wraps = label->wordWrap();
            } else if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
                text = button->text();
            } else if (const auto* group = qobject_cast<QGroupBox*>(w)) {
                text = group->title();
            }
            if (text.isEmpty())
                continue;
            const QSize hint = wraps ? w->minimumSizeHint() : w->sizeHint();
            const bool clipped = w->visibleRegion().boundingRect() != w->rect();
            if (w->width() < hint.width() || w->height() < hint.height() || clipped)
                std::printf("cut: %s: %s %s \"%s\" %dx%d, needs %dx%d%s\n", qPrintable(where),
                            w->metaObject()->className(), qPrintable(w->objectName()),
                            qPrintable(asCell(text)), w->width(), w->height(), hint.width(),
                            hint.height(), clipped ? ", hidden in part" : "");
        }
    };
    for (int language = 1; language <= 4; ++language) {
        const QString name =
            QStringLiteral("%1/%2-%3x").arg(out, QLatin1String(languageNames[language]), scale);
        ASSERT_NO_FATAL_FAILURE(startOnTheShippedTable(language));
        form->OpenFileWithName(QStringLiteral(MENOLUX_SOURCE_DIR "/examples/sample.mnx"));
        prompts->answer = TPrompts::Answer::No;
        auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            settle();
            form->grab().save(name + QStringLiteral("-tab%1.png").arg(tab));
            reportCut(form.get(), QStringLiteral("%1 %2x tab %3")
                                      .arg(QLatin1String(languageNames[language]), scale)
                                      .arg(tab));
        }
        prompts->productDialog.show();
        settle();
        prompts->productDialog.grab().save(name + QStringLiteral("-product.png"));
        reportCut(&prompts->productDialog, QStringLiteral("%1 %2x product dialog")
                                               .arg(QLatin1String(languageNames[language]), scale));
        prompts->productDialog.hide();
        ASSERT_TRUE(close());
        form.reset();
        EndTranslation();
    }
}

} // namespace
