// The block escape result dialog: the shared dialog with this game's counter and buttons.
#pragma once

#include "hall/ResultDialog.h"

namespace blockgo {

class BlockgoGameover : public ph::ResultDialog {
  public:
    static ph::RefPtr<BlockgoGameover> create() { return ph::createNode<BlockgoGameover>(); }
    const char* typeName() const override { return "BlockgoGameover"; }
    BlockgoGameover() = default;
    bool init() override;
    // A level is only ever shown here when it was won.
    void getData(int seconds, int level) { ResultDialog::getData(seconds, true, level); }

  protected:
    void onBack() override;
    void onAgain() override;
    void onNext() override;
};

}  // namespace blockgo
