/*
 * Owns the game objects, drives their behaviours through the frame and swaps scenes. Attaching a
 * component or changing an object's activity leads to Refresh, which handles Awake, OnEnable and
 * OnDisable; RunPendingStarts adds Start, and the three update phases skip behaviours that have
 * not started. Destruction has two steps: objects are marked dead at once, while FreeDestroyed
 * later sends the last callbacks and releases memory, so a sweep can test a raw pointer with
 * IsAlive. Sweeps go by index because callbacks may append to the lists. EndOfFrame closes the
 * frame by freeing the dead and then applying a pending scene load.
 */
#include "platform/engine/World.hpp"

#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"

#include <algorithm>
#include <exception>

namespace engine {
namespace {
World* g_world = nullptr;
// Slack added to the clock in due-time tests, so that rounding in summed frame times does not push
// an event one frame late.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

World::World() {
    g_world = this;
}

World::~World() {
    // Free everything without callbacks: the run is over.
    for (auto& go : objects_) {
        go->MarkDead();
        for (auto& c : go->components_)
            c->MarkDead();
    }
    // These are raw pointers into components the objects own, so they go before the owners.
    behaviours_.clear();
    objects_.clear();
    // Leaves the pointer alone if a newer world has already taken it over.
    if (g_world == this) g_world = nullptr;
}

World& World::Current() {
    if (!g_world) throw std::logic_error("no world is running");
    return *g_world;
}

bool World::HasCurrent() {
    return g_world != nullptr;
}

void World::ReportError(std::string_view what) {
    ++errorCount_;
    Debug::LogError(what);
}

// Runs one callback so that a std::exception from it is counted and logged, and the sweep carries
// on with the next behaviour.
template <class Fn> void World::Guard(Behaviour& b, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportError(std::string(what) + " of " + b.gameObject().name + ": " + e.what());
    }
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    // A child takes the scene of its root, so one created under a kept-alive object (scene -1) is
    // kept alive too.
    const int scene = parent ? parent->root().gameObject().scene_ : activeScene_.handle;
    objects_.push_back(std::make_unique<GameObject>(GameObject::Passkey{}, std::move(name), scene));
    GameObject& go = *objects_.back();
    // Passing false keeps the fresh local pose, so the object starts at its parent's origin
    // instead of the world's.
    if (parent) go.transform_.SetParent(parent, false);
    return go;
}

void World::DestroyAll() {
    for (auto& go : objects_)
        if (!go->transform_.parent()) MarkDead(*go);
    FreeDestroyed();
}

void World::OnAttached(GameObject& go, Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    behaviours_.push_back(b);
    // The object is queued, not the behaviour; EndBatch then refreshes all its behaviours in
    // component order.
    if (batchDepth_ > 0)
        batchObjects_.push_back(&go);
    else
        Refresh(*b, false);
}

void World::EndBatch() {
    // Batches nest, and only closing the outermost one wakes anything.
    if (--batchDepth_ > 0) return;
    std::vector<GameObject*> pending;
    // Taken out first because an Awake below may open its own batch and fill batchObjects_ again.
    pending.swap(batchObjects_);
    // Drops neighbouring repeats: A, A, B, A becomes A, B, A. The second A does no harm, as
    // Refresh acts only on a difference in state.
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    for (GameObject* go : pending) {
        if (!go->IsAlive()) continue;
        for (size_t i = 0; i < go->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) Refresh(*b, false);
    }
}

void World::Refresh(Behaviour& b, bool hierarchyDeactivated) {
    if (!b.IsAlive()) return;
    GameObject& go = b.gameObject();
    if (!b.awoken_) {
        // Awake waits for an open batch or an inactive object; a later EndBatch or OnActiveChanged
        // comes back here.
        if (batchDepth_ > 0 || !go.activeInHierarchy()) return;
        // Set before the call, so that a Refresh triggered from inside Awake cannot run Awake
        // twice.
        b.awoken_ = true;
        Guard(b, "Awake", [&] { b.Awake(); });
        if (!b.IsAlive()) return;
    }
    // Read after Awake, which may have deactivated or destroyed the object.
    const bool active = go.IsAlive() && go.activeInHierarchy();
    const bool want = active && b.enabled_;
    // enableCalled_ records which callback went out last, so OnEnable and OnDisable strictly
    // alternate however often Refresh runs.
    if (want && !b.enableCalled_) {
        b.enableCalled_ = true;
        Guard(b, "OnEnable", [&] { b.OnEnable(); });
    } else if (!want && b.enableCalled_) {
        b.enableCalled_ = false;
        Guard(b, "OnDisable", [&] { b.OnDisable(); });
    }
    // Routines end when the object goes inactive, but survive when just the behaviour is disabled.
    if (hierarchyDeactivated && !active) StopRoutines(b);
}

void World::OnActiveChanged(GameObject& go, bool wasActiveInHierarchy) {
    const bool now = go.activeInHierarchy();
    if (now == wasActiveInHierarchy) return;
    // The subtree is collected before any callback runs, since callbacks may change the hierarchy.
    // Children switched off themselves are left out with all below them: they were inactive before
    // and remain so.
    std::vector<GameObject*> subtree{&go};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children())
            if (child->gameObject().activeSelf_) subtree.push_back(&child->gameObject());
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) Refresh(*b, !now);
}

