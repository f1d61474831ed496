// The 2048 hall: four modes on top of the collection hall, and the continue prompt for a saved game.
#pragma once

#include <string>

#include "engine/Node.h"

namespace tzfe {

class TwoHallScene : public ph::Layer {
  public:
    static ph::RefPtr<TwoHallScene> create();
    const char* typeName() const override { return "TwoHallScene"; }
    bool init() override;

    // Starts the mode of the pressed button ("game_1" … "game_4", or the prompt's "newGame" /
    // "continueGame").
    void startGame(const std::string& button);
    // Opens the continue prompt for the mode of a button "game_1" … "game_4".
    void continueLayer(const std::string& button);
    // Closes the prompt.
    void backClick();
    // The hall's "back" button.
    void dealWithClick(ph::Ref* sender);

    int promptIndex() const { return promptIndex_; }

  private:
    void onKeyReleased();

    ph::RefPtr<ph::Node> root_;
    int promptIndex_ = 0;
};

}  // namespace tzfe
