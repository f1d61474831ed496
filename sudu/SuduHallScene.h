// The Sudoku hall: the four board types, shown over the collection hall.
#pragma once

#include "engine/Node.h"
#include "engine/Widgets.h"

class SuduHallScene : public ph::Layer {
  public:
    static ph::RefPtr<SuduHallScene> create();
    const char* typeName() const override { return "SuduHallScene"; }
    bool init() override;

    void enterFourGame();
    void enterSixGame();
    void enterGameMenu();
    void enterXGameMenu();
    // "back": removes this layer, showing the collection hall again.
    void dealButtonClick(ph::Ref* sender);

  private:
    void chooseType(int type);

    ph::RefPtr<ph::Node> root_;
    bool leaving_ = false;
};
