/*
 * Builds the army page of the menu entirely in code: the card strip, the gold budget, the bin, the
 * buttons and the hint, plus two canvases of their own for the dragged card and the card window.
 * The helpers each make one part, fill in the component that will run it and hand back what others
 * need. Build calls them in order and then joins the parts: the drag system gets the bin and the
 * dragged card, the player cards get the strip, and the setuper gets the cards and the budget. The
 * scene's objects do the work afterwards; the returned ArmyPage only points at them.
 */
#include "game/content/ArmyPageBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/camera/ActiveUnitSelection.h"
#include "game/content/MenuField.h"
#include "game/content/UiBuilder.h"
#include "game/content/UnitFigureFrames.h"
#include "game/core/GlobalConstants.h"
#include "game/menu/DraggingImage.h"
#include "game/menu/MenuSetuper.h"
#include "game/menu/PosFill.h"
#include "game/menu/ScreenButton.h"
#include "game/menu/ScreenSwapping.h"
#include "game/menu/SelectCardWindow.h"
#include "game/menu/UIFormationBuildGoldChecker.h"
#include "game/menu/UIFormationBuilderCardsGetter.h"
#include "game/menu/UiAvailableCard.h"
#include "game/menu/UiCardCreator.h"
#include "game/menu/UiFormationBuildSystem.h"
#include "game/menu/UiPlayerCards.h"

namespace game {
namespace {

using engine::Vec2;

constexpr engine::Color kOutline{0.08f, 0.08f, 0.1f, 1.f};
constexpr engine::Color kCardFace{0.95f, 0.92f, 0.82f, 1.f};
constexpr engine::Color kStrip{0.1f, 0.12f, 0.18f, 0.72f};
constexpr engine::Color kPanel{0.16f, 0.2f, 0.3f, 0.92f};
// Shared by the coins, the fill of the budget bar and the upgrade burst, so a change here
// recolours all three.
constexpr engine::Color kGold{1.f, 0.8f, 0.2f, 1.f};
constexpr engine::Color kGoldDark{0.6f, 0.42f, 0.05f, 1.f};
constexpr engine::Color kBack{0.35f, 0.45f, 0.7f, 1.f};
constexpr engine::Color kClear{0.75f, 0.5f, 0.25f, 1.f};
// Used for the bin and for the card window's Remove button, the two places where a unit is taken
// away.
constexpr engine::Color kBin{0.8f, 0.22f, 0.2f, 0.95f};
// One green for everything about upgrading: the UP mark on a card, the gains beside the stats and
// the upgrade button.
constexpr engine::Color kUpgrade{0.3f, 0.72f, 0.32f, 1.f};
constexpr engine::Color kBlocker{0.f, 0.f, 0.f, 0.6f};
constexpr engine::Color kLockedShade{0.05f, 0.05f, 0.08f, 0.62f};
constexpr float kMargin = 24.f;
constexpr float kBarHeight = 150.f;  // the budget bar's track

// Handed to UiCollectionCard::SetPictureSource as a function pointer, so the grey parameter stays
// even though it is not used. The picture is the still taken from frame set 0 of the card's unit.
engine::Sprite CardPicture(const UnitCard& card, bool grey) {
  (void)grey;  // greyed by the image's tint
  return UnitFigureFrames::For(card.unitNameKey, 0).Still();
}

// A child that covers its parent; with the default insets it reaches all four edges.
engine::GameObject& Stretched(engine::GameObject& parent, const char* name, Vec2 minInset = {}, Vec2 maxInset = {}) {
  engine::GameObject& object = UiBuilder::Child(parent, name);
  engine::RectTransform::Require(object).Stretch(minInset, maxInset);
  return object;
}

// Takes no raycasts, so a press on the coin goes to whatever lies under it, such as the card's
// button.
engine::Image& Coin(engine::GameObject& parent, Vec2 anchor, Vec2 position, float size) {
  engine::GameObject& coin = UiBuilder::Child(parent, "Coin");
  UiBuilder::Place(coin, anchor, position, {size, size});
  auto& image = coin.AddComponent<engine::Image>();
  image.SetSprite(engine::ShapeArt::Disc(64, kGold, kGoldDark, 5));
  image.raycastTarget = false;
  return image;
}

// One strip card: face, figure, price, level, free copies, a lock shade.
UiDeckCard& BuildAvailableCard(engine::GameObject& parent) {
  engine::GameObject& card = UiBuilder::Child(parent, "Card");
  UiBuilder::Place(card, {0.f, 1.f}, {}, ArmyPageBuilder::CardSize);
  // Placing the card is not enough inside the strip: its layout group arranges the children, and
  // these preferred sizes tell it, and through it the content fitter, how wide a card is.
  auto& element = card.AddComponent<engine::LayoutElement>();
  element.preferredWidth = ArmyPageBuilder::CardSize.x;
  element.preferredHeight = ArmyPageBuilder::CardSize.y;
  auto& face = card.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(16, kCardFace, kOutline, 4));
  face.type = engine::Image::Type::Sliced;
  auto& button = card.AddComponent<engine::Button>();
  // The face is the graphic tied to the button. The figure and the coin turn their raycasts off so
  // that they do not take presses from it.
  button.targetGraphic = face;
  auto& view = card.AddComponent<UiAvailableCard>();
  view.cardFace = face;
  view.cardButton = button;

