#include "game/content/BattleHud.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UIMovingSpawnVisualization.h"
#include "game/battle_ui/UiEvents.h"
#include "game/battle_ui/UiGoldUpdated.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/battle_ui/UiSpriteContainer.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/content/BattleControlsBuilder.h"
#include "game/content/UiBuilder.h"
#include "game/content/UnitFigureFrames.h"
#include "game/core/GlobalConstants.h"
#include "game/core/UiIntContainer.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"

namespace game {
namespace {

constexpr engine::Color kCardFace{0.95f, 0.9f, 0.77f, 1.f};
constexpr engine::Color kOutline{0.12f, 0.1f, 0.08f, 1.f};
constexpr engine::Color kGold{1.f, 0.8f, 0.22f, 1.f};
constexpr engine::Color kGoldDark{0.55f, 0.38f, 0.05f, 1.f};
constexpr engine::Color kCoolDown{0.05f, 0.05f, 0.1f, 0.62f};
constexpr engine::Color kCounterFace{0.12f, 0.13f, 0.18f, 0.85f};
constexpr engine::Color kBarBack{0.f, 0.f, 0.f, 0.45f};
constexpr float kBottomMargin = 18.f;

engine::GameObject& TaggedChild(engine::GameObject& parent, const char* name) {
  engine::GameObject& child = UiBuilder::Child(parent, name);
  child.SetTag(GlobalConstants::tag_UnitCard);  // a finger over it is over the card bar
  return child;
}

engine::Image& AddPicture(engine::GameObject& card, UiUnitCardButton& button) {
  engine::GameObject& picture = TaggedChild(card, "Picture");
  UiBuilder::Place(picture, {0.5f, 0.5f}, {0.f, 4.f}, {112.f, 112.f});
  auto& image = picture.AddComponent<engine::Image>();
  image.preserveAspect = true;
  auto& holder = picture.AddComponent<UiSpriteContainer>();
  holder.element = image;
  button.unitLogoContainer = holder;
  return image;
}

engine::Image& AddCost(engine::GameObject& card, UiUnitCardButton& button) {
  engine::GameObject& badge = TaggedChild(card, "Cost");
  UiBuilder::Place(badge, {0.5f, 0.f}, {0.f, 22.f}, {92.f, 38.f});
  auto& face = badge.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(16, kGold, kGoldDark, 3));
  face.type = engine::Image::Type::Sliced;
  engine::GameObject& label = TaggedChild(badge, "Cost Text");
  engine::RectTransform::Require(label).Stretch();
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = 28.f;
  text.fontStyle = engine::FontStyle::Bold;
  text.color = {0.2f, 0.12f, 0.02f, 1.f};
  auto& cost = label.AddComponent<UiIntContainer>();
  cost.textUi = text;
  button.unitCostContainer = cost;
  return face;
}

void AddName(engine::GameObject& card, const UnitCard& unitCard) {
  engine::Text& name =
      UiBuilder::Label(card, "Name", unitCard.UnitName().empty() ? unitCard.unitNameKey : unitCard.UnitName(),
                       {0.5f, 1.f}, {0.f, -17.f}, {136.f, 26.f}, 21.f);
  name.color = kOutline;
  name.shadowOffset = 0.f;
  name.GetGameObject().SetTag(GlobalConstants::tag_UnitCard);
}

void AddCooldownOverlay(engine::GameObject& card, UiUnitCardButton& button) {
  engine::GameObject& overlay = TaggedChild(card, "Cooldown");
  engine::RectTransform::Require(overlay).Stretch({6.f, 6.f}, {6.f, 6.f});
  auto& image = overlay.AddComponent<engine::Image>();
  image.SetSprite(engine::ShapeArt::White());
  image.color = kCoolDown;
  image.type = engine::Image::Type::Filled;
  image.fillMethod = engine::Image::FillMethod::Radial360;
  image.fillOrigin = engine::Image::FillOrigin::Top;
  image.fillAmount = 0.f;
  image.raycastTarget = false;
  auto& fill = overlay.AddComponent<UiImageFillContainer>();
  fill.image = image;
  button.timeDelay = fill;
}

UiUnitCardButton& AddCard(engine::GameObject& bar, const UnitCardPtr& unitCard, int side, engine::Vec2 position) {
  engine::GameObject& card = TaggedChild(bar, ("Card " + unitCard->unitNameKey).c_str());
  UiBuilder::Place(card, {0.5f, 0.f}, position, BattleHud::kCardSize);
  auto& face = card.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(16, kCardFace, kOutline, 4));
  face.type = engine::Image::Type::Sliced;
  auto& clickable = card.AddComponent<engine::Button>();
  clickable.targetGraphic = face;
  auto& button = card.AddComponent<UiUnitCardButton>();
  button.unitLogoSprite = UnitFigureFrames::For(unitCard->unitNameKey, side).Still();
  engine::Image& picture = AddPicture(card, button);
  AddName(card, *unitCard);
  engine::Image& cost = AddCost(card, button);
  AddCooldownOverlay(card, button);
  button.dimmedWhenUnusable = {picture, cost};
  card.AddComponent<UIMovingSpawnVisualization>().cardButton = button;
  button.Initialize(unitCard);
  return button;
}

