/*
 * Assembles the player's battle interface from UI objects and connects the battle widgets to the
 * images and texts they drive. Build makes the canvas, gives the card bar its templates and lets
 * it create its buttons, then adds the gold counter, versus header, effects display and the group
 * of controls that the bar can lift. Order matters: faction and events are in place before the
 * widgets, and the lifted group is tied to an area the bar holds. Cards, versus lines and effect
 * pieces come from builder callbacks handed to the widgets. The returned Parts are plain pointers
 * into the scene and own nothing.
 */
#include "game/content/BattleHud.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/battle_ui/BattlePlayerCards.h"
#include "game/battle_ui/CardBarLayout.h"
#include "game/battle_ui/UIMineMovingSpawnVisualization.h"
#include "game/battle_ui/UIMovingSpawnVisualization.h"
#include "game/battle_ui/UiCardName.h"
#include "game/battle_ui/UiEffectsIcon.h"
#include "game/battle_ui/UiEffectsLabel.h"
#include "game/battle_ui/UiEffectsLabelSpawn.h"
#include "game/battle_ui/UiEffectsPanel.h"
#include "game/battle_ui/UiEffectsRelay.h"
#include "game/battle_ui/UiEvents.h"
#include "game/battle_ui/UiGoldUpdated.h"
#include "game/battle_ui/UiHeroCardButton.h"
#include "game/battle_ui/UiHeroControls.h"
#include "game/battle_ui/UiPlayerStatus.h"
#include "game/core/UiValueContainer.h"
#include "game/battle_ui/UiVersusLabel.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/battle_ui/UiSpriteContainer.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/content/BattleControlsBuilder.h"
#include "game/content/LuckyBlockContent.h"
#include "game/content/NeutralCards.h"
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
constexpr engine::Vec2 kGoldCounterPosition{170.f, 70.f};  // bottom left, its centre
// Around its centre this covers 30 to 310 across and 22 to 118 up. The left edge matches the mine
// card's, whose bottom at 138 leaves a gap of 20.
constexpr engine::Vec2 kGoldCounterSize{280.f, 96.f};
// The height 113 is kBottomMargin plus half a card, 18 + 95, so the hero card stands level with
// the first row of the bar.
constexpr engine::Vec2 kHeroCardPosition{-110.f, 113.f};  // bottom right, its centre

// A card's name stays this far inside its edges; the picture sits under the name.
constexpr float kNameWidth = BattleHud::kCardSize.x - 2.f * 8.f;
// Measured from the card's centre, with the card reaching 95 up and down. This picture covers -53
// to 59, its top meeting the lower edge of the single name line, which ends 36 below the card's
// top.
constexpr UiCardName::Place kPictureUnderOneLine{{0.f, 3.f}, {112.f, 112.f}};
// The smaller picture covers -53 to 40: the bottom stays where it was, just above the cost badge,
// and the top drops to 55 below the card's edge, clear of the second name line ending at 54.
constexpr UiCardName::Place kPictureUnderTwoLines{{0.f, -6.5f}, {93.f, 93.f}};

engine::GameObject& TaggedChild(engine::GameObject& parent, const char* name) {
  engine::GameObject& child = UiBuilder::Child(parent, name);
  child.SetTag(GlobalConstants::tag_UnitCard);  // a finger over it is over the card bar
  return child;
}

// No sprite is set here: DressCard gives the button its unitLogoSprite once the card is known, and
// the holder is the button's link to this image. The image is returned so that AddName can lay it
// out and BuildCardFace can list it for dimming.
engine::Image& AddPicture(engine::GameObject& card, UiUnitCardButton& button) {
  engine::GameObject& picture = TaggedChild(card, "Picture");
  UiBuilder::Place(picture, {0.5f, 0.5f}, kPictureUnderOneLine.position, kPictureUnderOneLine.size);
  auto& image = picture.AddComponent<engine::Image>();
  image.preserveAspect = true;
  auto& holder = picture.AddComponent<UiSpriteContainer>();
  holder.element = image;
  button.unitLogoContainer = holder;
  return image;
}

engine::Image& AddCost(engine::GameObject& card, UiUnitCardButton& button) {
  engine::GameObject& badge = TaggedChild(card, "Cost");
  // Centred 22 above the bottom edge and 38 high, the badge covers 3 to 41, which ends just under
  // the picture in both of its places.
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
  // The button gets the number's container, not the Text, so the cost is handed over as an
  // integer. The text is left unset until then.
  auto& cost = label.AddComponent<UiIntContainer>();
  cost.textUi = text;
  button.unitCostContainer = cost;
  return face;
}