  engine::GameObject& logo = UiBuilder::Child(card, "Logo");
  UiBuilder::Place(logo, {0.5f, 0.5f}, {0.f, -8.f}, {120.f, 118.f});
  auto& picture = logo.AddComponent<engine::Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  view.unitLogoContainer = picture;

  engine::GameObject& price = UiBuilder::Child(card, "Price");
  UiBuilder::Place(price, {0.f, 1.f}, {48.f, -30.f}, {84.f, 44.f});
  Coin(price, {0.f, 0.5f}, {19.f, 0.f}, 36.f);
  view.unitCostContainer = UiBuilder::Label(price, "Cost", "0", {1.f, 0.5f}, {-20.f, 0.f}, {40.f, 44.f}, 38.f);
  // The view gets the text to write to and also the object holding it. For the price that object
  // is the parent of both coin and number, so the two can be switched together. Level and copies
  // are handed over in the same pair.
  view.priceGo = price;

  engine::Text& level = UiBuilder::Label(card, "Level", "Lv 1", {1.f, 1.f}, {-40.f, -30.f}, {70.f, 40.f}, 30.f);
  level.color = {0.2f, 0.25f, 0.4f, 1.f};
  level.shadowOffset = 0.f;
  view.cardLevel = level;
  view.levelGo = level.GetGameObject();

  engine::Text& count = UiBuilder::Label(card, "Copies", "x0", {0.5f, 0.f}, {0.f, 28.f}, {150.f, 44.f}, 36.f);
  count.color = {0.15f, 0.15f, 0.2f, 1.f};
  count.shadowOffset = 0.f;
  view.cardCount = count;
  view.countOfCardsGO = count.GetGameObject();

  engine::Text& up = UiBuilder::Label(card, "Upgrade Mark", "UP", {1.f, 0.f}, {-30.f, 28.f}, {50.f, 36.f}, 26.f);
  up.color = kUpgrade;
  view.upgradeMark = up.GetGameObject();

