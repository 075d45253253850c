/*
 * Builds a demo battle scene: camera and field, two mirrored armies, looping effects and an
 * on-screen interface. The table kKinds describes the figures; AddFigure turns a row into a unit,
 * and the cards and the roster are made from the same rows. AddImage and AddText return the new
 * component, so callers can adjust single fields afterwards. Pictures are drawn in code and
 * fetched under string keys, which therefore have to tell different looks apart. Once built, the
 * scene is kept moving by DemoFigureAnimator, DemoEffectPlayer and the tweens.
 */
#include "app/common/RenderDemoScene.h"

#include <string>

#include "app/common/DemoEffectPlayer.h"
#include "app/common/DemoFigureAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/render/ArtCache.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/GroundShapeRenderer.h"
#include "engine/render/PlaneRenderer.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StickFigureArt.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace app {
namespace {

using namespace engine;
using Clip = DemoFigureAnimator::Clip;

// FlagSprite and DogSprite compare the side with kBlue to choose a cache key, so the two side
// colours must stay different and be passed on unchanged.
constexpr Color kBlue{0.2f, 0.45f, 0.95f, 1.f};
constexpr Color kRed{0.92f, 0.22f, 0.2f, 1.f};
constexpr Color kPanel{0.1f, 0.12f, 0.18f, 0.85f};
constexpr Color kPanelEdge{0.95f, 0.85f, 0.45f, 1.f};

// One figure type. The key goes into object names, cache keys and the roster text, so it has to be
// unique. Accent and orb count only when their alpha is above 0; otherwise LookFor keeps the
// default colours.
struct Kind {
  const char* key;
  HeadGear gear;
  WeaponShape weapon;
  float scale;
  Color accent;
  Color orb;
  bool shield;
};

// The row order carries meaning: BuildArmies pairs row i with entry i of its spots, clips and
// health, and lays rows 7 and 2 down as bodies, while the card bar shows rows 1 to 6. The loops
// count to a fixed 10, so a row added at the end appears nowhere until they change, and one
// inserted earlier shifts the pairs.
const Kind kKinds[] = {
    {"king", HeadGear::Crown, WeaponShape::Sword, 1.25f, {0.98f, 0.8f, 0.15f, 1.f}, {}, false},
    {"archer", HeadGear::Hood, WeaponShape::Bow, 1.f, {0.2f, 0.55f, 0.25f, 1.f}, {}, false},
    {"javelin", HeadGear::Helmet, WeaponShape::Javelin, 1.f, {}, {}, true},
    {"firemage",
     HeadGear::WizardHat,
     WeaponShape::Staff,
     1.f,
     {0.75f, 0.15f, 0.1f, 1.f},
     {1.f, 0.45f, 0.1f, 1.f},
     false},
    {"blastmage",
     HeadGear::WizardHat,
     WeaponShape::Staff,
     1.f,
     {0.45f, 0.2f, 0.7f, 1.f},
     {0.75f, 0.4f, 1.f, 1.f},
     false},
    {"healer", HeadGear::Hood, WeaponShape::Staff, 1.f, {0.95f, 0.95f, 0.95f, 1.f}, {0.35f, 1.f, 0.5f, 1.f}, false},
    {"heavy", HeadGear::Horns, WeaponShape::Hammer, 1.35f, {}, {}, false},
    {"ninja", HeadGear::Headband, WeaponShape::Dagger, 0.95f, {0.9f, 0.1f, 0.15f, 1.f}, {}, false},
    {"miner", HeadGear::MinerCap, WeaponShape::Pickaxe, 0.9f, {0.95f, 0.8f, 0.2f, 1.f}, {}, false},
    {"hunter", HeadGear::Helmet, WeaponShape::Axe, 1.05f, {}, {}, true},
};

StickFigureLook LookFor(const Kind& kind, Color side) {
  StickFigureLook look;
  look.body = side;
  look.headGear = kind.gear;
  look.weapon = kind.weapon;
  look.bodyScale = kind.scale;
  look.shield = kind.shield;
  if (kind.accent.a > 0.f) look.accent = kind.accent;
  if (kind.orb.a > 0.f) look.orbColor = kind.orb;
  // Thicker limbs are for the biggest bodies: heavy at 1.35 passes the limit, king at 1.25 does
  // not.
  if (kind.scale > 1.3f) look.limbWidth = 0.1f;
  return look;
}

// Kind and side are what LookFor varies by, so they are enough to name a look. The animator
// appends the clip and frame, as in demo/king/blue/idle/0.
std::string LookKey(const Kind& kind, bool blue) { return std::string("demo/") + kind.key + (blue ? "/blue" : "/red"); }

// The anchor is a fraction of the parent and the position an offset from it: the title uses (0.5,
// 1) with y = -60 to hang below the top edge.
GameObject& UiObject(const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& go = GameObject::Create(name, &parent);
  RectTransform& rect = go.AddComponent<RectTransform>();
  rect.SetAnchoredRect(anchor, position, size);
  return go;
}

Image& AddImage(GameObject& go, const Sprite& sprite, Color color, Image::Type type = Image::Type::Sliced) {
  Image& image = go.AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  image.type = type;
  return image;
}

// The shadow has no parameter; callers change it on the returned reference, to 0 for the level
// badge and 4 for the title.
Text& AddText(GameObject& go, const std::string& value, float size, Color color, FontStyle style = FontStyle::Bold) {
  Text& text = go.AddComponent<Text>();
  text.text = value;
  text.fontSize = size;
  text.color = color;
  text.fontStyle = style;
  text.shadowOffset = 2.f;
  return text;
}

// A bar above a unit: a world canvas that follows it and shrinks with distance.
void AddHealthBar(GameObject& unit, float height, float health, bool blue, int level) {
  GameObject& barRoot = GameObject::Create("HealthBar", &unit.GetTransform());
  barRoot.GetTransform().SetLocalPosition({0.f, height + 0.2f, 0.f});
  Canvas& canvas = barRoot.AddComponent<Canvas>();
  canvas.renderMode = Canvas::RenderMode::WorldSpace;
  // At 0.01 world units per canvas unit, the 110 by 22 bar is 1.1 wide and 0.22 high in the world.
  canvas.worldUnitsPerUnit = 0.01f;
  RectTransform& root = RectTransform::Require(barRoot);
  root.sizeDelta = {110.f, 22.f};
  root.pivot = {0.5f, 0.f};
  const Color side = blue ? Color{0.25f, 0.55f, 1.f, 1.f} : Color{0.95f, 0.25f, 0.2f, 1.f};
  // Hurt units show a bar and unhurt ones a level badge instead, so level matters only at full
  // health.
  if (health < 1.f) {
    GameObject& back = UiObject("Back", barRoot.GetTransform(), {0.5f, 0.5f}, {0.f, 0.f}, {110.f, 22.f});
    AddImage(back, ShapeArt::RoundedPanel(6, Color{0.08f, 0.08f, 0.1f, 0.9f}, Color{0.f, 0.f, 0.f, 1.f}, 2),
             Color::White());
    // This is 8 units smaller than the back each way, which leaves a dark border of 4 all round.
    GameObject& fill = UiObject("Fill", barRoot.GetTransform(), {0.5f, 0.5f}, {0.f, 0.f}, {102.f, 14.f});
    Image& image = AddImage(fill, ShapeArt::White(), side, Image::Type::Filled);
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillOrigin = Image::FillOrigin::Left;
    image.fillAmount = health;
  } else {
    GameObject& badge = UiObject("Level", barRoot.GetTransform(), {0.5f, 0.5f}, {0.f, 4.f}, {34.f, 34.f});
    AddImage(badge, ShapeArt::Disc(48, side, Color{0.f, 0.f, 0.f, 1.f}, 4), Color::White(), Image::Type::Simple);
    GameObject& label = UiObject("Value", badge.GetTransform(), {0.5f, 0.5f}, {0.f, 0.f}, {34.f, 34.f});
    AddText(label, std::to_string(level), 22.f, Color::White()).shadowOffset = 0.f;
  }
}

// Makes one unit at a spot. The phase shifts its animation so that figures do not move in step,
// and it also picks a level from 1 to 3: 0.4 gives 1 + 1 % 3 = 2, and 1.17 gives 1 + 3 % 3 = 1.
void AddFigure(const Kind& kind, bool blue, Vec3 position, Clip clip, float health, float phase) {
  GameObject& unit = GameObject::Create(std::string(kind.key) + (blue ? " blue" : " red"));
  unit.GetTransform().SetPosition(position);
  SpriteRenderer& sprite = unit.AddComponent<SpriteRenderer>();
  // Figures are drawn facing right, with forward as positive x, so the red side on the right is
  // mirrored to face blue.
  sprite.flipX = !blue;
  if (clip == Clip::Dead) sprite.sortingOrder = -1;  // bodies lie behind the living
  unit.AddComponent<DemoFigureAnimator>(LookFor(kind, blue ? kBlue : kRed), LookKey(kind, blue), clip, phase);
  // Bodies get no bar. The scale serves as the height, so the king's bar sits 1.25 + 0.2 = 1.45
  // above the unit's position.
  if (clip != Clip::Dead) AddHealthBar(unit, kind.scale, health, blue, 1 + static_cast<int>(phase * 3.f) % 3);
}

// Plays an effect in place: projectile stays false, so the player changes the frames but not the
// position.
void AddEffect(EffectShape shape, Vec3 at, float duration, float phase, float scale = 1.f) {
  GameObject& fx = GameObject::Create(std::string("FX ") + EffectArt::Name(shape));
  fx.GetTransform().SetPosition(at);
  fx.GetTransform().SetLocalScale({scale, scale, scale});
  fx.AddComponent<SpriteRenderer>().sortingOrder = 1;
  fx.AddComponent<DemoEffectPlayer>(shape, duration, phase);
}

// The path is not part of the player's constructor. Setting it after AddComponent is early enough
// because Awake does not read it; Update does, on each frame.
void AddProjectile(EffectShape shape, Vec3 from, Vec3 to, float arc, float duration, float phase) {
  GameObject& fx = GameObject::Create(std::string("Projectile ") + EffectArt::Name(shape));
  fx.GetTransform().SetPosition(from);
  fx.AddComponent<SpriteRenderer>().sortingOrder = 1;
  DemoEffectPlayer& player = fx.AddComponent<DemoEffectPlayer>(shape, duration, phase);
  player.projectile = true;
  player.from = from;
  player.to = to;
  player.arcHeight = arc;
}

// The drawing function captures the colour, but the key knows only blue and not blue. A third side
// would need its own key, or it would share red's picture.
Sprite FlagSprite(Color side) {
  ArtFormat format{72, 110, {0.1f, 0.f}, 64.f, {}};
  return ArtCache::Shared().Get(
      std::string("demo/flag/") + (side == kBlue ? "blue" : "red"), format, [side](VectorCanvas& c) {
        const Vec2 pole[] = {{8.f, 2.f}, {8.f, 106.f}};
        StickFigureArt::DrawLimb(c, pole, 5.f, Color{0.55f, 0.36f, 0.18f, 1.f}, Color{0.07f, 0.07f, 0.09f, 1.f}, 2.f);
        const Vec2 cloth[] = {{10.f, 104.f}, {68.f, 88.f}, {10.f, 70.f}};
        StickFigureArt::DrawShape(c, cloth, side, Color{0.07f, 0.07f, 0.09f, 1.f}, 2.5f);
      });
}

// The same outlined style carries other creatures: a dog from a few limbs.
Sprite DogSprite(Color side) {
  ArtFormat format{100, 70, {0.5f, 0.f}, 96.f, {}};
  return ArtCache::Shared().Get(std::string("demo/dog/") + (side == kBlue ? "blue" : "red"), format,
                                [side](VectorCanvas& c) {
                                  const Color out{0.07f, 0.07f, 0.09f, 1.f};
                                  const Vec2 back[] = {{22.f, 38.f}, {70.f, 40.f}};
                                  // The legs start on the line of the back, at y 38 and 40, so the
                                  // thicker back drawn after them covers their upper ends.
                                  const Vec2 legs[4][2] = {{{26.f, 38.f}, {20.f, 3.f}},
                                                           {{34.f, 38.f}, {38.f, 3.f}},
                                                           {{62.f, 40.f}, {58.f, 3.f}},
                                                           {{68.f, 40.f}, {74.f, 3.f}}};
                                  const Vec2 tail[] = {{22.f, 38.f}, {12.f, 50.f}, {6.f, 58.f}};
                                  for (const auto& leg : legs) StickFigureArt::DrawLimb(c, leg, 6.f, side, out, 2.5f);
                                  StickFigureArt::DrawLimb(c, tail, 5.f, side, out, 2.5f);
                                  StickFigureArt::DrawLimb(c, back, 12.f, side, out, 2.5f);
                                  // The head sits at the high-x end, so the dog faces right as
                                  // drawn and BuildArmies mirrors the red one.
                                  StickFigureArt::DrawDisc(c, {80.f, 50.f}, 11.f, side, out, 2.5f);
                                  const Vec2 ear[] = {{74.f, 58.f}, {80.f, 68.f}, {84.f, 58.f}};
                                  StickFigureArt::DrawShape(c, ear, side, out, 2.f);
                                  c.Circle({85.f, 52.f}, 2.f, out);
                                  c.Circle({92.f, 47.f}, 3.f, out);
                                });
}

void BuildField() {
  GameObject& cam = GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 50.f;
  camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1.f};
  cam.GetTransform().SetPosition({0.f, 11.5f, -12.5f});
  cam.GetTransform().LookAt({0.f, 0.f, 2.5f});

