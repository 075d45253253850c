#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/profile/RewardResult.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UiSpriteContainer;

// The picture of a card in the reward views, drawn by the content layer.
using CardPictureFn = std::function<engine::Sprite(const UnitCard& card)>;

// The card view inside a reward: picture, name and the copies toward the next level.
struct RewardCardView {
  engine::Ref<engine::GameObject> root;
  engine::Ref<UiSpriteContainer> picture;
  engine::Ref<engine::Image> progressFill;
  engine::Ref<engine::Text> progressText;
  CardPictureFn pictureFor;

  void Show(const UnitCard& card) const;
};

// One chest result as the opening shows it, one at a time. The opening has
// granted it already; showing it grants nothing.
class RewardElement : public engine::Component {
 public:
  static constexpr const char* NewText = "NEW!";

  engine::Ref<engine::Text> amountContainer;
  engine::Ref<engine::Text> nameContainer;
  engine::Ref<engine::GameObject> goldIcon;
  engine::Ref<engine::GameObject> diamondsIcon;
  RewardCardView card;
  std::function<void(RewardElement&)> returnResult;
  RewardResult result;

  void Initialize(const RewardResult& granted);
  void Init();
};

// A tile of the chest's summary.
class RewardElementDemo : public engine::Component {
 public:
  engine::Ref<engine::Text> amountContainer;
  engine::Ref<engine::GameObject> goldIcon;
  engine::Ref<engine::GameObject> diamondsIcon;
  RewardCardView card;

  void Init(ChestRewardType type, int amount, const UnitCardPtr& cardRef);
  void SetAmount(std::string_view text);
};

}  // namespace game
