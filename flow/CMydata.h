// Copies the level table from its data file into the settings store on the game's first start.
#pragma once

#include <string>

class CMydata {
  public:
    CMydata() {}
    ~CMydata() {}
    // Writes the table, "isHaveSaveFileXml" and "isSoundOn" in one transaction on a store that lacks
    // them; on a store that has the table but misses some of its values, writes those again.
    void isHaveSaveFile();
    void ReadXmlFile() {}

    // The data file the table comes from, relative to the asset root.
    static constexpr const char* kTableFile = "flow/levels.txt";
    // The value of a key in the data file ("" when the file or the key is missing).
    static std::string tableValue(const std::string& key);
};
