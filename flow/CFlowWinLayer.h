// The line-connecting win dialog: the shared result dialog with this game's back, again and next.
#pragma once

#include "hall/ResultDialog.h"

class CFlowWinLayer : public ph::ResultDialog {
  public:
    static ph::RefPtr<CFlowWinLayer> create() { return ph::createNode<CFlowWinLayer>(); }
    const char* typeName() const override { return "CFlowWinLayer"; }
    bool init() override;

    // The same mapping as the level choice's.
    static void changeIndex(int size, int level);
    // The next level of the size, or the size choice after the last one.
    void goToNextSection();

    CFlowWinLayer() = default;

  protected:
    void onBack() override;
    void onAgain() override;
    void onNext() override { goToNextSection(); }
};
