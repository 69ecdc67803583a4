/*
 * Drops tagged objects onto a figure's head, body and leg zones and checks which reports reach the
 * figure. The figure is a stand-alone HitTarget, so the zone scripts are tested through that
 * interface and not through a real archer. An object travels from Enter through the physics step
 * to a zone's script, which calls the figure, which appends a line to its reports.
 */
#include "archery/BodyScript.hpp"
#include "archery/HeadScript.hpp"
#include "archery/HitTarget.hpp"
#include "archery/HitZone.hpp"
#include "archery/LegScript.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
using testing_support::Harness;

namespace {

// A figure of some other mode (a training dummy, say): it records what its zones report.
class Dummy : public engine::Behaviour, public HitTarget {
  public:
    std::vector<std::string> reports;
    // The figure itself decides which arrows count as hostile. That is why "Arrow" and
    // "EnemyArrow" go unreported in the tests below.
    std::string_view HostileArrowTag() const override { return "PracticeArrow"; }
    void ArrowHit(HitPart part, const HitZone& zone, GameObject& arrow) override {
        // Indexed by the value of HitPart, so the names must stay in the order of that enum.
        static constexpr const char* kParts[] = {"head", "body", "leg"};
        reports.push_back(std::string(kParts[static_cast<int>(part)]) + " " + arrow.name);
        // Leaves the arrow attached to the zone it hit; the first test checks the arrow's new
        // parent.
        zone.Keep(arrow);
    }
    void FireHit(const HitZone& zone) override { reports.push_back("fire " + zone.Zone().name); }
    void BatHit() override { reports.push_back("bat"); }
};

// The zones are unit boxes centred at heights 2, 0 and -2, so gaps of one unit lie between them
// and a small object touches one zone at a time.
class HitDispatchTest : public ::testing::Test {
  protected:
    HitDispatchTest() : h(Harness::EngineOnly()) {
        GameObject& root = GameObject::Create("dummy");
        dummy = &root.AddComponent<Dummy>();
        Zone(root, "head", 2.0f).AddComponent<HeadScript>();
        Zone(root, "body", 0.0f).AddComponent<BodyScript>();
        Zone(root, "legs", -2.0f).AddComponent<LegScript>();
        h.Step();
    }
    // Runs after each test of this fixture, so none of them may cause an engine error, even where
    // only the reports are compared.
    ~HitDispatchTest() override { EXPECT_EQ(h.errorCount(), 0); }

    // Kinematic bodies keep the zones where they are placed, and trigger colliders report contact
    // without pushing anything away.
    static GameObject& Zone(GameObject& figure, std::string name, float y) {
        GameObject& zone = GameObject::Create(std::move(name), &figure.transform());
        zone.transform().SetLocalPosition({0.0f, y, 0.0f});
        zone.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& box = zone.AddComponent<engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({1.0f, 1.0f});
        return zone;
    }

    // Something tagged tag appears at (x, y).
    GameObject& Enter(std::string name, std::string tag, float y, float x = 0.0f) {
        GameObject& thing = GameObject::Create(std::move(name));
        thing.tag = std::move(tag);
        thing.transform().SetPosition({x, y, 0.0f});
        auto& body = thing.AddComponent<engine::Rigidbody2D>();
        // Without gravity the object stays at its height and cannot fall into the zone below.
        body.SetGravityScale(0.0f);
        auto& box = thing.AddComponent<engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({0.2f, 0.2f});
        // Gives physics a few frames to notice the overlap, so callers can read the reports at
        // once.
        h.Step(3);
        return thing;
    }

    Harness h;
    Dummy* dummy = nullptr;
};

} // namespace

TEST_F(HitDispatchTest, HostileArrowsReachTheFigureByZone) {
    GameObject& a = Enter("a1", "PracticeArrow", 2.0f);
    Enter("a2", "PracticeArrow", 0.0f);
    Enter("a3", "PracticeArrow", -2.0f);
    // Each arrow has been reported before the next one is created, so the order of the list is
    // fixed.
    EXPECT_EQ(dummy->reports, (std::vector<std::string>{"head a1", "body a2", "leg a3"}));
    EXPECT_EQ(a.transform().parent()->gameObject().name, "head");
}

TEST_F(HitDispatchTest, FireBurnsHeadAndBodyAndBatsBiteHeadAndLegs) {
    const struct {
        const char* tag;
        float y;
        // Null means that the figure must hear nothing.
        const char* report;
    } cases[] = {{"DragonFire", 2.0f, "fire head"},
                 {"DragonFire", 0.0f, "fire body"},
                 {"DragonFire", -2.0f, nullptr},
                 {"Bat", 2.0f, "bat"},
                 {"Bat", 0.0f, nullptr},
                 {"Bat", -2.0f, "bat"},
                 {"Arrow", 0.0f, nullptr},
                 {"EnemyArrow", 2.0f, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " at " << c.y);
        dummy->reports.clear();
        // Removed after each case so that it cannot touch a zone again in the next one. The report
        // is already recorded by the time Enter returns.
        engine::Destroy(Enter("thing", c.tag, c.y));
        h.Step();
        if (c.report)
            EXPECT_EQ(dummy->reports, std::vector<std::string>{c.report});
        else
            EXPECT_TRUE(dummy->reports.empty());
    }
}

TEST_F(HitDispatchTest, ZonesWithoutAFigureReportNothing) {
    // This head zone has a parent that is no HitTarget. It stands at x = 5, well clear of the
    // dummy at x = 0, so any report would have to come from the loose zone.
    GameObject& loose = GameObject::Create("loose");
    loose.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Zone(loose, "head", 0.0f).AddComponent<HeadScript>();
    h.Step();
    GameObject& arrow = Enter("a", "PracticeArrow", 0.0f, 5.0f);
    // With no figure to accept it, the arrow is not attached to the zone.
    EXPECT_EQ(arrow.transform().parent(), nullptr);
    EXPECT_TRUE(dummy->reports.empty());
}
