#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/core/LazySingleton.h"

namespace engine {
class Transform;
}

namespace game {

// What Load<T> can read: templates, text, JSON records and animation controllers.
template <class T>
struct ResourceLoader;
template <>
struct ResourceLoader<engine::Template> {
  static std::shared_ptr<const engine::Template> Load(std::string_view path) {
    return engine::Resources::LoadTemplate(path);
  }
};
template <>
struct ResourceLoader<std::string> {
  static std::shared_ptr<const std::string> Load(std::string_view path) {
    auto text = engine::Resources::LoadText(path);
    return text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
  }
};
template <>
struct ResourceLoader<nlohmann::json> {
  static std::shared_ptr<const nlohmann::json> Load(std::string_view path) {
    auto json = engine::Resources::LoadJson(path);
    return json ? std::make_shared<const nlohmann::json>(std::move(*json)) : nullptr;
  }
};

template <>
struct ResourceLoader<engine::RuntimeAnimatorController> {
  static std::shared_ptr<const engine::RuntimeAnimatorController> Load(std::string_view path) {
    return engine::AnimatorControllerRegistry::Load(path);
  }
};

// A per-scene cache of resources by path, emptied when its scene unloads.
class CachedResourcesLoader : public LazySingleton<CachedResourcesLoader> {
 public:
  static constexpr const char* goName = "CachedResourcesLoader";

  // Creates the scene's loader under `parent`; logs an error if one is alive.
  static CachedResourcesLoader* New(engine::Transform* parent);

  // A missing resource is cached as none too; a path cached under another
  // type is a type error (logged) and returns none.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path) {
    auto it = loadedResourceLibrary.find(path);
    if (it == loadedResourceLibrary.end()) {
      std::shared_ptr<const T> loaded = ResourceLoader<T>::Load(path);
      loadedResourceLibrary.emplace(std::string(path), Entry{std::type_index(typeid(T)), loaded});
      ++m_loads;
      return loaded;
    }
    if (it->second.type != std::type_index(typeid(T))) {
      ReportTypeError(path);
      return nullptr;
    }
    return std::static_pointer_cast<const T>(it->second.object);
  }

  int LoadCount() const { return m_loads; }
  std::size_t CachedCount() const { return loadedResourceLibrary.size(); }

 protected:
  void OverrideableCreate() override;

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<const void> object;
  };
  void OnSceneUnloaded(const engine::Scene& scene);
  void ReportTypeError(std::string_view path) const;

  std::map<std::string, Entry, std::less<>> loadedResourceLibrary;
  engine::Ref<engine::Scene> currentScene;
  engine::EventConnection m_unloadConnection;
  int m_loads = 0;
};

}  // namespace game
