/*
 * Converts 2D vectors between glm and Box2D, component by component, without scaling.
 */
#pragma once

#include <box2d/box2d.h>
#include <glm/vec2.hpp>

namespace engine {

inline b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
inline glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}

} // namespace engine
