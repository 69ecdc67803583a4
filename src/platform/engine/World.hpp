#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Template.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Every live object, the scenes, and the dispatch of the callbacks. One world runs at a time
// (owned by the Runtime); the static facades reach it through Current().
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    GameObject& CreateObject(std::string name, Transform* parent);
    // Destroys every object, kept-alive ones too, with their OnDisable and OnDestroy.
    void DestroyAll();
    void Destroy(GameObject& object, float delay);
    void Destroy(Component& component, float delay);
    void DontDestroyOnLoad(GameObject& object);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // While a batch is open, new behaviours wait to wake until it closes.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Frame phases, in the order the frame loop calls them.
    void RunPendingStarts();
    void FixedUpdate();
    void ResumeFixedRoutines();
    void Update();
    void ResumeRoutines();
    void RunInvokes();
    void LateUpdate();
    void EndOfFrame();
    void SendApplicationPause(bool paused);

    // Contact delivery to every live behaviour of the object (physics layer).
    void SendTriggerEnter(GameObject& target, Collider2D& other);
    void SendTriggerStay(GameObject& target, Collider2D& other);
    void SendTriggerExit(GameObject& target, Collider2D& other);
    void SendCollisionEnter(GameObject& target, Collision2D& collision);
    void SendCollisionExit(GameObject& target, Collision2D& collision);

    // Scenes.
    void RegisterScene(std::string name, SceneManager::Builder builder);
    bool IsSceneRegistered(std::string_view name) const;
    void RequestLoad(std::string_view name, std::shared_ptr<AsyncOperation> op);
    const Scene& activeScene() const { return activeScene_; }
    Event<Scene, Scene>& activeSceneChanged() { return activeSceneChanged_; }
    bool loadPending() const { return !pendingLoad_.empty(); }

    // Templates.
    void RegisterTemplate(std::string path, Template::Builder builder);
    const Template* FindTemplate(std::string_view path) const;
    // Builds a template; the pose, when given, replaces the one the builder set.
    GameObject& Build(const Template& t, Transform* parent, const Vector3* position,
                      const Quaternion* rotation);

    // Callback failures caught and logged so far (tests expect none).
    int errorCount() const { return errorCount_; }
    void ReportError(std::string_view what);

    // Brings a behaviour's wake and enable state in line with its object (internal).
    void Refresh(Behaviour& b, bool hierarchyDeactivated);
    void OnAttached(GameObject& go, Component& c);
    void OnActiveChanged(GameObject& go, bool wasActiveInHierarchy);

  private:
    template <class Fn> void Guard(Behaviour& b, const char* what, Fn&& fn);
    void MarkDead(GameObject& go);
    void StopRoutines(Behaviour& b);
    void FreeDestroyed();
    void ApplyPendingLoad();
    void ResumeReady(bool fixedPhase);
    void SendContact(GameObject& target, const std::function<void(Behaviour&)>& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<GameObject*> batchObjects_;
    int batchDepth_ = 0;

    struct DelayedDestroy {
        std::shared_ptr<LifeToken> life;
        GameObject* object = nullptr;
        Component* component = nullptr;
        double due = 0.0;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<GameObject*> deadObjects_;
    std::vector<Component*> deadComponents_;

    std::map<std::string, SceneManager::Builder, std::less<>> scenes_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    Scene activeScene_;
    int nextSceneHandle_ = 1;
    std::string pendingLoad_;
    std::shared_ptr<AsyncOperation> pendingOp_;
    int pendingOpFrames_ = 0;
    Event<Scene, Scene> activeSceneChanged_;
    int errorCount_ = 0;
};

} // namespace engine
