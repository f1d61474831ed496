// Tests of the falling piece: collisions and walls, moves, wall kicks, landing row and size.
#include <gtest/gtest.h>

#include "elsfk/ElsfkTetromino.h"

namespace {

// Checks a falling piece against a well held as rows of ten bits. Bit 0 is the rightmost cell and
// row 0 the bottom one, so a larger column offset lies further left. The tests build rows by hand,
// put a piece at a chosen place through at(), make one call or a short series, and compare offset,
// row, rotation or landing row. Many are tables whose entries point to local row sets, which
// therefore have to outlive the loop.
ElsfkRows emptyRows() {
    return ElsfkRows{};
}

// Overrides the spawn place, so that a test can begin next to a wall or inside a slot without
// playing its way there.
ElsfkTetromino at(int type, int column, int row, int rotation) {
    ElsfkTetromino t(type);
    t.setPlace(column, row, rotation);
    return t;
}

TEST(ElsfkTetromino, CollisionsAndWalls) {
    ElsfkRows stack{};
    stack[0] = 0b0000000001;   // rightmost cell of the bottom row
    stack[19] = 0b1000000000;  // leftmost cell of the top row
    struct Case {
        const char* what;
        int type, column, row, rotation;
        const ElsfkRows* rows;
        bool collides;
    };
    const ElsfkRows none = emptyRows();
    // A square at offset 8 fills bits 8 and 9, the last two; at offset 9 it would need bit 10. An
    // upright bar at row 16 reaches rows 16 to 19 and so meets the cell in the top row, while from
    // row 20 up there are no stored rows to hit. Offset 40 is far wider than a row and still has
    // to count as a collision.
    const Case cases[] = {
        {"below the floor", 0, 0, -1, 0, &none, true},
        {"right of the right wall", 0, -1, 5, 0, &none, true},
        {"square against the right wall", 0, 0, 0, 0, &none, false},
        {"square against the left wall", 0, 8, 0, 0, &none, false},
        {"square through the left wall", 0, 9, 0, 0, &none, true},
        {"bar lying at offset 6 fills bits 6..9", 2, 6, 0, 1, &none, false},
        {"bar lying at offset 7 crosses the left wall", 2, 7, 0, 1, &none, true},
        {"square on a settled cell", 0, 0, 0, 0, &stack, true},
        {"square one row above it", 0, 0, 1, 0, &stack, false},
        {"bar reaching row 19's cell", 2, 9, 16, 0, &stack, true},
        {"bar above row 19 never collides", 2, 9, 20, 0, &stack, false},
        {"huge offset", 0, 40, 5, 0, &none, true},
    };
    for (const Case& c : cases) {
        const ElsfkTetromino t(c.type);
        // The place is passed in, so the piece answers for a position it does not hold; its own
        // place is never set here.
        EXPECT_EQ(t.isCollision(c.column, c.row, c.rotation, *c.rows), c.collides) << c.what;
    }
}

TEST(ElsfkTetromino, SidewaysMovesStopAtWalls) {
    const ElsfkRows rows = emptyRows();
    ElsfkTetromino t = at(1, 0, 5, 0);
    EXPECT_FALSE(t.move(false, rows)) << "offset 0 cannot move right";
    EXPECT_EQ(t.columnOffset(), 0);
    // True means left, which raises the offset; false means right, which lowers it. A refused move
    // leaves the offset as it was.
    EXPECT_TRUE(t.move(true, rows));
    EXPECT_EQ(t.columnOffset(), 1);

    ElsfkTetromino bar = at(2, 6, 5, 1);
    // The lying bar already fills bits 6 to 9, so one more step left would need bit 10.
    EXPECT_FALSE(bar.move(true, rows)) << "a lying bar at offset 6 touches the left wall";
    EXPECT_TRUE(bar.move(false, rows));
    EXPECT_EQ(bar.columnOffset(), 5);
}

TEST(ElsfkTetromino, NewPieceSpawnsAtTheRightWallAboveTheWell) {
    ElsfkTetromino t(3, 4);
    EXPECT_EQ(t.columnOffset(), 0);
    // The well has rows 0 to 19, so a new piece starts wholly above it and takes its first step
    // down to row 20.
    EXPECT_EQ(t.row(), 21);
    EXPECT_EQ(t.rotation(), 0);
    EXPECT_EQ(t.colour(), 4);
    EXPECT_TRUE(t.drop(emptyRows()));
    EXPECT_EQ(t.row(), 20);
}

TEST(ElsfkTetromino, BarKickFromOffsetZeroLandsAtZero) {
    ElsfkTetromino bar = at(2, 0, 5, 0);
    ASSERT_TRUE(bar.clockwiseRotate(emptyRows()));
    EXPECT_EQ(bar.rotation(), 1);
    // Lying at offset 0 the bar fills bits 0 to 3, flush with the right wall; any smaller offset
    // would put a cell outside.
    EXPECT_EQ(bar.columnOffset(), 0);
    EXPECT_EQ(bar.row(), 5);
}

TEST(ElsfkTetromino, RotationKicksInOrder) {
    // A lying bar at offset 3 in a slot of the bottom row, turned upright.
    const ElsfkRows free{};
    ElsfkRows underOverhang{};
    // Clears bits 3 to 6 of the full row 1023, exactly the four cells that the lying bar takes at
    // offset 3.
    underOverhang[0] = 1023 & ~(0b1111 << 3);
    // Covers only the slot itself. At row 1 an upright bar is blocked at offsets 4 and 3, and
    // offset 2 is the first free one to the right.
    underOverhang[1] = 0b1111 << 3;
    ElsfkRows underFullRow = underOverhang;
    // With row 1 full, row 2 is the lowest free height. Offset 4 would fit there too, yet 3 is
    // expected: at a lifted height the shift to the right is tried before the unshifted place.
    underFullRow[1] = 1023;
    ElsfkRows buried = underFullRow;
    // Rows 1 to 19 are now full, so an upright bar would fit only from row 20 up. The expected
    // failure shows that the kicks do not reach that far.
    for (int r = 2; r < 20; ++r) buried[r] = 1023;
    struct Case {
        const char* what;
        const ElsfkRows* rows;
        bool ok;
        int column, row, rotation;
    };
    const Case cases[] = {
        {"free: target offset 3 + 1", &free, true, 4, 0, 2},
        {"lift 1, then shift 2 to the right", &underOverhang, true, 2, 1, 2},
        {"lift 2, first shift to the right", &underFullRow, true, 3, 2, 2},
        {"no place: nothing changes", &buried, false, 3, 0, 1},
    };
    for (const Case& c : cases) {
        ElsfkTetromino bar = at(2, 3, 0, 1);
        EXPECT_EQ(bar.clockwiseRotate(*c.rows), c.ok) << c.what;
        EXPECT_EQ(bar.columnOffset(), c.column) << c.what;
        EXPECT_EQ(bar.row(), c.row) << c.what;
        EXPECT_EQ(bar.rotation(), c.rotation) << c.what;
    }
}

TEST(ElsfkTetromino, SquareKeepsItsShapeButTurns) {
    ElsfkTetromino sq = at(0, 3, 4, 0);
    const auto before = sq.cells();
    for (int q = 1; q <= 4; ++q) {
        ASSERT_TRUE(sq.clockwiseRotate(emptyRows()));
        // The rotation counts 1, 2, 3 and then returns to 0, although the cells stay the same at
        // each step.
        EXPECT_EQ(sq.rotation(), q % 4);
        EXPECT_EQ(sq.cells(), before);
    }
}

TEST(ElsfkTetromino, LandingRow) {
    const ElsfkRows empty{};
    ElsfkRows rows{};
    rows[0] = 1023 & ~1;  // a one-cell well on the right
    rows[1] = 1023 & ~1;
    // Fills bits 8 and 9 above a gap. A square would also fit in rows 2 and 3 underneath, but the
    // landing row is the first stop on the way down, hence 5.
    rows[4] = 0b1100000000;
    struct Case {
        const char* what;
        const ElsfkRows* rows;
        int type, column, row, rotation;
        int landing;
    };
    const Case cases[] = {
        {"resting on the floor: its own row", &empty, 0, 4, 0, 0, 0},
        {"square from the top onto row 1", &rows, 0, 2, 20, 0, 2},
        {"upright bar into the well", &rows, 2, 0, 20, 0, 0},
        {"square stops on the overhang", &rows, 0, 8, 20, 0, 5},
    };
    for (const Case& c : cases) {
        ElsfkTetromino t = at(c.type, c.column, c.row, c.rotation);
        t.computeTargetNodePos(*c.rows);
        EXPECT_EQ(t.landingRow(), c.landing) << c.what;
        // Computing the landing row must leave the piece itself where it is.
        EXPECT_EQ(t.row(), c.row) << c.what;
    }
}

TEST(ElsfkTetromino, SideMoveRecomputesTheLandingRow) {
    ElsfkRows rows{};
    rows[0] = 0b0000000001;
    ElsfkTetromino t = at(0, 2, 10, 0);
    t.computeTargetNodePos(rows);
    EXPECT_EQ(t.landingRow(), 0);
    // The square now fills bits 1 and 2 and still misses the settled cell in bit 0. The next step
    // right covers bits 0 and 1, so it comes to rest on row 1. move() updates the landing row
    // itself; the test does not ask for it again.
    ASSERT_TRUE(t.move(false, rows));
    EXPECT_EQ(t.landingRow(), 0);
    ASSERT_TRUE(t.move(false, rows));
    EXPECT_EQ(t.landingRow(), 1);
}

TEST(ElsfkTetromino, Size) {
    struct Case {
        int type, rotation, height, width;
    };
    // The expected pair is height first, then width. A quarter turn swaps them, as type 1 shows: 2
    // by 3 becomes 3 by 2.
    const Case cases[] = {{0, 0, 2, 2}, {1, 0, 2, 3}, {1, 1, 3, 2}, {2, 0, 4, 1}, {2, 1, 1, 4},
                          {3, 0, 3, 2}, {4, 1, 2, 3}, {5, 0, 2, 3}, {6, 1, 3, 2}};
    for (const Case& c : cases) {
        const ElsfkTetromino t = at(c.type, 0, 0, c.rotation);
        EXPECT_EQ(t.getTetrominoSize(), std::make_pair(c.height, c.width)) << c.type << "/" << c.rotation;
    }
}

TEST(ElsfkTetromino, EveryShapeHasFourCells) {
    for (int type = 0; type < 7; ++type)
        for (int q = 0; q < 4; ++q) EXPECT_EQ(at(type, 0, 0, q).cells().size(), 4u) << type << "/" << q;
}

}  // namespace
