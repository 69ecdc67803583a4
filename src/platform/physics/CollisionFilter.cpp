/*
 * Decides whether two colliders may touch, using a symmetric bit matrix of ignored layers and a
 * set of ignored id pairs. Box2D enters through ShouldCollide, which turns fixtures into colliders
 * and hands them to Allows. The setters here only store rules; they touch no contact that already
 * exists.
 */
#include "platform/physics/CollisionFilter.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/physics/Collider2D.hpp"

#include <box2d/b2_fixture.h>

#include <algorithm>

namespace engine {
namespace {
int LayerIndex(int layer) {
    // In C++ % keeps the sign, so the added 32 brings negative layers into range: -1 becomes -1 +
    // 32 = 31, and 33 becomes 1.
    return ((layer % CollisionFilter::kLayers) + CollisionFilter::kLayers) %
           CollisionFilter::kLayers;
}

// Box2D 2.4 reads user data through a non-const accessor only.
const Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<const Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
} // namespace

bool CollisionFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return ca && cb && Allows(*ca, *cb);
}

bool CollisionFilter::Allows(const Collider2D& a, const Collider2D& b) const {
    if (!a.IsAlive() || !b.IsAlive()) return false;
    if (LayersIgnored(a.gameObject().layer, b.gameObject().layer)) return false;
    return ignoredPairs_.empty() || !PairIgnored(a, b);
}

void CollisionFilter::IgnoreLayers(int a, int b, bool ignore) {
    const int la = LayerIndex(a);
    const int lb = LayerIndex(b);
    if (ignore) {
        // Both rows are written so that argument order never matters: ignoring 3 and 5 sets bit 5
        // in row 3 and bit 3 in row 5.
        ignoredLayers_[la] |= 1u << lb;
        ignoredLayers_[lb] |= 1u << la;
    } else {
        ignoredLayers_[la] &= ~(1u << lb);
        ignoredLayers_[lb] &= ~(1u << la);
    }
}

bool CollisionFilter::LayersIgnored(int a, int b) const {
    return (ignoredLayers_[LayerIndex(a)] >> LayerIndex(b)) & 1u;
}

void CollisionFilter::IgnorePair(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (ignore)
        ignoredPairs_.insert(Key(a, b));
    else
        ignoredPairs_.erase(Key(a, b));
}

bool CollisionFilter::PairIgnored(const Collider2D& a, const Collider2D& b) const {
    return ignoredPairs_.contains(Key(a, b));
}

void CollisionFilter::Forget(const Collider2D& collider) {
    const std::uint64_t id = collider.id();
    std::erase_if(ignoredPairs_, [id](const auto& p) { return p.first == id || p.second == id; });
}

std::pair<std::uint64_t, std::uint64_t> CollisionFilter::Key(const Collider2D& a,
                                                             const Collider2D& b) {
    // Smaller id first, so colliders 7 and 4 give (4, 7) whichever way round they are passed.
    return std::minmax(a.id(), b.id());
}

} // namespace engine
