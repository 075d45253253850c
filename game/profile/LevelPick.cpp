/*
 * Gives a roulette tile its level's picture and title, then resizes it each frame by its
 * horizontal distance from the centre mark. Initialize starts the tile at minSize, and LateUpdate
 * takes over once both rectangles are laid out.
 */
#include "game/profile/LevelPick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/ArtCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

engine::Vec2 LerpSize(engine::Vec2 a, engine::Vec2 b, float t) {
  return {engine::Mathf::Lerp(a.x, b.x, t), engine::Mathf::Lerp(a.y, b.y, t)};
}

}  // namespace

void LevelPick::Initialize(const LevelConfiguration& configuration, engine::Ref<engine::RectTransform> center,
                           const std::string& title) {
  level = configuration;
  centerRect = std::move(center);
  if (engine::Image* image = icon.Get()) {
    // A picture the cache does not hold leaves the image as the template had it.
    if (const engine::Sprite* picture = engine::ArtCache::Shared().Find(level.icon)) image->SetSprite(*picture);
  }
  if (engine::Text* text = caption.Get()) text->SetText(title);
  if (engine::RectTransform* rect = resizableRect.Get()) rect->sizeDelta = minSize;
}

void LevelPick::LateUpdate() {
  engine::RectTransform* mark = centerRect.Get();
  engine::RectTransform* rect = resizableRect.Get();
  if (!mark || !rect || !mark->LaidOut() || !rect->LaidOut()) return;
  // Screen pixels to canvas units: the mark's own scale.
  const float scale = mark->LocalRect().width > 0.f ? mark->ScreenRect().width / mark->LocalRect().width : 1.f;
  const float markX = mark->ScreenRect().Center().x / scale;
  const float tileX = rect->ScreenRect().Center().x / scale;
  m_distance = std::fabs(markX - tileX - posFix);
  // With the defaults, a distance of 100 gives t = 0.25 and a tile of 245 by 245; from 400 on it
  // stays at 200 by 200. A distanceDecrease of 0 or less pins the tile at maxSize.
  const float t = distanceDecrease > 0.f ? engine::Mathf::Clamp01(m_distance / distanceDecrease) : 0.f;
  rect->sizeDelta = LerpSize(minSize, maxSize, 1.f - t);
}

}  // namespace game
