/*
 * Records engine callbacks as strings in one global list and compares that list with the expected
 * order or counts. Small behaviours are attached to objects, the harness steps frames, and the
 * tests then read the list, the Ref handles or the scene state. The cases cover waking and
 * starting, deferred destruction, activation, exceptions, scene changes and template copies. As
 * the list outlives each harness, it must be cleared before a test relies on it.
 */
#include "support/Harness.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::Harness;

namespace {

// Shared by the Recorder instances, in call order, which is what lets a test compare callbacks
// across objects.
std::vector<std::string> g_calls;

// Appends its label and the callback name, such as "a.Awake", so two recorders in one test can be
// told apart.
class Recorder : public Behaviour {
  public:
    std::string label;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}

  protected:
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

// Spawns a Recorder "child" from its first Update.
class Spawner : public Behaviour {
  protected:
    // Runs each frame, so the flag limits it to one spawn.
    void Update() override {
        if (spawned_) return;
        spawned_ = true;
        GameObject::Create("spawned").AddComponent<Recorder>("c");
    }

  private:
    bool spawned_ = false;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The harness is built first and the list cleared after it, so a test starts from an empty
    // list.
    LifecycleTest() : h(Harness::EngineOnly()) { g_calls.clear(); }
    // Adds a check to each test using this fixture: no error may have been logged. The body runs
    // before h is destroyed, so the count is still readable. A test that provokes errors on
    // purpose has to use plain TEST instead.
    ~LifecycleTest() override { EXPECT_EQ(h.errorCount(), 0); }

    int Count(const std::string& call) const {
        return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call));
    }
    // A call that was not recorded gives g_calls.size(), one past the last valid index.
    size_t IndexOf(const std::string& call) const {
        return static_cast<size_t>(std::find(g_calls.begin(), g_calls.end(), call) -
                                   g_calls.begin());
    }

    Harness h;
};

TEST_F(LifecycleTest, EveryObjectOfASceneWakesBeforeAnyStarts) {
    SceneManager::Register("Two", [] {
        GameObject::Create("a").AddComponent<Recorder>("a");
        GameObject::Create("b").AddComponent<Recorder>("b");
    });
    h.runtime().Boot("Two");
    h.Step();
    // Awake and OnEnable run as a pair per object, whereas Start and Update each go through both
    // objects before the next phase begins.
    const std::vector<std::string> expected{"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                            "a.Start", "b.Start",    "a.Update", "b.Update"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    SceneManager::Register("S", [] { GameObject::Create("spawner").AddComponent<Spawner>(); });
    h.runtime().Boot("S");
    // The spawner's Update creates the object in the middle of this frame.
    h.Step();
    // Awake and OnEnable at once, Start and Update only on the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    h.Step();
    EXPECT_LT(IndexOf("c.Start"), IndexOf("c.Update"));
}

TEST_F(LifecycleTest, DestroyIsDeferredButTheTargetReadsDeadAtOnce) {
    GameObject& go = GameObject::Create("victim");
    auto& rec = go.AddComponent<Recorder>("v");
    GameObject::Create("child", &go.transform()).AddComponent<Recorder>("vc");
    // A Ref can be tested after its target dies, which a plain C++ reference cannot.
    Ref<Recorder> handle(rec);
    h.Step();
    // Drops the waking and first-frame entries, so the counts below cover only what follows
    // Destroy.
    g_calls.clear();

    Destroy(go);
    EXPECT_FALSE(handle);
    // The object still exists in memory until the next Step, so go may be read here. After that
    // Step only handles should be used.
    EXPECT_FALSE(go.IsAlive());
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    // Destroying the parent takes its child out of lookups at the same moment.
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    h.Step();
    // Only the farewell callbacks, and no Update once destroyed.
    EXPECT_EQ(Count("v.Update"), 0);
    EXPECT_EQ(Count("v.OnDisable"), 1);
    EXPECT_EQ(Count("v.OnDestroy"), 1);
    EXPECT_EQ(Count("vc.OnDestroy"), 1);
    EXPECT_TRUE(h.runtime().world().objects().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& go = GameObject::Create("holder");
    auto& rec = go.AddComponent<Recorder>("r");
    Ref<Recorder> handle(rec);
    Ref<GameObject> object(go);
    h.Step();
    Destroy(rec);
    EXPECT_FALSE(handle);
    // The lookup skips the dying component at once, though it is only after the Step that the
    // component list is checked to be empty.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    h.Step();
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->components().empty());
    // Using a dead Ref throws instead of handing back a stale object.
    EXPECT_THROW((void)handle->label, MissingReferenceError);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    GameObject& go = GameObject::Create("later");
    Ref<GameObject> handle(go);
    Destroy(go, 0.5f);
    // 0.4 falls short of the 0.5 delay and 0.4 + 0.2 = 0.6 passes it. The margin on both sides
    // means the exact frame of expiry does not matter.
    h.RunFor(0.4);
    EXPECT_TRUE(handle);
    h.RunFor(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DeactivationPairsEnableCallbacksAndWakesLazily) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>("c");
    h.Step();
    EXPECT_TRUE(g_calls.empty()); // never active: never woken
    // Activation wakes the child inside this call, with no Step needed.
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // One switch off gives one OnDisable. The two OnEnable calls come from the first activation
    // and the second, while Awake is not repeated.
    EXPECT_EQ(Count("c.OnDisable"), 1);
    EXPECT_EQ(Count("c.OnEnable"), 2);
    EXPECT_EQ(Count("c.Awake"), 1);
}

class Throwing : public Behaviour {
  protected:
    void Update() override { throw std::runtime_error("boom"); }
};

// Errors are expected here, which the LifecycleTest fixture would reject, so the list is cleared
// by hand.
TEST(LifecycleErrors, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    g_calls.clear();
    Harness h(Harness::EngineOnly());
    GameObject::Create("bad").AddComponent<Throwing>();
    GameObject::Create("good").AddComponent<Recorder>("g");
    h.Step(2);
    // One error per frame: the behaviour goes on being updated after it has thrown. The object
    // created after it also gets both updates.
    EXPECT_EQ(h.errorCount(), 2);
    EXPECT_TRUE(h.LogContains("Update of bad: boom"));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "g.Update"), 2);
}

