// Menus: items that react to a tap, and the node that holds them and takes their touches.
//
// A menu takes a touch only when it begins over an item that is visible and enabled (the menu
// and its parents visible too); it highlights that item, follows the finger (the highlight
// leaves the item while the finger is off it), and activates the item when the touch is
// released over it. A touch the menu takes is swallowed: listeners behind it never see it.
// Items are tested front first (the item drawn last wins).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Sprite;
class Touch;

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* item)>;

    MenuItem();
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Highlight on and off, and the tap itself (runs the call-back).
    virtual void selected();
    virtual void unselected();
    virtual void activate();

    // The item's rectangle in its parent's space (its bounding box).
    Rect rect() const { return boundingBox(); }

protected:
    virtual void updateImages() {}
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by an image, with another image while it is highlighted. A missing selected
// image falls back to the normal one; a missing normal image is logged and the item is empty.
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = nullptr);

    void setNormalImage(const std::string& fileName);
    void setSelectedImage(const std::string& fileName);
    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selectedImage_; }

protected:
    void updateImages() override;

private:
    Sprite* normal_ = nullptr;         // children
    Sprite* selectedImage_ = nullptr;
};

class Menu : public Node {
public:
    // A menu at the centre of the window (items are placed relative to it).
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

    Menu();
    ~Menu() override;

    void addItem(MenuItem* item) { addChild(item); }

    // The touch handlers, public so that tests and the harness can drive a menu directly.
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);

    // The visible, enabled item under a world point (front first), or nullptr.
    MenuItem* itemAt(Vec2 worldPoint);

    void onEnter() override;
    void onExit() override;

private:
    bool shownOnScreen() const;

    MenuItem* selected_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
