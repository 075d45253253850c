/*
 * Builds a plain screen from a camera, a canvas, a full backdrop and two text bands, with nothing
 * on it to press. Registration only stores the message inside the scene's builder; the text is
 * shortened and laid out when the scene is built.
 */
#include "game/content/ContentErrorScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/UiBuilder.h"

namespace game {
namespace {

// The screen shows this many lines of the message; the log has all of them.
constexpr std::size_t kShownLines = 12;

// Each pass moves on to the next line break. Twelve non-empty lines joined by eleven breaks run
// out of breaks, so the message comes back whole; with thirteen, the cut falls at the twelfth
// break and the note is added.
std::string ShownPart(const std::string& message) {
  std::size_t end = 0;
  for (std::size_t line = 0; line < kShownLines && end != std::string::npos; ++line) {
    end = message.find('\n', end == 0 ? 0 : end + 1);
  }
  if (end == std::string::npos) return message;
  return message.substr(0, end) + "\n... (the log lists the rest)";
}

// Makes a text band anchored to the parent's top edge and as wide as the parent less its margins.
// The top is counted downwards, hence the minus sign: the title at 40 with height 100 ends at 140,
// and the body starts at 160.
engine::Text& BandText(engine::GameObject& parent, std::string_view name, float top, float height, float fontSize) {
  engine::GameObject& object = UiBuilder::Child(parent, name);
  engine::RectTransform& rect = engine::RectTransform::Require(object);
  rect.anchorMin = {0.f, 1.f};
  rect.anchorMax = {1.f, 1.f};
  rect.pivot = {0.5f, 1.f};
  rect.anchoredPosition = {0.f, -top};
  rect.sizeDelta = {-80.f, height};  // 40 units of margin on each side
  auto& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.wrap = true;
  text.alignment = engine::TextAnchor::UpperLeft;
  return text;
}

void BuildScreen(engine::Scene& scene, const std::string& message) {
  engine::GameObject& cam = scene.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<engine::Camera>().backgroundColor = {0.16f, 0.1f, 0.1f, 1.f};
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Content Error Canvas");
  engine::GameObject& backdrop = UiBuilder::Child(canvas, "Backdrop");
  engine::RectTransform::Require(backdrop).Stretch();
  backdrop.AddComponent<engine::Image>().color = {0.16f, 0.1f, 0.1f, 1.f};
  engine::Text& title = BandText(canvas, "Title", 40.f, 100.f, 72.f);
  title.SetText("Stick Crowns cannot start");
  title.fontStyle = engine::FontStyle::Bold;
  title.wrap = false;
  title.shrinkToFit = true;  // one line even on a narrow phone
  title.color = {1.f, 0.82f, 0.55f, 1.f};
  engine::Text& body = BandText(canvas, "Problems", 160.f, 1700.f, 38.f);
  body.SetText(ShownPart(message));
  body.color = {0.96f, 0.94f, 0.9f, 1.f};
}

}  // namespace

// The message is moved into the builder, which keeps its own copy, so the caller's string need not
// outlive this call.
void RegisterContentErrorScene(std::string message) {
  engine::Engine::RegisterScene(std::string(ContentErrorSceneName),
                                [message = std::move(message)](engine::Scene& scene) { BuildScreen(scene, message); });
}

}  // namespace game