  GameObject& ground = GameObject::Create("Ground");
  // Centred at z = 2 with size 26 by 18, the ground covers x from -13 to 13 and z from -7 to 11.
  // The walls below stand on these edges, so they have to move with it; the near edge at z = -7
  // stays open towards the camera.
  ground.GetTransform().SetPosition({0.f, 0.f, 2.f});
  PlaneRenderer& plane = ground.AddComponent<PlaneRenderer>();
  plane.size = {26.f, 18.f};
  plane.color = {0.4f, 0.66f, 0.32f, 1.f};
  plane.checkerColor = {0.36f, 0.61f, 0.29f, 1.f};
  plane.cellSize = 2.f;

  // Boxes are centred on their position, so a height of 0.8 needs y = 0.4 to stand on the ground.
  auto wall = [](const char* name, Vec3 at, Vec3 size) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetPosition(at);
    BoxRenderer& box = go.AddComponent<BoxRenderer>();
    box.size = size;
    box.color = {0.62f, 0.58f, 0.52f, 1.f};
  };
  wall("Wall back", {0.f, 0.4f, 11.f}, {26.f, 0.8f, 0.6f});
  wall("Wall left", {-13.f, 0.4f, 2.f}, {0.6f, 0.8f, 18.f});
  wall("Wall right", {13.f, 0.4f, 2.f}, {0.6f, 0.8f, 18.f});

  auto zone = [](const char* name, Vec3 at, Color color) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetPosition(at);
    GroundShapeRenderer& mark = go.AddComponent<GroundShapeRenderer>();
    mark.shape = GroundShapeRenderer::Shape::RectOutline;
    mark.size = {5.f, 12.f};
    mark.lineWidth = 0.18f;
    mark.color = color;
  };
  zone("Spawn zone blue", {-9.f, 0.f, 3.f}, kBlue.WithAlpha(0.75f));
  zone("Spawn zone red", {9.f, 0.f, 3.f}, kRed.WithAlpha(0.75f));

  GameObject& capture = GameObject::Create("Capture ring");
  capture.GetTransform().SetPosition({0.f, 0.f, -2.5f});
  GroundShapeRenderer& ring = capture.AddComponent<GroundShapeRenderer>();
  ring.size = {2.4f, 2.4f};
  ring.lineWidth = 0.25f;
  ring.color = {1.f, 0.85f, 0.2f, 0.9f};
  ring.fillAmount = 0.65f;
  GameObject& block = GameObject::Create("Lucky block");
  block.GetTransform().SetPosition({0.f, 0.35f, -2.5f});
  BoxRenderer& blockBox = block.AddComponent<BoxRenderer>();
  blockBox.size = {0.7f, 0.7f, 0.7f};
  blockBox.color = {1.f, 0.8f, 0.15f, 1.f};

  for (int side = 0; side < 2; ++side) {
    const bool blue = side == 0;
    const float x = blue ? -11.5f : 11.5f;
    GameObject& building = GameObject::Create(blue ? "Main building blue" : "Main building red");
    building.GetTransform().SetPosition({x, 1.2f, 6.f});
    BoxRenderer& keep = building.AddComponent<BoxRenderer>();
    keep.size = {2.2f, 2.4f, 2.6f};
    keep.color = blue ? Color{0.55f, 0.62f, 0.8f, 1.f} : Color{0.8f, 0.55f, 0.52f, 1.f};
    GameObject& flag = GameObject::Create("Flag", &building.GetTransform());
    // Half the keep's height of 2.4, measured from its centre, puts the flag on the roof.
    flag.GetTransform().SetLocalPosition({0.f, 1.2f, 0.f});
    flag.AddComponent<SpriteRenderer>().sprite = FlagSprite(blue ? kBlue : kRed);
    flag.GetComponent<SpriteRenderer>()->flipX = !blue;
  }

  GameObject& mine = GameObject::Create("Mine");
  mine.GetTransform().SetPosition({-4.f, 0.35f, 8.f});
  BoxRenderer& mineBox = mine.AddComponent<BoxRenderer>();
  mineBox.size = {1.4f, 0.7f, 1.2f};
  mineBox.color = {0.5f, 0.38f, 0.25f, 1.f};
  GameObject& progress = GameObject::Create("Build progress", &mine.GetTransform());
  progress.GetTransform().SetLocalPosition({0.f, 0.9f, 0.f});
  Canvas& progressCanvas = progress.AddComponent<Canvas>();
  progressCanvas.renderMode = Canvas::RenderMode::WorldSpace;
  RectTransform::Require(progress).sizeDelta = {70.f, 70.f};
  GameObject& back = UiObject("Back", progress.GetTransform(), {0.5f, 0.5f}, {}, {70.f, 70.f});
  AddImage(back, ShapeArt::Disc(96, Color{0.f, 0.f, 0.f, 0.55f}), Color::White(), Image::Type::Simple);
  GameObject& arc = UiObject("Arc", progress.GetTransform(), {0.5f, 0.5f}, {}, {62.f, 62.f});
  Image& arcImage =
      AddImage(arc, ShapeArt::Disc(96, Color{1.f, 0.85f, 0.25f, 1.f}), Color::White(), Image::Type::Filled);
  // The arc starts empty, and the looped tween fills it to 1 over 4 seconds at an even pace. No
  // real building work drives it.
  arcImage.fillAmount = 0.f;
  Tween::Fill(arcImage, 1.f, 4.f).SetEase(Ease::Linear).SetLoops(-1);
}

