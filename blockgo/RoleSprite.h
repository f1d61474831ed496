// The node that shows one piece on the board and carries its place in cells.
#pragma once

#include "blockgo/Role.h"
#include "engine/Node.h"

namespace blockgo {

class RoleSprite : public ph::Node {
  public:
    // Content size = the rectangle's size, lower-left corner on its origin, the role's picture at the
    // centre; added to parent at drawing order z. Null when the role is missing.
    static ph::RefPtr<RoleSprite> create(RolePtr role, int row, int col, ph::Rect rect, ph::Node* parent,
                                         int z);
    const char* typeName() const override { return "RoleSprite"; }

    virtual const RolePtr& getRole() const { return role_; }
    virtual void setRole(RolePtr role) { role_ = std::move(role); }
    virtual int getRow() const { return row_; }
    virtual void setRow(int row) { row_ = row; }
    virtual int getCol() const { return col_; }
    virtual void setCol(int col) { col_ = col; }
    virtual int getWidth() const { return width_; }
    virtual int getHeight() const { return height_; }

    RoleSprite() = default;
    bool init(RolePtr role, int row, int col, ph::Rect rect);

  private:
    RolePtr role_;
    int row_ = 0;
    int col_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace blockgo