// The y is taken from the card's top edge, so lines further down have a larger negative value. The
// font may shrink from fontSize to smallest to fit kNameWidth, which is 150 - 16 = 134 units.
engine::Text& AddNameLine(engine::GameObject& card, const char* name, float y, float height, float fontSize,
                          float smallest) {
  engine::Text& text = UiBuilder::Label(card, name, "", {0.5f, 1.f}, {0.f, y}, {kNameWidth, height}, fontSize);
  text.minFontSize = smallest;
  text.color = kOutline;
  text.shadowOffset = 0.f;
  // Label creates the object itself, so the tag that TaggedChild would have given is set by hand.
  text.GetGameObject().SetTag(GlobalConstants::tag_UnitCard);
  return text;
}

// One line across the top, or two for a long name; either stays inside the card's edges.
void AddName(engine::GameObject& card, engine::Image& picture) {
  // Sits on the card object itself, because DressCard looks it up there with GetComponent.
  auto& name = card.AddComponent<UiCardName>();
  name.line = AddNameLine(card, "Name", -21.f, 30.f, 29.f, 22.f);
  name.upperLine = AddNameLine(card, "Name Upper", -18.f, 24.f, 23.f, 20.f);
  name.lowerLine = AddNameLine(card, "Name Lower", -42.f, 24.f, 23.f, 20.f);
  name.picture = engine::RectTransform::Require(picture.GetGameObject());
  name.pictureUnderOneLine = kPictureUnderOneLine;
  name.pictureUnderTwoLines = kPictureUnderTwoLines;
  // Comes last, when the lines, the picture and both places are set, and leaves the card nameless
  // until DressCard supplies a name.
  name.SetName("");
}

// A dark sweep over a picture, filled clockwise from the top: time still to wait.
UiImageFillContainer& AddTimeShade(engine::GameObject& shade) {
  auto& image = shade.AddComponent<engine::Image>();
  image.SetSprite(engine::ShapeArt::White());
  image.color = kCoolDown;
  image.type = engine::Image::Type::Filled;
  image.fillMethod = engine::Image::FillMethod::Radial360;
  image.fillOrigin = engine::Image::FillOrigin::Top;
  // Nothing is shaded at the start; whoever holds the returned container raises the fill. Unit
  // cards use this for their cooldown, effect icons for their remaining time.
  image.fillAmount = 0.f;
  // The shade lies over a clickable card, so it must not take the pointer from the button.
  image.raycastTarget = false;
  auto& fill = shade.AddComponent<UiImageFillContainer>();
  fill.image = image;
  return fill;
}

void AddCooldownOverlay(engine::GameObject& card, UiUnitCardButton& button) {
  engine::GameObject& overlay = TaggedChild(card, "Cooldown");
  // Margins of 6 on a 150 x 190 card leave 138 x 178 to darken, so the card's outline keeps its
  // colour during a cooldown.
  engine::RectTransform::Require(overlay).Stretch({6.f, 6.f}, {6.f, 6.f});
  button.timeDelay = AddTimeShade(overlay);
}

// A card's face and button, before it knows its card.
UiUnitCardButton& BuildCardFace(engine::GameObject& card) {
  card.SetTag(GlobalConstants::tag_UnitCard);
  engine::RectTransform::Require(card).sizeDelta = BattleHud::kCardSize;
  auto& face = card.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(16, kCardFace, kOutline, 4));
  face.type = engine::Image::Type::Sliced;
  auto& clickable = card.AddComponent<engine::Button>();
  // The button tints the whole card face, whichever part of the card is pressed.
  clickable.targetGraphic = face;
  auto& button = card.AddComponent<UiUnitCardButton>();
  // The picture has to exist before the name, since AddName stores its rect to move it under one
  // or two lines.
  engine::Image& picture = AddPicture(card, button);
  AddName(card, picture);
  engine::Image& cost = AddCost(card, button);
  AddCooldownOverlay(card, button);
  // Only the picture and the cost badge are dimmed; the card face and the name keep their colours
  // and stay readable.
  button.dimmedWhenUnusable = {picture, cost};
  return button;
}