void World::StopRoutines(Behaviour& b) {
    // Moved out first, so that the loop does not walk a list that stopping a routine might change.
    auto routines = std::move(b.routines_);
    b.routines_.clear();
    for (auto& r : routines)
        r->Stop();
}

void World::MarkDead(GameObject& go) {
    // Makes repeated destruction harmless and puts each object on the dead list once.
    if (!go.IsAlive()) return;
    go.MarkDead();
    deadObjects_.push_back(&go);
    for (auto& c : go.components_) {
        if (!c->IsAlive()) continue;
        c->MarkDead();
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopRoutines(*b);
    }
    for (Transform* child : go.transform_.children())
        MarkDead(child->gameObject());
}

void World::Destroy(GameObject& object, float delay) {
    if (delay > 0.0f) {
        // The life token is stored beside the raw pointer so that EndOfFrame can tell whether the
        // target died in the meantime without touching it.
        delayed_.push_back({object.life(), &object, nullptr, Time::timeAsDouble() + delay});
        return;
    }
    MarkDead(object);
}

void World::Destroy(Component& component, float delay) {
    if (delay > 0.0f) {
        delayed_.push_back({component.life(), nullptr, &component, Time::timeAsDouble() + delay});
        return;
    }
    if (!component.IsAlive()) return;
    component.MarkDead();
    deadComponents_.push_back(&component);
    if (auto* b = dynamic_cast<Behaviour*>(&component)) StopRoutines(*b);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform_.root().gameObject();
    std::vector<GameObject*> subtree{&root};
    for (size_t i = 0; i < subtree.size(); ++i) {
        // Scene -1 marks an object that ApplyPendingLoad spares. The whole tree is marked from its
        // root, because a load destroys by roots.
        subtree[i]->scene_ = -1;
        for (Transform* child : subtree[i]->transform_.children())
            subtree.push_back(&child->gameObject());
    }
}