  // Made after the card's other parts and stretched over all of them. It starts inactive, so a new
  // card looks unlocked until the view says otherwise.
  engine::GameObject& shade = Stretched(card, "Locked");
  shade.AddComponent<engine::Image>().color = kLockedShade;
  UiBuilder::Label(shade, "Lock Text", "LOCKED", {0.5f, 0.5f}, {}, {160.f, 50.f}, 34.f);
  shade.SetActive(false);
  view.blackBlocker = shade;
  return view;
}

// Gives back two things: the scroll view as the result, and through the reference parameter the
// creator that fills it with cards. The caller's pointer is set before the function returns.
engine::ScrollRect& BuildStrip(engine::GameObject& page, UiCardCreator*& creator) {
  engine::GameObject& strip = UiBuilder::Child(page, "Card Strip");
  engine::RectTransform& rect = engine::RectTransform::Require(strip);
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 0.f};
  rect.pivot = {0.5f, 0.f};
  rect.anchoredPosition = {0.f, 12.f};
  // The anchors span the page's width, so a negative width is an inset: -2 * 24 = -48 leaves 24
  // units free on each side.
  rect.sizeDelta = {-2.f * kMargin, ArmyPageBuilder::StripHeight};
  auto& background = strip.AddComponent<engine::Image>();
  background.SetSprite(engine::ShapeArt::RoundedPanel(18, kStrip, kOutline, 3));
  background.type = engine::Image::Type::Sliced;
  // Clips the cards that have been scrolled past the strip's ends.
  strip.AddComponent<engine::RectMask>();
  engine::GameObject& content = UiBuilder::Child(strip, "Content");
  engine::RectTransform& contentRect = engine::RectTransform::Require(content);
  // Anchored to the strip's left edge and full height, with the pivot on the left as well, so the
  // content grows to the right as cards are added and the first card stays in place.
  contentRect.anchorMin = {0.f, 0.f};
  contentRect.anchorMax = {0.f, 1.f};
  contentRect.pivot = {0.f, 0.5f};
  contentRect.sizeDelta = {0.f, 0.f};
  auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 14.f;
  row.padding = {16.f, 16.f, 16.f, 16.f};
  row.childAlignment = engine::TextAnchor::MiddleLeft;
  // Width follows the cards, which gives the scroll view its range: three cards need 16 + 16 of
  // padding and two gaps of 14, so 60 plus three card widths. Height is left alone because the
  // anchors already set it.
  auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
  fitter.horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
  fitter.verticalFit = engine::ContentSizeFitter::Fit::Unconstrained;
  auto& scroll = strip.AddComponent<engine::ScrollRect>();
  scroll.content = contentRect;
  scroll.vertical = false;
  scroll.movementType = engine::ScrollRect::MovementType::Clamped;
  creator = &content.AddComponent<UiCardCreator>();
  // The creator does not know how a strip card is built; it calls this for each one. The lambda
  // captures nothing, so it stays valid long after this function has returned.
  creator->cardTemplate = [](engine::GameObject& parent) -> UiDeckCard& { return BuildAvailableCard(parent); };
  return scroll;
}

UIFormationBuildGoldChecker& BuildBudget(engine::GameObject& page) {
  // Positions are those of the centre: 24 + 190 from the left with a width of 380 puts the left
  // edge at the margin of 24, and the height works the same way.
  engine::Image& panel = UiBuilder::Panel(page, "Formation Budget", {0.f, 1.f}, {kMargin + 190.f, -kMargin - 90.f},
                                          {380.f, 180.f}, kPanel);
  engine::GameObject& box = panel.GetGameObject();
  // The panel is only for reading, so it lets presses through to what lies beneath.
  panel.raycastTarget = false;
  UiBuilder::Label(box, "Caption", "Army budget", {0.f, 1.f}, {150.f, -36.f}, {260.f, 48.f}, 36.f);
  Coin(box, {0.f, 0.f}, {58.f, 64.f}, 70.f);
  auto& checker = box.AddComponent<UIFormationBuildGoldChecker>();
  engine::Text& gold = UiBuilder::Label(box, "Gold Left", "30", {0.f, 0.f}, {150.f, 64.f}, {110.f, 90.f}, 80.f);
  gold.alignment = engine::TextAnchor::MiddleRight;
  UiBuilder::Label(box, "Of", "/ 30", {0.f, 0.f}, {250.f, 60.f}, {90.f, 60.f}, 44.f);
  // Only the number of gold left is handed to the checker. The "/ 30" beside it is fixed text.
  checker.intCont = gold;
  // The bar: a track clipping a fill that slides up as the budget grows.
  engine::GameObject& track = UiBuilder::Child(box, "Budget Bar");
  UiBuilder::Place(track, {1.f, 0.5f}, {-34.f, 0.f}, {34.f, kBarHeight});
  track.AddComponent<engine::Image>().color = {0.05f, 0.06f, 0.1f, 1.f};
  track.AddComponent<engine::RectMask>();
  engine::GameObject& fill = UiBuilder::Child(track, "Fill");
  // The fill has exactly the track's size, which is what the slide limits below rely on.
  UiBuilder::Place(fill, {0.5f, 0.5f}, {}, {34.f, kBarHeight});
  fill.AddComponent<engine::Image>().color = kGold;
  auto& posFill = fill.AddComponent<PosFill>();
  // At -150 the fill lies wholly below the track and is clipped away, at 0 it covers the track,
  // and at -75 the lower half shows. Both limits follow from kBarHeight, so the track, the fill
  // and the slide must keep using the same height.
  posFill.verticalMin = -kBarHeight;
  posFill.verticalMax = 0.f;
  checker.fillBg = posFill;
  return checker;
}