// One card of the bar, before it knows its card: the bar binds it.
void BuildCard(engine::GameObject& card) {
  // Runs as the bar's cardTemplate. AddMineCard builds on the same face but attaches
  // UIMineMovingSpawnVisualization instead of this widget.
  UiUnitCardButton& button = BuildCardFace(card);
  card.AddComponent<UIMovingSpawnVisualization>().cardButton = button;
}

// Its picture in the side's colour and its name, once the card is known.
void DressCard(UiUnitCardButton& button, const UnitCardPtr& unitCard, int side) {
  // Reached from two sides: the bar calls it through dressCard, and AddMineCard calls it directly.
  // The unitCard must not be null, as it is dereferenced at once.
  engine::GameObject& card = button.GetGameObject();
  // A card with the key "Archer" becomes "Card Archer", which tells the buttons apart in the
  // scene.
  card.SetName("Card " + unitCard->unitNameKey);
  button.unitLogoSprite = UnitFigureFrames::For(unitCard->unitNameKey, side).Still();
  if (auto* name = card.GetComponent<UiCardName>()) {
    // A card without a display name shows its key, so the face is not left blank.
    name->SetName(unitCard->UnitName().empty() ? unitCard->unitNameKey : unitCard->UnitName());
  }
}

UiGoldUpdated& AddGoldCounter(engine::GameObject& root) {
  // The panel is anchored to the bottom left corner, and the coin, amount and bar are its
  // children, so moving the panel moves the whole counter.
  engine::Image& panel =
      UiBuilder::Panel(root, "Gold Counter", {0.f, 0.f}, kGoldCounterPosition, kGoldCounterSize, kCounterFace);
  engine::GameObject& counter = panel.GetGameObject();
  engine::GameObject& coin = UiBuilder::Child(counter, "Coin");
  // Coin and amount sit 8 above the middle to make room for the bar, which takes 8 to 20 above the
  // panel's bottom.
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
  back.color = kBarBack;
  engine::GameObject& barFill = UiBuilder::Child(barBack, "Fill");
  engine::RectTransform::Require(barFill).Stretch();
  auto& fill = barFill.AddComponent<engine::Image>();
  fill.color = kGold;
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillOrigin = engine::Image::FillOrigin::Left;
  // Amount and bar start at zero and change only through the two containers given to UiGoldUpdated
  // below.
  fill.fillAmount = 0.f;
  auto& fillHolder = barFill.AddComponent<UiImageFillContainer>();
  fillHolder.image = fill;

  auto& gold = counter.AddComponent<UiGoldUpdated>();
  gold.intCont = number;
  gold.fillBg = fillHolder;
  return gold;
}

constexpr engine::Color kPlayerSide{0.28f, 0.52f, 0.95f, 1.f};
constexpr engine::Color kEnemySide{0.92f, 0.3f, 0.26f, 1.f};
// Both sides and "VS" fit 1000 units: a phone held upright is 1080 wide.
constexpr engine::Vec2 kVersusLine{440.f, 84.f};
constexpr float kVersusGap = 60.f;  // half the room "VS" takes between the sides
constexpr float kVersusText = 330.f;  // the name and the health bar beside the badge