void World::FreeDestroyed() {
    // Sends the closing callbacks, at most once each. The flags matter because a component can
    // arrive here twice, once by itself and once through its object. A behaviour that never woke
    // gets no OnDestroy.
    auto farewell = [this](Behaviour& b) {
        if (b.enableCalled_) {
            b.enableCalled_ = false;
            Guard(b, "OnDisable", [&] { b.OnDisable(); });
        }
        if (b.awoken_ && !b.destroyCalled_) {
            b.destroyCalled_ = true;
            Guard(b, "OnDestroy", [&] { b.OnDestroy(); });
        }
    };
    // OnDisable and OnDestroy may destroy more objects, so this repeats until both lists stay
    // empty.
    while (!deadObjects_.empty() || !deadComponents_.empty()) {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        objects.swap(deadObjects_);
        components.swap(deadComponents_);
        for (Component* c : components)
            if (auto* b = dynamic_cast<Behaviour*>(c)) farewell(*b);
        for (GameObject* go : objects)
            for (size_t i = 0; i < go->components_.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) farewell(*b);
    }
    // Pointers are dropped before the components they point to are freed below.
    std::erase_if(behaviours_, [](Behaviour* b) { return !b->IsAlive(); });
    for (auto& go : objects_) {
        if (go->IsAlive())
            std::erase_if(go->components_, [](const auto& c) { return !c->IsAlive(); });
        else if (Transform* parent = go->transform_.parent();
                 parent && parent->gameObject().IsAlive())
            go->transform_.DetachFromParent();
    }
    std::erase_if(objects_, [](const auto& go) { return !go->IsAlive(); });
}

void World::RunPendingStarts() {
    // A Start may create behaviours that need their own Start, and another pass serves them in the
    // same call. The limit ends a chain that keeps spawning: of ten behaviours each created by the
    // previous one's Start, eight start now and two on the next call.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<Behaviour*> pending;
        for (Behaviour* b : behaviours_)
            if (b->IsAlive() && b->enableCalled_ && !b->started_) pending.push_back(b);
        if (pending.empty()) return;
        for (Behaviour* b : pending) {
            // Checked again because an earlier Start in this pass may have disabled or destroyed
            // this one.
            if (!b->IsAlive() || !b->enableCalled_ || b->started_) continue;
            b->started_ = true;
            Guard(*b, "Start", [&] { b->Start(); });
        }
    }
}

void World::FixedUpdate() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->IsAlive() && b->enableCalled_ && b->started_)
            Guard(*b, "FixedUpdate", [&] { b->FixedUpdate(); });
    }
}

void World::Update() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->IsAlive() && b->enableCalled_ && b->started_)
            Guard(*b, "Update", [&] { b->Update(); });
    }
}

void World::LateUpdate() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->IsAlive() && b->enableCalled_ && b->started_)
            Guard(*b, "LateUpdate", [&] { b->LateUpdate(); });
    }
}

void World::ResumeFixedRoutines() {
    ResumeReady(true);
}
void World::ResumeRoutines() {
    ResumeReady(false);
}

// Resumes the routines whose wait is over. It tests the object's activity, not the behaviour's
// enabled state, so routines of a disabled behaviour keep running.
void World::ResumeReady(bool fixedPhase) {
    using Kind = RoutineWait::Kind;
    const int frame = Time::frameCount();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->IsAlive() || !b->gameObject().activeInHierarchy()) continue;
        for (size_t j = 0; j < b->routines_.size(); ++j) {
            // The shared copy keeps the state, and the wait that w refers to, alive if Resume
            // makes the behaviour drop its routines.
            std::shared_ptr<RoutineState> r = b->routines_[j];
            if (r->done) continue;
            const RoutineWait& w = r->wait;
            bool ready = false;
            if (fixedPhase) {
                ready = w.kind == Kind::FixedUpdate;
            } else {
                switch (w.kind) {
                case Kind::None:
                case Kind::NextFrame:
                    // A wait begun in frame 10 ends in frame 11 at the earliest, even if this
                    // sweep reaches the routine again in frame 10.
                    ready = frame > w.frame;
                    break;
                case Kind::Seconds:
                    ready = frame > w.frame && Time::timeAsDouble() + kTimeEpsilon >= w.until;
                    break;
                case Kind::Realtime:
                    ready =
                        frame > w.frame && Time::unscaledTimeAsDouble() + kTimeEpsilon >= w.until;
                    break;
                case Kind::FixedUpdate:
                    ready = false;
                    break;
                case Kind::Until: {
                    if (frame <= w.frame) break;
                    try {
                        ready = w.predicate();
                    } catch (const std::exception& e) {
                        ReportError(std::string("routine wait of ") + b->gameObject().name + ": " +
                                    e.what());
                        r->Stop();
                    }
                    break;
                }
                case Kind::Other:
                    // No frame test here: a waiter later in the sweep can go on in the very frame
                    // in which the other routine finished.
                    ready = !w.other || w.other->done;
                    break;
                }
            }
            if (!ready || r->done) continue;
            r->Resume();
            if (r->error) {
                try {
                    std::rethrow_exception(r->error);
                } catch (const std::exception& e) {
                    ReportError(std::string("routine of ") + b->gameObject().name + ": " +
                                e.what());
                } catch (...) {
                    ReportError(std::string("routine of ") + b->gameObject().name);
                }
                r->error = nullptr;
            }
        }
        // Finished routines are removed after the loop, so the indices stay valid while it runs.
        if (b->IsAlive()) std::erase_if(b->routines_, [](const auto& r) { return r->done; });
    }
}

