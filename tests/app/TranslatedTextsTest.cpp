// The texts the windows show: every one goes through the translation table,
// the table's first rows come in the order of the program's messages, and
// translated texts longer than the German ones are shown whole.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/FakePrompts.h"
#include "app/MainUnit.h"
#include "app/OptionsFile.h"
#include "app/Prompts.h"
#include "app/TranslateFUnit.h"
#include "app/WindowFixture.h"
#include "files/ByteBuilder.h"
#include "translation/TranslateUnit.h"

namespace {

using TranslatedTextsTest = DataFolderWindowTest;

// --- error messages ----------------------------------------------------------------

// A menu file that the window cannot open: its name and what the message
// says about it (without the file's name).
struct OpenFailure {
    const char* what;
    std::function<QString(TranslatedTextsTest&)> make;
    std::function<QString(const QString& path)> message;
};

QString cannotOpen(const QString& path, const QString& reason) {
    return QStringLiteral("Die Speisekarte kann nicht geöffnet werden:\n") +
           QDir::toNativeSeparators(path) + QStringLiteral("\n\n") + reason;
}

TEST_F(TranslatedTextsTest, MessagesAboutFilesThatCannotBeOpenedAreTranslatedThroughout) {
    start();
    const QList<OpenFailure> failures = {
        {"a file that ends early",
         [](TranslatedTextsTest& t) {
             return t.writeFile("kurz.mnx", ByteBuilder().i32(1).data());
         },
         [](const QString& path) {
             return cannotOpen(path, QStringLiteral("Die Datei endet vorzeitig"));
         }},
        {"a text of negative length",
         [](TranslatedTextsTest& t) {
             return t.writeFile("negativ.mnx", ByteBuilder().i32(1).i32(-5).i32(0).data());
         },
         [](const QString& path) {
             return cannotOpen(path, QStringLiteral("Beschädigte Datei: Textlänge -5 an Byte 4"));
         }},
        {"a folder",
         [](TranslatedTextsTest& t) {
             QDir(t.dir.path()).mkdir(QStringLiteral("ordner.mnx"));
             return t.file("ordner.mnx");
         },
         [](const QString& path) {
             const QString native = QDir::toNativeSeparators(path);
             return cannotOpen(path, QStringLiteral("\"") + native +
                                         QStringLiteral("\" ist ein Ordner, keine Datei"));
         }},
    };
    // German: the messages as the program words them.
    QStringList paths;
    for (const OpenFailure& f : failures) {
        SCOPED_TRACE(f.what);
        paths << f.make(*this);
        prompts->errors.clear();
        EXPECT_FALSE(form->OpenFileWithName(paths.last()));
        ASSERT_EQ(prompts->errors.size(), 1);
        EXPECT_EQ(prompts->errors[0], f.message(paths.last()));
    }
    // Every text of those messages now stands in the table. With a language
    // whose texts are all in capitals, no word of a message may stay in
    // small letters: each part of it went through the table.
    TTranslationTable* table = Translations();
    for (int r = 0; r < table->rowCount(); ++r)
        table->setText(r, 1, table->text(r, 0).toUpper());
    table->setLanguage(1);
    for (int i = 0; i < failures.size(); ++i) {
        SCOPED_TRACE(failures[i].what);
        prompts->errors.clear();
        EXPECT_FALSE(form->OpenFileWithName(paths[i]));
        ASSERT_EQ(prompts->errors.size(), 1);
        QString rest = prompts->errors[0];
        rest.remove(QDir::toNativeSeparators(paths[i]));
        EXPECT_FALSE(std::any_of(rest.cbegin(), rest.cend(), [](QChar c) { return c.isLower(); }))
            << rest.toStdString();
    }
}

// The progress window of printing and of the PDF export is titled in the
// active language, like the application.
TEST_F(TranslatedTextsTest, TheProgressWindowIsTitledInTheActiveLanguage) {
    TTranslationTable& table = InitTranslation(file("translate.dat"), QString());
    table.TranslateText(QStringLiteral("Menolux"));
    table.setText(0, 1, u"Menolux Designer");
    table.setLanguage(1);
    TDialogPrompts dialogs;
    const std::unique_ptr<TProgress> progress =
        dialogs.StartProgress(nullptr, QStringLiteral("Drucken"), 3);
    auto* window = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Menolux Designer");
}

// --- the order of the table -----------------------------------------------------------

TEST_F(TranslatedTextsTest, AFreshTableStartsWithTheMessagesInTheirOrder) {
    // The texture's name (message 4) is registered while the window is made,
    // the other messages when it is first shown; every other text follows.
    QStringList messages{QString::fromUtf8(MessageTexts[3])};
    for (int n = 1; n <= 20; ++n) {
        if (n != 4 && *MessageTexts[n - 1])
            messages << QString::fromUtf8(MessageTexts[n - 1]).trimmed();
    }
    for (int32_t language : {0, 1}) {
        SCOPED_TRACE(language);
        QFile::remove(file("translate.dat"));
        ASSERT_TRUE(WriteOptionsFile(file("options.dat"), language));
        start();
        // The preview shows its page count, the texture's note is in view.
        auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (int tab : {1, 3}) {
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
        }
        const QStringList texts = germanTexts(file("translate.dat"));
        ASSERT_GT(texts.size(), messages.size());
        EXPECT_EQ(texts.mid(0, messages.size()), messages);
        EXPECT_TRUE(texts.contains(QStringLiteral("von %1")));
        ASSERT_TRUE(close());
    }
}

// --- translations longer than the German texts --------------------------------------------

// Whether `w` shows its whole text.
void expectWholeText(QWidget* w, const QString& where) {
    const auto* label = qobject_cast<QLabel*>(w);
    QString text;
    if (label)
        text = label->text();
    else if (const auto* button = qobject_cast<QAbstractButton*>(w))
        text = button->text();
    else if (const auto* group = qobject_cast<QGroupBox*>(w))
        text = group->title();
    if (text.isEmpty() || !w->isVisible())
        return;
    SCOPED_TRACE(testing::Message()
                 << where.toStdString() << ": " << w->metaObject()->className() << " "
                 << w->objectName().toStdString() << " \"" << text.toStdString() << "\"");
    // Nothing of it is hidden by its window or the controls around it.
    EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect());
    if (label && label->wordWrap()) {
        // Wrapped lines fit the label's height; no single word is wider.
        EXPECT_GE(w->height(), label->heightForWidth(w->width()));
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_LE(w->fontMetrics().horizontalAdvance(word), label->contentsRect().width());
    } else if (label && label->textFormat() != Qt::RichText && !Qt::mightBeRichText(text)) {
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
        EXPECT_LE(widest, label->contentsRect().width());
        EXPECT_GE(w->height(), label->minimumSizeHint().height());
    } else {
        const QSize wanted =
            label || qobject_cast<QGroupBox*>(w) ? w->minimumSizeHint() : w->sizeHint();
        EXPECT_GE(w->width(), wanted.width());
        EXPECT_GE(w->height(), wanted.height());
    }
}

