#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider2D;
class Collision2D;

// A component with engine callbacks, timed routines and calls by name.
//
// Callback order for one behaviour: Awake (when its object is first active), OnEnable (each
// time it becomes enabled and active), Start (once, before its first FixedUpdate or Update),
// then per frame FixedUpdate (per physics step), contact callbacks (after each step),
// Update, routines, calls by name, LateUpdate. OnDisable when it stops being enabled and
// active; OnDestroy at the end of the frame in which it (or its object) was destroyed.
// Every object of a scene or template wakes before any of them runs Start.
// A destroyed behaviour gets only its OnDisable and OnDestroy after that.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine: it runs synchronously to its first wait. Routines end with their
    // behaviour and when its object is deactivated (not when only the behaviour is disabled).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Calls by name, in scaled time. A name must be registered before it is invoked.
    void RegisterInvokable(std::string name, std::function<void()> method);
    void Invoke(std::string_view name, float delaySeconds);
    void InvokeRepeating(std::string_view name, float delaySeconds, float rateSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact callbacks run after the physics step; they may change bodies and destroy
    // objects.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

  private:
    friend class World;

    struct InvokeTimer {
        std::string name;
        double due = 0.0;
        float rate = -1.0f; // below 0: one call
        int frame = 0;
    };

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyCalled_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::unordered_map<std::string, std::function<void()>> invokables_;
    std::vector<InvokeTimer> timers_;
};

} // namespace engine
