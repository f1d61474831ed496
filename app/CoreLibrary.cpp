// The shared core library: engine, hall, games and driver, linked whole from their static parts.
namespace ph {
// Lets a loader check which core it holds.
extern "C" const char* puzzlehallCoreVersion() {
    return "0.1.0";
}
}  // namespace ph
