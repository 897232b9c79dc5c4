// The wedding's candles: "phase4candle.png" with its flame "phase4candleflame.png" as a child
// standing on the wick, flickering from side to side.
#pragma once

#include <string>
#include <utility>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}

namespace game {

// A candle named `candleName` at `position` (design scale) in `parent` at z 0, with its flame
// named `flameName` on the wick (anchor (0.5, 0.3), shown and flickering; hide it for a candle
// still to be lit). Returns the candle and its flame, for `std::tie(candle, flame) = ...`.
std::pair<engine::Sprite*, engine::Sprite*> addCandle(engine::Node* parent, engine::Vec2 position,
                                                      const std::string& candleName, const std::string& flameName);

}  // namespace game
