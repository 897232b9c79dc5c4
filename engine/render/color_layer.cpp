/*
 * Draws a node as a single quad over its content size, tinted with the node's own colour and
 * opacity.
 */
#include "engine/render/color_layer.h"

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color) {
    ColorLayer* layer = createNode<ColorLayer>();
    if (!layer) return nullptr;
    // The four channels are split here: red, green and blue become the node's colour and alpha its
    // opacity.
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

ColorLayer* ColorLayer::create(Color4B color, Size size) {
    ColorLayer* layer = create(color);
    if (layer) layer->setContentSize(size);
    return layer;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    Size size = contentSize();
    if (displayedOpacity <= 0.f || size.width <= 0.f || size.height <= 0.f) return;
    TextureCorners uv{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    Quad quad = makeQuad(nodeToWorld, Rect(0, 0, size.width, size.height), uv, premultiply(color(), displayedOpacity));
    // No texture goes with the quad. Its colour was already multiplied by the opacity above, which
    // is what the premultiplied blend expects.
    renderer.addQuads(nullptr, BlendFunc::premultiplied, &quad, 1);
}

}  // namespace engine
