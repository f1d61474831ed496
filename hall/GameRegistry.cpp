// The game registry.
#include "hall/GameRegistry.h"

#include <map>

#include "engine/Log.h"

namespace ph {
namespace {
// Keeps one map from button name to the function that opens the game, shared by all the static
// methods. It is created on first use, so registering works even during static initialisation.
std::map<std::string, GameRegistry::Entry>& entries() {
    static std::map<std::string, GameRegistry::Entry> e;
    return e;
}
}  // namespace

void GameRegistry::add(const std::string& button, Entry entry) {
    // Adding a name again replaces its entry.
    entries()[button] = std::move(entry);
}

bool GameRegistry::has(const std::string& button) {
    return entries().count(button) != 0;
}

std::vector<std::string> GameRegistry::buttons() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries()) names.push_back(name);
    return names;
}

bool GameRegistry::open(const std::string& button, Layer* hall) {
    // Looks up with find, since indexing would insert an empty entry for an unknown name.
    auto it = entries().find(button);
    if (it == entries().end()) {
        log("hall: the game \"%s\" is not part of this build", button.c_str());
        return false;
    }
    it->second(hall);
    return true;
}

}  // namespace ph
