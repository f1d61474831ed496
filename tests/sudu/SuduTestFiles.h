// Reading the shipped Sudoku tables in tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "sudu/SuduPuzzleTable.h"

inline std::string readShippedTable(int type) {
    std::ifstream file(std::string(PH_SOURCE_DIR) + "/assets/" + suduTableFile(type), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
