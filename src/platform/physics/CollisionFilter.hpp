#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace engine {

class Collider2D;

// Which colliders may touch: the layer collision matrix and the ignored collider pairs.
// Box2D asks it when a pair of shapes first overlaps; the overlap pass and queries ask too.
class CollisionFilter final : public b2ContactFilter {
  public:
    static constexpr int kLayers = 32;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    bool Allows(const Collider2D& a, const Collider2D& b) const;

    // Layers outside 0..31 are taken modulo 32.
    void IgnoreLayers(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const;
    void IgnorePair(const Collider2D& a, const Collider2D& b, bool ignore);
    bool PairIgnored(const Collider2D& a, const Collider2D& b) const;
    // Drops the ignored pairs of a collider that goes away.
    void Forget(const Collider2D& collider);

  private:
    static std::pair<std::uint64_t, std::uint64_t> Key(const Collider2D& a, const Collider2D& b);

    std::array<std::uint32_t, kLayers> ignoredLayers_{};
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs_;
};

} // namespace engine