void World::RunInvokes() {
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->IsAlive() || !b->gameObject().activeInHierarchy() || b->timers_.empty()) continue;
        // Names are copied first, because the invoked methods may add or cancel timers.
        std::vector<std::string> due;
        for (auto& t : b->timers_)
            if (frame > t.frame && now + kTimeEpsilon >= t.due) due.push_back(t.name);
        for (const auto& name : due) {
            // Looked up again, since an earlier call in this loop may have cancelled the timer.
            auto it = std::find_if(b->timers_.begin(), b->timers_.end(), [&](const auto& t) {
                return t.name == name && frame > t.frame && now + kTimeEpsilon >= t.due;
            });
            if (it == b->timers_.end()) continue;
            // A negative rate means a single shot. A repeating timer advances from its due time,
            // not from now, so it does not drift: due 2.0 at rate 0.5 and run at 2.1, it is next
            // due at 2.5. Either change comes before the call, so the method can schedule itself
            // again.
            if (it->rate < 0.0f)
                b->timers_.erase(it);
            else
                it->due += it->rate;
            auto fn = b->invokables_.find(name);
            if (fn == b->invokables_.end()) {
                ReportError("no method named " + name + " on " + b->gameObject().name);
                continue;
            }
            // A copy, so the callable survives if the method changes the table it came from.
            auto call = fn->second;
            Guard(*b, "Invoke", [&] { call(); });
            if (!b->IsAlive()) break;
        }
    }
}

void World::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->IsAlive() && b->gameObject().activeInHierarchy())
            Guard(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    }
}

void World::SendContact(GameObject& target, const std::function<void(Behaviour&)>& fn) {
    if (!target.IsAlive() || !target.activeInHierarchy()) return;
    for (size_t i = 0; i < target.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(target.components_[i].get());
        // Contacts need a woken behaviour, not an enabled one, so disabled behaviours receive them
        // too.
        if (b && b->IsAlive() && b->awoken_) Guard(*b, "contact", [&] { fn(*b); });
        if (!target.IsAlive()) return;
    }
}

void World::SendTriggerEnter(GameObject& t, Collider2D& o) {
    SendContact(t, [&](Behaviour& b) { b.OnTriggerEnter2D(o); });
}
void World::SendTriggerStay(GameObject& t, Collider2D& o) {
    SendContact(t, [&](Behaviour& b) { b.OnTriggerStay2D(o); });
}
void World::SendTriggerExit(GameObject& t, Collider2D& o) {
    SendContact(t, [&](Behaviour& b) { b.OnTriggerExit2D(o); });
}
void World::SendCollisionEnter(GameObject& t, Collision2D& c) {
    SendContact(t, [&](Behaviour& b) { b.OnCollisionEnter2D(c); });
}
void World::SendCollisionExit(GameObject& t, Collision2D& c) {
    SendContact(t, [&](Behaviour& b) { b.OnCollisionExit2D(c); });
}

