// The pictures and the skeletons each scene loads while it is built, by file name: what
// expectScene decodes and parses ahead. tests/game/memory/scene_pictures_test.cpp builds every
// scene and holds these tables to what it loaded, and prints the lines to put here when they
// differ.
#include <map>

#include "game/app/scenes.h"

namespace game {

// Two fixed tables, keyed by scene class name, answer what a scene needs before it is built;
// nothing is read from disk here. Each function builds its table on its first call, looks the name
// up and hands back a reference to the stored list, or to a shared empty list when the name has no
// entry. GameApplication copies the lists out for its AppLinks callers, while
// decodeFirstSceneAhead passes the first scene's pictures on for decoding before launch. The two
// tables must agree: a skeleton named in the second has a picture of the same base name in the
// first.
const std::vector<std::string>& picturesOfScene(const std::string& className) {
    // Built once, on the first call, and const from then on; C++ guards that first construction if
    // several threads arrive together. Keys are compared byte for byte, so they must equal the
    // class name in its exact spelling, such as Price_Eng. Give a scene one entry only: a map
    // keeps a single entry per key, so a repeated key loses one of its lists without an error.
    // Names within a list run in byte order, which is why 10_bubble.png precedes 1_bubble.png and
    // capitals come before small letters.
    static const std::map<std::string, std::vector<std::string>> pictures = {
        {"SplashScreen",
         {"SplashIPAD.png"}},
        {"MainScreen",
         {"Main_screen.png", "Moreapps.png", "Music_on.png", "PlayArea_kiss_heart.png", "Sound.png",
          "mainbackground.png", "mainray.png", "play1.png", "play2.png", "title.png"}},
        {"LevelScreen",
         {"Bath_character.png", "Dirty_horse.png", "Home.png", "Level_Screen.png", "Level_Screen_Horse.png",
          "Level_arrow1.png", "Level_arrow2.png", "Level_arrow3.png", "Level_arrow4.png",
          "levelbackground_1.png", "levelbackground_2.png", "levelbush.png", "levelcareback.png",
          "levelcarefront.png", "levelcaretowel.png", "levelhay.png", "levellef.png", "levelride.png",
          "levelrock.png", "leveltree.png", "levelwedding.png", "particle_bubble.png", "particle_star.png"}},
        {"Prince_Spa",
         {"Bath_character.png", "Bee.png", "Inidication_hand.png", "Level.png", "Music_on.png",
          "Next_View.png", "Setting.png", "Share.png", "Sound.png", "brush.png", "jug_Water_1.png",
          "jug_Water_2.png", "jug_Water_3.png", "particle_bubble.png", "phase1background.png",
          "phase1tooljug.png", "phase1toolsponge.png", "phase2toolsponge.png", "prince.png"}},
        {"Hair_Remove",
         {"Hair_form1.png", "Hair_form2.png", "Inidication_hand.png", "Level.png", "Music_on.png",
          "Next_View.png", "Setting.png", "Share.png", "Sound.png", "brush.png", "phase1leg1.png",
          "phase1leg2.png", "phase1leghair1.png", "phase1leghair2.png", "phase1toolcream.png",
          "phase1toolcreambrush.png", "phase1toolrazor.png", "phase1zoombackground.png",
          "phase1zoomtubback.png", "phase1zoomtubfront.png"}},
        {"Prince_Salon",
         {"Inidication_hand.png", "Level.png", "Music_on.png", "Next_View.png", "Setting.png", "Share.png",
          "Sound.png", "brush.png", "dumy_hair.png", "jug_Water_1.png", "jug_Water_2.png", "jug_Water_3.png",
          "phase1background.png", "phase1cucumberthumb.png", "phase1cucumberuse.png", "phase1mask.png",
          "phase1toolcream.png", "phase1toolcreambrush.png", "phase1toolcucumber.png", "phase1toolcumb.png",
          "phase1tooljug.png", "phase1toolmask.png", "phase1toolmaskbrush.png", "phase1toolrazor.png",
          "phase1toolshampoo.png", "phase1tooltowel.png", "prince.png"}},
        {"Horse_Clining",
         {"10_bubble.png", "11_bubble.png", "12_bubble.png", "13_bubble.png", "14_bubble.png",
          "15_bubble.png", "16_bubble.png", "17_bubble.png", "18_bubble.png", "19_bubble.png",
          "1_bubble.png", "20_bubble.png", "21_bubble.png", "22_bubble.png", "23_bubble.png",
          "24_bubble.png", "25_bubble.png", "26_bubble.png", "27_bubble.png", "28_bubble.png",
          "29_bubble.png", "2_bubble.png", "30_bubble.png", "31_bubble.png", "32_bubble.png",
          "33_bubble.png", "34_bubble.png", "35_bubble.png", "3_bubble.png", "4_bubble.png", "5_bubble.png",
          "6_bubble.png", "7_bubble.png", "8_bubble.png", "9_bubble.png", "Dirty_horse.png",
          "Inidication_hand.png", "Level.png", "Music_on.png", "Next_View.png", "Setting.png", "Share.png",
          "Sound.png", "jug_Water_1.png", "jug_Water_2.png", "jug_Water_3.png", "particle_dot.png",
          "phase2background.png", "phase2cumbhaildirt.png", "phase2cumbtaildirt.png",
          "phase2dustbinback.png", "phase2dustbinfront.png", "phase2horseshadow.png", "phase2lefdirt1.png",
          "phase2lefdirt2.png", "phase2lefdirt3.png", "phase2lefdirt4.png", "phase2lefdirt5.png",
          "phase2lefdirt6.png", "phase2lefdirt7.png", "phase2spongebubble.png", "phase2toolbrush.png",
          "phase2toolcumb.png", "phase2tooljug.png", "phase2toolsponge.png"}},
        {"Horse_Zoom",
         {"Inidication_hand.png", "Level.png", "Music_on.png", "Setting.png", "Share.png", "Sound.png",
          "brush.png", "phase2horseleg2.png", "phase2nailbrushdirt.png", "phase2nailnailfiledirt.png",
          "phase2nailoildirt.png", "phase2nailshining.png", "phase2toolbrush.png", "phase2toolnailfile.png",
          "phase2tooloil.png", "phase2zoombackground.png"}},
        {"Horse_Riding",
         {"1.png", "Black.png", "Horse_img.png", "Level.png", "Music_on.png", "Next_View.png",
          "Run_horse.png", "Setting.png", "Share.png", "Sound.png", "phase3bgbacktree.png",
          "phase3bggrass.png", "phase3bgrock.png", "phase3bgsky.png", "phase3bgtree.png", "phase3hint.png",
          "phase3hintclose.png", "phase3progressbar.png", "phase3progressbarfill.png", "phase3ray.png",
          "phase3rose.png", "phase3rosecounting.png", "phase3zoombackground.png", "prince.png"}},
        {"Phase4",
         {"Level.png", "Music_on.png", "Next_View.png", "Rose.png", "Setting.png", "Share.png", "Sound.png",
          "bhand.png", "brush.png", "ghand.png", "particle_dot.png", "phase4background.png",
          "phase4candle.png", "phase4candleflame.png", "phase4decoration.png", "phase4decorationshadow.png",
          "phase4matches.png", "phase4panel.png", "phase4ring.png", "phase4ringbackground.png",
          "phase4rose.png", "phase4roseshadow.png", "phase4zoombackground.png"}},
        {"Price_Eng",
         {"Inidication_hand.png", "Level.png", "Lips_d.png", "Music_on.png", "PlayArea_kiss_heart.png",
          "Princess_crown.png", "Setting.png", "Share.png", "Sound.png", "WhiteScreen.png", "brush.png",
          "particle_dot.png", "phase4candle.png", "phase4candleflame.png", "phase4crown.png",
          "phase4kisslips.png", "phase4kisslipsray.png", "phase4panel.png", "phase4tiaras.png",
          "phase4toollipstic.png", "phase4toolperfume.png", "phase4zoombackground.png", "prince.png"}},
    };
    // Static because the function returns a reference: a local empty vector would be destroyed on
    // return and leave the caller with a dangling one.
    static const std::vector<std::string> none;
    // find leaves the table as it is; operator[] would insert missing names and does not compile
    // on a const map.
    auto it = pictures.find(className);
    // An unknown name is an ordinary result, not an error. With a start scene absent from the
    // table, decodeFirstSceneAhead receives an empty list. Both branches are const lvalues of the
    // same type, so the conditional yields a reference and copies no vector.
    return it == pictures.end() ? none : it->second;
}

// Works as picturesOfScene does, but an empty result has two meanings: the name is unknown, or the
// scene has pictures and no skeletons. SplashScreen, Hair_Remove and Horse_Zoom are of the second
// kind, so emptiness here cannot be used to test whether a scene exists.
const std::vector<SkeletonFiles>& skeletonsOfScene(const std::string& className) {
    // Each pair is filled by position, the json name first and the atlas name second; both are
    // strings, so swapping them would still compile. A skeleton used by several scenes is repeated
    // under each one, as prince.json is under Prince_Spa, Prince_Salon, Horse_Riding and
    // Price_Eng, because a lookup reads one entry and merges nothing.
    static const std::map<std::string, std::vector<SkeletonFiles>> skeletons = {
        {"MainScreen", {{"Main_screen.json", "Main_screen.atlas"}}},
        {"LevelScreen",
         {{"Bath_character.json", "Bath_character.atlas"}, {"Dirty_horse.json", "Dirty_horse.atlas"},
          {"Level_Screen.json", "Level_Screen.atlas"}, {"Level_Screen_Horse.json", "Level_Screen_Horse.atlas"}}},
        {"Prince_Spa",
         {{"Bath_character.json", "Bath_character.atlas"}, {"Bee.json", "Bee.atlas"}, {"prince.json", "prince.atlas"}}},
        {"Prince_Salon", {{"prince.json", "prince.atlas"}}},
        {"Horse_Clining", {{"Dirty_horse.json", "Dirty_horse.atlas"}}},
        {"Horse_Riding", {{"1.json", "1.atlas"}, {"Run_horse.json", "Run_horse.atlas"}, {"prince.json", "prince.atlas"}}},
        {"Phase4", {{"Rose.json", "Rose.atlas"}}},
        {"Price_Eng", {{"Princess_crown.json", "Princess_crown.atlas"}, {"prince.json", "prince.atlas"}}},
    };
    // Lives as long as the table, so a caller may hold either result by reference without checking
    // which it got.
    static const std::vector<SkeletonFiles> none;
    auto found = skeletons.find(className);
    // For Phase4 this gives the one Rose pair; for Hair_Remove, which has no entry, the empty
    // list.
    return found == skeletons.end() ? none : found->second;
}

}  // namespace game
