/*
 * Turns touches into highlighted and activated items. On entering the scene a menu registers its
 * listener, whose call-backs run touchBegan, then touchMoved, then touchEnded or touchCancelled.
 * The menu's selected_ is the item taken by the touch in progress and is null between touches; an
 * item's own selected_ is its highlight, which can go off while the touch is still held. Changes
 * to an item's state go through updateImages, which picks the picture to show.
 */
#include "engine/render/menu.h"

#include <algorithm>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"

namespace engine {

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Enabling the item again does not bring the highlight back.
    if (!enabled) selected_ = false;
    updateImages();
}

void MenuItem::selected() {
    selected_ = true;
    updateImages();
}

void MenuItem::unselected() {
    selected_ = false;
    updateImages();
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        // The call-back may remove the item (or the whole scene); keep it alive until it returns.
        RefPtr<MenuItem> keep(this);
        // A copy runs, because the call-back may call setCallback on this item, which would
        // destroy the function while it executes.
        Callback callback = callback_;
        callback(this);
    }
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile, Callback callback) {
    auto* item = createNode<MenuItemImage>();
    if (!item) return nullptr;
    item->setNormalImage(normalFile);
    item->setSelectedImage(selectedFile);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::setNormalImage(const std::string& fileName) {
    if (normal_) removeChild(normal_);
    normal_ = Sprite::create(fileName);
    normal_->setAnchorPoint({0, 0});
    addChild(normal_);
    setContentSize(normal_->contentSize());
    updateImages();
}

void MenuItemImage::setSelectedImage(const std::string& fileName) {
    if (selectedImage_) removeChild(selectedImage_);
    selectedImage_ = nullptr;
    if (!fileName.empty()) {
        selectedImage_ = Sprite::create(fileName);
        if (!selectedImage_->texture()) {
            removeChild(selectedImage_);  // missing: the normal image stands in
            selectedImage_ = nullptr;
        } else {
            selectedImage_->setAnchorPoint({0, 0});
            addChild(selectedImage_);
        }
    }
    updateImages();
}

void MenuItemImage::updateImages() {
    bool showSelected = selected_ && selectedImage_;
    if (normal_) normal_->setVisible(!showSelected);
    if (selectedImage_) selectedImage_->setVisible(showSelected);
}

Menu::Menu() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    Size win = Director::instance().winSize();
    setPosition(win.width / 2, win.height / 2);
}

Menu::~Menu() {
    // The listener's lambdas hold a raw this, so it must not stay registered once the menu is
    // gone.
    if (listener_ && listener_->isRegistered()) EventDispatcher::shared().removeEventListener(listener_.get());
}

Menu* Menu::create() { return createNode<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithItems(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    if (!menu) return nullptr;
    for (MenuItem* item : items)
        if (item) menu->addItem(item);
    return menu;
}

void Menu::onEnter() {
    Node::onEnter();
    if (!listener_) {
        listener_ = RefPtr<EventListenerTouchOneByOne>(EventListenerTouchOneByOne::create());
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
        listener_->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
        listener_->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
        listener_->onTouchCancelled = [this](Touch* t, Event*) { touchCancelled(t); };
    }
    // The listener is kept after an exit and registered again on the next entry; the check keeps
    // it from being added twice.
    if (!listener_->isRegistered()) EventDispatcher::shared().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit() {
    // Leaving during a touch must end it here: a selected_ left set would make touchBegan refuse
    // touches after the menu enters again.
    if (selected_) selected_->unselected();
    selected_ = nullptr;
    if (listener_ && listener_->isRegistered()) EventDispatcher::shared().removeEventListener(listener_.get());
    Node::onExit();
}

bool Menu::shownOnScreen() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) {
    // The backward walk below finds the front item first only if the children are in drawing
    // order.
    sortAllChildren();
    // An item's rect is in the menu's space, so one conversion serves the whole loop.
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& items = children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // A selected_ already set means another touch holds an item, so a second finger is refused.
    if (!touch || selected_ || !shownOnScreen()) return false;
    MenuItem* item = itemAt(touch->location());
    if (!item) return false;
    selected_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!touch) return;
    MenuItem* item = itemAt(touch->location());
    if (item == selected_) {
        if (item && !item->isSelected()) item->selected();
        return;
    }
    // Off the taken item: its highlight goes while the finger is elsewhere, and comes back
    // when the finger returns. Other items are not highlighted by a moving touch.
    if (selected_ && selected_->isSelected()) selected_->unselected();
}

void Menu::touchEnded(Touch* touch) {
    MenuItem* item = selected_;
    // Cleared before activate, whose call-back may remove the whole menu; no member is used after
    // that call.
    selected_ = nullptr;
    if (!item) return;
    // itemAt skips items disabled or hidden during the touch, so those are not activated.
    bool over = touch && itemAt(touch->location()) == item;
    item->unselected();
    if (over) item->activate();
}

void Menu::touchCancelled(Touch*) {
    if (selected_) selected_->unselected();
    selected_ = nullptr;
}

}  // namespace engine
