// Reads the skeleton JSON format (docs/formats.md, "Skeleton files") into SkeletonData.
//
// The whole file is checked while a fresh SkeletonData is built; the data is handed out only
// when every part is valid, so a bad file never leaves a half-loaded skeleton behind. Object
// members keep their file order (animations are listed in the order they were written).
#include <cfloat>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "skeleton/skeleton_data.h"

namespace skeleton {
namespace {

using Json = nlohmann::ordered_json;

// Walks a parsed JSON tree and fills one SkeletonData from it, section by section: bones, slots,
// skins, the slots' setup attachments, animations. Later sections name things from earlier ones
// and are stored with the indexes found there, so the order is fixed. A fault throws JsonError
// with the path of the bad member, which unwinds to SkeletonData::parse and becomes the error text
// of the result. The helpers check types and ranges, Reader holds the state of one load, and parse
// owns the fresh data until it is complete.
struct JsonError {
    std::string key;
    std::string message;
};

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

std::string typeName(const Json& j) { return j.type_name(); }

// The pointer leads into the parsed tree and is good only while that tree lives. A member that is
// present but JSON null still gives a non-null pointer, so callers that accept null test for it
// themselves.
const Json* member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void requireObject(const Json& j, const std::string& key) {
    if (!j.is_object()) throw JsonError{key, "must be an object, not " + typeName(j)};
}

void requireArray(const Json& j, const std::string& key) {
    if (!j.is_array()) throw JsonError{key, "must be an array, not " + typeName(j)};
}

// The range is checked on the double, before narrowing: 1e39 is a finite double but lies above
// FLT_MAX (about 3.4e38), so it is refused instead of being converted to a float that cannot hold
// it.
float toFloat(const Json& j, const std::string& key) {
    if (!j.is_number()) throw JsonError{key, "must be a number, not " + typeName(j)};
    double value = j.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        throw JsonError{key, "is out of range"};
    return float(value);
}

// The fallback stands in only for an absent member. One that is present with the wrong type, null
// included, is an error.
float number(const Json& object, const char* name, const std::string& path, float fallback) {
    const Json* j = member(object, name);
    return j ? toFloat(*j, path + "." + name) : fallback;
}

// Unlike number, this has no fallback: an absent member is an error. An empty string passes.
std::string text(const Json& object, const char* name, const std::string& path) {
    const Json* j = member(object, name);
    if (!j) throw JsonError{path + "." + name, "is missing"};
    if (!j->is_string()) throw JsonError{path + "." + name, "must be a string, not " + typeName(*j)};
    return j->get<std::string>();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each pair of hex digits becomes one channel in 0..1. For "ff8000ff" the pairs are 255, 128, 0
// and 255, which gives 1, about 0.502, 0 and 1.
engine::Color4F color(const Json& j, const std::string& key) {
    if (!j.is_string()) throw JsonError{key, "must be a colour string \"rrggbbaa\", not " + typeName(j)};
    const std::string& s = j.get_ref<const std::string&>();
    float channels[4];
    // The length test comes first and guards the loop: with any other length the loop does not
    // start, so the string is never indexed past its end.
    bool valid = s.size() == 8;
    for (size_t i = 0; valid && i < 4; ++i) {
        int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
        valid = hi >= 0 && lo >= 0;
        if (valid) channels[i] = float(hi * 16 + lo) / 255.f;
    }
    if (!valid) throw JsonError{key, "must be a colour \"rrggbbaa\", got " + inQuotes(s)};
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Serves a single load. The atlas and atlasFile of the data must be set before read, since
// attachments are resolved against them. The load scale multiplies positions, lengths and sizes,
// while angles and scale factors stay as written.
class Reader {
public:
    Reader(SkeletonData& data, float scale) : data_(data), scale_(scale) {}

    void read(const Json& root) {
        requireObject(root, "(top level)");
        if (const Json* info = member(root, "skeleton")) {
            requireObject(*info, "skeleton");
            data_.width = number(*info, "width", "skeleton", 0.f);
            data_.height = number(*info, "height", "skeleton", 0.f);
        }
        // Slots look up bones, skins look up slots and atlas regions, and animations look up all
        // of these, so each call relies on the ones before it.
        readBones(root);
        readSlots(root);
        readSkins(root);
        // A slot names its attachment in the "slots" section, but the name can be resolved only
        // once the skins exist, hence this second pass over the same section.
        resolveSetupAttachments(root);
        if (const Json* animations = member(root, "animations")) readAnimations(*animations);
    }

private:
    void readBones(const Json& root) {
        const Json* bones = member(root, "bones");
        if (!bones) throw JsonError{"bones", "is missing"};
        requireArray(*bones, "bones");
        if (bones->empty()) throw JsonError{"bones", "holds no bone"};
        // Bones are appended in file order and searched as they go, so a parent's index is always
        // lower than its child's. Code that walks the array from front to back meets each parent
        // first.
        for (size_t i = 0; i < bones->size(); ++i) {
            const std::string path = "bones[" + std::to_string(i) + "]";
            const Json& j = (*bones)[i];
            requireObject(j, path);
            BoneData bone;
            bone.name = text(j, "name", path);
            if (data_.findBone(bone.name) >= 0)
                throw JsonError{path + ".name", "bone " + inQuotes(bone.name) + " appears twice"};
            // An absent or null parent leaves bone.parent at its initial value.
            if (const Json* parent = member(j, "parent"); parent && !parent->is_null()) {
                if (!parent->is_string()) throw JsonError{path + ".parent", "must be a string"};
                // The current bone is not in the array yet, so it cannot be its own parent. With
                // "root" and "hip" read, a third bone with parent "hip" gets index 1; a parent
                // listed further down gives a negative index and is refused.
                bone.parent = data_.findBone(parent->get<std::string>());
                if (bone.parent < 0)
                    throw JsonError{path + ".parent", "names no earlier bone: " +
                                                          inQuotes(parent->get<std::string>())};
            }
            bone.x = number(j, "x", path, 0.f) * scale_;
            bone.y = number(j, "y", path, 0.f) * scale_;
            bone.rotation = number(j, "rotation", path, 0.f);
            bone.scaleX = number(j, "scaleX", path, 1.f);
            bone.scaleY = number(j, "scaleY", path, 1.f);
            bone.length = number(j, "length", path, 0.f) * scale_;
            data_.bones.push_back(std::move(bone));
        }
    }

    void readSlots(const Json& root) {
        const Json* slots = member(root, "slots");
        // A skeleton without slots is accepted, unlike one without bones.
        if (!slots) return;
        requireArray(*slots, "slots");
        for (size_t i = 0; i < slots->size(); ++i) {
            const std::string path = "slots[" + std::to_string(i) + "]";
            const Json& j = (*slots)[i];
            requireObject(j, path);
            SlotData slot;
            slot.name = text(j, "name", path);
            if (data_.findSlot(slot.name) >= 0)
                throw JsonError{path + ".name", "slot " + inQuotes(slot.name) + " appears twice"};
            std::string boneName = text(j, "bone", path);
            slot.bone = data_.findBone(boneName);
            if (slot.bone < 0) throw JsonError{path + ".bone", "names no bone: " + inQuotes(boneName)};
            if (const Json* c = member(j, "color")) slot.color = color(*c, path + ".color");
            // Only the type is checked here; the name itself is looked up by
            // resolveSetupAttachments after the skins are read.
            if (const Json* a = member(j, "attachment"); a && !a->is_null() && !a->is_string())
                throw JsonError{path + ".attachment", "must be a string or null"};
            data_.slots.push_back(std::move(slot));
        }
    }

    // Accepts two layouts: an object that maps skin names to their slots, or an array of objects
    // with "name" and "attachments". Both end in readSkin, differing only in where the name and
    // the error path come from.
    void readSkins(const Json& root) {
        const Json* skins = member(root, "skins");
        if (!skins) return;
        if (skins->is_object()) {
            for (auto it = skins->begin(); it != skins->end(); ++it)
                readSkin(it.key(), it.value(), "skins." + it.key());
        } else if (skins->is_array()) {
            for (size_t i = 0; i < skins->size(); ++i) {
                const std::string path = "skins[" + std::to_string(i) + "]";
                const Json& j = (*skins)[i];
                requireObject(j, path);
                std::string name = text(j, "name", path);
                const Json* attachments = member(j, "attachments");
                // A skin without "attachments" is read as an empty one. The temporary object lives
                // until readSkin returns, and readSkin keeps no reference to it.
                readSkin(name, attachments ? *attachments : Json::object(), path + ".attachments");
            }
        } else {
            throw JsonError{"skins", "must be an object or an array, not " + typeName(*skins)};
        }
        // A skin called "default" wins wherever it stands; failing that, the first skin is used.
        // So "red", "default" selects 1, and "red", "blue" selects 0.
        for (size_t i = 0; i < data_.skins.size(); ++i)
            if (data_.skins[i].name == "default") data_.defaultSkin = int(i);
        if (data_.defaultSkin < 0 && !data_.skins.empty()) data_.defaultSkin = 0;
    }

    // Attachments of all skins go into one shared array in the data, and the skin keeps only their
    // indexes, by slot and attachment name.
    void readSkin(const std::string& name, const Json& slots, const std::string& path) {
        requireObject(slots, path);
        for (const Skin& s : data_.skins)
            if (s.name == name) throw JsonError{path, "skin " + inQuotes(name) + " appears twice"};
        Skin skin;
        skin.name = name;
        // One entry per slot, also for slots this skin does not mention, so that any slot index is
        // a valid subscript. This needs the slot list to be complete already.
        skin.attachmentsBySlot.resize(data_.slots.size());
        for (auto slotIt = slots.begin(); slotIt != slots.end(); ++slotIt) {
            const std::string slotPath = path + "." + slotIt.key();
            int slot = data_.findSlot(slotIt.key());
            if (slot < 0) throw JsonError{slotPath, "names no slot"};
            requireObject(slotIt.value(), slotPath);
            for (auto it = slotIt.value().begin(); it != slotIt.value().end(); ++it) {
                const std::string attachmentPath = slotPath + "." + it.key();
                data_.attachments.push_back(readAttachment(it.key(), it.value(), attachmentPath));
                // The index of the attachment just appended: the first one in the file gets 1 - 1
                // = 0. The push has to come before this line.
                skin.attachmentsBySlot[size_t(slot)][it.key()] = int(data_.attachments.size()) - 1;
            }
        }
        data_.skins.push_back(std::move(skin));
    }

    // The atlas region is found by "path", or by the attachment's own name when there is none. The
    // region supplies the page, the fallback size and the data for corners and texture
    // coordinates.
    RegionAttachment readAttachment(const std::string& name, const Json& j, const std::string& path) {
        requireObject(j, path);
        // An attachment without a type counts as a region.
        if (const Json* type = member(j, "type"); type && !(type->is_string() && *type == "region"))
            throw JsonError{path + ".type", "only region attachments are supported"};
        RegionAttachment a;
        a.name = name;
        a.path = name;
        if (member(j, "path")) a.path = text(j, "path", path);
        const AtlasRegion* region = data_.atlas.findRegion(a.path);
        if (!region)
            throw JsonError{path, "region " + inQuotes(a.path) + " is not in the atlas " + inQuotes(data_.atlasFile)};
        a.page = region->page;
        a.x = number(j, "x", path, 0.f) * scale_;
        a.y = number(j, "y", path, 0.f) * scale_;
        a.rotation = number(j, "rotation", path, 0.f);
        a.scaleX = number(j, "scaleX", path, 1.f);
        a.scaleY = number(j, "scaleY", path, 1.f);
        // The fallback is the region's original size, not its packed size, because placeCorners
        // takes width and height as the whole original rectangle. The load scale applies to either
        // source: a 64 wide region at scale 0.5 gives 32.
        a.width = number(j, "width", path, float(region->originalWidth)) * scale_;
        a.height = number(j, "height", path, float(region->originalHeight)) * scale_;
        placeCorners(a, *region);
        return a;
    }

    // The region's packed part of the attachment rectangle, through the attachment's own
    // scale, rotation and offset into bone space; and the matching texture coordinates.
    static void placeCorners(RegionAttachment& a, const AtlasRegion& r) {
        // The rectangle is centred on the origin and the packed part is cut out in proportion.
        // With an original width of 100, offsetX 10, packed width 80 and a.width 200, left is -100
        // + 20 = -80 and right is -80 + 160 = 80. The vertical offset is counted from the bottom
        // edge.
        float ow = float(r.originalWidth), oh = float(r.originalHeight);
        float left = -a.width * 0.5f + a.width * float(r.offsetX) / ow;
        float right = left + a.width * float(r.width) / ow;
        float bottom = -a.height * 0.5f + a.height * float(r.offsetY) / oh;
        float top = bottom + a.height * float(r.height) / oh;
        float radians = engine::degreesToRadians(a.rotation);
        float cs = std::cos(radians), sn = std::sin(radians);
        // The order matters: scale first, then rotation, then the offset. Rotating before an
        // uneven scale would skew the rectangle, and adding the offset earlier would scale and
        // turn it too.
        auto place = [&](float x, float y) {
            x *= a.scaleX;
            y *= a.scaleY;
            return engine::Vec2(cs * x - sn * y + a.x, sn * x + cs * y + a.y);
        };
        // The order is top left, bottom left, top right, bottom right. The uvs below follow the
        // same order and must change together with it.
        a.corners = {place(left, top), place(left, bottom), place(right, top), place(right, bottom)};
        // A rotated region lies on its side in the page, so the axes swap: going from top to
        // bottom of the attachment runs along u from u1 to u0, and going from left to right runs
        // along v from v0 to v1.
        if (r.rotated)
            a.uvs = {engine::Vec2(r.u1, r.v0), engine::Vec2(r.u0, r.v0), engine::Vec2(r.u1, r.v1),
                     engine::Vec2(r.u0, r.v1)};
        else
            a.uvs = {engine::Vec2(r.u0, r.v0), engine::Vec2(r.u0, r.v1), engine::Vec2(r.u1, r.v0),
                     engine::Vec2(r.u1, r.v1)};
    }

    // An attachment name of a slot, looked up in the default skin; -1 for null.
    int attachmentFor(int slot, const Json& nameValue, const std::string& key) {
        if (nameValue.is_null()) return -1;
        if (!nameValue.is_string()) throw JsonError{key, "must be an attachment name or null"};
        const std::string& name = nameValue.get_ref<const std::string&>();
        // With no skins at all, every name fails here. A name found only in a skin other than the
        // default one is refused as well.
        int index = data_.defaultSkin < 0 ? -1 : data_.skins[size_t(data_.defaultSkin)].find(slot, name);
        if (index < 0)
            throw JsonError{key, "no attachment " + inQuotes(name) + " for slot " +
                                     inQuotes(data_.slots[size_t(slot)].name) + " in the skins"};
        return index;
    }

    // Slot i of the data comes from element i of the JSON array, since readSlots appends one for
    // each element. If the section is absent, the data has no slots and the loop never touches the
    // null pointer.
    void resolveSetupAttachments(const Json& root) {
        const Json* slots = member(root, "slots");
        for (size_t i = 0; i < data_.slots.size(); ++i) {
            const Json* a = member((*slots)[i], "attachment");
            if (a) data_.slots[i].attachment = attachmentFor(int(i), *a, "slots[" + std::to_string(i) + "].attachment");
        }
    }

    void readAnimations(const Json& animations) {
        requireObject(animations, "animations");
        for (auto it = animations.begin(); it != animations.end(); ++it) {
            const std::string path = "animations." + it.key();
            requireObject(it.value(), path);
            Animation animation;
            animation.name = it.key();
            // Starts again for each animation; otherwise a short animation would inherit the
            // length of a longer one read before it.
            duration_ = 0.f;
            if (const Json* bones = member(it.value(), "bones")) readBoneTimelines(*bones, animation, path + ".bones");
            if (const Json* slots = member(it.value(), "slots")) readSlotTimelines(*slots, animation, path + ".slots");
            // keyTime has raised this to the latest key time of all timelines: rotation keys up to
            // 0.5 and colour keys up to 1.2 give 1.2. An animation without keys lasts 0.
            animation.duration = duration_;
            data_.animations.push_back(std::move(animation));
        }
    }

    // Each property present on a bone makes its own timeline, so a bone with "rotate" and "scale"
    // adds two. They come out in the order of the table below, not that of the file.
    void readBoneTimelines(const Json& bones, Animation& animation, const std::string& path) {
        requireObject(bones, path);
        for (auto it = bones.begin(); it != bones.end(); ++it) {
            const std::string bonePath = path + "." + it.key();
            int bone = data_.findBone(it.key());
            if (bone < 0) throw JsonError{bonePath, "names no bone"};
            requireObject(it.value(), bonePath);
            struct Kind { const char* name; BoneTimeline::Property property; };
            for (Kind kind : {Kind{"rotate", BoneTimeline::Property::Rotate},
                              Kind{"translate", BoneTimeline::Property::Translate},
                              Kind{"scale", BoneTimeline::Property::Scale}}) {
                const Json* keys = member(it.value(), kind.name);
                if (!keys) continue;
                BoneTimeline timeline;
                timeline.bone = bone;
                timeline.property = kind.property;
                const std::string keysPath = bonePath + "." + kind.name;
                // The callback fills as many values as the width passed last, 1 for an angle and 2
                // for an x, y pair. It captures by reference, which holds because readKeys calls
                // it only before returning.
                readKeys(*keys, keysPath, timeline.keys, [&](const Json& key, const std::string& keyPath, float* out) {
                    switch (kind.property) {
                        case BoneTimeline::Property::Rotate:
                            out[0] = number(key, "angle", keyPath, 0.f);
                            break;
                        case BoneTimeline::Property::Translate:
                            // Offsets are lengths and take the load scale, just as the bone
                            // positions in readBones do.
                            out[0] = number(key, "x", keyPath, 0.f) * scale_;
                            out[1] = number(key, "y", keyPath, 0.f) * scale_;
                            break;
                        case BoneTimeline::Property::Scale:
                            // A left-out scale component means 1, not 0, which would flatten the
                            // bone.
                            out[0] = number(key, "x", keyPath, 1.f);
                            out[1] = number(key, "y", keyPath, 1.f);
                            break;
                    }
                }, kind.property == BoneTimeline::Property::Rotate ? 1 : 2);
                // An empty key list is valid but adds nothing, so each stored bone timeline has at
                // least one key.
                if (!timeline.keys.times.empty()) animation.boneTimelines.push_back(std::move(timeline));
            }
        }
    }

    void readSlotTimelines(const Json& slots, Animation& animation, const std::string& path) {
        requireObject(slots, path);
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            const std::string slotPath = path + "." + it.key();
            int slot = data_.findSlot(it.key());
            if (slot < 0) throw JsonError{slotPath, "names no slot"};
            requireObject(it.value(), slotPath);
            if (const Json* keys = member(it.value(), "attachment")) {
                const std::string keysPath = slotPath + ".attachment";
                requireArray(*keys, keysPath);
                // Attachment keys have their own loop instead of readKeys: their values are
                // indexes, not floats, and they carry no curve.
                SlotAttachmentTimeline timeline;
                timeline.slot = slot;
                for (size_t i = 0; i < keys->size(); ++i) {
                    const std::string keyPath = keysPath + "[" + std::to_string(i) + "]";
                    const Json& key = (*keys)[i];
                    requireObject(key, keyPath);
                    // keyTime sees the times read so far and returns before the new one is
                    // appended, so the comparison is with the previous key.
                    timeline.times.push_back(keyTime(key, keyPath, timeline.times));
                    const Json* name = member(key, "name");
                    // A key without "name" and one with a null name both store -1. Names are
                    // resolved now, so an unknown one fails the load and not the playback.
                    timeline.attachments.push_back(name ? attachmentFor(slot, *name, keyPath + ".name") : -1);
                }
                if (!timeline.times.empty()) animation.attachmentTimelines.push_back(std::move(timeline));
            }
            if (const Json* keys = member(it.value(), "color")) {
                SlotColorTimeline timeline;
                timeline.slot = slot;
                readKeys(*keys, slotPath + ".color", timeline.keys, [&](const Json& key, const std::string& keyPath, float* out) {
                    // A key without "color" keeps the value that Color4F starts with.
                    engine::Color4F c;
                    if (const Json* value = member(key, "color")) c = color(*value, keyPath + ".color");
                    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
                }, 4);
                if (!timeline.keys.times.empty()) animation.colorTimelines.push_back(std::move(timeline));
            }
        }
    }

    // Checks the order and also raises duration_, so each key of every timeline must pass through
    // here. Equal times are allowed: 0, 0.5, 0.5 is accepted, while 0.4 after 0.5 is not. An
    // absent time counts as 0 and therefore fails after any later key.
    float keyTime(const Json& key, const std::string& keyPath, const std::vector<float>& earlier) {
        float time = number(key, "time", keyPath, 0.f);
        if (time < 0.f) throw JsonError{keyPath + ".time", "must not be negative"};
        if (!earlier.empty() && time < earlier.back())
            throw JsonError{keyPath + ".time", "is earlier than the key before it"};
        duration_ = std::max(duration_, time);
        return time;
    }

    // Builds three parallel lists: one time and one curve per key, and width values per key in a
    // flat array. With width 2, the values of key 3 are at positions 6 and 7.
    template <typename ReadValues>
    void readKeys(const Json& keys, const std::string& path, KeyFrames& frames, ReadValues readValues, int width) {
        requireArray(keys, path);
        frames.width = width;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string keyPath = path + "[" + std::to_string(i) + "]";
            const Json& key = keys[i];
            requireObject(key, keyPath);
            frames.times.push_back(keyTime(key, keyPath, frames.times));
            // Room for four values, so width must not exceed 4; colour keys use all of them.
            // Entries the callback leaves alone stay 0.
            float values[4] = {0.f, 0.f, 0.f, 0.f};
            readValues(key, keyPath, values);
            frames.values.insert(frames.values.end(), values, values + width);
            frames.curves.push_back(curve(key, keyPath));
        }
    }

    // An absent curve and "linear" both give the default Curve.
    static Curve curve(const Json& key, const std::string& keyPath) {
        const Json* c = member(key, "curve");
        if (!c) return {};
        const std::string path = keyPath + ".curve";
        if (c->is_string()) {
            if (*c == "stepped") return Curve{Curve::Type::Stepped, {}, {}};
            if (*c == "linear") return {};
            throw JsonError{path, "must be \"stepped\", \"linear\" or four numbers"};
        }
        float p[4];
        if (c->is_array()) {
            if (c->size() != 4) throw JsonError{path, "a bezier curve needs four numbers"};
            for (size_t i = 0; i < 4; ++i) p[i] = toFloat((*c)[i], path + "[" + std::to_string(i) + "]");
        } else if (c->is_number()) {
            // The bezier written as separate numbers: "curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2.
            p[0] = toFloat(*c, path);
            p[1] = number(key, "c2", keyPath, 0.f);
            // Left-out members fall back to 0, 1 and 1, so "curve": 0.25 alone gives the control
            // points (0.25, 0) and (1, 1).
            p[2] = number(key, "c3", keyPath, 1.f);
            p[3] = number(key, "c4", keyPath, 1.f);
        } else {
            throw JsonError{path, "must be \"stepped\", \"linear\" or four numbers"};
        }
        // Only the time coordinates are limited. Within 0..1 they keep time from running backwards
        // along the curve, so each moment has one value. The other two, p[1] and p[3], may leave
        // that range, which lets a curve overshoot.
        if (p[0] < 0.f || p[0] > 1.f || p[2] < 0.f || p[2] > 1.f)
            throw JsonError{path, "the time control points must lie within 0..1"};
        return Curve::bezier(p[0], p[1], p[2], p[3]);
    }

    SkeletonData& data_;
    float scale_;
    // Latest key time of the animation being read; reset by readAnimations and raised by keyTime.
    float duration_ = 0.f;
};

// The line holding byte `offset` of `text` (1-based).
int lineAt(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    int line = 1;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// nlohmann's messages read "[json.exception.parse_error.101] parse error at line 3, column 5:
// syntax error ..."; keep only the reason, since the line is reported separately.
std::string parseReason(const std::string& what) {
    std::string reason = what;
    // The rfind with position 0 tests whether the text starts with the prefix. A message of
    // another shape passes through unchanged.
    if (size_t bracket = reason.find("] "); reason.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
        reason = reason.substr(bracket + 2);
    // Only parse errors carry a position to strip; other messages may hold a colon that belongs to
    // the reason.
    if (reason.rfind("parse error", 0) == 0)
        if (size_t colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    return reason;
}

}  // namespace

SkeletonLoadResult SkeletonData::parse(const std::string& jsonText, const std::string& jsonName,
                                       const Atlas& atlas, float scale) {
    SkeletonLoadResult result;
    // The finite test also turns away NaN, which the comparison with 0 would let through.
    if (!std::isfinite(scale) || scale <= 0.f) {
        result.error = jsonName + ": the load scale must be a positive number";
        return result;
    }
    Json root;
    try {
        root = Json::parse(jsonText);
    } catch (const Json::parse_error& e) {
        // The library counts bytes from 1 and lineAt takes an offset from 0, hence the minus one.
        // A count of 0 is kept at 0, because subtracting would wrap round to a huge unsigned
        // value.
        result.error = jsonName + ": line " + std::to_string(lineAt(jsonText, e.byte == 0 ? 0 : e.byte - 1)) +
                       ": not valid JSON: " + parseReason(e.what());
        return result;
    } catch (const Json::exception& e) {
        // A number too large for a double, for one.
        result.error = jsonName + ": not valid JSON: " + parseReason(e.what());
        return result;
    }
    // The atlas is copied in before reading starts, because readAttachment searches this copy and
    // quotes atlasFile in its message.
    auto data = std::make_shared<SkeletonData>();
    data->skeletonFile = jsonName;
    data->atlas = atlas;
    data->atlasFile = atlas.fileName;
    try {
        Reader(*data, scale).read(root);
    } catch (const JsonError& e) {
        // Gives texts such as "hero.json: bones[2].parent: names no earlier bone: 'arm'".
        result.error = jsonName + ": " + e.key + ": " + e.message;
        return result;
    } catch (const std::exception& e) {
        // JsonError does not derive from std::exception, so both handlers are needed.
        result.error = jsonName + ": " + e.what();
        return result;
    }
    // The only place where data is set; each earlier return leaves it empty, which is what
    // SkeletonData::load tests for.
    result.data = std::move(data);
    return result;
}

}  // namespace skeleton
