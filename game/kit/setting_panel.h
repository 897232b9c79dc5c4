// The fold-out settings menu in the top-left corner of every activity. Closed, it shows the
// gear; a gear tap springs out four buttons to its right: level (to the map through a 1 s
// fade), sound on/off, music on/off and share (a screenshot of the scene handed to the host).
// While a fold runs every tap on the panel is ignored.
#pragma once

#include "engine/scene/layer.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
}

namespace game {

class Setting_panel : public engine::Layer {
public:
    static Setting_panel* create();
    std::string typeName() const override { return "Setting_panel"; }
    bool init() override;

    // The one handler of the five items, told apart by tag.
    void menuItemFunction(engine::MenuItem* item);
    // Opens the panel without a tap and makes the level button pulse (the end of the story).
    void OpenSettingPanel();

    static constexpr int kSettingTag = 1001;
    static constexpr int kLevelTag = 1002;
    static constexpr int kSoundTag = 1003;
    static constexpr int kShareTag = 1004;
    static constexpr int kMusicTag = 1005;
    static constexpr const char* kScreenshotFile = "Image_Save.png";

private:
    void foldOut();
    void foldIn();
    void finishFoldIn();
    void setButtonsEnabled(bool enabled);
    void bounce(engine::MenuItem* item);
    void toggleSound();
    void toggleMusic();
    void takeScreenshotAndShare();
    static void setItemImage(engine::MenuItemImage* item, const char* file);

    engine::MenuItemImage* Setting_Item = nullptr;
    engine::MenuItemImage* Level_Item = nullptr;
    engine::MenuItemImage* Sound_Item = nullptr;
    engine::MenuItemImage* Share_Item = nullptr;
    engine::MenuItemImage* Music_Item = nullptr;
    engine::Menu* Panel_Menu = nullptr;
    int Is_Open = 0;
    bool Auto_Opened = false;
    bool Is_Landscape = false;
};

}  // namespace game
