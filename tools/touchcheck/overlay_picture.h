// The picture people look at: a moment's frame with its touch areas drawn over it.
//
// Areas on art are outlined green, areas mostly over background red, pick boxes yellow, and the
// pixels of a tool picture that lie outside its pick box are tinted magenta, and art a child
// will touch that lies outside its areas (when too much of it does) cyan. Areas carry their
// number in the moment's legend (the report lists number, name and share); in a crowd of more
// than 20 areas only those over background do.
#pragma once

#include "engine/render/png_io.h"
#include "tools/touchcheck/area_check.h"

namespace touchcheck {

engine::Image drawAreasOver(const MomentReport& report);

}  // namespace touchcheck
