// The level picked in the block escape hall.
#include "blockgo/Profile.h"

namespace blockgo {

ProfilePtr Profile::s_pProfile;

void Profile::initStatic() {
    s_pProfile = std::make_shared<Profile>();
}

Profile* Profile::getInstance() {
    if (!s_pProfile) initStatic();
    return s_pProfile.get();
}

}  // namespace blockgo