// Shows `window` at the smallest size its layout allows and checks the
// texts of all its controls.
void expectWholeTexts(QWidget* window, const QString& where) {
    window->show();
    // The layouts settle first (a page coming into view tells its window of
    // its size one event later); then the window takes its smallest size.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    window->resize(1, 1);
    QApplication::processEvents();
    for (QWidget* w : window->findChildren<QWidget*>())
        expectWholeText(w, where);
}

TEST_F(TranslatedTextsTest, LongTranslationsAreShownWholeAtEveryScale) {
    // The first start in English registers every text of the windows.
    ASSERT_TRUE(WriteOptionsFile(file("options.dat"), 1));
    start();
    ASSERT_TRUE(close());
    form.reset();
    // Translations twice as long as the German texts; filters, separators
    // and texts with placeholders stay as they are.
    TTranslationTable& table = InitTranslation(file("translate.dat"), file("translate.dat"));
    for (int r = 0; r < table.rowCount(); ++r) {
        const QString german = table.text(r, 0);
        if (!german.contains(u'|') && !german.contains(u'%') && german != u"-")
            table.setText(r, 1, german + u' ' + QString(german).remove(u'&'));
    }
    ASSERT_TRUE(table.SaveTranslations());
    EndTranslation();

    // The application's type size comes back however the test ends.
    struct FontGuard {
        QFont normal = QApplication::font();
        ~FontGuard() { QApplication::setFont(normal); }
    } guard;
    const QFont& normal = guard.normal;
    for (int scale : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        // Twice the type size is what the window meets at 200 %.
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
        start();
        ASSERT_EQ(form->language(), 1);
        auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            expectWholeTexts(form.get(), QStringLiteral("tab %1").arg(tab));
        }
        // The status bar has room for a line of its messages.
        EXPECT_GE(form->statusBar()->contentsRect().height(),
                  form->statusBar()->fontMetrics().height());
        expectWholeTexts(&prompts->productDialog, QStringLiteral("product dialog"));
        expectWholeTexts(&prompts->aboutBox, QStringLiteral("about box"));
        expectWholeTexts(form->translateForm(), QStringLiteral("translator editor"));
        expectWholeTexts(&form->printResolutionDialog(), QStringLiteral("print resolution"));
        prompts->productDialog.hide();
        prompts->aboutBox.hide();
        form->translateForm()->hide();
        form->printResolutionDialog().hide();
        ASSERT_TRUE(close());
        form.reset();
        EndTranslation();
    }
}

} // namespace
