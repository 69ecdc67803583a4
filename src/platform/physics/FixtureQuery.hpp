#pragma once

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <functional>

namespace engine {

// Runs a lambda for the shapes of a world query (an area or a ray).
class FixtureQuery final : public b2QueryCallback, public b2RayCastCallback {
  public:
    // visit returns false to stop the query.
    using Visit = std::function<bool(b2Fixture& fixture)>;
    // hit returns the fraction to clip the ray to: -1 skips the shape, 0 stops, the shape's
    // own fraction keeps only nearer hits, 1 goes on.
    using Hit = std::function<float(b2Fixture& fixture, const b2Vec2& point, const b2Vec2& normal,
                                    float fraction)>;

    static void Area(const b2World& world, const b2AABB& area, Visit visit);
    static void Ray(const b2World& world, const b2Vec2& from, const b2Vec2& to, Hit hit);

    bool ReportFixture(b2Fixture* fixture) override;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override;

  private:
    Visit visit_;
    Hit hit_;
};

} // namespace engine