UiGoldUpdated& AddGoldCounter(engine::GameObject& root) {
  engine::Image& panel = UiBuilder::Panel(root, "Gold Counter", {0.f, 0.f}, {170.f, 70.f}, {280.f, 96.f}, kCounterFace);
  engine::GameObject& counter = panel.GetGameObject();
  engine::GameObject& coin = UiBuilder::Child(counter, "Coin");
  UiBuilder::Place(coin, {0.f, 0.5f}, {46.f, 8.f}, {56.f, 56.f});
  coin.AddComponent<engine::Image>().SetSprite(engine::ShapeArt::Disc(64, kGold, kGoldDark, 5));
  engine::Text& amount = UiBuilder::Label(counter, "Amount", "0", {0.5f, 0.5f}, {36.f, 8.f}, {170.f, 60.f}, 48.f);
  amount.fontStyle = engine::FontStyle::Bold;
  amount.color = kGold;
  auto& number = amount.GetGameObject().AddComponent<UiIntContainer>();
  number.textUi = amount;

  engine::GameObject& barBack = UiBuilder::Child(counter, "Gold Bar");
  UiBuilder::Place(barBack, {0.5f, 0.f}, {0.f, 14.f}, {248.f, 12.f});
  auto& back = barBack.AddComponent<engine::Image>();
  back.SetSprite(engine::ShapeArt::White());
  back.color = kBarBack;
  engine::GameObject& barFill = UiBuilder::Child(barBack, "Fill");
  engine::RectTransform::Require(barFill).Stretch();
  auto& fill = barFill.AddComponent<engine::Image>();
  fill.SetSprite(engine::ShapeArt::White());
  fill.color = kGold;
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillOrigin = engine::Image::FillOrigin::Left;
  fill.fillAmount = 0.f;
  auto& fillHolder = barFill.AddComponent<UiImageFillContainer>();
  fillHolder.image = fill;

  auto& gold = counter.AddComponent<UiGoldUpdated>();
  gold.intCont = number;
  gold.fillBg = fillHolder;
  return gold;
}

// The deck up to the mine card, which gets no button of its own.
std::vector<UnitCardPtr> BarCards(const Faction& faction) {
  std::vector<UnitCardPtr> cards;
  for (const UnitCardPtr& card : faction.deck) {
    if (!card) continue;
    if (faction.mineCard && card == faction.mineCard) break;
    cards.push_back(card);
  }
  return cards;
}

}  // namespace

engine::Vec2 BattleHud::CardPosition(int index, int count) {
  const int row = index / kCardsPerRow;
  const int inRow = std::min(kCardsPerRow, count - row * kCardsPerRow);
  const int column = index % kCardsPerRow;
  const float step = kCardSize.x + kCardSpacing;
  const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * step;
  const float y = kBottomMargin + kCardSize.y * 0.5f + static_cast<float>(row) * (kCardSize.y + kCardSpacing);
  return {x, y};
}

BattleHud::Parts BattleHud::Build(engine::Scene& scene, Faction& faction) {
  if (!UiFaction::Get()) UiFaction::Set(&faction);
  UiEvents::GetOrCreate();
  Parts parts;
  engine::GameObject& root = UiBuilder::ScreenCanvas(scene, "Battle HUD", kSortingOrder);
  parts.root = &root;
  engine::GameObject& bar = TaggedChild(root, "Card Bar");
  engine::RectTransform::Require(bar).Stretch();
  const std::vector<UnitCardPtr> cards = BarCards(faction);
  const int count = static_cast<int>(cards.size());
  for (int i = 0; i < count; ++i) parts.cards.push_back(&AddCard(bar, cards[i], faction.ID, CardPosition(i, count)));
  parts.gold = &AddGoldCounter(root);
  BattleControlsBuilder::Build(root, faction);
  return parts;
}

}  // namespace game
