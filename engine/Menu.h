// Menus of picture items and two-state toggles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace ph {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;
    const char* typeName() const override { return "MenuItem"; }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

  protected:
    MenuItem();
    Callback cb_;
    bool selected_ = false, enabled_ = true;
};

class MenuItemImage : public MenuItem {
  public:
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        Callback cb = nullptr);
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback cb);
    const char* typeName() const override { return "MenuItemImage"; }
    void setNormalImage(const std::string& p);
    const std::string& shownPicture() const;
    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  protected:
    MenuItemImage() = default;
    std::string normal_, selectedPic_, disabled_;
};

// Shows one of its items; each activation moves to the next, then calls back.
class MenuItemToggle : public MenuItem {
  public:
    static RefPtr<MenuItemToggle> createWithCallback(Callback cb, std::vector<RefPtr<MenuItem>> items);
    const char* typeName() const override { return "MenuItemToggle"; }
    void activate() override;
    void selected() override;
    void unselected() override;
    void setSelectedIndex(unsigned i);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;
    void describe(Json& out) const override;

  protected:
    MenuItemToggle() = default;
    std::vector<RefPtr<MenuItem>> items_;
    unsigned index_ = 0;
};

// Holds menu items and turns touches into their activation (release over the pressed item).
class Menu : public Node {
  public:
    static RefPtr<Menu> create();
    template <class... I>
    static RefPtr<Menu> create(I&&... items) {
        RefPtr<Menu> m = create();
        (m->addItem(std::forward<I>(items)), ...);
        return m;
    }
    const char* typeName() const override { return "Menu"; }
    void addItem(std::nullptr_t) {}
    void addItem(RefPtr<MenuItem> item) { addChild(std::move(item)); }
    void setEnabled(bool e) { enabled_ = e; }
    void onEnter() override;
    void onExit() override;

  protected:
    Menu();
    MenuItem* itemAt(Vec2 world) const;
    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> pressed_;
    bool enabled_ = true;
};

}  // namespace ph