class Keeper : public Behaviour {
  protected:
    // Marks its object while waking, well before a scene change could remove it.
    void Awake() override { DontDestroyOnLoad(gameObject()); }
};

class SceneListener : public Behaviour {
  public:
    std::vector<std::string> seen;

  protected:
    // Subscribing in Awake is early enough to catch the change into the first scene. Each entry
    // reads "from>to".
    void Awake() override {
        SceneManager::activeSceneChanged().AddListener(
            *this, [this](Scene from, Scene to) { seen.push_back(from.name + ">" + to.name); });
    }
};

TEST_F(LifecycleTest, SceneLoadKeepsOnlyKeptAliveObjects) {
    SceneManager::Register("A", [] {
        GameObject& keep = GameObject::Create("keep");
        keep.AddComponent<Keeper>();
        keep.AddComponent<SceneListener>();
        GameObject::Create("keptChild", &keep.transform());
        GameObject::Create("local").AddComponent<Recorder>("l");
    });
    SceneManager::Register("B", [] { GameObject::Create("fromB"); });
    h.runtime().Boot("A");
    h.Step();
    // This raw pointer stays usable after the load only because its object is kept alive.
    auto* listener = GameObject::Find("keep")->GetComponent<SceneListener>();
    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A"); // applied at the end of the frame
    h.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("keep/keptChild"), nullptr);
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
    EXPECT_EQ(Count("l.OnDestroy"), 1);
    // The first entry has no name before the arrow because no scene came before A.
    EXPECT_EQ(listener->seen, (std::vector<std::string>{">A", "A>B"}));
    EXPECT_TRUE(h.LogContains("scene loaded: B"));
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressThenSwitches) {
    SceneManager::Register("A", [] {});
    SceneManager::Register("B", [] {});
    h.runtime().Boot("A");
    auto op = SceneManager::LoadSceneAsync("B");
    // Must be cleared before the first Step, or the switch could go ahead.
    op->allowSceneActivation = false;
    h.Step(5);
    // Progress waits at 0.9 however many frames pass, and the old scene stays active until the
    // flag is set. One more Step then completes the switch.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
    op->allowSceneActivation = true;
    h.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
}

TEST_F(LifecycleTest, TemplateCopiesWakeOnceBuiltWholeAndKeepTheirTemplate) {
    Resources::Register("Test/pair", [](GameObject& root) {
        // Measured inside the builder, so the check also holds on a run that begins with earlier
        // entries in the list.
        const size_t before = g_calls.size();
        root.AddComponent<Recorder>("root");
        GameObject::Create("inner", &root.transform()).AddComponent<Recorder>("inner");
        // Nothing wakes while the copy is being built.
        EXPECT_EQ(g_calls.size(), before);
    });
    const Template* t = Resources::Load("Test/pair");
    ASSERT_NE(t, nullptr);
    GameObject& a = Instantiate(*t, Vector3{1, 2, 0}, Quaternion::identity());
    // No Step has run: the copy wakes before Instantiate returns, once root and inner both exist.
    EXPECT_EQ(Count("root.Awake"), 1);
    EXPECT_EQ(Count("inner.Awake"), 1);
    EXPECT_EQ(a.transform().position(), (Vector3{1, 2, 0}));
    EXPECT_NE(a.transform().Find("inner"), nullptr);

    // Changed on the instance, not the template, so the copy below shows that live state is
    // carried over. Its position comes from the arguments instead.
    a.transform().SetLocalScale({-1, 1, 1});
    GameObject& b = Instantiate(a, Vector3{5, 0, 0}, Quaternion::identity());
    EXPECT_EQ(b.transform().localScale(), (Vector3{-1, 1, 1}));
    EXPECT_EQ(b.transform().position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(Count("root.Awake"), 2);
}

TEST(Templates, AMissingTemplateIsLoggedAndNull) {
    Harness h(Harness::EngineOnly());
    // A missing path gives null and a log line, not an exception, so callers have to check the
    // result.
    EXPECT_EQ(Resources::Load("Test/none"), nullptr);
    EXPECT_TRUE(h.LogContains("no template at Test/none"));
}

} // namespace
