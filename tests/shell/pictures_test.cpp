/*
 * Checks the pictures built in pictures.h pixel by pixel: the 16-by-16 window icon, its use as the
 * application icon, and the 32-by-32 link cursor with its hot spot. Corners must be fully
 * transparent, and chosen pixels must have exact colours.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "shell/qt/pictures.h"

namespace volleon::qt {
namespace {

TEST(Pictures, TheIconIsAYellowFaceWithARedTongueOnTransparency) {
    const QImage icon = iconPixmap().toImage();
    ASSERT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(15, 15)), 0);
    EXPECT_EQ(QColor(icon.pixel(3, 7)), QColor(255, 255, 0));   // cheek
    EXPECT_EQ(QColor(icon.pixel(0, 7)), QColor(0, 0, 0));       // outline
    EXPECT_EQ(QColor(icon.pixel(5, 4)), QColor(0, 0, 0));       // eye
    EXPECT_EQ(QColor(icon.pixel(7, 12)), QColor(255, 0, 0));    // tongue
}

TEST(Pictures, TheApplicationUsesTheIcon) {
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // The application icon must be this same picture, so the tongue pixel also reads red at 16 by
    // 16.
    EXPECT_EQ(QApplication::windowIcon().pixmap(16, 16).toImage().pixel(7, 12), qRgb(255, 0, 0));
}

TEST(Pictures, TheLinkCursorIsTheArrowWithItsTipOnTheHotSpot) {
    const QCursor cursor = linkCursor();
    EXPECT_EQ(cursor.hotSpot(), QPoint(2, 1));
    const QImage image = cursor.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(QColor(image.pixel(2, 1)), QColor(0, 0, 0));      // the tip
    EXPECT_EQ(QColor(image.pixel(3, 5)), QColor(255, 255, 255)); // inside the arrow
    // Both opposite corners are transparent, so only the arrow shows.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
}

}  // namespace
}  // namespace volleon::qt
