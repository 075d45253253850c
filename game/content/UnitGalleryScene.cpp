/*
 * Registers a scene that lines up the roster for viewing without a battle. BuildFigures walks the
 * unit kinds and, for both sides, AddFigure makes an object with an Animator and a
 * UnitFigureRenderer but no Unit, so kind and side are set on the renderer directly. StateFor
 * chooses what each figure plays.
 */
#include "game/content/UnitGalleryScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaneRenderer.h"
#include "game/content/UnitAnimations.h"
#include "game/content/UnitFigureRenderer.h"
#include "game/content/UnitKinds.h"

namespace game {
namespace {

constexpr float kSpacing = 2.2f;

// The clip a figure shows: walkers cycle through idle, run and attack; one of each side lies dead.
const char* StateFor(const UnitKind& kind, int column, int side) {
  if (!kind.Walks()) return "Idle";
  // Column 4 on side 0 and column 7 on side 1 lie dead. Elsewhere column plus side picks the clip,
  // so the two sides of a kind differ: column 5 shows Attack1 on side 0 and Idle on side 1.
  if (column == 4 + side * 3) return "Death";
  switch ((column + side) % 3) {
    case 0:
      return "Idle";
    case 1:
      return "Run";
    default:
      return "Attack1";
  }
}

void AddFigure(const UnitKind& kind, int side, engine::Vec3 at, const char* state) {
  engine::GameObject& model = engine::GameObject::Create(std::string(kind.key) + (side == 0 ? " blue" : " red"));
  model.GetTransform().SetPositionAndRotation(at, engine::Quat::Euler({0.f, side == 0 ? 90.f : -90.f, 0.f}));
  auto& animator = model.AddComponent<engine::Animator>();
  // Side 0 wears the black stance, side 1 the white, as the side formers pick them.
  const std::string path = side == 0 ? UnitAnimations::BlackPath(kind.key) : UnitAnimations::WhitePath(kind.key);
  animator.SetController(engine::AnimatorControllerRegistry::Load(path));
  animator.Play(state);
  auto& figure = model.AddComponent<UnitFigureRenderer>();
  // Setting these after AddComponent is in time: the renderer's Awake does not read them, and its
  // frames are resolved when it is drawn.
  figure.kindKey = kind.key;
  figure.sideIndex = side;
}

void BuildField() {
  engine::GameObject& cam = engine::GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.fieldOfView = 45.f;
  camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1.f};
  cam.GetTransform().SetPosition({0.f, 9.f, -17.f});
  cam.GetTransform().LookAt({0.f, 0.5f, 3.f});
  engine::GameObject& ground = engine::GameObject::Create("Ground");
  ground.GetTransform().SetPosition({0.f, 0.f, 4.f});
  auto& plane = ground.AddComponent<engine::PlaneRenderer>();
  plane.size = {60.f, 40.f};
  plane.color = {0.4f, 0.66f, 0.32f, 1.f};
  plane.checkerColor = {0.36f, 0.61f, 0.29f, 1.f};
}

void BuildFigures() {
  int column = 0;
  float buildingX = -9.f;
  for (const UnitKind& kind : UnitKinds()) {
    if (!kind.Walks()) {
      for (int side = 0; side < 2; ++side) {
        // The first building kind stands at -9 and 9, the next at -4 and 4; a third would cross
        // the middle, at 1 and -1.
        const float x = side == 0 ? buildingX : -buildingX;
        AddFigure(kind, side, {x, 0.f, 9.f}, StateFor(kind, column, side));
      }
      buildingX += 5.f;
      continue;
    }
    // Column 6 stands at x = 0 and column 0 at -13.2. Buildings don't advance the column, so they
    // leave no gap among the walkers.
    const float x = (static_cast<float>(column) - 6.f) * kSpacing;
    AddFigure(kind, 0, {x, 0.f, 4.f}, StateFor(kind, column, 0));
    AddFigure(kind, 1, {x, 0.f, 1.f}, StateFor(kind, column, 1));
    ++column;
  }
}

}  // namespace

void RegisterUnitGalleryScene() {
  engine::Engine::RegisterScene(std::string(UnitGallerySceneName), [](engine::Scene&) {
    BuildField();
    BuildFigures();
  });
}

}  // namespace game
