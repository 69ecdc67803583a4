#pragma once

#include "platform/engine/Event.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Scene {
    int handle = 0;
    std::string name;
    bool IsValid() const { return !name.empty(); }
};

// Progress of an asynchronous scene load. The scene switches at the end of the frame in
// which progress reaches 0.9, when allowSceneActivation is set.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Scenes are registered builders by name. A load is applied at the end of the frame: every
// object not kept alive is destroyed, the builder runs, every new object wakes, and
// activeSceneChanged fires.
class SceneManager {
  public:
    using Builder = std::function<void()>;
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene GetActiveScene();
    // (previous scene, new scene)
    static Event<Scene, Scene>& activeSceneChanged();
};

} // namespace engine
