// Text atlases: which rectangles of which page images hold the regions a skeleton draws.
//
// A page starts with the image's file name and its `size:`, `format:`, `filter:` and `repeat:`
// lines; regions follow, each a name line and its `rotate:`, `xy:`, `size:`, `orig:`, `offset:`
// and `index:` lines. Pages are separated by a blank line. docs/formats.md has the details.
#pragma once

#include <string>
#include <vector>

namespace skeleton {

struct AtlasPage {
    std::string name;  // the image file, relative to the atlas
    int width = 0, height = 0;
    std::string format, filter, repeat;  // kept as written; the page is drawn as loaded
    std::string imageFile;  // the image's file name next to the atlas (set when loading files)
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    bool rotated = false;  // stored turned 90 degrees clockwise in the page
    int x = 0, y = 0;      // top-left of the stored rectangle, from the page's top-left
    int width = 0, height = 0;             // the packed image, unrotated
    int originalWidth = 0, originalHeight = 0;  // before transparent margins were trimmed
    int offsetX = 0, offsetY = 0;          // of the packed image inside the original, from bottom-left
    int index = -1;
    // Texture coordinates of the stored rectangle (v grows downward).
    float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;
};

struct AtlasParseResult;

class Atlas {
public:
    std::string fileName;  // as given to parse()
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    // The region with this name (the lowest index when there are several); null when absent.
    const AtlasRegion* findRegion(const std::string& name) const;

    // Parses atlas text. `fileName` names the file in error messages ("x.atlas: line 7: ...").
    // Nothing is returned unless the whole text is valid.
    static AtlasParseResult parse(const std::string& text, const std::string& fileName);
};

struct AtlasParseResult {
    bool ok = false;
    Atlas atlas;
    std::string error;
};

}  // namespace skeleton