engine::GameObject& BuildBin(engine::GameObject& page) {
  // Left of the back and clear buttons, over the enemy's half where nothing is placed.
  engine::Image& bin = UiBuilder::Panel(page, "Unit Bin", {1.f, 1.f}, {-kMargin - 410.f, -kMargin - 140.f},
                                        {240.f, 280.f}, kBin);
  engine::GameObject& object = bin.GetGameObject();
  // The tag goes on the object that carries the panel image, not on its caption.
  object.SetTag(GlobalConstants::tag_UiBinPanel);
  UiBuilder::Label(object, "Caption", "Drop here\nto remove", {0.5f, 0.5f}, {}, {200.f, 160.f}, 40.f).wrap = true;
  // Starts hidden. Build hands the bin to the drag system as unitBin.
  object.SetActive(false);
  return object;
}

DraggingImage& BuildDraggingImage(engine::Scene& scene) {
  // A canvas of its own, because a card drawn inside the strip would be cut off by the strip's
  // mask as soon as it was dragged out.
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Dragged Card Canvas", 60);
  engine::GameObject& layer = Stretched(canvas, "Layer");
  engine::GameObject& card = UiBuilder::Child(layer, "Dragged Card");
  UiBuilder::Place(card, {0.5f, 0.5f}, {}, ArmyPageBuilder::CardSize);
  auto& face = card.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(16, kCardFace, kOutline, 4));
  face.type = engine::Image::Type::Sliced;
  // Neither the face nor the figure takes raycasts; otherwise the dragged card would sit under the
  // pointer and hide the bin and everything else that it could be dropped on.
  face.raycastTarget = false;
  engine::GameObject& logo = UiBuilder::Child(card, "Logo");
  UiBuilder::Place(logo, {0.5f, 0.5f}, {}, {140.f, 170.f});
  auto& picture = logo.AddComponent<engine::Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  auto& dragging = card.AddComponent<DraggingImage>();
  // Only the figure is handed over for changing; the face behind it is the same for every card.
  dragging.bgImage = picture;
  card.SetActive(false);
  return dragging;
}

// Lays out one line of the window: caption, value and gain. The value is returned and the gain
// goes out through add, so one call can fill two of the window's fields. The y is measured from
// the panel's top, so lower rows are more negative.
engine::Text& StatRow(engine::GameObject& parent, const char* name, const char* caption, float y,
                      engine::Ref<engine::Text>& add) {
  UiBuilder::Label(parent, (std::string(name) + " Caption").c_str(), caption, {0.f, 1.f}, {520.f, y}, {220.f, 56.f}, 40.f)
      .alignment = engine::TextAnchor::MiddleLeft;
  engine::Text& value = UiBuilder::Label(parent, name, "0", {0.f, 1.f}, {740.f, y}, {180.f, 56.f}, 44.f);
  value.alignment = engine::TextAnchor::MiddleLeft;
  engine::Text& gain = UiBuilder::Label(parent, (std::string(name) + " Add").c_str(), "+ 0", {0.f, 1.f}, {890.f, y},
                                        {140.f, 56.f}, 40.f);
  gain.color = kUpgrade;
  add = gain;
  return value;
}

