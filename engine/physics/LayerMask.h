#pragma once
#include <cstdint>

namespace engine {

// Bit i stands for layer i (GameObject::Layer, 0..31).
using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) { return (layer >= 0 && layer < 32) ? (LayerMask{1} << layer) : 0u; }
constexpr bool LayerInMask(int layer, LayerMask mask) { return (LayerBit(layer) & mask) != 0u; }

// Whether a query sees trigger colliders. UseGlobal follows
// PhysicsWorld::QueriesHitTriggers().
enum class TriggerQuery : std::uint8_t { UseGlobal, Ignore, Collide };

}  // namespace engine
