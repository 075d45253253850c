#include "game/content/UnitFigureRenderer.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawContext.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"
#include "game/units/UnitEnums.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitSideFormer.h"

namespace game {
namespace {

// Below this share of screen width a model faces the camera or away from it:
// keep the last facing instead of flickering.
constexpr float kFacingDeadZone = 0.1f;

const std::string kNoKind;

}  // namespace

void UnitFigureRenderer::Awake() {
  m_unit = GetGameObject().GetComponentInParent<Unit>();
  m_animator = GetGameObject().GetComponent<engine::Animator>();
  sortingOrder = baseOrder;
}

bool UnitFigureRenderer::IsDead() const {
  if (const Unit* unit = m_unit.Get()) {
    if (const UnitHealth* health = unit->Health()) return !health->IsAlive();
  }
  // A figure without a unit (galleries, cards) is dead while it plays its death.
  const engine::Animator* animator = m_animator.Get();
  return animator && animator->IsInState(UnitAnims::Death);
}

int UnitFigureRenderer::ResolvedSide() const {
  if (sideIndex >= 0) return sideIndex;
  const Unit* unit = m_unit.Get();
  if (!unit) return -1;
  if (const UnitSideFormer* former = unit->SideFormer(); former && former->FactionIndex() >= 0) {
    return former->FactionIndex();
  }
  const Faction* faction = unit->GetFaction();
  return faction ? faction->ID : -1;
}

const std::string& UnitFigureRenderer::ResolvedKind() const {
  if (!kindKey.empty()) return kindKey;
  const Unit* unit = m_unit.Get();
  return unit ? unit->UnitKeyWord() : kNoKind;
}

int UnitFigureRenderer::DrawOrder() const { return IsDead() ? baseOrder - 1 : baseOrder; }

void UnitFigureRenderer::DrawWorld(engine::DrawContext& context) {
  Refresh(context.camera);
  SpriteRenderer::DrawWorld(context);
}

void UnitFigureRenderer::Refresh(const engine::CameraView* camera) {
  if (!m_unit) m_unit = GetGameObject().GetComponentInParent<Unit>();
  if (!m_animator) m_animator = GetGameObject().GetComponent<engine::Animator>();
  ResolveFrames();
  if (!m_frames) return;
  sprite = CurrentFrame();
  const float scale = m_frames->Look().worldScale;
  size = {sprite.WorldSize().x * scale, sprite.WorldSize().y * scale};
  sortingOrder = DrawOrder();
  UpdateFacing(camera);
}

// Pooled units change side and key between lives: the table is looked up
// again only when either changed.
void UnitFigureRenderer::ResolveFrames() {
  const std::string& kind = ResolvedKind();
  const int side = ResolvedSide();
  if (m_frames && m_frames->SideIndex() == side && m_frames->KindKey() == kind) return;
  m_clipFrames = nullptr;
  m_clip = nullptr;
  if (kind.empty()) {
    m_frames = nullptr;
    return;
  }
  m_frames = &UnitFigureFrames::For(kind, side);
  // A new side starts facing the other side's way until it moves.
  flipX = side == 1;
}

const engine::Sprite& UnitFigureRenderer::CurrentFrame() {
  engine::Animator* animator = m_animator.Get();
  const engine::AnimationClip* clip = animator ? animator->CurrentClip() : nullptr;
  if (!clip) return m_frames->Still();
  // Clips are compared by address first; a swapped controller may reuse an
  // address, so the name confirms it.
  if (clip != m_clip || !m_clipFrames || m_clipName != clip->Name()) {
    m_clipFrames = &m_frames->FramesOf(*clip);
    m_clip = clip;
    m_clipName = clip->Name();
  }
  const int frame = UnitFigureFrames::FrameIndex(animator->NormalizedTime(), m_clipFrames->loops);
  return m_frames->Frame(*m_clipFrames, *clip, frame);
}

// The figure art faces +x: mirror it when the model's forward points left on screen.
void UnitFigureRenderer::UpdateFacing(const engine::CameraView* camera) {
  if (!camera) return;
  const engine::Vec3 onScreen = camera->inverseRotation * GetTransform().Forward();
  if (onScreen.x > kFacingDeadZone) flipX = false;
  if (onScreen.x < -kFacingDeadZone) flipX = true;
}

}  // namespace game
