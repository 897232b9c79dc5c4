/*
 * Renders a string through a cached font into one texture and draws that texture as a single quad.
 * create and setString both go through rebuild, which keeps text, texture and content size in
 * step. draw reads those results and renders no text itself, so code that changes text_ must call
 * rebuild afterwards.
 */
#include "engine/render/label.h"

#include <cmath>

#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }
Label::~Label() = default;

Label* Label::create(const std::string& text, const std::string& fontFile, float size) {
    Label* label = createNode<Label>();
    if (!label) return nullptr;
    label->font_ = Font::load(fontFile, int(std::lround(size)));
    label->text_ = text;
    label->rebuild();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::rebuild() {
    if (!font_) {
        setContentSize(Size());
        return;
    }
    Image image = font_->render(text_);
    // An empty picture drops the texture, so draw returns early, while the height stays one line.
    if (image.width <= 0 || image.height <= 0) {
        texture_ = nullptr;
        setContentSize(Size(0.f, float(font_->lineHeight())));
        return;
    }
    if (texture_) texture_->updatePixels(image.width, image.height, image.rgba.data());
    else texture_ = RefPtr<Texture2D>::adopt(Texture2D::createWithPixels(image.width, image.height, image.rgba.data()));
    setContentSize(Size(float(image.width), float(image.height)));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    if (!texture_ || displayedOpacity <= 0.f) return;
    Size size = contentSize();
    TextureCorners uv{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // The colour is multiplied by the opacity here to match the premultiplied blend function
    // passed below.
    Quad quad = makeQuad(nodeToWorld, Rect(0, 0, size.width, size.height), uv, premultiply(color(), displayedOpacity));
    renderer.addQuads(texture_.get(), BlendFunc::premultiplied, &quad, 1);
}

}  // namespace engine
