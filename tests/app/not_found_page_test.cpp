/*
 * A shown NotFoundPage must hold exactly one label, "Page not found", at 18 px and centred on the
 * page, and its grabbed image must contain at least one pixel in AppColors::error.
 */
#include "app/not_found_page.h"
#include "shared/ui/app_colors.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

TEST(NotFoundPageTest, ShowsTheMessageCentredInRed)
{
    NotFoundPage page;
    page.resize(600, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    const QList<QLabel*> labels = page.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    const QLabel* message = labels.first();
    EXPECT_EQ(message->text(), QStringLiteral("Page not found"));
    EXPECT_EQ(QFontInfo(message->font()).pixelSize(), 18);
    EXPECT_EQ(message->geometry().center(), page.rect().center());

    bool drawnInRed = false;
    const QImage image = page.grab().toImage();
    // Both loops stop at the first pixel that matches the error colour exactly.
    for (int x = 0; x < image.width() && !drawnInRed; ++x) {
        for (int y = 0; y < image.height() && !drawnInRed; ++y) {
            drawnInRed = image.pixelColor(x, y) == AppColors::error;
        }
    }
    EXPECT_TRUE(drawnInRed);
}
