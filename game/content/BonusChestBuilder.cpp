/*
 * Builds the bonus chest interface in two parts: a widget on the home page with a chest, a
 * progress bar and an open button, and a full-screen reward panel on its own canvas, built
 * inactive. Small helpers make the pictures, and the finished pieces are stored in the fields of
 * BonusChestSetup and ChestRewardPanel for use at run time. Whatever depends on the rewards
 * themselves is not built here: the panel receives pointers to factory functions that make those
 * pieces on demand.
 */
#include "game/content/BonusChestBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/UiIntContainer.h"
#include "game/battle_ui/UiSpriteContainer.h"
#include "game/content/MenuHomePage.h"
#include "game/content/RewardIconArt.h"
#include "game/content/UiBuilder.h"
#include "game/menu/OrientationPlacement.h"
#include "game/content/UnitFigureFrames.h"
#include "game/menu/BonusChestSetup.h"
#include "game/menu/ChestRewardPanel.h"
#include "game/menu/RewardElement.h"
#include "game/menu/UiShake.h"

namespace game {
namespace {

using Art = RewardIconArt;

constexpr MenuHomePage::Area kArea = MenuHomePage::ChestArea;  // from the home page's top left
// The area measures y downwards from the top, while UI positions count y upwards, hence the minus
// sign. An area from 100 to 300 down the page gives a centre at y = -200.
constexpr engine::Vec2 kWidgetCenter{(kArea.left + kArea.right) / 2.f, -(kArea.top + kArea.bottom) / 2.f};
constexpr MenuHomePage::Area kPortrait = MenuHomePage::ChestPortraitArea;  // from the top right
// x is taken as it stands, relative to the right edge, so a centre inside the page has a negative
// x.
constexpr engine::Vec2 kPortraitCenter{(kPortrait.left + kPortrait.right) / 2.f, -(kPortrait.top + kPortrait.bottom) / 2.f};
constexpr engine::Vec2 kWidgetSize{kArea.right - kArea.left, kArea.bottom - kArea.top};
constexpr engine::Color kWood{0.55f, 0.33f, 0.16f, 1.f};
constexpr engine::Color kWoodDark{0.3f, 0.16f, 0.06f, 1.f};
constexpr engine::Color kLid{0.45f, 0.26f, 0.12f, 1.f};
constexpr engine::Color kCardFace{0.95f, 0.9f, 0.77f, 1.f};
constexpr engine::Color kBarBack{0.f, 0.f, 0.f, 0.5f};
constexpr engine::Color kProgress{0.35f, 0.8f, 0.4f, 1.f};
constexpr engine::Color kGlow{1.f, 0.85f, 0.3f, 0.45f};
constexpr engine::Color kRays{1.f, 0.85f, 0.3f, 0.3f};

// A picture that takes no taps, so it can overlap a button without blocking it.
engine::Image& Plain(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                     engine::Vec2 size, const engine::Sprite& sprite, engine::Color color = engine::Color::White()) {
  engine::GameObject& object = UiBuilder::Child(parent, name);
  UiBuilder::Place(object, anchor, position, size);
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// All parts are proportions of size, so the widget and the panel share one chest at two scales. At
// 190 by 150 the body fills heights 0 to 96 and the lid 90 to 150; the overlap of 6 keeps a gap
// from opening between them.
engine::GameObject& ChestArt(engine::GameObject& parent, engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject& chest = UiBuilder::Child(parent, "Chest");
  UiBuilder::Place(chest, {0.5f, 0.5f}, position, size);
  engine::Image& body = Plain(chest, "Body", {0.5f, 0.f}, {0.f, size.y * 0.32f}, {size.x, size.y * 0.64f},
                              engine::ShapeArt::RoundedPanel(14, kWood, kWoodDark, 6));
  body.type = engine::Image::Type::Sliced;
  engine::Image& lid = Plain(chest, "Lid", {0.5f, 1.f}, {0.f, -size.y * 0.2f}, {size.x * 1.04f, size.y * 0.4f},
                             engine::ShapeArt::RoundedPanel(22, kLid, kWoodDark, 6));
  lid.type = engine::Image::Type::Sliced;
  Plain(chest, "Band", {0.5f, 0.5f}, {0.f, 0.f}, {size.x * 0.16f, size.y}, engine::ShapeArt::White(), Art::Gold);
  // Width and height both come from size.x, so the lock stays round whatever the chest's height.
  Plain(chest, "Lock", {0.5f, 0.5f}, {0.f, 0.f}, {size.x * 0.22f, size.x * 0.22f},
        engine::ShapeArt::Disc(64, Art::Gold, Art::GoldDark, 5));
  return chest;
}

// Returns the fill, not the bar: callers keep it to set fillAmount, which starts at 0 (empty) and
// is full at 1.
engine::Image& Bar(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                   engine::Vec2 size, engine::Color color) {
  engine::GameObject& bar = UiBuilder::Child(parent, name);
  UiBuilder::Place(bar, anchor, position, size);
  auto& back = bar.AddComponent<engine::Image>();
  back.SetSprite(engine::ShapeArt::RoundedPanel(10, kBarBack, {0.f, 0.f, 0.f, 1.f}, 3));
  back.type = engine::Image::Type::Sliced;
  back.raycastTarget = false;
  engine::GameObject& fillObject = UiBuilder::Child(bar, "Fill");
  // The inset of 4 on each side leaves the edge of the backing visible even around a full bar.
  engine::RectTransform::Require(fillObject).Stretch({4.f, 4.f}, {4.f, 4.f});
  auto& fill = fillObject.AddComponent<engine::Image>();
  fill.SetSprite(engine::ShapeArt::White());
  fill.color = color;
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillOrigin = engine::Image::FillOrigin::Left;
  fill.fillAmount = 0.f;
  fill.raycastTarget = false;
  return fill;
}

// Used as a callback: no card is known while the interface is built, so the view looks its picture
// up later.
engine::Sprite CardPicture(const UnitCard& card) { return UnitFigureFrames::For(card.unitNameKey, 0).Still(); }

// A card: the unit's figure and the copies it holds toward its next level.
RewardCardView CardView(engine::GameObject& parent, engine::Vec2 position, engine::Vec2 size) {
  engine::Image& face = UiBuilder::Panel(parent, "Card", {0.5f, 0.5f}, position, size, kCardFace);
  face.raycastTarget = false;
  engine::GameObject& card = face.GetGameObject();
  engine::GameObject& picture = UiBuilder::Child(card, "Picture");
  UiBuilder::Place(picture, {0.5f, 0.5f}, {0.f, size.y * 0.08f}, {size.x * 0.8f, size.y * 0.66f});
  auto& image = picture.AddComponent<engine::Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  // The image has no sprite yet; the container holds it so that one can be set once the card is
  // known.
  auto& holder = picture.AddComponent<UiSpriteContainer>();
  holder.element = image;
  // The bar takes 13% of the card's height but at least 32, so small cards keep a legible count: a
  // card 400 high gets 52, one 200 high gets 32 instead of 26.
  const engine::Vec2 barSize{size.x * 0.86f, std::max(32.f, size.y * 0.13f)};
  engine::Image& fill = Bar(card, "Progress", {0.5f, 0.f}, {0.f, size.y * 0.1f}, barSize, kProgress);
  // Same anchor, position and box as the bar, so the count sits over it.
  engine::Text& text =
      Art::Caption(card, "Progress Text", "", {0.5f, 0.f}, {0.f, size.y * 0.1f}, barSize, barSize.y * 0.8f);
  RewardCardView view;
  view.root = card;
  view.picture = holder;
  view.progressFill = fill;
  view.progressText = text;
  view.pictureFor = &CardPicture;
  return view;
}

// A factory for the setup's cardAnim: each call makes a new card under the given parent.
engine::GameObject& FlyingCard(engine::GameObject& parent) {
  engine::GameObject& card = Art::Card(parent, {}, 84.f);
  card.SetName("Flying Card");
  return card;
}

void BuildWidget(BonusChestSetup& setup) {
  engine::GameObject& widget = setup.GetGameObject();
  UiBuilder::Place(widget, {0.f, 1.f}, kWidgetCenter, kWidgetSize);
  // Both entries keep the widget's size and change only anchor and position: from the page's top
  // left in landscape, from its top right in portrait.
  auto& placement = widget.AddComponent<OrientationPlacement>();
  placement.landscape = {{0.f, 1.f}, kWidgetCenter};
  placement.portrait = {{1.f, 1.f}, kPortraitCenter};
  auto& board = widget.AddComponent<engine::Image>();
  board.SetSprite(engine::ShapeArt::RoundedPanel(18, Art::Board, {0.f, 0.f, 0.f, 1.f}, 4));
  board.type = engine::Image::Type::Sliced;
  board.raycastTarget = false;
  Art::Caption(widget, "Title", "Bonus chest", {0.5f, 1.f}, {0.f, -40.f}, {340.f, 56.f}, 44.f, Art::Gold);
  // Made before the chest so that the glow lies behind it; the setup keeps its object as the
  // effect.
  setup.effect = Plain(widget, "Glow", {0.5f, 0.5f}, {0.f, 45.f}, {300.f, 240.f},
                       engine::ShapeArt::Disc(128, kGlow), engine::Color::White())
                     .GetGameObject();
  ChestArt(widget, {0.f, 40.f}, {190.f, 150.f});
  setup.fill = Bar(widget, "Chest Progress", {0.5f, 0.f}, {0.f, 135.f}, {320.f, 48.f}, kProgress);
  engine::Text& amount = Art::Caption(widget, "Chest Amount", "0 / 0", {0.5f, 0.f}, {0.f, 135.f}, {300.f, 44.f}, 34.f);
  setup.amount = amount;
  setup.openButton =
      UiBuilder::TextButton(widget, "Open Chest Button", "Open", {0.5f, 0.f}, {0.f, 60.f}, {260.f, 90.f}, Art::Claim);
  setup.cardParent = widget;
  // Points for the flying card, relative to the widget as its parent. The last one repeats the {0,
  // 40} given to ChestArt above, so move the two together.
  setup.cardStartPosition = {460.f, -260.f};
  setup.cardCenterPosition = {460.f, 0.f};
  setup.cardChestPosition = {0.f, 40.f};
  setup.cardAnim = &FlyingCard;
}

RewardElement& MakeElement(engine::GameObject& root) {
  engine::GameObject& object = UiBuilder::Child(root, "Reward Element");
  UiBuilder::Place(object, {0.5f, 0.5f}, {0.f, 40.f}, {420.f, 640.f});
  auto& element = object.AddComponent<RewardElement>();
  element.nameContainer = Art::Caption(object, "Name", "", {0.5f, 1.f}, {0.f, -40.f}, {420.f, 70.f}, 56.f);
  // Card, coin and diamond share one spot and would cover each other if shown together. Measured
  // from the centre of the 640-high box, the card spans -180 to 220, which clears the amount below
  // (up to -240) and the name above (from 245).
  element.card = CardView(object, {0.f, 20.f}, {300.f, 400.f});
  element.goldIcon = Art::Coin(object, {0.f, 20.f}, 260.f);
  element.diamondsIcon = Art::Diamond(object, {0.f, 20.f}, 260.f);
  element.amountContainer = Art::Caption(object, "Amount", "", {0.5f, 0.f}, {0.f, 40.f}, {420.f, 80.f}, 70.f, Art::Gold);
  return element;
}

// The small form of a reward, without a name. In the 250-high tile the card spans -75 to 125,
// right up to the top edge, and the amount's box ends at -81, only 6 below the card.
RewardElementDemo& MakeDemo(engine::GameObject& row) {
  engine::GameObject& object = UiBuilder::Child(row, "Summary Tile");
  UiBuilder::Place(object, {0.5f, 0.5f}, {}, {170.f, 250.f});
  auto& tile = object.AddComponent<RewardElementDemo>();
  tile.card = CardView(object, {0.f, 25.f}, {150.f, 200.f});
  tile.goldIcon = Art::Coin(object, {0.f, 25.f}, 120.f);
  tile.diamondsIcon = Art::Diamond(object, {0.f, 25.f}, 120.f);
  tile.amountContainer = Art::Caption(object, "Amount", "", {0.5f, 0.f}, {0.f, 22.f}, {170.f, 44.f}, 38.f);
  return tile;
}

// The summary is nested from three factories: a column fills its root, rows go into the column and
// tiles into a row. The column stacks its rows around the middle, so a single row is centred.
engine::GameObject& MakeColumn(engine::GameObject& root) {
  engine::GameObject& column = UiBuilder::Child(root, "Summary");
  engine::RectTransform::Require(column).Stretch();
  auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = 16.f;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  return column;
}

engine::GameObject& MakeRow(engine::GameObject& column) {
  engine::GameObject& row = UiBuilder::Child(column, "Row");
  // Room for five tiles: five of 170 with four gaps of 16 take 914 of the 960, while a sixth would
  // need 1100.
  UiBuilder::Place(row, {0.5f, 0.5f}, {}, {960.f, 250.f});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 16.f;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  return row;
}

// Everything in the summary hangs under one board, kept as allPanel, so switching that object
// shows or hides the title, tiles, total and OK button together.
void BuildSummary(engine::GameObject& panel, ChestRewardPanel& rewards) {
  engine::Image& boardFace = UiBuilder::Panel(panel, "All Rewards", {0.5f, 0.5f}, {}, {1040.f, 760.f}, Art::Board);
  engine::GameObject& board = boardFace.GetGameObject();
  rewards.allPanel = board;
  Art::Caption(board, "Title", "Chest rewards", {0.5f, 1.f}, {0.f, -70.f}, {900.f, 100.f}, 80.f, Art::Gold);
  engine::GameObject& root = UiBuilder::Child(board, "Rewards Root");
  UiBuilder::Place(root, {0.5f, 0.5f}, {0.f, 60.f}, {980.f, 300.f});
  rewards.allRewardsRoot = root;
  Art::Coin(board, {-90.f, -190.f}, 90.f);
  engine::Text& gold = Art::Caption(board, "Gold Total", "0", {0.5f, 0.5f}, {90.f, -190.f}, {220.f, 80.f}, 64.f, Art::Gold);
  // Left alignment keeps the first digit beside the coin however long the number grows: the coin
  // ends at x = -45 and the text box starts at -20.
  gold.alignment = engine::TextAnchor::MiddleLeft;
  auto& goldNumber = gold.GetGameObject().AddComponent<UiIntContainer>();
  goldNumber.textUi = gold;
  rewards.allRewardsGold = goldNumber;
  rewards.okButton = UiBuilder::TextButton(board, "Chest Ok Button", "OK", {0.5f, 0.f}, {0.f, 85.f}, {360.f, 120.f},
                                           Art::Claim);
}

// ChestRewardPanel sits on the canvas, not on the panel object that is switched off at the end, so
// the component's own object stays active while the panel is hidden.
ChestRewardPanel& BuildPanel(engine::Scene& scene) {
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Chest Reward Canvas", 60);
  auto& rewards = canvas.AddComponent<ChestRewardPanel>();
  engine::GameObject& panel = UiBuilder::Child(canvas, "Chest Reward Panel");
  engine::RectTransform::Require(panel).Stretch();
  panel.AddComponent<engine::Image>().color = {0.03f, 0.04f, 0.08f, 0.92f};  // a modal: taps stop here
  rewards.rewardPanel = panel;
  // Centred at y = 40 like the reward element, so the ring lies behind the reward.
  rewards.backgroundLines =
      Plain(panel, "Background Lines", {0.5f, 0.5f}, {0.f, 40.f}, {320.f, 320.f}, engine::ShapeArt::Ring(256, 10, kRays))
          .GetGameObject();
  // The effect and the chest share this parent, so one switch hides both.
  engine::GameObject& icon = UiBuilder::Child(panel, "Chest Icon");
  engine::RectTransform::Require(icon).Stretch();
  rewards.chestIcon = icon;
  // At 20 by 20 the disc is wholly covered by the 320-wide chest; it shows only when scaled up.
  rewards.chestEffect =
      Plain(icon, "Chest Effect", {0.5f, 0.5f}, {0.f, 0.f}, {20.f, 20.f}, engine::ShapeArt::Disc(256, {1.f, 0.92f, 0.6f, 0.16f}))
          .GetGameObject();
  engine::GameObject& chest = ChestArt(icon, {0.f, 0.f}, {320.f, 250.f});
  rewards.chest = chest;
  // The shake goes on the chest alone, not on the icon, which also holds the effect.
  rewards.chestShake = chest.AddComponent<UiShake>();
  engine::GameObject& elements = UiBuilder::Child(panel, "Elements Root");
  engine::RectTransform::Require(elements).Stretch();
  rewards.elementsRoot = elements;
  // Plain functions without captured state, so these pointers stay valid long after the build is
  // done.
  rewards.elementTemplate = &MakeElement;
  rewards.vertical = &MakeColumn;
  rewards.horizontal = &MakeRow;
  rewards.demoReward = &MakeDemo;
  rewards.nextButton = UiBuilder::TextButton(panel, "Chest Next Button", "Next", {0.5f, 0.f}, {0.f, 100.f},
                                             {400.f, 120.f}, Art::Claim);
  // Added after the other children, so the summary board lies over the reward and the Next button.
  BuildSummary(panel, rewards);
  panel.SetActive(false);
  return rewards;
}

}  // namespace

// Returns the setup component, which belongs to the new widget. The panel is not a child of the
// home page, so hiding the page does not hide it. Nothing here looks for an existing chest: call
// this once per page, or a second widget and panel appear.
BonusChestSetup& BonusChestBuilder::Build(engine::GameObject& homePage) {
  BuildPanel(homePage.GetScene());  // first: the widget finds the panel when it starts
  engine::GameObject& widget = UiBuilder::Child(homePage, "Bonus Chest");
  auto& setup = widget.AddComponent<BonusChestSetup>();
  BuildWidget(setup);
  return setup;
}

}  // namespace game
