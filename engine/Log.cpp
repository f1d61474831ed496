// The platform log.
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace ph {
namespace {
struct LogState {
    std::mutex lock;  // entry points of the Java side may log from their own thread
    std::vector<std::string> lines;
    std::unordered_set<std::string> seen;
    bool echo = true;
};
LogState& state() {
    static LogState s;
    return s;
}
std::string format(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, ap);
    return out;
}
void emit(std::string line) {
    auto& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    constexpr size_t kMaxKept = 10000;  // a runaway logger must not eat memory
    if (s.lines.size() >= kMaxKept) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKept / 2);
    s.lines.push_back(std::move(line));
}
}  // namespace

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string line = format(fmt, ap);
    va_end(ap);
    emit(std::move(line));
}

void logOnce(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string line = format(fmt, ap);
    va_end(ap);
    {
        std::lock_guard<std::mutex> guard(state().lock);
        if (!state().seen.insert(line).second) return;
    }
    emit(std::move(line));
}

namespace Log {
std::vector<std::string> take() {
    std::lock_guard<std::mutex> guard(state().lock);
    return std::exchange(state().lines, {});
}
const std::vector<std::string>& lines() {
    return state().lines;
}
void setEcho(bool toStderr) {
    state().echo = toStderr;
}
void clear() {
    std::lock_guard<std::mutex> guard(state().lock);
    state().lines.clear();
    state().seen.clear();
}
}  // namespace Log

}  // namespace ph
