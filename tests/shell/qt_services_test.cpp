/*
 * Tests QtServices on its own, built from a bare score label, two idle timers, a tick schedule, a
 * key tracker and an end callback that only counts calls. Pieces (the ball and two bats) are tool
 * windows created on first access. Their positions and sizes are kept in twips and placed at the
 * nearest whole pixel. The tests cover that conversion, overshooting the screen edges, the ball
 * mask and painting, score text, timer enabling, key snapshots, random numbers and the end
 * callback.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "expected_sizes.h"
#include "shell/qt/qt_services.h"
#include "shell/qt/twips.h"

namespace volleon::qt {
namespace {

class QtServicesTest : public ::testing::Test {
protected:
    QtServicesTest() {
        // Long intervals, so that no tick falls inside a test.
        for (QTimer* timer : {&ballTimer_, &keyboardTimer_}) {
            timer->setTimerType(Qt::PreciseTimer);
        }
        // Ten seconds for the ball timer, which the countdown test below measures against.
        ballTimer_.setInterval(10'000);
        keyboardTimer_.setInterval(20'000);
    }

    // Counts calls the services make to the end callback.
    int ends_ = 0;
    QLabel score_{QStringLiteral("0:0")};
    QTimer ballTimer_;
    QTimer keyboardTimer_;
    core::TickSchedule schedule_;
    KeyStateTracker keys_;
    // Declared after every member it is given, because members are constructed in declaration
    // order.
    QtServices services_{{score_, ballTimer_, keyboardTimer_, schedule_, keys_, [this](int) { ++ends_; }}};
    const testing::ExpectedSizes& expected_ = testing::expectedSizes();
};

TEST_F(QtServicesTest, PiecesComeIntoBeingOnFirstUseHiddenAndCentred) {
    EXPECT_EQ(services_.existingPiece(Piece::Ball), nullptr);
    EXPECT_EQ(services_.existingPiece(Piece::LeftBat), nullptr);
    // width() is the first call that needs the ball, so it creates the ball window; both bats stay
    // uncreated.
    const float width = services_.width(Piece::Ball);
    PieceWindow* ball = services_.existingPiece(Piece::Ball);
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(ball->isVisible());
    EXPECT_EQ(&services_.piece(Piece::Ball), ball);
    // A new piece is centred: left is (screen width − piece width) / 2, and top is worked out the
    // same way.
    EXPECT_EQ(services_.left(Piece::Ball), (services_.screenWidth() - width) / 2);
    EXPECT_EQ(services_.top(Piece::Ball), (services_.screenHeight() - services_.height(Piece::Ball)) / 2);
    EXPECT_EQ(services_.existingPiece(Piece::RightBat), nullptr);
}

TEST_F(QtServicesTest, OuterSizesAreWholePixelsOfTheDesignedSizes) {
    const float perPixel = expected_.twipsPerPixel;
    // Twip sizes are whole pixel counts times twips per pixel; at 15 they give 1005 for a 67-pixel
    // ball and 585 by 1530 for a 39-by-102 bat.
    EXPECT_EQ(services_.width(Piece::Ball), static_cast<float>(expected_.ball) * perPixel);
    EXPECT_EQ(services_.height(Piece::Ball), static_cast<float>(expected_.ball) * perPixel);
    EXPECT_EQ(services_.width(Piece::LeftBat), static_cast<float>(expected_.bat.width()) * perPixel);
    EXPECT_EQ(services_.height(Piece::RightBat), static_cast<float>(expected_.bat.height()) * perPixel);
    EXPECT_EQ(services_.piece(Piece::Ball).size(), QSize(expected_.ball, expected_.ball));
    EXPECT_EQ(services_.piece(Piece::RightBat).size(), expected_.bat);
    if (perPixel == 15.0f) {
        EXPECT_EQ(services_.width(Piece::Ball), 1005.0f);
        EXPECT_EQ(services_.width(Piece::LeftBat), 585.0f);
        EXPECT_EQ(services_.height(Piece::LeftBat), 1530.0f);
    }
}

TEST_F(QtServicesTest, APieceKeepsItsExactTwipsAndStandsAtTheNearestPixel) {
    const float perPixel = expected_.twipsPerPixel;
    // A fractional, negative position: left() and top() must return these exact floats while the
    // window sits at the rounded pixel.
    const float left = 1234.567f;
    const float top = -7777.25f;
    services_.setLeft(Piece::Ball, left);
    services_.setTop(Piece::Ball, top);
    EXPECT_EQ(services_.left(Piece::Ball), left);
    EXPECT_EQ(services_.top(Piece::Ball), top);
    const PieceWindow& ball = services_.piece(Piece::Ball);
    // At 15 twips per pixel this is 82.30 → 82 and −518.48 → −518.
    EXPECT_EQ(ball.pos(), QPoint(static_cast<int>(std::nearbyint(left / perPixel)),
                                 static_cast<int>(std::nearbyint(top / perPixel))));
}

TEST_F(QtServicesTest, PiecesGoBeyondTheScreenEdges) {
    services_.show(Piece::LeftBat);
    const float below = services_.screenHeight() + 5000.0f;
    services_.setTop(Piece::LeftBat, below);
    services_.setLeft(Piece::LeftBat, -3000.0f);
    // Runs pending events so the moves reach the window before its position is read.
    QCoreApplication::processEvents();
    const PieceWindow& bat = services_.piece(Piece::LeftBat);
    // No clamping: the bat sits far below the screen, and to the left of it.
    EXPECT_EQ(bat.y(), static_cast<int>(std::nearbyint(below / expected_.twipsPerPixel)));
    EXPECT_EQ(bat.x(), static_cast<int>(std::nearbyint(-3000.0f / expected_.twipsPerPixel)));
}

TEST_F(QtServicesTest, ShowingAVisiblePieceLeavesItWhereItIs) {
    services_.show(Piece::RightBat);
    services_.setLeft(Piece::RightBat, 900.0f);
    // A second show must not re-centre the piece.
    services_.show(Piece::RightBat);
    EXPECT_TRUE(services_.piece(Piece::RightBat).isVisible());
    EXPECT_EQ(services_.left(Piece::RightBat), 900.0f);
}

TEST_F(QtServicesTest, RoundBallMasksTheInscribedEllipse) {
    services_.roundBall(expected_.ball, expected_.ball);
    EXPECT_EQ(services_.piece(Piece::Ball).mask(),
              QRegion(0, 0, expected_.ball, expected_.ball, QRegion::Ellipse));
    // A non-square size gives the ellipse inscribed in that width and height.
    services_.roundBall(40, 20);
    EXPECT_EQ(services_.piece(Piece::Ball).mask(), QRegion(0, 0, 40, 20, QRegion::Ellipse));
}

TEST_F(QtServicesTest, ScoreTextReplacesTheLabelText) {
    services_.setScoreText("3 : 12");
    EXPECT_EQ(score_.text(), QStringLiteral("3 : 12"));
}

TEST_F(QtServicesTest, EnablingARunningTimerKeepsItsCountdown) {
    EXPECT_FALSE(ballTimer_.isActive());
    services_.enableTimer(Timer::Ball);
    ASSERT_TRUE(ballTimer_.isActive());
    EXPECT_FALSE(keyboardTimer_.isActive());
    QTest::qWait(60);
    services_.enableTimer(Timer::Ball);
    // A restart would have put the countdown back to the full 10 s.
    EXPECT_LE(ballTimer_.remainingTime(), 10'000 - 60);
    services_.enableTimer(Timer::Keyboard);
    EXPECT_TRUE(keyboardTimer_.isActive());
}

TEST_F(QtServicesTest, KeyboardSnapshotReadsTheProgramsKeyState) {
    keys_.press(65);
    KeyStateBuffer buffer;
    // Filling with 0x55 shows which entries the snapshot overwrote; key 90 reading 0 proves it
    // did.
    buffer.fill(0x55);
    services_.keyboardSnapshot(buffer);
    EXPECT_EQ(buffer[65], 0x81);
    EXPECT_EQ(buffer[90], 0x00);
}

TEST_F(QtServicesTest, RandomNumbersAreUniformInTheHalfOpenUnitInterval) {
    services_.seedRandom();
    constexpr int kDraws = 20'000;
    double sum = 0.0;
    int low = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float r = services_.nextRandom();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        sum += r;
        low += r < 0.5f ? 1 : 0;
    }
    // Five standard deviations either side.
    EXPECT_NEAR(sum / kDraws, 0.5, 5 * 0.2887 / std::sqrt(kDraws));
    // The count below one half is binomial with standard deviation 0.5·√20000 ≈ 70.7, giving a
    // bound near 354 around 10000.
    EXPECT_NEAR(low, kDraws / 2, 5 * 0.5 * std::sqrt(kDraws));
}

TEST_F(QtServicesTest, EndProgramReachesTheOwner) {
    services_.endProgram();
    EXPECT_EQ(ends_, 1);
}

TEST_F(QtServicesTest, PieceWindowsAreFramelessToolsThatTakeNoFocus) {
    for (Piece piece : {Piece::Ball, Piece::LeftBat, Piece::RightBat}) {
        const PieceWindow& window = services_.piece(piece);
        const Qt::WindowFlags flags = window.windowFlags();
        // Frameless tool windows that take no focus, so the main window keeps the keyboard.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(flags.testFlag(Qt::X11BypassWindowManagerHint));
        EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    }
    EXPECT_EQ(services_.piece(Piece::Ball).windowTitle(), QStringLiteral("Ball"));
    EXPECT_EQ(services_.piece(Piece::Ball).windowRole(), QStringLiteral("frmBall"));
    EXPECT_EQ(services_.piece(Piece::LeftBat).windowTitle(), QString());
    EXPECT_EQ(services_.piece(Piece::LeftBat).windowRole(), QStringLiteral("frmLeft"));
    EXPECT_EQ(services_.piece(Piece::RightBat).windowRole(), QStringLiteral("frmRight"));
    EXPECT_EQ(services_.piece(Piece::RightBat).objectName(), QStringLiteral("frmRight"));
}

TEST_F(QtServicesTest, TheBallsLoadHandlerFitsTheCircleToTheWindow) {
    const PieceWindow& ball = services_.piece(Piece::Ball);
    // Only the ball gets a shape when it loads; it spans the whole window in twips.
    ASSERT_TRUE(ball.shape().has_value());
    const float size = static_cast<float>(expected_.ball) * expected_.twipsPerPixel;
    EXPECT_EQ(ball.shape()->left, 0.0f);
    EXPECT_EQ(ball.shape()->top, 0.0f);
    EXPECT_EQ(ball.shape()->width, size);
    EXPECT_EQ(ball.shape()->height, size);
    EXPECT_FALSE(services_.piece(Piece::LeftBat).shape().has_value());
}

TEST_F(QtServicesTest, TheBallIsARedDiscWithABlackRimAndTheBatsRedWithABlackLine) {
    services_.roundBall(expected_.ball, expected_.ball);
    // grab() renders the window to a pixmap even though it was never shown.
    const QImage ball = services_.piece(Piece::Ball).grab().toImage();
    const int middle = expected_.ball / 2;
    EXPECT_EQ(QColor(ball.pixel(middle, middle)), QColor(Qt::red));
    EXPECT_EQ(QColor(ball.pixel(middle, 1)), QColor(Qt::black));     // rim at the top
    EXPECT_EQ(QColor(ball.pixel(middle, 6)), QColor(Qt::red));       // inside the 5-pixel rim
    EXPECT_EQ(QColor(ball.pixel(expected_.ball - 2, middle)), QColor(Qt::black));

    const QImage bat = services_.piece(Piece::LeftBat).grab().toImage();
    // The bat has a black outline around a red fill.
    EXPECT_EQ(QColor(bat.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(bat.pixel(bat.width() - 1, bat.height() / 2)), QColor(Qt::black));
    EXPECT_EQ(QColor(bat.pixel(1, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(bat.pixel(bat.width() / 2, bat.height() / 2)), QColor(Qt::red));
}

}  // namespace
}  // namespace volleon::qt
