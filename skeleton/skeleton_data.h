// The immutable data of one skeleton: bones, slots, region attachments, skins and animations,
// plus the atlas regions the attachments draw from.
//
// One load is shared by every node made from it (through std::shared_ptr<const SkeletonData>);
// nothing here changes after loading. Names have been resolved to indices while loading, so the
// per-frame code never looks up a string.
//
// Coordinates: skeleton space has y up. Bone x/y are relative to the parent bone; rotations are
// degrees counter-clockwise. All lengths have already been multiplied by the load scale.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "skeleton/atlas.h"

namespace skeleton {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0.f, y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    float length = 0.f;
};

// A textured rectangle placed in its bone's space.
struct RegionAttachment {
    std::string name;
    std::string path;  // the atlas region it draws ("path" if given, else the name)
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
    float width = 0.f, height = 0.f;
    int page = 0;  // index of the atlas page holding the region
    // Corners in bone space and their texture coordinates, in the order of engine::Quad
    // (top-left, bottom-left, top-right, bottom-right). A region packed without its transparent
    // margins covers only its part of the rectangle.
    std::array<engine::Vec2, 4> corners;
    std::array<engine::Vec2, 4> uvs;
};

struct SlotData {
    std::string name;
    int bone = 0;
    engine::Color4F color;
    int attachment = -1;  // setup attachment: index into SkeletonData::attachments, -1 for none
};

// A skin maps (slot, attachment name) to an attachment.
struct Skin {
    std::string name;
    std::vector<std::unordered_map<std::string, int>> attachmentsBySlot;  // one map per slot
    int find(int slot, const std::string& attachmentName) const;          // -1 when absent
};

// How the value moves from one key to the next; stored on the key that starts the segment.
struct Curve {
    enum class Type { Linear, Stepped, Bezier };
    static constexpr int kSamples = 16;

    Type type = Type::Linear;
    // For a bezier: the curve sampled at evenly spaced parameter values, x = time fraction,
    // y = value fraction, both from 0 to 1.
    std::array<float, kSamples + 1> sampleX{}, sampleY{};

    static Curve bezier(float cx1, float cy1, float cx2, float cy2);
    // Maps the time fraction (0..1) through the segment's easing to the value fraction.
    float apply(float fraction) const;
};

// Keys of one property; `values` holds `width` floats per key.
struct KeyFrames {
    std::vector<float> times;
    std::vector<float> values;
    std::vector<Curve> curves;
    int width = 1;

    // Interpolated values at `time` into out[0..width); before the first key the first key's
    // values, after the last the last key's.
    void sample(float time, float* out) const;
};

struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale };
    int bone = 0;
    Property property = Property::Rotate;
    KeyFrames keys;  // rotate: angle offset; translate: x, y offset; scale: x, y factor
};

struct SlotColorTimeline {
    int slot = 0;
    KeyFrames keys;  // r, g, b, a
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> attachments;  // index into SkeletonData::attachments, -1 for none
    int attachmentAt(float time) const;
};

struct Animation {
    std::string name;
    float duration = 0.f;  // the time of its last key
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<SlotAttachmentTimeline> attachmentTimelines;
};

class SkeletonData;
using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

struct SkeletonLoadResult {
    SkeletonDataPtr data;  // null on failure
    std::string error;     // names the file and the line or key; empty on success
};

class SkeletonData {
public:
    std::string skeletonFile;  // the file name it was loaded from
    std::string atlasFile;
    float width = 0.f, height = 0.f;  // informational size from the file
    std::vector<BoneData> bones;      // parents before children
    std::vector<SlotData> slots;      // in draw order
    std::vector<RegionAttachment> attachments;
    std::vector<Skin> skins;
    int defaultSkin = -1;  // the skin "default", else the first one, -1 when there is none
    std::vector<Animation> animations;  // in file order
    Atlas atlas;
    // The atlas page images, in page order, held for as long as the data lives (set by load();
    // empty for parsed data): a skeleton that is cached between scenes keeps its pages decoded.
    std::vector<engine::RefPtr<engine::Texture2D>> pageTextures;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findAnimation(const std::string& name) const;

    // Reads the skeleton JSON file and its atlas, loads the atlas page images through the
    // texture cache (so a GL context must be current) and holds them, and returns the shared
    // data. File names
    // are read through engine::FileUtils (after the texture cache's name mapping); page images are
    // looked up next to the atlas.
    // Everything is checked before anything is returned: on any fault the result carries no
    // data and an error naming the file and the line or key.
    // A file pair parsed ahead (below) with the same names and scale is taken instead of read
    // and parsed again: at once when its parse is done, after waiting when it is running, and
    // parsed here as before when it has not started. The data is the same either way.
    static SkeletonLoadResult load(const std::string& jsonPath, const std::string& atlasPath,
                                   float scale);

    // Reads the file pair now and parses it ahead, off the main thread where there are threads
    // (in the queue that decodes pictures ahead, engine/render/image_preloader.h), for a scene
    // about to be built. False when the pair is already being parsed ahead or a file cannot be
    // read (its load reports that).
    static bool parseAhead(const std::string& jsonPath, const std::string& atlasPath, float scale);
    // Is `jsonPath` parsed ahead, or being parsed, and not yet loaded?
    static bool isParsedAhead(const std::string& jsonPath);
    // Forgets every pair parsed ahead and not loaded.
    static void forgetParsedAhead();

    // Builds the data from file contents already in memory, without touching textures.
    // `jsonName` is used in error messages and kept as the skeleton file name.
    static SkeletonLoadResult parse(const std::string& jsonText, const std::string& jsonName,
                                    const Atlas& atlas, float scale);
};

}  // namespace skeleton