SelectCardWindow& BuildCardWindow(engine::Scene& scene) {
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Card Window Canvas", 40);
  // The component sits on the canvas and not on the child it shows and hides, so hiding the window
  // does not switch off the component that has to open it again.
  auto& window = canvas.AddComponent<SelectCardWindow>();
  engine::GameObject& shown = Stretched(canvas, "Card Window");
  shown.AddComponent<engine::Image>().color = kBlocker;  // a modal: nothing behind it takes a tap
  window.uiCardInfo = shown;
  engine::Image& body = UiBuilder::Panel(shown, "Content", {0.5f, 0.5f}, {}, {1040.f, 640.f}, kPanel);
  engine::GameObject& content = body.GetGameObject();
  window.content = content;

  engine::GameObject& card = UiBuilder::Child(content, "Card");
  UiBuilder::Place(card, {0.f, 1.f}, {230.f, -250.f}, {340.f, 420.f});
  auto& face = card.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(18, kCardFace, kOutline, 4));
  face.type = engine::Image::Type::Sliced;
  face.raycastTarget = false;
  auto& view = card.AddComponent<UiCollectionCard>();
  engine::GameObject& logo = UiBuilder::Child(card, "Logo");
  UiBuilder::Place(logo, {0.5f, 0.5f}, {0.f, 10.f}, {280.f, 300.f});
  auto& picture = logo.AddComponent<engine::Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  view.unitLogoContainer = picture;
  window.fxPlace = card;
  // Makes a burst of 300 by 380 over the 340 by 420 card, which leaves a rim of 20 all round. It
  // fades to nothing over FxSeconds, and the object is returned to the window, as nothing here
  // removes it.
  window.upgradeFx = [](engine::GameObject& parent) -> engine::GameObject& {
    engine::Image& burst = UiBuilder::Panel(parent, "Upgrade Burst", {0.5f, 0.5f}, {}, {300.f, 380.f}, kGold);
    burst.raycastTarget = false;
    engine::UiTween::Fade(burst, 0.f, SelectCardWindow::FxSeconds);
    return burst.GetGameObject();
  };
  engine::Text& copies = UiBuilder::Label(card, "Copies", "", {0.5f, 0.f}, {0.f, 34.f}, {300.f, 50.f}, 38.f);
  copies.color = {0.15f, 0.15f, 0.2f, 1.f};
  copies.shadowOffset = 0.f;
  view.cardCount = copies;
  // Set once the view has its picture and its copies text, the only two parts of a card that this
  // larger version fills in.
  window.activeCardDraw = view;

  window.nameCont = UiBuilder::Label(content, "Name", "", {0.f, 1.f}, {740.f, -70.f}, {560.f, 80.f}, 64.f);
  window.levelText = UiBuilder::Label(content, "Level", "", {0.f, 1.f}, {740.f, -140.f}, {560.f, 50.f}, 40.f);
  window.health = StatRow(content, "Health", "Health", -220.f, window.healthAdd);
  window.damage = StatRow(content, "Damage", "Damage", -290.f, window.damageAdd);
  // StatRow makes a gain text for every row, but speed has none to show. The ref is caught here
  // only so that the text can be hidden, and the window never gets it.
  engine::Ref<engine::Text> noGain;
  window.moveSpeed = StatRow(content, "Speed", "Speed", -360.f, noGain);
  if (engine::Text* t = noGain.Get()) t->GetGameObject().SetActive(false);

  engine::Button& upgrade = UiBuilder::TextButton(content, "Upgrade Button", "Upgrade", {0.f, 0.f}, {560.f, 90.f},
                                                  {300.f, 110.f}, kUpgrade);
  window.upgrade = upgrade;
  engine::GameObject& price = UiBuilder::Child(content, "Upgrade Price");
  // Sits just above the upgrade button: the button is centred at 90 with a height of 110 and so
  // ends at 145, while this row reaches from 155 to 215.
  UiBuilder::Place(price, {0.f, 0.f}, {560.f, 185.f}, {300.f, 60.f});
  // The coin's object goes to the window separately from the cost text, so the two can be switched
  // independently.
  window.upgradeGoldCoinIcon = Coin(price, {0.f, 0.5f}, {40.f, 0.f}, 48.f).GetGameObject();
  window.upgradeCost = UiBuilder::Label(price, "Cost", "", {0.5f, 0.5f}, {20.f, 0.f}, {240.f, 56.f}, 40.f);
  engine::Button& destroy = UiBuilder::TextButton(content, "Remove Button", "Remove", {0.f, 0.f}, {870.f, 90.f},
                                                  {240.f, 110.f}, kBin);
  // Hidden at first; the window holds the button as destroy.
  destroy.GetGameObject().SetActive(false);
  window.destroy = destroy;
  engine::Button& exit = UiBuilder::TextButton(content, "Close Button", "X", {1.f, 1.f}, {-50.f, -50.f}, {84.f, 84.f},
                                               kBack);
  window.exit = exit;
  // Hidden last, when every part is in place and wired. The canvas itself stays active.
  shown.SetActive(false);
  return window;
}

}  // namespace

