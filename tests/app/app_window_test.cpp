// The application window as the desktop sees it.

#include "support/app_screen_fixture.h"

#include <QIcon>
#include <QImage>

using AppWindowTest = AppScreenFixture;

TEST_F(AppWindowTest, ShowsTheApplicationIconThatIsInstalledForTheMenu)
{
    // Converted so that both images compare in one pixel format. It must be 256 by 256 for the
    // pixmap request below to yield the same image.
    const QImage icon = QImage(QStringLiteral(":/icons/tillora.png"))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(icon.size(), QSize(256, 256));
    const QImage shown = window()->windowIcon().pixmap(QSize(256, 256)).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), icon);
}
