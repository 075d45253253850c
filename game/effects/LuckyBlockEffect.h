#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
struct Template;
}

namespace game {

class Faction;

// What a lucky block gives the faction that opened it. Lives on an effect
// template that the block creates where it stood.
class LuckyBlockEffect : public engine::Component {
 public:
  static constexpr float kFxLifetime = 5.f;

  std::shared_ptr<const engine::Template> fx;  // optional, shown when the effect fires

  // Shows fx (if any), then OverridablePerform.
  void Perform(Faction& faction);
  // A short name of the kind of effect, for the battle's statistics: "explosion", "gold", "unit", "buff".
  virtual const char* Kind() const = 0;

 protected:
  virtual void OverridablePerform(Faction& /*faction*/) {}
};

}  // namespace game
