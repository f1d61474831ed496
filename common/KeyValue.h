// The settings the games' rules read and write: typed values under string keys, a default for a key
// never written. The program's settings store implements it; rules tests use MemoryKeyValue.
#pragma once

#include <string>

namespace ph {

class KeyValue {
  public:
    virtual ~KeyValue() = default;

    virtual int getInt(const std::string& key, int def = 0) = 0;
    virtual bool getBool(const std::string& key, bool def = false) = 0;
    virtual std::string getString(const std::string& key, const std::string& def = "") = 0;
    virtual bool hasKey(const std::string& key) = 0;

    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // For stores that hold writes back; the default keeps nothing to flush.
    virtual void flush() {}

    // Several writes that land together or not at all. False when a batch is already running (its writes
    // join it) or when the store has no batches; commit only what begin returned true for.
    virtual bool beginBatch() { return false; }
    virtual bool commitBatch() { return true; }
};

}  // namespace ph
