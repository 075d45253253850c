#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Base of scene components that exist once per scene. The first one created
// after the previous instance died becomes Instance; Instance reads null once
// its component is destroyed. Creation work goes in OverrideableCreate.
template <class T>
class LazySingleton : public engine::Component {
 public:
  static T* Instance() { return s_instance.Get(); }

  void Awake() override {
    if (!s_instance) s_instance = static_cast<T*>(this);
    OverrideableCreate();
  }

 protected:
  virtual void OverrideableCreate() {}
  static void SetInstance(T* instance) { s_instance = instance; }

 private:
  static inline engine::Ref<T> s_instance;
};

}  // namespace game
