// What the browser page answers to the bridge calls.
#pragma once

#include "app/DesktopHost.h"

namespace ph {

// As the desktop host, and every advertisement call is written to the browser's console.
class WebHost : public DesktopHost {
  public:
    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<BridgeArg>& args) override;
};

}  // namespace ph
