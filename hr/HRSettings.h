// The records' settings interface on the program's settings store.
#pragma once

#include "engine/SettingsStore.h"
#include "hr/HRRecords.h"

class HRSettings : public HRStore {
  public:
    int getInt(const std::string& key, int def = 0) override {
        return ph::SettingsStore::getInstance().getIntegerForKey(key, def);
    }
    void setInt(const std::string& key, int value) override {
        ph::SettingsStore::getInstance().setIntegerForKey(key, value);
    }
    void flush() override { ph::SettingsStore::getInstance().flush(); }
};

// The board size in play, from "hr_which_game"; a value outside 3..10 is logged and taken as 3.
int hrCurrentSize();
