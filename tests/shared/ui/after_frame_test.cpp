/*
 * Checks runAfterFrame. Work asked for a widget waits for that widget's first paint and then runs
 * once. It never runs if the widget is deleted before then. For a widget that is never painted, it
 * runs after the given longest wait. PaintLog writes paints into the same list the work writes to,
 * so the test can compare their order.
 */
#include "shared/ui/after_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Notes each paint of the widget it watches.
class PaintLog final : public QObject {
public:
    // Holds a reference, so the list must outlive the filter. Both are locals of the same test.
    explicit PaintLog(QStringList& log)
        : _log(log)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            _log << QStringLiteral("painted");
        }
        // Returning false lets the paint go on to the widget, so the window draws as usual.
        return false;
    }

private:
    QStringList& _log;
};

} // namespace

TEST(AfterFrameTest, WorkAskedForAsAWindowIsShownRunsOnceAfterItsFirstFrame)
{
    QStringList log;
    PaintLog paints(log);
    QWidget window;
    window.resize(300, 200);
    window.installEventFilter(&paints);

    window.show();
    runAfterFrame(&window, [&log] { log << QStringLiteral("work"); });
    // The call only schedules the work: nothing runs inside runAfterFrame, even though show() came
    // first.
    EXPECT_TRUE(log.isEmpty());
    QTest::qWait(100);

    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("painted"));
    EXPECT_EQ(log.count(QStringLiteral("work")), 1);
}

TEST(AfterFrameTest, NothingRunsWhenTheWidgetIsGoneFirst)
{
    int runs = 0;
    auto* window = new QWidget;
    window->show();
    runAfterFrame(window, [&runs] { ++runs; });
    // Deleted before the event loop runs, so no paint ever happens.
    delete window;
    QTest::qWait(50);
    EXPECT_EQ(runs, 0);
}

TEST(AfterFrameTest, AWindowThatIsNeverDrawnHoldsTheWorkBackOnlyForTheLongestWait)
{
    int runs = 0;
    QWidget hidden;
    // The hidden widget is never shown, so only the 400 ms limit can release the work: it has not
    // run at 50 ms and has run exactly once by about 850 ms.
    runAfterFrame(&hidden, [&runs] { ++runs; }, std::chrono::milliseconds(400));
    QTest::qWait(50);
    EXPECT_EQ(runs, 0);
    QTest::qWait(800);
    EXPECT_EQ(runs, 1);
}