void World::EndOfFrame() {
    const double now = Time::timeAsDouble();
    std::vector<DelayedDestroy> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
        if (!d.life->alive) return true;
        if (now + kTimeEpsilon < d.due) return false;
        due.push_back(d);
        return true;
    });
    for (const auto& d : due) {
        // Checked a second time because an earlier entry may have killed this one, such as a
        // parent due in the same frame as its child.
        if (!d.life->alive) continue;
        if (d.object)
            MarkDead(*d.object);
        else
            Destroy(*d.component, 0.0f);
    }
    FreeDestroyed();
    ApplyPendingLoad();
}

void World::RegisterScene(std::string name, SceneManager::Builder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool World::IsSceneRegistered(std::string_view name) const {
    return scenes_.contains(name);
}

void World::RequestLoad(std::string_view name, std::shared_ptr<AsyncOperation> op) {
    if (!IsSceneRegistered(name)) {
        ReportError("scene not found: " + std::string(name));
        // Completed even on failure, so that code waiting for the operation does not hang.
        if (op) op->isDone = true;
        return;
    }
    pendingLoad_ = std::string(name);
    pendingOp_ = std::move(op);
    pendingOpFrames_ = 0;
}

void World::ApplyPendingLoad() {
    if (pendingLoad_.empty()) return;
    if (pendingOp_) {
        ++pendingOpFrames_;
        // Progress goes 0.3, 0.6, 0.9, so a load with an operation activates on the third call at
        // the earliest, and holds at 0.9 until activation is allowed. Without an operation it goes
        // ahead on the first call.
        pendingOp_->progress = std::min(0.9f, 0.3f * static_cast<float>(pendingOpFrames_));
        if (pendingOp_->progress < 0.9f || !pendingOp_->allowSceneActivation) return;
    }
    // The request is cleared before any callback runs, so a load requested while this one is
    // applied stays pending for the next call.
    const std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    auto op = std::move(pendingOp_);
    pendingOp_.reset();

    const Scene previous = activeScene_;
    for (auto& go : objects_)
        if (go->scene_ != -1 && !go->transform_.parent()) MarkDead(*go);
    FreeDestroyed();

    // Set before the builder runs, because CreateObject stamps new root objects with this handle.
    // Loading the same scene again gives a new handle.
    activeScene_ = Scene{nextSceneHandle_++, name};
    Debug::Log("scene loaded: " + name);
    // The batch holds back Awake until the whole scene is built, so each Awake can find the other
    // objects. It also closes after a failed builder, and what was built by then still wakes.
    BeginBatch();
    try {
        scenes_.find(name)->second();
    } catch (const std::exception& e) {
        ReportError("building scene " + name + ": " + e.what());
    }
    EndBatch();
    if (op) {
        op->progress = 1.0f;
        op->isDone = true;
    }
    try {
        activeSceneChanged_.Invoke(previous, activeScene_);
    } catch (const std::exception& e) {
        ReportError(std::string("activeSceneChanged: ") + e.what());
    }
}

void World::RegisterTemplate(std::string path, Template::Builder builder) {
    // The path is copied here because the next line moves it into the map key.
    auto t = std::make_unique<Template>(path, std::move(builder));
    templates_[std::move(path)] = std::move(t);
}

const Template* World::FindTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second.get();
}

GameObject& World::Build(const Template& t, Transform* parent, const Vector3* position,
                         const Quaternion* rotation) {
    BeginBatch();
    // The object is named after the last path segment: "ui/Arrow" gives "Arrow". Without a slash,
    // npos + 1 wraps to 0 and the whole path is used.
    GameObject& root = CreateObject(t.path().substr(t.path().rfind('/') + 1), parent);
    root.template_ = &t;
    try {
        t.Build(root);
    } catch (const std::exception& e) {
        ReportError("building template " + t.path() + ": " + e.what());
    }
    // Applied after the builder, to override its pose, and before the batch closes, so that Awake
    // already sees the final one.
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    EndBatch();
    return root;
}

} // namespace engine