// Needs field.setuper and field.spawnPlane to be set, as both are dereferenced without a test;
// field.marker may be null. The strip comes before the player cards and the player cards before
// the window, since each is wired into the next.
ArmyPage ArmyPageBuilder::Build(engine::Scene& scene, engine::GameObject& page, engine::GameObject& homePage,
                                const MenuFieldParts& field) {
  // Set before any card is built. The source belongs to the class and not to one card, so it
  // serves the strip and the window alike.
  UiCollectionCard::SetPictureSource(&CardPicture);
  ArmyPage result;
  MenuSetuper& setuper = *field.setuper;
  setuper.GetGameObject().AddComponent<UIFormationBuilderCardsGetter>();

  // Null only until BuildStrip fills it in; it is dereferenced further down when the player cards
  // are wired.
  UiCardCreator* creator = nullptr;
  engine::ScrollRect& strip = BuildStrip(page, creator);
  UIFormationBuildGoldChecker& budget = BuildBudget(page);
  engine::GameObject& bin = BuildBin(page);
  // Back and Clear stand one above the other in the corner. Back ends 134 below the top and Clear
  // begins at 154, which leaves 20 between them.
  result.back = &UiBuilder::TextButton(page, "Back Button", "Back", {1.f, 1.f}, {-kMargin - 130.f, -kMargin - 55.f},
                                       {260.f, 110.f}, kBack);
  result.clear = &UiBuilder::TextButton(page, "Clear Button", "Clear", {1.f, 1.f},
                                        {-kMargin - 130.f, -kMargin - 185.f}, {260.f, 110.f}, kClear);
  // Between the budget and the buttons, shrinking on a narrow screen; hidden while the bin shows.
  engine::Text& hint = UiBuilder::Label(page, "Hint", "Drag cards onto your half of the field", {0.5f, 1.f},
                                        {0.f, -kMargin - 40.f}, {900.f, 60.f}, 40.f);
  engine::RectTransform& hintRect = engine::RectTransform::Require(hint.GetGameObject());
  // The space kept free on each side: 24 + 380 + 20 = 424 for the budget panel and 24 + 260 + 20 =
  // 304 for the buttons. Both must follow if those widths change.
  constexpr float kLeft = kMargin + 380.f + 20.f, kRight = kMargin + 260.f + 20.f;
  hintRect.anchorMin = {0.f, 1.f};
  hintRect.anchorMax = {1.f, 1.f};
  // Replaces the fixed width of 900 given above, now that the anchors span the page. On a page
  // 1920 wide the hint gets 1920 - 728 = 1192.
  hintRect.sizeDelta = {-(kLeft + kRight), 60.f};
  // The free spaces differ, so the centre shifts by (424 - 304) / 2 = 60. At 1920 wide the hint
  // then runs from 424 to 1616, which is 304 short of the right edge.
  hintRect.anchoredPosition = {(kLeft - kRight) * 0.5f, -kMargin - 40.f};

  auto& build = page.AddComponent<UiFormationBuildSystem>();
  build.spawnPlane = *field.spawnPlane;
  build.unitBin = bin;
  build.draggingImage = BuildDraggingImage(scene);
  // The bin covers 314 to 554 units from the right edge and the hint ends at 304, so the two would
  // overlap if both were shown.
  build.hiddenDuringDrag.emplace_back(hint.GetGameObject());

  auto& cards = page.AddComponent<UiPlayerCards>();
  cards.availableCreator = *creator;
  cards.scroll = strip;
  // The same two buttons are given to the player cards, returned in the result and listed in
  // buttonsToHide below, so each has several users.
  cards.backButton = *result.back;
  cards.clearButton = *result.clear;

  // Built after the player cards because the window keeps them as its cardsController.
  SelectCardWindow& window = BuildCardWindow(scene);
  window.cardsController = cards;
  // Without a marker the window simply has no active unit selection.
  if (field.marker) window.activeUnitSelection = field.marker->GetComponent<ActiveUnitSelection>();
  window.buttonsToHide.emplace_back(result.back->GetGameObject());
  window.buttonsToHide.emplace_back(result.clear->GetGameObject());

  // Back shows the home page through its page button (the deck screen's own handler saves).
  engine::Ref<engine::GameObject> home = homePage;
  // Holds a Ref and not a plain reference, because the click comes long after this function has
  // ended. The page list is also looked up at that moment, and without one the click does nothing
  // here.
  result.back->onClick.Add([home] {
    ScreenSwapping* pages = ScreenSwapping::Instance();
    if (!pages) return;
    for (const engine::Ref<ScreenButton>& button : pages->buttons) {
      // Finds the button by the screen it opens, so the order of the buttons does not matter.
      // Empty entries are skipped, and the first match is selected and ends the search.
      if (button && button->screen.Get() == home.Get()) {
        button->Select();
        return;
      }
    }
  });

  // Done last, so the setuper receives cards and a budget that are already fully wired.
  setuper.playerCards = cards;
  setuper.goldChecker = budget;
  // Plain pointers to components living on scene objects: the result does not own them and is of
  // use only while those objects exist.
  result.cards = &cards;
  result.window = &window;
  return result;
}

}  // namespace game
