// What the desktop program answers to the bridge calls.
#pragma once

#include "hall/PlatformBridge.h"

namespace ph {

// Advertisements do nothing but their recorded call; the hall's back key leaves the program when it
// is pressed twice within two seconds in the collection hall with nothing over it (the first shows a
// hint; the key also reaches the hall under an overlay hall, where it does nothing); the interstitial
// interval is positive.
class DesktopHost : public BridgeHost {
  public:
    static constexpr int kHallType = 3;
    static constexpr double kSecondPressSeconds = 2.0;
    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<BridgeArg>& args) override;
    bool callBool(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<BridgeArg>& args, bool& out) override;
    bool callInt(const std::string& cls, const std::string& method, const std::string& sig,
                 const std::vector<BridgeArg>& args, int& out) override;
    bool callString(const std::string& cls, const std::string& method, const std::string& sig,
                    const std::vector<BridgeArg>& args, std::string& out) override;

  private:
    void pressBack();
    static bool bareCollectionHall();
    double armedAt_ = -1;
};

}  // namespace ph
