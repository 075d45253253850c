/*
 * Draws the reward icons from generated shapes and text, so they need no image files. Coin,
 * Diamond and Xp are a rimmed disc with a glyph on it, made by the same two helpers; Card puts its
 * glyph on an upright panel instead. Each returns the icon's root object, already parented and
 * placed around the parent's centre. Caption stands apart and only styles a label.
 */
#include "game/content/RewardIconArt.h"

#include "engine/core/GameObject.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/UiBuilder.h"

namespace game {
namespace {

constexpr engine::Color kDiamond{0.35f, 0.85f, 1.f, 1.f};
constexpr engine::Color kDiamondDark{0.05f, 0.35f, 0.55f, 1.f};
constexpr engine::Color kXp{0.45f, 0.4f, 0.95f, 1.f};
constexpr engine::Color kXpDark{0.18f, 0.12f, 0.45f, 1.f};
constexpr engine::Color kCardFace{0.95f, 0.9f, 0.77f, 1.f};
constexpr engine::Color kOutline{0.12f, 0.1f, 0.08f, 1.f};

// The 96-unit sprite is fitted to whatever size is asked for, so the rim scales with the icon.
// Raycasts are off so that an icon laid over a button doesn't swallow its taps.
engine::GameObject& Disc(engine::GameObject& parent, const char* name, engine::Vec2 position, float size,
                         engine::Color fill, engine::Color rim) {
  engine::GameObject& icon = UiBuilder::Child(parent, name);
  UiBuilder::Place(icon, {0.5f, 0.5f}, position, {size, size});
  auto& image = icon.AddComponent<engine::Image>();
  image.SetSprite(engine::ShapeArt::Disc(96, fill, rim, 7));
  image.raycastTarget = false;
  return icon;
}

// The text box is as large as the icon and the font half of that: an icon of 80 gets a glyph of
// 40. The shadow is switched off to keep the mark flat on its disc.
void Glyph(engine::GameObject& icon, const char* text, float size, engine::Color color) {
  engine::Text& glyph = UiBuilder::Label(icon, "Glyph", text, {0.5f, 0.5f}, {}, {size, size}, size * 0.5f);
  glyph.fontStyle = engine::FontStyle::Bold;
  glyph.color = color;
  glyph.shadowOffset = 0.f;
}

}  // namespace

engine::GameObject& RewardIconArt::Coin(engine::GameObject& parent, engine::Vec2 position, float size) {
  engine::GameObject& icon = Disc(parent, "Gold Icon", position, size, Gold, GoldDark);
  Glyph(icon, "$", size, GoldDark);
  return icon;
}

engine::GameObject& RewardIconArt::Diamond(engine::GameObject& parent, engine::Vec2 position, float size) {
  engine::GameObject& icon = Disc(parent, "Diamonds Icon", position, size, kDiamond, kDiamondDark);
  // The escapes are the UTF-8 bytes of U+25C6, which keeps the string independent of the source
  // file's encoding.
  Glyph(icon, "\xE2\x97\x86", size, kDiamondDark);  // a black diamond
  return icon;
}

engine::GameObject& RewardIconArt::Xp(engine::GameObject& parent, engine::Vec2 position, float size) {
  engine::GameObject& icon = Disc(parent, "Xp Icon", position, size, kXp, kXpDark);
  Glyph(icon, "XP", size, Ink);
  return icon;
}

engine::GameObject& RewardIconArt::Card(engine::GameObject& parent, engine::Vec2 position, float size) {
  engine::GameObject& icon = UiBuilder::Child(parent, "Card Icon");
  // Size is the card's height; at 100 the card is 72 wide.
  UiBuilder::Place(icon, {0.5f, 0.5f}, position, {size * 0.72f, size});
  auto& face = icon.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(12, kCardFace, kOutline, 4));
  // Slicing keeps the rounded corners in shape when the panel is not square.
  face.type = engine::Image::Type::Sliced;
  face.raycastTarget = false;
  Glyph(icon, "+", size, kOutline);
  return icon;
}

engine::Text& RewardIconArt::Caption(engine::GameObject& parent, std::string_view name, std::string_view text,
                                     engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                                     engine::Color color) {
  engine::Text& label = UiBuilder::Label(parent, name, text, anchor, position, size, fontSize);
  label.fontStyle = engine::FontStyle::Bold;
  label.color = color;
  // The shadow grows with the text: a font size of 50 gives an offset of 3.5.
  label.shadowOffset = fontSize * 0.07f;
  label.shadowColor = {0.f, 0.f, 0.f, 0.9f};
  return label;
}

}  // namespace game