// A versus line: the level badge at the outer end, the name and the main
// building's health bar beside it. Lines of a side stack downwards.
void BuildVersusLine(engine::GameObject& line, engine::Color side, bool badgeLeft) {
  engine::RectTransform::Require(line).sizeDelta = kVersusLine;
  auto& face = line.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(16, kCounterFace, kOutline, 3));
  face.type = engine::Image::Type::Sliced;
  face.raycastTarget = false;
  auto& status = line.AddComponent<UiPlayerStatus>();
  // Positions count from the line's left edge. The badge is 68 wide, so it covers 12 to 80 on the
  // left, or 360 to 428 when mirrored.
  const float badgeX = badgeLeft ? 46.f : kVersusLine.x - 46.f;
  engine::GameObject& badge = UiBuilder::Child(line, "Level");
  UiBuilder::Place(badge, {0.f, 0.5f}, {badgeX, 0.f}, {68.f, 68.f});
  auto& disc = badge.AddComponent<engine::Image>();
  disc.SetSprite(engine::ShapeArt::Disc(64, side, kOutline, 4));
  disc.raycastTarget = false;
  engine::Text& level = UiBuilder::Label(badge, "Level Number", "1", {0.5f, 0.5f}, {}, {60.f, 44.f}, 36.f);
  level.fontStyle = engine::FontStyle::Bold;
  auto& levelNumber = level.GetGameObject().AddComponent<UiIntContainer>();
  levelNumber.textUi = level;
  status.levelContainer = levelNumber;
  // The text area starts at 92, past the badge, and its middle is 92 + 165 = 257. Mirrored it is
  // 440 - 257 = 183, so name and bar run from 18 to 348, short of the badge at 360.
  const float fromBadge = 92.f + kVersusText * 0.5f;
  const float middle = badgeLeft ? fromBadge : kVersusLine.x - fromBadge;
  engine::Text& name = UiBuilder::Label(line, "Name", "", {0.f, 0.5f}, {middle, 14.f}, {kVersusText, 40.f}, 32.f);
  name.fontStyle = engine::FontStyle::Bold;
  auto& nameHolder = name.GetGameObject().AddComponent<UiValueContainer>();
  nameHolder.textUi = name;
  status.nameContainer = nameHolder;
  engine::GameObject& barBack = UiBuilder::Child(line, "Health Bar");
  UiBuilder::Place(barBack, {0.f, 0.5f}, {middle, -20.f}, {kVersusText, 16.f});
  auto& back = barBack.AddComponent<engine::Image>();
  back.color = kBarBack;
  back.raycastTarget = false;
  engine::GameObject& barFill = UiBuilder::Child(barBack, "Fill");
  engine::RectTransform::Require(barFill).Stretch();
  auto& fill = barFill.AddComponent<engine::Image>();
  fill.color = side;
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  // The bar shrinks towards the badge on both sides. At half health the player's fill covers 92 to
  // 257 and the enemy's 183 to 348.
  fill.fillOrigin = badgeLeft ? engine::Image::FillOrigin::Left : engine::Image::FillOrigin::Right;
  // Full until the status widget writes the real health through hpContainer.
  fill.fillAmount = 1.f;
  fill.raycastTarget = false;
  auto& fillHolder = barFill.AddComponent<UiImageFillContainer>();
  fillHolder.image = fill;
  status.hpContainer = fillHolder;
}

// The column is one line high and centred 42 below the header's top, so its first line fills the
// header exactly. With the spacing of 8, a second line starts 92 lower and hangs below the header.
engine::Transform& AddSideColumn(engine::GameObject& header, const char* name, float x) {
  engine::GameObject& column = UiBuilder::Child(header, name);
  UiBuilder::Place(column, {0.5f, 1.f}, {x, -kVersusLine.y * 0.5f}, kVersusLine);
  auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = 8.f;
  return column.GetTransform();
}

UiVersusLabel& AddVersusHeader(engine::GameObject& root) {
  engine::GameObject& header = UiBuilder::Child(root, "Versus Header");
  // The centre is 20 + 42 = 62 below the top of the screen, which leaves a margin of 20 above the
  // lines.
  UiBuilder::Place(header, {0.5f, 1.f}, {0.f, -20.f - kVersusLine.y * 0.5f}, {2.f * (kVersusLine.x + kVersusGap), kVersusLine.y});
  engine::Text& vs = UiBuilder::Label(header, "VS", "VS", {0.5f, 0.5f}, {}, {2.f * kVersusGap, kVersusLine.y}, 52.f);
  vs.fontStyle = engine::FontStyle::Bold;
  vs.color = kGold;
  auto& label = header.AddComponent<UiVersusLabel>();
  // The column centres lie 60 + 220 = 280 from the middle, so each side covers 60 to 500 and "VS"
  // keeps the 120 between them.
  label.playerNamesRoot = AddSideColumn(header, "Player Side", -(kVersusGap + kVersusLine.x * 0.5f));
  label.enemyNamesRoot = AddSideColumn(header, "Enemy Side", kVersusGap + kVersusLine.x * 0.5f);
  // The lines are not built here: UiVersusLabel gets a recipe for each side and a column to put
  // the results in. The two recipes differ only in colour and in the end that carries the badge.
  label.playerNameTemplate = {"Player Line", [](engine::GameObject& line) { BuildVersusLine(line, kPlayerSide, true); }};
  label.enemyNameTemplate = {"Enemy Line", [](engine::GameObject& line) { BuildVersusLine(line, kEnemySide, false); }};
  return label;
}

