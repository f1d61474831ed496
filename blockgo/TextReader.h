// How the level data reaches the rules: a callable that returns a file's whole text, or nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace blockgo {

using TextReader = std::function<std::optional<std::string>(const std::string& name)>;

}  // namespace blockgo
