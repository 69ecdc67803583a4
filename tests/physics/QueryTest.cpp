/*
 * Checks which colliders rays, points and circles find, and how layer masks, distance and the
 * trigger setting narrow the result. The constructor builds one scene for the tests, and they
 * query it without taking a world step first.
 */
#include "PhysicsTest.hpp"

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"

using namespace engine;

namespace {

class QueryTest : public PhysicsTest {
  protected:
    // near covers x 1.5 to 2.5 and y -1 to 1 on layer 0 and has no body. far is a circle of radius
    // 0.5 around x 5 on layer 3, with a body. zone is a trigger above the origin, off the
    // horizontal rays.
    QueryTest() {
        GameObject& near = Make("near", {2.0f, 0.0f});
        near.AddComponent<BoxCollider2D>().SetSize({1.0f, 2.0f});
        GameObject& far = Make("far", {5.0f, 0.0f});
        far.layer = 3;
        Body(far, RigidbodyType2D::Kinematic);
        far.AddComponent<CircleCollider2D>();
        GameObject& zone = Make("zone", {0.0f, 3.0f});
        zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    }
    static std::string Name(const Collider2D* c) { return c ? c->name() : "none"; }
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderItMayHit) {
    // The direction has length 2, yet the distance must come back as 1.5 world units, so its
    // length may not scale the result.
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(Name(hit.collider), "near");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    struct Case {
        int mask;
        float distance;
        const char* expected;
    };
    // A ray of length 1 ends before near's face at 1.5. The mask ~1 drops layer 0, so the ray goes
    // on to far; 1 keeps layer 0 alone, and 1 << 5 matches neither.
    for (const Case& c : {Case{Physics2D::AllLayers, 1.0f, "none"}, Case{~1, 100.0f, "far"},
                          Case{1, 100.0f, "near"}, Case{1 << 5, 100.0f, "none"}}) {
        SCOPED_TRACE(c.mask);
        const RaycastHit2D h2 = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, c.distance, c.mask);
        EXPECT_EQ(Name(h2.collider), c.expected);
        if (h2.collider && std::string(c.expected) == "far") {
            EXPECT_EQ(h2.rigidbody, h2.collider->attachedRigidbody());
            // The circle's near side: 5 - 0.5.
            EXPECT_NEAR(h2.point.x, 4.5f, 1e-4f);
        }
    }
}

TEST_F(QueryTest, TriggersAreFoundUnlessTurnedOff) {
    EXPECT_EQ(Name(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}).collider), "zone");
    EXPECT_EQ(Name(Physics2D::OverlapPoint({0.0f, 3.0f})), "zone");
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Name(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}).collider), "none");
    EXPECT_EQ(Name(Physics2D::OverlapPoint({0.0f, 3.0f})), "none");
}

TEST_F(QueryTest, OverlapQueriesFindWhatTouchesThePointOrCircle) {
    struct Case {
        Vector2 center;
        float radius;
        std::vector<std::string> expected;
    };
    // A radius of 0 selects the point query. From x 3.5 both near's face at 2.5 and far's edge at
    // 4.5 are 1 unit away, so radius 1.1 reaches both and 0.9 neither.
    const std::vector<Case> cases{
        {{2.0f, 0.9f}, 0.0f, {"near"}},        {{2.0f, 1.1f}, 0.0f, {}},
        {{3.5f, 0.0f}, 1.1f, {"near", "far"}}, {{3.5f, 0.0f}, 0.9f, {}},
        {{5.0f, 0.0f}, 0.1f, {"far"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        std::vector<std::string> found;
        const auto all = c.radius > 0.0f ? Physics2D::OverlapCircleAll(c.center, c.radius)
                                         : Physics2D::OverlapPointAll(c.center);
        for (Collider2D* col : all)
            found.push_back(col->name());
        // Both lists are sorted because the test does not depend on the order of the results.
        std::sort(found.begin(), found.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
    // far lies at the centre of this circle, but mask 1 leaves out its layer 3.
    EXPECT_EQ(Name(Physics2D::OverlapCircle({5.0f, 0.0f}, 0.1f, 1)), "none");
}

} // namespace
