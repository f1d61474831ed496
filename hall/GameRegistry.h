// The games the hall can open, by hall button name; the program fills it at start.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ph {

class Layer;

class GameRegistry {
  public:
    // Opens the game from the hall layer (adds its overlay hall there, or replaces the scene).
    using Entry = std::function<void(Layer* hall)>;
    static void add(const std::string& button, Entry entry);
    // False (and one log line) when the game is not built.
    static bool open(const std::string& button, Layer* hall);
    static bool has(const std::string& button);
    // The registered button names, in name order.
    static std::vector<std::string> buttons();
};

}  // namespace ph