// Places ten figures a side from one list of spots. The red figure of the same kind stands at the
// mirrored x, 0.4 further back, and takes its clip 3 entries and its health 4 entries later,
// wrapping at 10, so that pairs do not look alike. For the archer, blue at x -8, z 0.5 attacks
// with health 0.7, and red at x 8, z 0.9 casts with 0.9.
void BuildArmies() {
  const Vec3 blueSpots[] = {{-10.f, 0.f, 5.5f}, {-8.f, 0.f, 0.5f},  {-6.5f, 0.f, 6.5f}, {-5.5f, 0.f, 2.5f},
                            {-7.5f, 0.f, 3.5f}, {-4.f, 0.f, -0.5f}, {-3.f, 0.f, 4.5f},  {-2.f, 0.f, 1.5f},
                            {-9.f, 0.f, -2.f},  {-1.5f, 0.f, 7.f}};
  const Clip clips[] = {Clip::Idle, Clip::Attack, Clip::Cast, Clip::Run,    Clip::Cast,
                        Clip::Cast, Clip::Attack, Clip::Run,  Clip::Attack, Clip::Attack};
  const float health[] = {1.f, 0.7f, 1.f, 0.45f, 1.f, 0.9f, 0.3f, 1.f, 1.f, 0.6f};
  for (int i = 0; i < 10; ++i) {
    const Vec3 b = blueSpots[i];
    AddFigure(kKinds[i], true, b, clips[i], health[i], 0.1f * static_cast<float>(i));
    AddFigure(kKinds[i], false, {-b.x, 0.f, b.z + 0.4f}, clips[(i + 3) % 10], health[(i + 4) % 10],
              0.13f * static_cast<float>(i));
  }
  AddFigure(kKinds[7], true, {0.5f, 0.f, 3.f}, Clip::Dead, 1.f, 0.f);
  AddFigure(kKinds[2], false, {1.f, 0.f, 6.f}, Clip::Dead, 1.f, 0.f);
  for (int side = 0; side < 2; ++side) {
    GameObject& dog = GameObject::Create(side == 0 ? "dog blue" : "dog red");
    dog.GetTransform().SetPosition({side == 0 ? -1.f : 2.f, 0.f, side == 0 ? -1.5f : 0.f});
    SpriteRenderer& sprite = dog.AddComponent<SpriteRenderer>();
    sprite.sprite = DogSprite(side == 0 ? kBlue : kRed);
    sprite.flipX = side == 1;
    AddHealthBar(dog, 0.7f, side == 0 ? 1.f : 0.5f, side == 0, 2);
  }
}

