// Reading and writing the Sudoku puzzle tables.
#include "sudu/SuduPuzzleTable.h"

#include "sudu/SuduRules.h"

namespace {

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits on runs of spaces or tabs.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Digits of one word, each within [lowest, n]; empty string when fine, else what is wrong.
std::string readDigits(std::string_view word, const SuduShape& s, int lowest, std::vector<int>& out) {
    if (static_cast<int>(word.size()) != s.cellCount()) {
        return "has " + std::to_string(word.size()) + " digits instead of " + std::to_string(s.cellCount());
    }
    out.resize(word.size());
    for (size_t k = 0; k < word.size(); ++k) {
        const int v = word[k] - '0';
        if (v < lowest || v > s.n) {
            return "has '" + std::string(1, word[k]) + "' at index " + std::to_string(k);
        }
        out[k] = v;
    }
    return {};
}

std::string checkLine(std::string_view line, const SuduShape& s, SuduPuzzle& p) {
    const auto w = words(line);
    if (w.size() != 2)
        return "expected a question and an answer, found " + std::to_string(w.size()) + " words";
    if (auto e = readDigits(w[0], s, 0, p.question); !e.empty()) return "question " + e;
    if (auto e = readDigits(w[1], s, 1, p.answer); !e.empty()) return "answer " + e;
    for (int k = 0; k < s.cellCount(); ++k) {
        if (p.question[k] != 0 && p.question[k] != p.answer[k]) {
            return "given " + std::to_string(p.question[k]) + " at index " + std::to_string(k) +
                   " differs from the answer";
        }
    }
    if (!suduIsSolvedGrid(s, p.answer)) return "answer breaks the rules of the board";
    return {};
}

}  // namespace

SuduPuzzleTable parseSuduPuzzles(std::string_view text, const SuduShape& shape, std::string_view name) {
    SuduPuzzleTable table;
    int level = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimRight(text.substr(pos, end - pos));
        pos = end + 1;
        ++level;
        SuduPuzzle p;
        p.level = level;
        if (auto problem = checkLine(line, shape, p); !problem.empty()) {
            table.problems.push_back(std::string(name) + " line " + std::to_string(level) + ": " + problem);
            continue;
        }
        table.puzzles.push_back(std::move(p));
    }
    return table;
}

std::string formatSuduPuzzle(std::span<const int> question, std::span<const int> answer) {
    std::string line;
    line.reserve(question.size() + answer.size() + 1);
    for (int v : question) line += static_cast<char>('0' + v);
    line += ' ';
    for (int v : answer) line += static_cast<char>('0' + v);
    return line;
}

std::string suduTableFile(int type) {
    return "sudu/puzzles_" + std::to_string(type) + ".txt";
}
