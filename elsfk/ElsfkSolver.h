// A greedy player for level patterns: shows that a pattern's goal can be reached with a favourable piece
// choice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "elsfk/ElsfkTetromino.h"

struct ElsfkMove {
    int type;
    int rotations;  // clockwise turns made at the top of the well
    int column;     // column offset reached by sideways moves after the turns
};

struct ElsfkSolveGoal {
    enum class Kind {
        Marked,  // clear every marked cell
        Rows,    // clear a number of rows
    };
    Kind kind = Kind::Marked;
    std::string markChars = "2";  // pattern characters that are marked (Marked goal)
    int rows = 0;                 // rows to clear (Rows goal)
    int maxPieces = 100;
    int topRow = 19;  // a piece landing with its box bottom above this row ends the game (13 in timed mode)
    std::vector<int> types;  // when given, piece k must be of types[k] (a dealt sequence); else any type
};

struct ElsfkSolveResult {
    bool solved = false;
    int pieces = 0;
    int rowsCleared = 0;
    int markedCleared = 0;
    int markedTotal = 0;
    std::vector<ElsfkMove> moves;
};

// Settled rows with the cells a goal counts (marks), for fast look-ahead.
struct ElsfkWell {
    ElsfkRows rows{};
    ElsfkRows marks{};
};

struct ElsfkLanding {
    bool ok = false;
    int rowsCleared = 0;
    int markedCleared = 0;
};

namespace ElsfkSolver {

// Lands a placed piece the way the board does: only the lowest run of full rows clears. Not ok when the
// landing ends the game (a box bottom above topRow or a cell above the well).
ElsfkLanding land(ElsfkWell& s, const ElsfkTetromino& t, int topRow);

// Brings a new piece of the type in from the top by real turns and sideways moves, then drops it as far as
// it falls. nullopt when the column cannot be reached.
std::optional<ElsfkTetromino> place(const ElsfkMove& move, const ElsfkRows& rows);

// What a shipped pattern must allow: in level mode the level's goal within its step limit plus the free
// first piece; in the endgame and timed tables every pattern cell cleared (timed pieces land by row 13).
ElsfkSolveGoal goalForLevel(int mode, int level);

ElsfkSolveResult solve(const std::vector<std::string>& pattern, const ElsfkSolveGoal& goal);

}  // namespace ElsfkSolver
