// The picture manifest: entries for pictures, digit atlases, sounds and fonts, read from text files.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

enum class Kind { Picture, Atlas, Sound, Font };

struct Entry {
    Kind kind = Kind::Picture;
    std::string path;  // as the code names it, relative to the asset root
    int width = 0;     // picture size, or glyph size for an atlas
    int height = 0;
    std::string style;   // picture drawing style
    double seconds = 0;  // sound length
    std::string target;  // font: the installed font file
    std::map<std::string, std::string> options;
    std::string source;  // "manifest/hall.txt:12", for messages
    int index = 0;       // the %d value of an expanded entry

    std::string option(const std::string& key, const std::string& fallback = "") const;
    // The option as a number; fallback when missing, not a number, or beyond a million.
    double number(const std::string& key, double fallback) const;
    bool flag(const std::string& key) const;
    // The size of the file as written: an atlas is one strip of glyphs.
    int fileWidth() const;
    int fileHeight() const;
    // Everything that decides the file's content, for the incremental rebuild.
    std::string signature() const;
};

struct Manifest {
    std::vector<Entry> entries;
    std::vector<std::string> errors;          // "file:line: reason"
    std::map<std::string, std::string> seen;  // path -> where it was defined

    // Adds the entries of one manifest text; problems go to errors, the rest is kept.
    void parse(const std::string& text, const std::string& sourceName);
    // Reads every *.txt of a folder, in name order. Returns false when the folder cannot be read.
    bool loadFolder(const std::string& folder);
};

// Splits a line into words; double quotes keep spaces inside a word (key="two words" works too).
std::vector<std::string> splitWords(const std::string& line, std::string& error);

}  // namespace assetgen
