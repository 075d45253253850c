/*
 * Builds the bar along the top edge of the menu: level badge, name and XP on the left, gold and
 * diamonds on the right. Each changing value gets a small container component on its own text or
 * image, and those containers are handed to UiPlayerInfo or TopInfoView. The view is also given
 * the TopInfoSetup that Build returns, and the menu scene passes that same object to the stored
 * profile. Left-hand parts are anchored to the left edge and the currencies to the right, so a
 * wider screen only widens the gap between them.
 */
#include "game/content/MenuTopBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/ArtCache.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/core/UiIntContainer.h"
#include "game/core/UiValueContainer.h"
#include "game/content/UiBuilder.h"
#include "game/battle_ui/UiPlayerInfo.h"
#include "game/match/Faction.h"
#include "game/menu/TopInfoView.h"
#include "game/profile/TopInfoSetup.h"

namespace game {
namespace {

constexpr engine::Color kBar{0.1f, 0.12f, 0.18f, 1.f};
constexpr engine::Color kBadge{0.28f, 0.52f, 0.95f, 1.f};
constexpr engine::Color kBadgeRim{0.06f, 0.14f, 0.36f, 1.f};
constexpr engine::Color kXpBack{0.f, 0.f, 0.f, 0.5f};
constexpr engine::Color kXp{0.42f, 0.86f, 0.36f, 1.f};
constexpr engine::Color kGold{1.f, 0.8f, 0.22f, 1.f};
constexpr engine::Color kGoldDark{0.55f, 0.38f, 0.05f, 1.f};
constexpr engine::Color kGem{0.45f, 0.9f, 1.f, 1.f};
constexpr engine::Color kGemDark{0.1f, 0.35f, 0.55f, 1.f};
constexpr engine::Color kSlot{0.f, 0.f, 0.f, 0.35f};

// A cut gem: a rhombus with a lighter upper facet.
engine::Sprite Gem() {
  engine::ArtFormat format;
  format.width = format.height = 64;
  return engine::ArtCache::Shared().Get("ui/gem", format, [](engine::VectorCanvas& c) {
    // The points stay 4 units inside the 64-unit canvas, so the outline, 4 wide and thus 2 to
    // either side, is not cut off.
    const engine::Vec2 outline[] = {{32.f, 60.f}, {60.f, 34.f}, {32.f, 4.f}, {4.f, 34.f}};
    c.Polygon(outline, kGem);
    const engine::Vec2 facet[] = {{32.f, 60.f}, {46.f, 40.f}, {18.f, 40.f}};
    c.Polygon(facet, {0.8f, 0.97f, 1.f, 1.f});
    // Drawn last, so the dark rim covers the edges of both the body and the facet.
    c.Polyline(outline, 4.f, kGemDark, true);
  });
}

// Puts the container on the text's own object, so the badge and both currencies are set up in the
// same way.
UiIntContainer& Number(engine::Text& text) {
  auto& number = text.GetGameObject().AddComponent<UiIntContainer>();
  number.textUi = text;
  return number;
}

UiIntContainer& AddLevelBadge(engine::GameObject& bar) {
  engine::GameObject& badge = UiBuilder::Child(bar, "Level");
  // Spans 32 to 128 units from the left edge; the name and XP bar begin at 150.
  UiBuilder::Place(badge, {0.f, 0.5f}, {80.f, 0.f}, {96.f, 96.f});
  badge.AddComponent<engine::Image>().SetSprite(engine::ShapeArt::Disc(96, kBadge, kBadgeRim, 6));
  engine::Text& text = UiBuilder::Label(badge, "Level Number", "1", {0.5f, 0.5f}, {0.f, 0.f}, {80.f, 60.f}, 48.f);
  text.fontStyle = engine::FontStyle::Bold;
  return Number(text);
}

// The player's name over a slimmer XP bar, both right of the level badge.
void AddNameAndXp(engine::GameObject& bar, UiPlayerInfo& player) {
  // Centre 330 and width 360 give 150 to 510. In height the name covers 8 to 50 above the bar's
  // middle and the XP bar 3 above to 47 below, so 5 units separate them.
  engine::Text& name = UiBuilder::Label(bar, "Player Name", "", {0.f, 0.5f}, {330.f, 29.f}, {360.f, 42.f}, 34.f);
  name.fontStyle = engine::FontStyle::Bold;
  name.alignment = engine::TextAnchor::MiddleLeft;
  auto& nameHolder = name.GetGameObject().AddComponent<UiValueContainer>();
  nameHolder.textUi = name;
  player.nameContainer = nameHolder;
  engine::GameObject& back = UiBuilder::Child(bar, "XP Bar");
  UiBuilder::Place(back, {0.f, 0.5f}, {330.f, -22.f}, {360.f, 50.f});
  auto& backImage = back.AddComponent<engine::Image>();
  backImage.SetSprite(engine::ShapeArt::RoundedPanel(12, kXpBack, kBadgeRim, 3));
  backImage.type = engine::Image::Type::Sliced;
  engine::GameObject& fillObject = UiBuilder::Child(back, "Fill");
  // Inset by 5 on each side, so the frame with its 3-unit rim stays visible round a full bar.
  engine::RectTransform::Require(fillObject).Stretch({5.f, 5.f}, {5.f, 5.f});
  auto& fill = fillObject.AddComponent<engine::Image>();
  fill.color = kXp;
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillOrigin = engine::Image::FillOrigin::Left;
  // Starts empty; progress is shown by the filled share of the image, so its rectangle does not
  // change size.
  fill.fillAmount = 0.f;
  fill.raycastTarget = false;
  auto& fillHolder = fillObject.AddComponent<UiImageFillContainer>();
  fillHolder.image = fill;
  player.xpContainer = fillHolder;
  engine::Text& text = UiBuilder::Label(back, "XP Text", "", {0.5f, 0.5f}, {0.f, 0.f}, {340.f, 46.f}, 36.f);
  text.fontStyle = engine::FontStyle::Bold;
  auto& xp = text.GetGameObject().AddComponent<UiValueContainer>();
  xp.textUi = text;
  player.xpAmountContainer = xp;
}

// A currency slot: its icon at the left end, the amount filling the rest.
UiIntContainer& AddCurrency(engine::GameObject& bar, const char* name, float right, const engine::Sprite& icon) {
  // `right` is the offset of the slot's right edge, and half the width of 240 is taken off to get
  // the centre. Gold at -300 spans -540 to -300 and diamonds at -40 span -280 to -40, with 20
  // units between them.
  engine::Image& slot = UiBuilder::Panel(bar, name, {1.f, 0.5f}, {right - 120.f, 0.f}, {240.f, 72.f}, kSlot);
  slot.raycastTarget = false;
  engine::GameObject& iconObject = UiBuilder::Child(slot.GetGameObject(), "Icon");
  UiBuilder::Place(iconObject, {0.f, 0.5f}, {36.f, 0.f}, {60.f, 60.f});
  iconObject.AddComponent<engine::Image>().SetSprite(icon);
  engine::Text& text =
      UiBuilder::Label(slot.GetGameObject(), "Amount", "0", {0.5f, 0.5f}, {32.f, 0.f}, {160.f, 56.f}, 42.f);
  text.fontStyle = engine::FontStyle::Bold;
  return Number(text);
}

}  // namespace

TopInfoSetup& MenuTopBar::Build(engine::GameObject& canvas) {
  engine::GameObject& bar = UiBuilder::Child(canvas, "Top Bar");
  engine::RectTransform& rect = engine::RectTransform::Require(bar);
  rect.anchorMin = {0.f, 1.f};
  rect.anchorMax = {1.f, 1.f};
  rect.pivot = {0.5f, 1.f};
  rect.anchoredPosition = {0.f, 0.f};
  // The anchors already span the canvas, so 0 adds nothing to the width. With the pivot at the
  // top, the height extends downwards.
  rect.sizeDelta = {0.f, Height};
  auto& back = bar.AddComponent<engine::Image>();
  back.color = kBar;
  auto& info = bar.AddComponent<TopInfoSetup>();
  auto& view = bar.AddComponent<TopInfoView>();
  view.info = info;
  auto& player = bar.AddComponent<UiPlayerInfo>();
  player.levelContainer = AddLevelBadge(bar);
  AddNameAndXp(bar, player);
  view.player = player;
  // A default name for the view to start with.
  view.playerName = Faction::DefaultNickName;
  view.gold = AddCurrency(bar, "Gold", -300.f, engine::ShapeArt::Disc(64, kGold, kGoldDark, 5));
  view.diamonds = AddCurrency(bar, "Diamonds", -40.f, Gem());
  return info;
}

}  // namespace game
