// Menus.
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace ph {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (!enabled_ || !cb_) return;
    RefPtr<MenuItem> self(this);
    auto cb = cb_;
    cb(this);
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& n, const std::string& s, Callback cb) {
    return create(n, s, "", std::move(cb));
}
RefPtr<MenuItemImage> MenuItemImage::create(const std::string& n, const std::string& s, const std::string& d,
                                            Callback cb) {
    RefPtr<MenuItemImage> m(new MenuItemImage());
    m->setNormalImage(n);
    m->selectedPic_ = s;
    m->disabled_ = d;
    m->cb_ = std::move(cb);
    return m;
}
void MenuItemImage::setNormalImage(const std::string& p) {
    normal_ = p;
    setContentSize(Sprite::sizeOfPicture(p));
}
const std::string& MenuItemImage::shownPicture() const {
    if (!enabled_ && !disabled_.empty()) return disabled_;
    if (selected_ && !selectedPic_.empty()) return selectedPic_;
    return normal_;
}
void MenuItemImage::draw(Renderer& r, const Affine& world) {
    const std::string& pic = shownPicture();
    if (!pic.empty())
        r.drawPicture(pic, world, getContentSize(), nullptr,
                      Color4B(getColor(), static_cast<uint8_t>(getDisplayedOpacity())), false, false);
}
void MenuItemImage::describe(Json& out) const {
    out.set("picture", shownPicture());
    out.set("opacity", getOpacity());
}

RefPtr<MenuItemToggle> MenuItemToggle::createWithCallback(Callback cb, std::vector<RefPtr<MenuItem>> items) {
    RefPtr<MenuItemToggle> t(new MenuItemToggle());
    t->cb_ = std::move(cb);
    t->items_ = std::move(items);
    std::erase_if(t->items_, [](auto& i) { return !i; });
    t->setSelectedIndex(0);
    return t;
}
void MenuItemToggle::setSelectedIndex(unsigned i) {
    if (items_.empty()) return;
    index_ = i % static_cast<unsigned>(items_.size());
    removeAllChildren();
    MenuItem* item = items_[index_].get();
    addChild(items_[index_]);
    setContentSize(item->getContentSize());
    item->setAnchorPoint({0, 0});
    item->setPosition(0, 0);
}
MenuItem* MenuItemToggle::getSelectedItem() const {
    return items_.empty() ? nullptr : items_[index_].get();
}
void MenuItemToggle::activate() {
    if (!enabled_) return;
    setSelectedIndex(index_ + 1);
    MenuItem::activate();
}
void MenuItemToggle::selected() {
    MenuItem::selected();
    if (auto* i = getSelectedItem()) i->selected();
}
void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (auto* i = getSelectedItem()) i->unselected();
}
void MenuItemToggle::describe(Json& out) const {
    out.set("selectedIndex", static_cast<int>(index_));
    out.set("opacity", getOpacity());
}

RefPtr<Menu> Menu::create() {
    return RefPtr<Menu>(new Menu());
}

Menu::Menu() {
    setContentSize(SceneDirector::getInstance().getVisibleSize());
}

MenuItem* Menu::itemAt(Vec2 world) const {
    auto kids = sortedChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 p = item->convertToNodeSpace(world);
        const Size& s = item->getContentSize();
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) return item;
    }
    return nullptr;
}

void Menu::onEnter() {
    Node::onEnter();
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) {
        if (!enabled_ || !isVisibleInTree()) return false;
        pressed_ = itemAt(t->getLocation());
        if (!pressed_) return false;
        pressed_->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t, Event*) {
        MenuItem* now = itemAt(t->getLocation());
        if (now != pressed_.get()) {
            if (pressed_) pressed_->unselected();
            pressed_ = now;
            if (pressed_) pressed_->selected();
        }
    };
    listener_->onTouchEnded = [this](Touch*, Event*) {
        RefPtr<Menu> self(this);
        RefPtr<MenuItem> item = std::move(pressed_);
        if (item) {
            item->unselected();
            item->activate();
        }
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        if (pressed_) pressed_->unselected();
        pressed_ = nullptr;
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
    if (listener_) {
        EventDispatcher::getInstance().removeEventListener(listener_.get());
        listener_ = nullptr;
    }
    pressed_ = nullptr;
    Node::onExit();
}

}  // namespace ph