// Several positions repeat those in BuildArmies and should move with them: the arrow leaves from
// the blue archer's spot, the heal sparkle sits by the blue firemage and the death puff by the red
// javelin's body.
void BuildEffects() {
  AddProjectile(EffectShape::Arrow, {-8.f, 1.f, 0.5f}, {6.f, 0.8f, 1.f}, 2.5f, 1.6f, 0.3f);
  AddProjectile(EffectShape::Fireball, {-6.5f, 1.3f, 6.5f}, {5.f, 0.6f, 6.f}, 1.f, 1.8f, 0.9f);
  AddProjectile(EffectShape::Shell, {8.f, 1.2f, 4.f}, {-3.f, 0.3f, 4.f}, 4.f, 2.2f, 0.4f);
  AddEffect(EffectShape::BlastRing, {5.5f, 0.2f, 6.5f}, 0.9f, 0.3f, 1.2f);
  AddEffect(EffectShape::FireWave, {1.5f, 0.f, 8.5f}, 0.8f, 0.f, 1.2f);
  AddEffect(EffectShape::HealSparkle, {-5.5f, 0.f, 2.6f}, 1.2f, 0.5f);
  AddEffect(EffectShape::DeathPuff, {1.f, 0.f, 6.1f}, 1.4f, 0.7f);
  AddEffect(EffectShape::SpawnRing, {-9.f, 0.f, 8.f}, 1.f, 0.2f, 1.3f);
}

