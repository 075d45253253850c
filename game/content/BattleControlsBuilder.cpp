/*
 * Assembles the battle's control widgets on the HUD and the scene object that moves the army's
 * defence anchor. Each Add function creates one control, attaches its game component and fills in
 * that component's references; Build runs them in turn and collects the pointers. The strategy
 * toggle and the StrategyHandler are not linked to each other here: the handler listens on the two
 * strategy channels of UiEvents. The miner toggle depends on the deck and the handler on the
 * battlefield, so either pointer can be null.
 */
#include "game/content/BattleControlsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/BattlePlayerCards.h"
#include "game/battle_ui/StrategyHandler.h"
#include "game/battle_ui/UiDefenceButton.h"
#include "game/battle_ui/UiEvents.h"
#include "game/battle_ui/UiRandomEventTimer.h"
#include "game/battle_ui/UiStrategyMode.h"
#include "game/battle_ui/UiTimeScale.h"
#include "game/content/BattleHud.h"
#include "game/content/UiBuilder.h"
#include "game/content/UnitKinds.h"
#include "game/core/GameEventChannels.h"
#include "game/core/UiValueContainer.h"
#include "game/match/Faction.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"

namespace game {
namespace {

constexpr engine::Color kOutline{0.1f, 0.09f, 0.08f, 1.f};
constexpr engine::Color kPanel{0.12f, 0.13f, 0.18f, 0.85f};
constexpr engine::Color kAttack{0.86f, 0.3f, 0.22f, 1.f};
constexpr engine::Color kDefence{0.25f, 0.48f, 0.86f, 1.f};
constexpr engine::Color kMinerWork{0.85f, 0.62f, 0.2f, 1.f};
constexpr engine::Color kSpeedFaces[] = {
    {0.36f, 0.62f, 0.3f, 1.f}, {0.9f, 0.66f, 0.16f, 1.f}, {0.88f, 0.34f, 0.2f, 1.f}};
// Above the card bar, whatever its rows.
constexpr float kAboveCards = BattleHud::kCardSize.y + 40.f;
constexpr float kDefenceLineAhead = 3.5f;  // in front of the spawn zone, towards the enemy

// The empty position and size given to Label do not matter, because the label is then stretched
// over its parent with a margin of 6 units.
engine::Text& Caption(engine::GameObject& parent, std::string_view text, float fontSize) {
  engine::Text& label = UiBuilder::Label(parent, "Caption", text, {0.5f, 0.5f}, {}, {}, fontSize);
  engine::RectTransform::Require(label.GetGameObject()).Stretch({6.f, 6.f}, {6.f, 6.f});
  label.fontStyle = engine::FontStyle::Bold;
  return label;
}

engine::RectTransform& ToggleHalf(engine::GameObject& toggle, const char* name, const char* glyph,
                                  engine::Color color) {
  engine::GameObject& half = UiBuilder::Child(toggle, name);
  // Both halves start at the toggle's centre with the same size, so they overlap until they are
  // laid out; the returned rects go to UiStrategyMode together with its big and small sizes.
  engine::RectTransform& rect = UiBuilder::Place(half, {0.5f, 0.5f}, {}, {90.f, 90.f});
  auto& face = half.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(14, color, kOutline, 4));
  face.type = engine::Image::Type::Sliced;
  face.raycastTarget = false;  // the whole toggle is one button
  // A glyph reads at any size, so the small half still says what it is.
  engine::Text& symbol = Caption(half, glyph, 96.f);
  // The font size of 96 is more than the 78 units left inside the margins (90 - 6 - 6), so the
  // glyph has to be allowed to shrink.
  symbol.shrinkToFit = true;
  return rect;
}

UiStrategyMode& AddStrategyToggle(engine::GameObject& root) {
  constexpr engine::Vec2 size{BattleControlsBuilder::kToggleWidth, BattleControlsBuilder::kToggleHeight};
  // Measured from the bottom right corner to the toggle's centre: x is -40 - 120 = -160, and y is
  // kAboveCards + 132 + 30 + 92. The toggle's lower edge is therefore 30 units above the speed
  // button, and a change to kSpeedSize moves it along.
  const engine::Vec2 at{-BattleControlsBuilder::kRightMargin - size.x * 0.5f,
                        kAboveCards + BattleControlsBuilder::kSpeedSize + 30.f + size.y * 0.5f};
  engine::Image& back = UiBuilder::Panel(root, "Strategy Toggle", {1.f, 0.f}, at, size, kPanel);
  engine::GameObject& toggle = back.GetGameObject();
  toggle.AddComponent<engine::Button>().targetGraphic = back;
  auto& mode = toggle.AddComponent<UiStrategyMode>();
  mode.battle = ToggleHalf(toggle, "Battle", "\u2694", kAttack);
  mode.defence = ToggleHalf(toggle, "Defence", "\u2302", kDefence);
  mode.bigSize = 100.f;
  mode.smallSize = 64.f;
  mode.smallPosX = 80.f;
  mode.bigPosY = 20.f;
  mode.modeCaption = UiBuilder::Label(toggle, "Mode", "DEFEND", {0.5f, 0.f}, {0.f, 22.f}, {size.x - 20.f, 36.f}, 28.f);
  mode.modeCaption->fontStyle = engine::FontStyle::Bold;
  return mode;
}

UiTimeScale& AddSpeedButton(engine::GameObject& root) {
  const float size = BattleControlsBuilder::kSpeedSize;
  engine::GameObject& button = UiBuilder::Child(root, "Speed Button");
  // Uses half the toggle's width, not the button's own, so both centres lie at x = -160 and the
  // narrower button stands in the middle of the toggle's column.
  UiBuilder::Place(
      button, {1.f, 0.f},
      {-BattleControlsBuilder::kRightMargin - BattleControlsBuilder::kToggleWidth * 0.5f, kAboveCards + size * 0.5f},
      {size, size});
  auto& face = button.AddComponent<engine::Image>();
  face.type = engine::Image::Type::Sliced;
  button.AddComponent<engine::Button>().targetGraphic = face;
  auto& speed = button.AddComponent<UiTimeScale>();
  // The sprites keep the order of kSpeedFaces, and the first of them is the face the button starts
  // with.
  for (engine::Color color : kSpeedFaces)
    speed.timeScalesSprites.push_back(engine::ShapeArt::RoundedPanel(18, color, kOutline, 4));
  face.SetSprite(speed.timeScalesSprites.front());
  speed.caption = Caption(button, "1\u00d7", 56.f);
  return speed;
}

UiRandomEventTimer& AddEventClock(engine::GameObject& root) {
  // The 115 is half the panel's width of 230, which leaves its right edge exactly kRightMargin
  // from the canvas edge; change the two together.
  engine::Image& panel =
      UiBuilder::Panel(root, "Random Event Clock", {1.f, 1.f}, {-BattleControlsBuilder::kRightMargin - 115.f, -190.f},
                       {230.f, 90.f}, kPanel);
  engine::GameObject& clockObject = panel.GetGameObject();
  panel.raycastTarget = false;
  engine::Text& title =
      UiBuilder::Label(clockObject, "Title", "EVENT IN", {0.5f, 1.f}, {0.f, -18.f}, {210.f, 28.f}, 22.f);
  title.color = {0.85f, 0.85f, 0.9f, 1.f};
  engine::Text& time = UiBuilder::Label(clockObject, "Time", "00:00", {0.5f, 0.f}, {0.f, 30.f}, {210.f, 52.f}, 44.f);
  time.fontStyle = engine::FontStyle::Bold;
  auto& value = time.GetGameObject().AddComponent<UiValueContainer>();
  value.textUi = time;
  auto& clock = clockObject.AddComponent<UiRandomEventTimer>();
  // The clock gets the container on the time label, not the label itself, so the text is reached
  // through UiValueContainer.
  clock.valueContainer = value;
  return clock;
}

// Checks the cards of the bar, made from the player's deck and the faction's mine card, and stops
// at the first miner. A card whose key has no unit kind does not count.
bool DeckHoldsMiners(const Faction& player) {
  for (const UnitCardPtr& card : BattlePlayerCards::BarCards(BattlePlayerCards::PlayerDeck(), player.mineCard)) {
    const UnitKind* kind = FindUnitKind(card->unitNameKey);
    if (kind && kind->role == UnitRole::Miner) return true;
  }
  return false;
}

// One face of the miner toggle: what a click does next.
engine::GameObject& MinerToggleFace(engine::GameObject& toggle, const char* name, const char* glyph,
                                    const char* caption, engine::Color color) {
  engine::GameObject& face = UiBuilder::Child(toggle, name);
  engine::RectTransform::Require(face).Stretch();
  auto& back = face.AddComponent<engine::Image>();
  back.SetSprite(engine::ShapeArt::RoundedPanel(16, color, kOutline, 4));
  back.type = engine::Image::Type::Sliced;
  back.raycastTarget = false;  // the toggle's own image takes the finger
  engine::Text& symbol = UiBuilder::Label(face, "Glyph", glyph, {0.5f, 1.f}, {0.f, -52.f}, {120.f, 80.f}, 64.f);
  symbol.fontStyle = engine::FontStyle::Bold;
  engine::Text& word = UiBuilder::Label(face, "Caption", caption, {0.5f, 0.f}, {0.f, 26.f}, {140.f, 36.f}, 28.f);
  word.fontStyle = engine::FontStyle::Bold;
  return face;
}

// Sends the player's miners home and back to work; shown when the deck holds miners.
UiDefenceButton* AddMinerToggle(engine::GameObject& root, const Faction& player) {
  // Tested before anything is created, so a deck without miners leaves no empty object on the HUD.
  if (!DeckHoldsMiners(player)) return nullptr;
  constexpr float size = BattleControlsBuilder::kMinerToggleSize;
  engine::GameObject& toggle = UiBuilder::Child(root, "Miner Toggle");
  UiBuilder::Place(toggle, {0.f, 0.f}, BattleControlsBuilder::MinerTogglePosition(), {size, size});
  auto& hit = toggle.AddComponent<engine::Image>();
  // Alpha 0 keeps the image from being seen while it still covers the whole square, so the touch
  // area is the same whichever face is showing.
  hit.color = {0.f, 0.f, 0.f, 0.f};
  toggle.AddComponent<engine::Button>().targetGraphic = hit;
  auto& button = toggle.AddComponent<UiDefenceButton>();
  button.hideButton = MinerToggleFace(toggle, "Send Home", "\u2302", "HOME", kDefence);
  button.revealButton = MinerToggleFace(toggle, "Back To Work", "\u2692", "WORK", kMinerWork);
  // The two faces fill the same square, so just one may be active; the toggle starts by offering
  // HOME.
  button.revealButton->SetActive(false);
  return &button;
}

// Gives each listener a child object of its own under `parent`, already bound to its channel.
VoidListener& ListenerOf(engine::GameObject& parent, const char* name, std::shared_ptr<VoidEvent> channel) {
  auto& listener = engine::GameObject::Create(name, &parent.GetTransform()).AddComponent<VoidListener>();
  listener.SetGameEvent(std::move(channel));
  return listener;
}

// The army's defence line a few steps in front of its spawn zone; the battle
// position halfway to the enemy.
StrategyHandler* AddStrategyHandler(engine::Scene& scene, Faction& player) {
  const UnitStartSpawnZone* start = player.spawnZoneSettings.startSpawnZone.Get();
  const UnitSpawnZone* zone = start ? start->ActiveZone() : nullptr;
  const engine::Transform* enemy = player.EnemyMainBuilding.Get();
  // All lookups come before the first object is created, so a missing zone or enemy building
  // leaves the scene unchanged. Nothing here tries again later, so the faction must already know
  // both when Build is called.
  if (!zone || !enemy) return nullptr;
  const engine::Vec3 home = zone->Center();
  // The sides are taken to face each other along z, and only the sign of the difference counts.
  // With home at z = -18 and the enemy at z = 22 the sign is 1, so the defence line is at -14.5
  // and the battle position at 2. With home at 18 and the enemy at -22 the values are 14.5 and -2.
  const float towardsEnemy = enemy->Position().z >= home.z ? 1.f : -1.f;
  // Created in the scene and not under the HUD root, since the anchor below it holds a battlefield
  // position, not a canvas one.
  engine::GameObject& object = scene.CreateGameObject("Strategy Handler");
  engine::GameObject& anchor = engine::GameObject::Create("Defence Anchor", &object.GetTransform());
  auto& handler = object.AddComponent<StrategyHandler>();
  handler.playerUnitFormation = anchor.GetTransform();
  handler.defencePos = {home.x, home.y, home.z + towardsEnemy * kDefenceLineAhead};
  handler.battlePos = {home.x, home.y, (home.z + enemy->Position().z) * 0.5f};
  // The anchor starts on the defence line, before either channel has been raised.
  anchor.GetTransform().SetPosition(handler.defencePos);
  UiEvents& events = UiEvents::GetOrCreate();
  // The battle listener goes first and the defence listener second. Both have the same type, so
  // swapping them would still compile but reverse the orders.
  handler.Listen(ListenerOf(object, "Battle Listener", events.battleStrategy),
                 ListenerOf(object, "Defence Listener", events.defenceStrategy));
  // The faction and the handler are given the same anchor transform, so moving the anchor needs no
  // further update of the faction.
  player.DefenceAnchor = anchor.GetTransform();
  return &handler;
}

}  // namespace

// The speed button, strategy toggle and clock are always built, while the last two results may be
// null. `player` is not const because adding the strategy handler sets its DefenceAnchor.
BattleControlsBuilder::Parts BattleControlsBuilder::Build(engine::GameObject& hudRoot, Faction& player) {
  Parts parts;
  parts.speed = &AddSpeedButton(hudRoot);
  parts.strategy = &AddStrategyToggle(hudRoot);
  parts.clock = &AddEventClock(hudRoot);
  parts.minerToggle = AddMinerToggle(hudRoot, player);
  parts.strategyHandler = AddStrategyHandler(hudRoot.GetScene(), player);
  return parts;
}

}  // namespace game
