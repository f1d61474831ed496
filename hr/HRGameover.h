// The number puzzle's result dialog: the shared dialog with this game's back, again and next.
#pragma once

#include "hall/ResultDialog.h"

class HRGameover : public ph::ResultDialog {
  public:
    static ph::RefPtr<HRGameover> create() { return ph::createNode<HRGameover>(); }
    const char* typeName() const override { return "HRGameover"; }
    bool init() override;

    HRGameover() = default;

  protected:
    void onBack() override;
    void onAgain() override;
    void onNext() override;
};
