// A line (or lines) of text from a TrueType file at a size in design units, tinted by the
// node's colour and opacity. The content size is the rendered text's size; the anchor is the
// centre. A missing font is logged by name and the label draws nothing.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace engine {

class Font;
class Texture2D;

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float size);

    Label();
    ~Label() override;

    // Re-renders only when the text changes.
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    bool hasFont() const { return font_ != nullptr; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
    void rebuild();
    std::string text_;
    Font* font_ = nullptr;  // owned by the font cache
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
