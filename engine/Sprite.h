// A picture node whose picture can be swapped; its size is the picture's pixel size.
#pragma once

#include <string>

#include "engine/Node.h"

namespace ph {

class Sprite : public Node {
  public:
    // A missing picture gives one log line and a placeholder size, never a null sprite.
    static RefPtr<Sprite> create(const std::string& picture);
    static RefPtr<Sprite> create();
    const char* typeName() const override { return "Sprite"; }

    // Swaps the picture and takes its size.
    void setTexture(const std::string& picture);
    const std::string& getTexture() const { return picture_; }

    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

    // Size of a picture as the sprite would take it (placeholder when missing).
    static Size sizeOfPicture(const std::string& picture);

  protected:
    Sprite();
    std::string picture_;

  private:
    Size pictureSize_;
    bool sized_ = false;
};

// Shared by the nodes that show a picture or text: the dump fields for a colour.
Json colorJson(Color3B c);

}  // namespace ph
