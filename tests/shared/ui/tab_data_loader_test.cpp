#include "shared/ui/tab_data_loader.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TabDataLoaderTest : public ::testing::Test {
protected:
    TabDataLoaderTest()
    {
        window.resize(400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A loader placed in the shown window, as the shell places a screen.
    TabDataLoader* showLoader()
    {
        auto* loader = new TabDataLoader([this] { ++loads; }, new QWidget, &window);
        loader->show();
        return loader;
    }

    // Long enough for several turns of the event loop.
    static void settle() { QTest::qWait(100); }

    QWidget window;
    int loads = 0;
};

} // namespace

TEST_F(TabDataLoaderTest, LoadsOnceAfterItsFirstFrame)
{
    TabDataLoader* loader = showLoader();
    EXPECT_EQ(loads, 0) << "loaded before the first frame";

    settle();
    EXPECT_EQ(loads, 1);

    loader->hide();
    loader->show();
    settle();
    EXPECT_EQ(loads, 1);
}

TEST_F(TabDataLoaderTest, ScreenLeftBeforeItsFirstFrameDoesNotLoad)
{
    TabDataLoader* hidden = showLoader();
    hidden->hide();
    QPointer<TabDataLoader> deleted = showLoader();
    delete deleted.data();
    settle();
    EXPECT_EQ(loads, 0);

    // Shown again, the hidden one is on screen at last.
    hidden->show();
    settle();
    EXPECT_EQ(loads, 1);
}