// Builds a card for the bar. Its position is left empty because the bar's layout group sets it.
// The usable flag goes to the button alone, and a cooldown above 0 adds a shade that drains from
// full to empty.
GameObject& MakeCard(Transform& bar, const Kind& kind, int cost, float cooldown, bool usable) {
  GameObject& card = UiObject(std::string("Card ") + kind.key, bar, {0.5f, 0.5f}, {}, {150.f, 180.f});
  AddImage(card, ShapeArt::RoundedPanel(14, Color{0.96f, 0.93f, 0.85f, 1.f}, Color{0.1f, 0.1f, 0.12f, 1.f}, 4),
           Color::White());
  Button& button = card.AddComponent<Button>();
  button.interactable = usable;
  GameObject& portrait = UiObject("Portrait", card.GetTransform(), {0.5f, 0.5f}, {0.f, 14.f}, {120.f, 130.f});
  Image& picture =
      AddImage(portrait, StickFigureArt::Get(LookKey(kind, true) + "/card", LookFor(kind, kBlue), {}, 96.f),
               Color::White(), Image::Type::Simple);
  picture.preserveAspect = true;
  // The picture covers much of the card, so it lets pointer hits through to the button.
  picture.raycastTarget = false;
  GameObject& price = UiObject("Cost", card.GetTransform(), {0.5f, 0.f}, {0.f, 22.f}, {140.f, 40.f});
  AddText(price, std::to_string(cost), 32.f, Color{1.f, 0.85f, 0.2f, 1.f});
  if (cooldown > 0.f) {
    GameObject& overlay = UiObject("Cooldown", card.GetTransform(), {0.5f, 0.5f}, {}, {150.f, 180.f});
    Image& shade = AddImage(overlay, ShapeArt::White(), Color{0.f, 0.f, 0.f, 0.55f}, Image::Type::Filled);
    shade.raycastTarget = false;
    shade.fillAmount = 1.f;
    Tween::Fill(shade, 0.f, cooldown).SetEase(Ease::Linear).SetLoops(-1);
  }
  return card;
}