constexpr float kEffectIconSize = 56.f;
// What fits under the bot's side on an upright phone, left of the event clock.
constexpr int kEffectIconsShown = 3;
constexpr engine::Vec2 kEffectLabel{820.f, 128.f};

// Shared by the small icons and the large labels, hence the free anchor and size. The sprite is
// left for the holder's owner to set, and the picture ignores the pointer.
UiSpriteContainer& AddEffectPicture(engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 position, float size) {
  engine::GameObject& picture = UiBuilder::Child(parent, "Icon");
  UiBuilder::Place(picture, anchor, position, {size, size});
  auto& image = picture.AddComponent<engine::Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  auto& holder = picture.AddComponent<UiSpriteContainer>();
  holder.element = image;
  return holder;
}

// An effect's icon: a lasting effect's time left darkens it as it runs out.
void BuildEffectIcon(engine::GameObject& icon) {
  engine::RectTransform::Require(icon).sizeDelta = {kEffectIconSize, kEffectIconSize};
  auto& component = icon.AddComponent<UiEffectsIcon>();
  component.unitLogoContainer = AddEffectPicture(icon, {0.5f, 0.5f}, {}, kEffectIconSize);
  engine::GameObject& left = UiBuilder::Child(icon, "Time Left");
  engine::RectTransform::Require(left).Stretch();
  // The shade is created after the picture and stretched over the same square, so it covers the
  // whole icon.
  component.timeDelay = AddTimeShade(left);
}

UiValueContainer& AddEffectText(engine::GameObject& label, const char* name, float y, float height, float fontSize) {
  const float left = 130.f;
  // The text starts at 130, past the 96-wide icon that ends at 114, and stops 24 before the right
  // edge: 820 - 130 - 24 = 666. Its centre is then 130 + 333 = 463.
  const float width = kEffectLabel.x - left - 24.f;
  engine::Text& text = UiBuilder::Label(label, name, "", {0.f, 0.5f}, {left + width * 0.5f, y}, {width, height}, fontSize);
  text.alignment = engine::TextAnchor::MiddleLeft;
  auto& holder = text.GetGameObject().AddComponent<UiValueContainer>();
  holder.textUi = text;
  return holder;
}

// A label naming a granted effect: its icon, its name and what it does.
void BuildEffectLabel(engine::GameObject& label) {
  // Centred in its parent and of the same size as the "Effects Labels" object, so that object
  // alone decides where labels appear.
  UiBuilder::Place(label, {0.5f, 0.5f}, {}, kEffectLabel);
  auto& face = label.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(18, kCounterFace, kEnemySide, 4));
  face.type = engine::Image::Type::Sliced;
  face.raycastTarget = false;  // a label never swallows a tap
  auto& component = label.AddComponent<UiEffectsLabel>();
  component.unitLogoContainer = AddEffectPicture(label, {0.f, 0.5f}, {66.f, 0.f}, 96.f);
  UiValueContainer& naming = AddEffectText(label, "Naming", 24.f, 52.f, 44.f);
  naming.textUi->fontStyle = engine::FontStyle::Bold;
  naming.textUi->color = kGold;
  component.namingContainer = naming;
  component.descriptionContainer = AddEffectText(label, "Description", -28.f, 44.f, 32.f);
}

// The bot's buffs: icons under its versus line, a label over the upper field.
UiEffectsRelay& AddEffectsDisplay(engine::GameObject& root) {
  engine::GameObject& icons = UiBuilder::Child(root, "Effects Panel");
  const float iconsY = -20.f - kVersusLine.y - 12.f - kEffectIconSize * 0.5f;
  UiBuilder::Place(icons, {0.5f, 1.f}, {kVersusGap + kVersusLine.x * 0.5f, iconsY}, {kVersusLine.x, kEffectIconSize});
  auto& row = icons.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 8.f;
  row.childAlignment = engine::TextAnchor::MiddleLeft;  // clear of the event clock at the right edge
  auto& panel = icons.AddComponent<UiEffectsPanel>();
  panel.effectTemplate = {"Effect Icon", &BuildEffectIcon};
  // Three icons with two gaps take 3 * 56 + 2 * 8 = 184 units of the 440-wide row.
  panel.maxIcons = kEffectIconsShown;
  engine::GameObject& labels = UiBuilder::Child(root, "Effects Labels");
  UiBuilder::Place(labels, {0.5f, 0.62f}, {}, kEffectLabel);  // over the field, below the clocks
  auto& spawn = labels.AddComponent<UiEffectsLabelSpawn>();
  spawn.labelTemplate = {"Effect Label", &BuildEffectLabel};
  auto& relay = root.AddComponent<UiEffectsRelay>();
  relay.panel = panel;
  relay.labelSpawn = spawn;
  // The channel is connected last, when the relay already has both its targets. Anything raised on
  // LuckyBuffChannel can then reach the icon panel and the label spawner.
  relay.SetChannel(LuckyBuffChannel());
  return relay;
}

}  // namespace

