// A layer filled with one colour (the node's colour and opacity), as big as its content size
// (the design size unless changed).
#pragma once

#include "engine/scene/layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, Size size);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;
};

}  // namespace engine
