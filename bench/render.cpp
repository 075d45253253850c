// Frame time of drawing a battle's worth of animated stick figures with
// health bars at 1280 x 720 with the software renderer.
//   render units=N ms_per_frame=X
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaneRenderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StickFigureArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 8;  // frames of the run cycle
constexpr int kWarmup = 30;
constexpr int kMeasured = 240;

// Frames of one look's run cycle, drawn once and shared by every unit of that look.
struct Look {
  std::vector<Sprite> frames;
};

StickFigurePose RunPose(float t) {
  const float s = std::sin(t * 6.2831853f);
  StickFigurePose p;
  p.rightKnee = {0.04f + 0.12f * s, 0.26f};
  p.rightFoot = {0.08f + 0.2f * s, 0.02f};
  p.leftKnee = {-0.04f - 0.12f * s, 0.26f};
  p.leftFoot = {-0.08f - 0.2f * s, 0.02f};
  p.rightHand = {0.08f - 0.1f * s, 0.52f};
  p.leftHand = {-0.04f + 0.1f * s, 0.52f};
  return p;
}

std::vector<Look> MakeLooks() {
  const HeadGear gears[] = {HeadGear::Crown,    HeadGear::Helmet,   HeadGear::Hood,  HeadGear::WizardHat,
                            HeadGear::Headband, HeadGear::MinerCap, HeadGear::Horns, HeadGear::None};
  const WeaponShape weapons[] = {WeaponShape::Sword,  WeaponShape::Spear,   WeaponShape::Bow,    WeaponShape::Staff,
                                 WeaponShape::Dagger, WeaponShape::Pickaxe, WeaponShape::Hammer, WeaponShape::Axe};
  std::vector<Look> looks;
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 8; ++k) {
      StickFigureLook look;
      look.body = side == 0 ? Color{0.2f, 0.45f, 0.95f, 1.f} : Color{0.92f, 0.22f, 0.2f, 1.f};
      look.headGear = gears[k];
      look.weapon = weapons[k];
      Look frames;
      for (int f = 0; f < kFrames; ++f) {
        const std::string key = "bench/" + std::to_string(side) + "/" + std::to_string(k) + "/" + std::to_string(f);
        frames.frames.push_back(StickFigureArt::Get(key, look, RunPose(static_cast<float>(f) / kFrames)));
      }
      looks.push_back(std::move(frames));
    }
  }
  return looks;
}

// A stand-in for a unit: walks to and fro and plays its run cycle.
class BenchUnit : public Component {
 public:
  BenchUnit(const Look& look, float phase, float speed) : m_frames(look.frames), m_time(phase), m_speed(speed) {}
  void Awake() override { m_renderer = GetGameObject().GetComponent<SpriteRenderer>(); }
  void Update() override {
    SpriteRenderer* r = m_renderer.Get();
    if (!r) return;
    m_time += Time::DeltaTime();
    const int frame = static_cast<int>(m_time * 12.f) % kFrames;
    r->sprite = m_frames[static_cast<std::size_t>(frame)];
    Vec3 p = GetTransform().Position();
    p.x += m_speed * Time::DeltaTime();
    if (p.x > 18.f || p.x < -18.f) {
      m_speed = -m_speed;
      r->flipX = m_speed < 0.f;
    }
    GetTransform().SetPosition(p);
  }

 private:
  std::vector<Sprite> m_frames;
  float m_time;
  float m_speed;
  Ref<SpriteRenderer> m_renderer;
};