// Each row is centred on its own number of cards. For index 9 of 10, the row is 1 with 2 cards and
// the column is 1, so x = (1 - 0.5) * 164 = 82 and y = 18 + 95 + 204 = 317. The index must be from
// 0 to count - 1. The side clearances of CardBarLayout are not considered.
engine::Vec2 BattleHud::CardPosition(int index, int count) {
  const int row = index / kCardsPerRow;
  const int inRow = std::min(kCardsPerRow, count - row * kCardsPerRow);
  const int column = index % kCardsPerRow;
  const float step = kCardSize.x + kCardSpacing;
  const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * step;
  const float y = kBottomMargin + kCardSize.y * 0.5f + static_cast<float>(row) * (kCardSize.y + kCardSpacing);
  return {x, y};
}

namespace {

constexpr engine::Color kStickBase{0.1f, 0.1f, 0.14f, 0.45f};
constexpr engine::Color kStickThumb{0.95f, 0.95f, 1.f, 0.85f};
constexpr engine::Color kAttackFace{0.85f, 0.25f, 0.2f, 0.9f};
// Centred at 360, the stick covers 230 to 490 in height. The first card row ends at 208 and passes
// below it, while a second row, 222 to 412, would meet it.
constexpr float kStickSize = 260.f;  // canvas units: well above 48 px on a phone
// Right of the mine card and the miner toggle, above the gold counter and the card bar.
constexpr engine::Vec2 kStickPosition{BattleHud::kMineCardPosition.x + BattleHud::kCardSize.x * 0.5f + 24.f +
                                          kStickSize * 0.5f,
                                      360.f};
constexpr float kAttackSize = 190.f;

// Left of the strike button's left edge, from the right edge of the canvas.
constexpr float kAttackLeftFromRight =
    BattleControlsBuilder::kRightMargin + BattleControlsBuilder::kToggleWidth + 30.f + kAttackSize;

// The first row keeps clear of the gold counter and the hero card; rows above
// it of the stick and the strike button (the bar is centred, so each side
// keeps the larger of the two).
void BuildCardArea(engine::GameObject& area) {
  area.SetTag(GlobalConstants::tag_UnitCard);
  engine::RectTransform::Require(area).Stretch();
  auto& layout = area.AddComponent<CardBarLayout>();
  layout.cardSize = BattleHud::kCardSize;
  layout.spacing = BattleHud::kCardSpacing;
  layout.maxPerRow = BattleHud::kCardsPerRow;
  layout.bottomMargin = kBottomMargin;
  // Gold ends at 170 + 140 = 310 from the left, the hero card at 110 + 75 = 185 from the right, so
  // 310 is kept on both sides. On a 1920-wide canvas that leaves 1300, and eight cards need 8 *
  // 150 + 7 * 14 = 1298.
  const float goldRight = kGoldCounterPosition.x + kGoldCounterSize.x * 0.5f;
  const float heroLeft = -kHeroCardPosition.x + BattleHud::kCardSize.x * 0.5f;
  layout.firstRowSideClearance = std::max(goldRight, heroLeft);
  // The stick's right edge is at 334 + 130 = 464. The strike button's reach is measured from the
  // other side of the canvas, which is why the two can be compared directly.
  const float stickRight = kStickPosition.x + kStickSize * 0.5f;
  layout.upperRowsSideClearance = std::max(stickRight, kAttackLeftFromRight) + BattleHud::kCardSpacing;
}

engine::GameObject& AddStick(engine::GameObject& root, UiHeroControls& controls) {
  engine::GameObject& base = UiBuilder::Child(root, "Hero Stick");
  UiBuilder::Place(base, {0.f, 0.f}, kStickPosition, {kStickSize, kStickSize});
  base.AddComponent<engine::Image>().SetSprite(engine::ShapeArt::Disc(128, kStickBase, kStickThumb, 3));
  engine::GameObject& thumb = UiBuilder::Child(base, "Thumb");
  UiBuilder::Place(thumb, {0.5f, 0.5f}, {0.f, 0.f}, {kStickSize * 0.42f, kStickSize * 0.42f});
  auto& thumbImage = thumb.AddComponent<engine::Image>();
  thumbImage.SetSprite(engine::ShapeArt::Disc(64, kStickThumb));
  // A touch on the thumb has to reach the base, which carries the joystick component.
  thumbImage.raycastTarget = false;
  auto& stick = base.AddComponent<engine::OnScreenJoystick>();
  stick.handle = engine::RectTransform::Require(thumb);
  // The thumb's centre travels up to 104 units. With its own half width of about 55 it can reach
  // past the base's rim at 130.
  stick.radius = kStickSize * 0.4f;
  controls.stick = stick;
  return base;
}

engine::GameObject& AddAttackButton(engine::GameObject& root, UiHeroControls& controls) {
  // Left of the speed button and the strategy toggle, above the card bar.
  constexpr float kAttackX = -(kAttackLeftFromRight - kAttackSize * 0.5f);
  engine::Button& button = UiBuilder::TextButton(root, "Hero Attack", "Strike", {1.f, 0.f}, {kAttackX, 330.f},
                                                 {kAttackSize, kAttackSize}, kAttackFace);
  // TextButton makes the face; it is swapped for a disc that fits the square size. If no image or
  // caption is found, the button keeps its plain look and still works.
  if (auto* image = button.GetGameObject().GetComponent<engine::Image>()) {
    image->SetSprite(engine::ShapeArt::Disc(128, kAttackFace, kOutline, 4));
  }
  if (auto* caption = button.GetGameObject().GetComponentInChildren<engine::Text>()) {
    caption->fontSize = 40.f;  // inside the disc
    caption->fontStyle = engine::FontStyle::Bold;
  }
  controls.attackButton = button;
  return button.GetGameObject();
}

// Placed on the root, not in the raised group, because it belongs to the first row and must stay
// down when the other controls are lifted.
void AddHeroCard(engine::GameObject& root) {
  engine::Button& button = UiBuilder::TextButton(root, "Hero Card", "", {1.f, 0.f}, kHeroCardPosition,
                                                 BattleHud::kCardSize, kCardFace);
  engine::GameObject& card = button.GetGameObject();
  card.SetTag(GlobalConstants::tag_UnitCard);
  // The hero's card comes from the neutral cards, not from the faction's deck, and must exist: it
  // is dereferenced for the figure and the cost.
  const UnitCardPtr& hero = NeutralCards::Hero();
  engine::GameObject& figure = UiBuilder::Child(card, "Figure");
  UiBuilder::Place(figure, {0.5f, 0.5f}, {0.f, -2.f}, {96.f, 104.f});
  auto& look = figure.AddComponent<engine::Image>();
  look.SetSprite(UnitFigureFrames::For(hero->unitNameKey, 0).Still());
  look.raycastTarget = false;
  engine::Text& name = UiBuilder::Label(card, "Name", "Hero", {0.5f, 1.f}, {0.f, -18.f}, {140.f, 30.f}, 26.f);
  name.color = kOutline;
  // The cost is formatted once, as plain text, while the unit cards show theirs through a
  // UiIntContainer.
  engine::Text& cost = UiBuilder::Label(card, "Cost", fmt::format("{}", hero->Cost()), {0.5f, 0.f}, {0.f, 22.f},
                                        {140.f, 34.f}, 30.f);
  cost.fontStyle = engine::FontStyle::Bold;
  cost.color = kGoldDark;
  auto& heroButton = card.AddComponent<UiHeroCardButton>();
  heroButton.card = hero;
  heroButton.button = button;
  heroButton.face = card.GetComponent<engine::Image>();
  heroButton.readyColor = kCardFace;
}

// The controls above the card bar: they rise when its rows would run under them.
engine::GameObject& AddRaisedControls(engine::GameObject& root, BattlePlayerCards& bar) {
  engine::GameObject& raised = UiBuilder::Child(root, "Raised Controls");
  engine::RectTransform& rect = engine::RectTransform::Require(raised);
  // Stretched over the whole canvas, so anchors and positions of its children mean the same as on
  // the root, and moving this one rect lifts them together.
  rect.Stretch();
  // Needs the bar's card area, so Build calls this after Create. Without an area or its layout the
  // group still exists but nothing lifts it.
  if (engine::GameObject* area = bar.activeArea.Get()) {
    if (auto* layout = area->GetComponent<CardBarLayout>()) layout->raised = rect;
  }
  return raised;
}

// Falls back to the root for Parts without a raised group. The root itself must be set.
engine::GameObject& RaisedOrRoot(BattleHud::Parts& parts) { return parts.raised ? *parts.raised : *parts.root; }

}  // namespace