void BuildInterface() {
  GameObject& canvasObject = GameObject::Create("Canvas");
  canvasObject.AddComponent<Canvas>();
  Transform& root = canvasObject.GetTransform();

  GameObject& title = UiObject("Title", root, {0.5f, 1.f}, {0.f, -60.f}, {1200.f, 90.f});
  AddText(title, "Stick Crowns", 72.f, Color::White()).shadowOffset = 4.f;
  GameObject& subtitle = UiObject("Subtitle", root, {0.5f, 1.f}, {0.f, -125.f}, {1400.f, 40.f});
  AddText(subtitle, "Render demo: figures, effects and controls", 30.f, Color{1.f, 1.f, 1.f, 0.9f}, FontStyle::Regular);

  GameObject& gold = UiObject("Gold", root, {0.f, 1.f}, {170.f, -60.f}, {280.f, 80.f});
  AddImage(gold, ShapeArt::RoundedPanel(16, kPanel, kPanelEdge, 3), Color::White());
  GameObject& goldText = UiObject("Value", gold.GetTransform(), {0.5f, 0.5f}, {}, {260.f, 70.f});
  AddText(goldText, "Gold 120", 38.f, Color{1.f, 0.85f, 0.2f, 1.f});

  GameObject& bar = UiObject("Card bar", root, {0.5f, 0.f}, {0.f, 120.f}, {1040.f, 210.f});
  AddImage(bar, ShapeArt::RoundedPanel(20, kPanel, kPanelEdge, 3), Color::White());
  // Six cards fill the bar's height and nearly its width: 180 + 15 + 15 = 210, and 6 * 150 + 5 *
  // 14 + 32 = 1002 of 1040. A seventh would not fit at this size.
  HorizontalLayoutGroup& row = bar.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 14.f;
  row.padding = {16.f, 16.f, 15.f, 15.f};
  row.childAlignment = TextAnchor::MiddleCenter;
  const int costs[] = {5, 3, 4, 6, 7, 9};
  // Rows 1 to 6 leave out the king. Index 2, firemage, shows a 3 second cooldown, and index 4,
  // healer, shows the disabled button.
  for (int i = 0; i < 6; ++i) MakeCard(bar.GetTransform(), kKinds[i + 1], costs[i], i == 2 ? 3.f : 0.f, i != 4);

  GameObject& speed = UiObject("Speed", root, {1.f, 1.f}, {-110.f, -60.f}, {140.f, 80.f});
  AddImage(speed, ShapeArt::RoundedPanel(16, kPanel, kPanelEdge, 3), Color::White());
  Button& speedButton = speed.AddComponent<Button>();
  GameObject& speedLabel = UiObject("Label", speed.GetTransform(), {0.5f, 0.5f}, {}, {120.f, 70.f});
  Text& speedText = AddText(speedLabel, "x1", 40.f, Color::White());
  // The click handler outlives this function, so it holds a Ref and checks it before use, rather
  // than keeping the local reference to the label.
  Ref<Text> speedRef(&speedText);
  speedButton.onClick.Add([speedRef] {
    // Cycles 1, 2, 3 and back to 1. The current value is read from Time on each click, so no
    // separate counter has to be kept in step with it.
    const float next = Time::TimeScale() >= 3.f ? 1.f : Time::TimeScale() + 1.f;
    Time::SetTimeScale(next);
    if (Text* t = speedRef.Get()) t->SetText("x" + std::to_string(static_cast<int>(next)));
  });

  GameObject& slider = UiObject("Zoom", root, {1.f, 1.f}, {-230.f, -150.f}, {380.f, 36.f});
  AddImage(slider, ShapeArt::RoundedPanel(10, Color{0.f, 0.f, 0.f, 0.6f}, Color{0.f, 0.f, 0.f, 1.f}, 2),
           Color::White());
  GameObject& fill = UiObject("Fill", slider.GetTransform(), {0.f, 0.f}, {}, {0.f, 0.f});
  RectTransform::Require(fill).Stretch({4.f, 4.f}, {4.f, 4.f});
  AddImage(fill, ShapeArt::RoundedPanel(8, Color{0.35f, 0.8f, 1.f, 1.f}, Color{0.f, 0.f, 0.f, 0.f}, 0), Color::White())
      .raycastTarget = false;
  Slider& zoom = slider.AddComponent<Slider>();
  zoom.fillRect = RectTransform::Require(fill);
  zoom.SetValue(0.6f);

  // The list is a window 420 high onto taller content: 10 * 56 + 9 * 8 + 2 * 10 = 652, so 232
  // units are left to scroll. RectMask hides what lies outside.
  GameObject& list = UiObject("Roster", root, {1.f, 0.5f}, {-190.f, 20.f}, {320.f, 420.f});
  AddImage(list, ShapeArt::RoundedPanel(16, kPanel, kPanelEdge, 3), Color::White());
  list.AddComponent<RectMask>();
  // The height starts at 0 because the ContentSizeFitter takes it from the items. With the pivot
  // at the top edge, the content then grows downward.
  GameObject& content = UiObject("Content", list.GetTransform(), {0.5f, 1.f}, {}, {300.f, 0.f});
  RectTransform& contentRect = RectTransform::Require(content);
  contentRect.pivot = {0.5f, 1.f};
  VerticalLayoutGroup& column = content.AddComponent<VerticalLayoutGroup>();
  column.spacing = 8.f;
  column.padding = {0.f, 0.f, 10.f, 10.f};
  column.childAlignment = TextAnchor::UpperCenter;
  content.AddComponent<ContentSizeFitter>();
  for (int i = 0; i < 10; ++i) {
    GameObject& item =
        UiObject(std::string("Item ") + kKinds[i].key, content.GetTransform(), {0.5f, 1.f}, {}, {280.f, 56.f});
    AddImage(item, ShapeArt::RoundedPanel(10, Color{1.f, 1.f, 1.f, 0.12f}, Color{1.f, 1.f, 1.f, 0.3f}, 2),
             Color::White());
    GameObject& label = UiObject("Label", item.GetTransform(), {0.5f, 0.5f}, {}, {260.f, 50.f});
    AddText(label, kKinds[i].key, 28.f, Color::White(), FontStyle::Regular).alignment = TextAnchor::MiddleLeft;
  }
  ScrollRect& scroll = list.AddComponent<ScrollRect>();
  scroll.content = contentRect;
  scroll.horizontal = false;

  GameObject& stick = UiObject("Joystick", root, {0.f, 0.f}, {200.f, 200.f}, {240.f, 240.f});
  AddImage(stick, ShapeArt::Disc(160, Color{0.f, 0.f, 0.f, 0.35f}, Color{1.f, 1.f, 1.f, 0.6f}, 5), Color::White(),
           Image::Type::Simple);
  GameObject& knob = UiObject("Handle", stick.GetTransform(), {0.5f, 0.5f}, {}, {100.f, 100.f});
  // The handle ignores pointer hits, so a press on it reaches the base, which carries the
  // joystick.
  AddImage(knob, ShapeArt::Disc(96, Color{1.f, 1.f, 1.f, 0.85f}, Color{0.f, 0.f, 0.f, 0.7f}, 4), Color::White(),
           Image::Type::Simple)
      .raycastTarget = false;
  OnScreenJoystick& joystick = stick.AddComponent<OnScreenJoystick>();
  joystick.handle = RectTransform::Require(knob);
  joystick.radius = 80.f;
}

}  // namespace

// The building work sits in a callback that captures nothing, so it depends on no state from the
// time of registration. Its Scene argument goes unused because the helpers create objects through
// GameObject::Create.
void RegisterRenderDemoScene() {
  Engine::RegisterScene(std::string(RenderDemoSceneName), [](Scene&) {
    BuildField();
    BuildArmies();
    BuildEffects();
    BuildInterface();
  });
}

}  // namespace app
