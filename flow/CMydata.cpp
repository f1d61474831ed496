// The level table's first-start copy into the settings store, written all at once.
#include "flow/CMydata.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "flow/FlowGlobals.h"
#include "flow/FlowLevelTable.h"

using namespace ph;

namespace {

// The data file, read once per asset root; nullopt while it cannot be read (tried again on the next call).
const std::optional<std::map<std::string, std::string>>& dataTable() {
    static std::optional<std::map<std::string, std::string>> table;
    static std::string readFrom;
    const std::string& root = FileUtils::getInstance().getAssetRoot();
    if (table && readFrom == root) return table;
    table.reset();
    readFrom = root;
    std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(CMydata::kTableFile);
    if (!text) {
        log("line-connecting: the level table %s cannot be read", CMydata::kTableFile);
        return table;
    }
    FlowTableFile file = parseFlowTableFile(*text);
    if (!file.errors.empty())
        log("line-connecting: %s: %zu bad lines, the first %s", CMydata::kTableFile, file.errors.size(),
            file.errors.front().c_str());
    table.emplace();
    for (auto& entry : file.entries) table->emplace(std::move(entry.key), std::move(entry.value));
    return table;
}

std::vector<std::string> tableKeys() {
    std::vector<std::string> keys;
    for (int g = 0; g < kFlowGroups; ++g)
        for (int t = 1; t <= kFlowTablesPerGroup; ++t)
            if (isFlowTableKey(g, t)) keys.push_back(flowLevelKey(g, t));
    return keys;
}

}  // namespace

std::string CMydata::tableValue(const std::string& key) {
    const auto& table = dataTable();
    if (!table) return {};
    auto found = table->find(key);
    return found == table->end() ? std::string() : found->second;
}

void CMydata::isHaveSaveFile() {
    SettingsStore& store = SettingsStore::getInstance();
    const bool have = store.getBoolForKey(kFlowHaveTableKey);
    std::vector<std::string> wanted;
    for (const std::string& key : tableKeys())
        if (!have || store.getStringForKey(key).empty()) wanted.push_back(key);
    if (have && wanted.empty()) return;

    const auto& table = dataTable();
    if (!table) return;  // logged; the next start tries again
    // All of it lands or none: an interrupted first start leaves the store as it was.
    if (!store.beginBatch()) {
        log("line-connecting: the settings store refuses a transaction; the level table is not written");
        return;
    }
    if (!have) {
        store.setBoolForKey(kFlowHaveTableKey, true);
        store.setBoolForKey(kFlowSoundKey, true);
    }
    int written = 0;
    for (const std::string& key : wanted) {
        auto found = table->find(key);
        if (found == table->end()) continue;
        store.setStringForKey(key, found->second);
        ++written;
    }
    if (!store.commitBatch()) {  // rolled back by the store
        log("line-connecting: writing the level table failed; nothing was stored");
        return;
    }
    store.flush();
    if (have)
        log("line-connecting: %d level values were missing and are written again from %s", written,
            kTableFile);
}
