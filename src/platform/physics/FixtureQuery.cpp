/*
 * Adapts Box2D's query callbacks to lambdas: Area and Ray store the lambda in a local object that
 * lives for the one query, and the matching ReportFixture overload passes its return value back to
 * Box2D.
 */
#include "platform/physics/FixtureQuery.hpp"

namespace engine {

void FixtureQuery::Area(const b2World& world, const b2AABB& area, Visit visit) {
    FixtureQuery q;
    q.visit_ = std::move(visit);
    world.QueryAABB(&q, area);
}

void FixtureQuery::Ray(const b2World& world, const b2Vec2& from, const b2Vec2& to, Hit hit) {
    FixtureQuery q;
    q.hit_ = std::move(hit);
    world.RayCast(&q, from, to);
}

bool FixtureQuery::ReportFixture(b2Fixture* fixture) {
    return visit_(*fixture);
}

float FixtureQuery::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                  float fraction) {
    return hit_(*fixture, point, normal, fraction);
}

} // namespace engine
