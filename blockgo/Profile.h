// The level picked in the block escape hall, carried to the play layer.
#pragma once

#include <memory>

namespace blockgo {

class Profile;
using ProfilePtr = std::shared_ptr<Profile>;

class Profile {
  public:
    static ProfilePtr s_pProfile;

    virtual ~Profile() = default;
    // 0-based position in Level::s_levelVec.
    virtual int getSeleLevelID() const { return seleLevelID_; }
    virtual void setSeleLevelID(int index) { seleLevelID_ = index; }

    // A fresh profile (level index 0) replaces the previous one.
    static void initStatic();
    static Profile* getInstance();

  private:
    int seleLevelID_ = 0;
};

}  // namespace blockgo