void AddHealthBar(GameObject& unit, bool hurt, bool blue) {
  GameObject& bar = GameObject::Create("bar", &unit.GetTransform());
  bar.GetTransform().SetLocalPosition({0.f, 1.2f, 0.f});
  Canvas& canvas = bar.AddComponent<Canvas>();
  canvas.renderMode = Canvas::RenderMode::WorldSpace;
  RectTransform::Require(bar).sizeDelta = {100.f, 18.f};
  const Color side = blue ? Color{0.25f, 0.55f, 1.f, 1.f} : Color{0.95f, 0.25f, 0.2f, 1.f};
  GameObject& back = GameObject::Create("back", &bar.GetTransform());
  back.AddComponent<RectTransform>().SetAnchoredRect({0.5f, 0.5f}, {}, {100.f, 18.f});
  Image& backImage = back.AddComponent<Image>();
  if (hurt) {
    backImage.color = {0.05f, 0.05f, 0.05f, 0.9f};
    GameObject& fill = GameObject::Create("fill", &bar.GetTransform());
    fill.AddComponent<RectTransform>().SetAnchoredRect({0.5f, 0.5f}, {}, {94.f, 12.f});
    Image& image = fill.AddComponent<Image>();
    image.color = side;
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = Random::Range(0.1f, 0.9f);
  } else {
    back.GetComponent<RectTransform>()->sizeDelta = {26.f, 26.f};
    backImage.sprite = ShapeArt::Disc(32, side, Color::Black(), 3);
    GameObject& label = GameObject::Create("level", &back.GetTransform());
    label.AddComponent<RectTransform>().SetAnchoredRect({0.5f, 0.5f}, {}, {26.f, 26.f});
    Text& text = label.AddComponent<Text>();
    text.SetInt(Random::Range(1, 4));
    text.fontSize = 20.f;
  }
}

void BuildField() {
  GameObject& cam = GameObject::Create("camera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 50.f;
  cam.GetTransform().SetPosition({0.f, 20.f, -22.f});
  cam.GetTransform().LookAt({0.f, 0.f, 4.f});
  GameObject& ground = GameObject::Create("ground");
  ground.GetTransform().SetPosition({0.f, 0.f, 4.f});
  PlaneRenderer& plane = ground.AddComponent<PlaneRenderer>();
  plane.size = {40.f, 26.f};
  plane.checkerColor = {0.33f, 0.58f, 0.27f, 1.f};
  plane.cellSize = 2.f;
  for (float x : {-20.f, 20.f}) {
    GameObject& wall = GameObject::Create("wall");
    wall.GetTransform().SetPosition({x, 0.4f, 4.f});
    wall.AddComponent<BoxRenderer>().size = {0.6f, 0.8f, 26.f};
  }
}

double MeasureFrames(Engine& engine, Renderer& target, int units) {
  const std::vector<Look> looks = MakeLooks();
  engine::Engine::RegisterScene("bench", [&](Scene&) {
    BuildField();
    for (int i = 0; i < units; ++i) {
      const bool blue = i % 2 == 0;
      GameObject& unit = GameObject::Create("unit");
      unit.GetTransform().SetPosition({Random::Range(-18.f, 18.f), 0.f, Random::Range(-8.f, 16.f)});
      unit.AddComponent<SpriteRenderer>().flipX = !blue;
      unit.AddComponent<BenchUnit>(looks[static_cast<std::size_t>((blue ? 0 : 8) + i % 8)], Random::Range(0.f, 1.f),
                                   blue ? 1.5f : -1.5f);
      AddHealthBar(unit, i % 3 != 0, blue);
    }
  });
  engine.LoadSceneAsync("bench");
  SceneDrawer drawer;
  for (int i = 0; i < kWarmup; ++i) {
    engine.Step(1.f / 60.f);
    drawer.Draw(target);
    target.EndFrame();
  }
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kMeasured; ++i) {
    engine.Step(1.f / 60.f);
    drawer.Draw(target);
    target.EndFrame();
  }
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count() / kMeasured;
}

}  // namespace

int main() {
  engine::Screen::SetResolution(kWidth, kHeight, false);
  for (int units : {200, 1000}) {
    engine::Random::Seed(7);
    engine::SoftwareTarget target(kWidth, kHeight);
    if (!target.Valid()) return 1;
    engine::Engine engine;
    const double ms = MeasureFrames(engine, target, units);
    std::printf("render units=%d ms_per_frame=%.2f\n", units, ms);
    std::fflush(stdout);
  }
  return 0;
}
