// The keyboard tick: which key bytes count, up winning over down, the two
// bats moving independently and without limits, and Escape after the moves.
#include <cstdint>

#include <gtest/gtest.h>

#include "table.h"

namespace volleon::test {
namespace {

// The top of a bat centred on the table's screen, the same 7335 that the match-start tests work
// out as kBatCentreTop.
constexpr float kStartTop = 7335.0f;

class BatControlTest : public ::testing::Test {
protected:
    // Every test starts from the same tops, so each move reads as a whole number of 350-twip steps
    // away from kStartTop.
    void SetUp() override { t.placeBats(kStartTop, kStartTop); }
    float leftTop() const { return t.field.piece(Piece::LeftBat).top; }
    float rightTop() const { return t.field.piece(Piece::RightBat).top; }
    Table t;
};

TEST_F(BatControlTest, EachKeyMovesItsBatOneStep) {
    struct Case {
        int key;
        float leftMove;
        float rightMove;
    };
    // A and Z move the left bat up and down, and apostrophe and slash move the right one. Each
    // case holds one key alone and expects one step of its own bat only.
    for (const Case c : {Case{kKeyA, -350.0f, 0.0f}, Case{kKeyZ, 350.0f, 0.0f},
                         Case{kKeyApostrophe, 0.0f, -350.0f}, Case{kKeySlash, 0.0f, 350.0f}}) {
        SCOPED_TRACE(c.key);
        // Reset for each case, so the previous case's key and moved bat do not carry over.
        t.placeBats(kStartTop, kStartTop);
        t.field.releaseAllKeys();
        t.field.pressKey(c.key);
        t.game.timerKbrd_Timer();
        EXPECT_EQ(leftTop(), kStartTop + c.leftMove);
        EXPECT_EQ(rightTop(), kStartTop + c.rightMove);
        EXPECT_EQ(t.field.piece(Piece::LeftBat).left, 0.0f);
        EXPECT_EQ(t.field.piece(Piece::RightBat).left, kRightFace);
        EXPECT_FALSE(t.field.ended());
    }
}

// All four keys held: each bat takes one step up rather than cancelling out or moving down.
TEST_F(BatControlTest, UpWinsOverDown) {
    t.field.pressKey(kKeyA);
    t.field.pressKey(kKeyZ);
    t.field.pressKey(kKeyApostrophe);
    t.field.pressKey(kKeySlash);
    t.game.timerKbrd_Timer();
    EXPECT_EQ(leftTop(), kStartTop - 350.0f);
    EXPECT_EQ(rightTop(), kStartTop - 350.0f);
}

TEST_F(BatControlTest, BothBatsMoveInTheSameTick) {
    t.field.pressKey(kKeyApostrophe);
    t.field.pressKey(kKeyZ);
    t.game.timerKbrd_Timer();
    EXPECT_EQ(leftTop(), kStartTop + 350.0f);
    EXPECT_EQ(rightTop(), kStartTop - 350.0f);
}

// A byte of 0x01, the toggle bit, counts as not held, for Escape as well as for the bat keys.
TEST_F(BatControlTest, ToggleBitAloneIsNotHeld) {
    for (int key : {kKeyA, kKeyZ, kKeyApostrophe, kKeySlash, kKeyEscape}) {
        t.field.setKeyByte(key, 0x01);
    }
    t.game.timerKbrd_Timer();
    EXPECT_EQ(leftTop(), kStartTop);
    EXPECT_EQ(rightTop(), kStartTop);
    EXPECT_FALSE(t.field.ended());
}

// 0x02 is held too, so the test is any byte above 1 and not only the high bit 0x80.
TEST_F(BatControlTest, AnyByteAboveOneIsHeld) {
    for (std::uint8_t state : {std::uint8_t{0x80}, std::uint8_t{0x81}, std::uint8_t{0xFF}, std::uint8_t{0x02}}) {
        SCOPED_TRACE(static_cast<int>(state));
        t.placeBats(kStartTop, kStartTop);
        t.field.setKeyByte(kKeyZ, state);
        t.field.setKeyByte(kKeySlash, state);
        t.game.timerKbrd_Timer();
        EXPECT_EQ(leftTop(), kStartTop + 350.0f);
        EXPECT_EQ(rightTop(), kStartTop + 350.0f);
    }
}

// Up shows only its toggle bit and so is not held, which lets down move the left bat.
TEST_F(BatControlTest, UpWithToggleOnlyLetsDownThrough) {
    t.field.setKeyByte(kKeyA, 0x01);
    t.field.setKeyByte(kKeyZ, 0x81);
    t.game.timerKbrd_Timer();
    EXPECT_EQ(leftTop(), kStartTop + 350.0f);
}

TEST_F(BatControlTest, OtherKeysAreIgnored) {
    for (int code = 0; code < 256; ++code) {
        if (code != kKeyA && code != kKeyZ && code != kKeyApostrophe && code != kKeySlash && code != kKeyEscape) {
            t.field.pressKey(code);
        }
    }
    t.game.timerKbrd_Timer();
    EXPECT_EQ(leftTop(), kStartTop);
    EXPECT_EQ(rightTop(), kStartTop);
    EXPECT_FALSE(t.field.ended());
}

// Nothing clamps a bat: forty steps carry the left bat past the bottom edge and the right one
// wholly above the top.
TEST_F(BatControlTest, NoLimitAtTheScreenEdges) {
    t.field.pressKey(kKeyZ);
    t.field.pressKey(kKeyApostrophe);
    for (int i = 0; i < 10; ++i) {
        t.game.timerKbrd_Timer();
    }
    EXPECT_EQ(leftTop(), kStartTop + 3500.0f);
    EXPECT_EQ(rightTop(), kStartTop - 3500.0f);
    for (int i = 0; i < 30; ++i) {
        t.game.timerKbrd_Timer();
    }
    EXPECT_EQ(leftTop(), kStartTop + 40 * 350.0f);   // 21335: below the screen
    EXPECT_EQ(rightTop(), kStartTop - 40 * 350.0f);  // -6665: above it
    EXPECT_GT(leftTop(), kScreenHeight);
    EXPECT_LT(rightTop() + kBatHeight, 0.0f);
}

// Escape is acted on after the bat moves, so the right bat still steps down in the tick that ends
// the program.
TEST_F(BatControlTest, EscapeEndsTheProgramAfterTheMoves) {
    t.field.pressKey(kKeySlash);
    t.field.pressKey(kKeyEscape);
    t.game.timerKbrd_Timer();
    EXPECT_EQ(rightTop(), kStartTop + 350.0f);
    EXPECT_TRUE(t.field.ended());
}

// Each tick copies all 256 key bytes from one snapshot: byte 100, set by hand, is cleared, and the
// last byte, 255, arrives as 0x81.
TEST_F(BatControlTest, SnapshotReplacesTheKeyStates) {
    t.game.KeyState[100] = 0x80;  // stale: the snapshot replaces it
    t.field.pressKey(kKeyA);
    t.field.setKeyByte(255, 0x81);
    t.game.timerKbrd_Timer();
    EXPECT_EQ(t.game.KeyState[kKeyA], 0x80);
    EXPECT_EQ(t.game.KeyState[255], 0x81);
    EXPECT_EQ(t.game.KeyState[100], 0x00);
    EXPECT_EQ(t.field.snapshots(), 1);
}

// The button fills the key bytes from one snapshot but moves no bat, ignores Escape and leaves the
// keyboard timer off.
TEST_F(BatControlTest, KeyboardTestButtonOnlyTakesASnapshot) {
    t.field.pressKey(kKeyA);
    t.field.pressKey(kKeySlash);
    t.field.pressKey(kKeyEscape);
    t.game.cmdKbrdTest_Click();
    EXPECT_EQ(t.field.snapshots(), 1);
    EXPECT_EQ(t.game.KeyState[kKeyA], 0x80);
    EXPECT_EQ(t.game.KeyState[kKeyEscape], 0x80);
    EXPECT_EQ(leftTop(), kStartTop);
    EXPECT_EQ(rightTop(), kStartTop);
    EXPECT_FALSE(t.field.ended());
    EXPECT_FALSE(t.field.timerEnabled(Timer::Keyboard));
}

}  // namespace
}  // namespace volleon::test
