/*
 * Holds the shared variables and their launch values, written both at the definitions and in
 * resetGlobals, so the two lists must change together.
 */
#include "game/kit/globals.h"

bool isIphone5 = false;
int32_t iphonPos = 0;
bool isSoundOnOff = false;
bool isMusicOnOff = false;
bool IsFirst = false;
bool IsBgChange = false;
int32_t Total_Rose = 2;
float XPosition = 116.0f;

namespace game {

void resetGlobals() {
    isIphone5 = false;
    iphonPos = 0;
    isSoundOnOff = false;
    isMusicOnOff = false;
    IsFirst = false;
    IsBgChange = false;
    Total_Rose = 2;
    XPosition = 116.0f;
}

}  // namespace game