UIMineMovingSpawnVisualization* BattleHud::AddMineCard(Parts& parts, Faction& faction) {
  if (!faction.mineCard) return nullptr;
  engine::GameObject& card = UiBuilder::Child(RaisedOrRoot(parts), "Mine Card");
  UiBuilder::Place(card, {0.f, 0.f}, kMineCardPosition, kCardSize);
  UiUnitCardButton& button = BuildCardFace(card);
  // Dressed before Initialize, so the button already has its sprite when it takes the card.
  DressCard(button, faction.mineCard, faction.ID);
  // DressCard has just named the object after its key, so the fixed name must be set after it.
  card.SetName("Mine Card");
  button.Initialize(faction.mineCard);
  auto& widget = card.AddComponent<UIMineMovingSpawnVisualization>();
  widget.cardButton = button;
  // Stays null when the faction has no mine card, so readers of Parts have to check it.
  parts.mineCard = &button;
  return &widget;
}

// Not part of Build: the caller adds the hero's controls afterwards, with the Parts that Build
// returned, since the root is dereferenced here.
UiHeroControls& BattleHud::AddHeroControls(Parts& parts) {
  engine::GameObject& root = *parts.root;
  AddHeroCard(root);
  engine::GameObject& holder = UiBuilder::Child(RaisedOrRoot(parts), "Hero Controls");
  engine::RectTransform::Require(holder).Stretch();
  auto& controls = holder.AddComponent<UiHeroControls>();
  controls.stickRoot = AddStick(holder, controls);
  controls.attackRoot = AddAttackButton(holder, controls);
  // Both start hidden, after they are wired, and stickRoot and attackRoot let UiHeroControls show
  // them later.
  controls.stickRoot->SetActive(false);
  controls.attackRoot->SetActive(false);
  return controls;
}

