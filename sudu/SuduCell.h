// One cell of the Sudoku board being played.
#pragma once

struct SuduCell {
    int value = 0;       // 0 empty, else the digit shown (a given or the player's entry)
    bool given = false;  // from the question: cannot be selected or changed
    bool sign = false;   // entered in sign mode and still tentative
};
