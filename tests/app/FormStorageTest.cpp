// The main window's form storage: its placement and the print-resolution
// option survive a restart. Every test starts with an empty store.
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <gtest/gtest.h>

#include "app/FakePrompts.h"
#include "app/MainUnit.h"
#include "app/WindowFixture.h"

namespace {

class FormStorageTest : public WindowFixture {
protected:
    static QAction* option(TMainForm& form) {
        return form.action(QStringLiteral("DPIWertbeimDruckenselbereinstellen1"));
    }
    static QVariant stored(const char* key) {
        QSettings settings;
        return settings.value(QStringLiteral("TMainForm/") + QString::fromLatin1(key));
    }
};

// The check mark, toggled by its menu item, is as it was left.
TEST_F(FormStorageTest, PrintResolutionOptionSurvivesARestart) {
    for (bool checked : {true, false, true}) {
        SCOPED_TRACE(checked);
        startWith();
        if (option(*form)->isChecked() != checked)
            option(*form)->trigger();
        ASSERT_EQ(option(*form)->isChecked(), checked);
        ASSERT_TRUE(close());
        EXPECT_EQ(stored("DPIWertbeimDruckenselbereinstellen1.Checked").toBool(), checked);
        startWith();
        EXPECT_EQ(option(*form)->isChecked(), checked);
    }
}

TEST_F(FormStorageTest, PlacementSurvivesARestart) {
    startWith();
    form->resize(720, 560);
    ASSERT_TRUE(close());
    startWith();
    EXPECT_EQ(form->size(), QSize(720, 560));
}

// Saved only when a close is allowed, or else when the window goes; a
// window never shown leaves the store alone.
TEST_F(FormStorageTest, SavedWhenClosingIsAllowedOrTheWindowGoes) {
    FakePrompts* prompts = startWith();
    option(*form)->trigger();
    form->document().addCategory(QStringLiteral("Suppen")); // unsaved: closing asks
    prompts->answer = TPrompts::Answer::Cancel;
    EXPECT_FALSE(close());
    EXPECT_FALSE(stored("DPIWertbeimDruckenselbereinstellen1.Checked").isValid());
    form.reset(); // gone without a close
    EXPECT_TRUE(stored("DPIWertbeimDruckenselbereinstellen1.Checked").toBool());

    QSettings().clear();
    {
        TMainForm hidden(std::make_unique<FakePrompts>(), TestStartup());
        option(hidden)->trigger();
    }
    EXPECT_FALSE(stored("DPIWertbeimDruckenselbereinstellen1.Checked").isValid());
}

// Each showing restores what is stored.
TEST_F(FormStorageTest, RestoredAtEachShowing) {
    startWith();
    form->hide();
    {
        QSettings settings;
        settings.setValue(QStringLiteral("TMainForm/DPIWertbeimDruckenselbereinstellen1.Checked"),
                          true);
    }
    EXPECT_FALSE(option(*form)->isChecked());
    form->show();
    EXPECT_TRUE(option(*form)->isChecked());
}

// A stored placement is moved and cut to fit the screen's free area, so that
// the title and the menu bar can be reached.
TEST(FitPlacementOnScreen, KeepsTheWindowWithinTheScreen) {
    const QRect screen(0, 0, 1920, 1040); // below it a task bar
    struct Case {
        QRect placement;
        QRect fitted;
    };
    const Case cases[] = {
        {{100, 80, 960, 640}, {100, 80, 960, 640}},     // fits: as it is
        {{0, 0, 1920, 1040}, {0, 0, 1920, 1040}},       // the whole area
        {{-160, -140, 2240, 1320}, {0, 0, 1920, 1040}}, // stored at twice the scale
        {{-50, 300, 960, 640}, {0, 300, 960, 640}},     // past the left edge
        {{1500, 900, 960, 640}, {960, 400, 960, 640}},  // past the right and bottom
        {{3000, -500, 800, 600}, {1120, 0, 800, 600}},  // on a screen that is gone
        {{200, 100, 3000, 500}, {0, 100, 1920, 500}},   // too wide only
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPlacementOnScreen(c.placement, screen), c.fitted)
            << c.placement.x() << ',' << c.placement.y();
    // A screen that does not start at the origin (a second one, left of the first).
    EXPECT_EQ(FitPlacementOnScreen({-3000, 10, 800, 600}, {-1280, 0, 1280, 1024}),
              QRect(-1280, 10, 800, 600));
}

TEST_F(FormStorageTest, PlacementLargerThanTheScreenIsFitted) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        QWidget stored;
        stored.setGeometry(available.x() - 160, available.y() - 140, available.width() + 320,
                           available.height() + 280);
        QSettings().setValue(QStringLiteral("TMainForm/Geometry"), stored.saveGeometry());
    }
    startWith();
    EXPECT_TRUE(available.contains(form->frameGeometry()))
        << form->frameGeometry().x() << ',' << form->frameGeometry().y() << ' '
        << form->frameGeometry().width() << 'x' << form->frameGeometry().height();
}

} // namespace