BattleHud::Parts BattleHud::Build(engine::Scene& scene, Faction& faction) {
  // A faction that is already published is kept, even if it differs from the one passed in; the
  // cards are still built from the argument.
  if (!UiFaction::Get()) UiFaction::Set(&faction);
  UiEvents::GetOrCreate();
  Parts parts;
  engine::GameObject& root = UiBuilder::ScreenCanvas(scene, "Battle HUD", kSortingOrder);
  parts.root = &root;
  engine::GameObject& bar = TaggedChild(root, "Card Bar");
  engine::RectTransform::Require(bar).Stretch();
  auto& cards = bar.AddComponent<BattlePlayerCards>();
  // The bar's settings, templates and dressCard all have to be assigned before Create, which makes
  // the buttons from them.
  cards.mineCard = faction.mineCard;
  cards.cardTemplate = {"Card", &BuildCard};
  cards.cardArea = {"Card Rows", &BuildCardArea};
  // The ID is copied so that the stored callback holds a plain number and not a reference to the
  // faction.
  const int side = faction.ID;
  cards.dressCard = [side](UiUnitCardButton& button, const UnitCardPtr& card) { DressCard(button, card, side); };
  cards.Create();
  // The buttons are copied to Parts once, here, so a button added to the bar later would not
  // appear in this list.
  for (const engine::Ref<UiUnitCardButton>& button : cards.UnitSpawnButtons) parts.cards.push_back(button.Get());
  parts.bar = &cards;
  parts.gold = &AddGoldCounter(root);
  parts.versus = &AddVersusHeader(root);
  parts.effects = &AddEffectsDisplay(root);
  parts.raised = &AddRaisedControls(root, cards);
  // Follows AddRaisedControls, so that the mine card lands in the raised group and moves with the
  // other controls.
  AddMineCard(parts, faction);
  BattleControlsBuilder::Build(*parts.raised, faction);
  return parts;
}

}  // namespace game
