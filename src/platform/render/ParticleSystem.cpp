/*
 * Ages and moves particles each frame, emits new ones and draws them as tinted quads. Update
 * passes the frame time to Simulate, which moves what is alive before it emits, so new particles
 * start at age zero. Play resets the cycle clock, the burst index and the fractional credit that
 * Simulate advances; after Stop, particles left alive keep moving.
 */
#include "platform/render/ParticleSystem.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    playing_ = emitting_ = true;
    cycleTime_ = 0.0f;
    emitCredit_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::RandomIn(Range r) {
    return r.min + (r.max - r.min) * std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
}

// Stops at maxParticles; what does not fit is dropped, not kept for later.
void ParticleSystem::Emit(int count) {
    const Vector3 origin3 = transform().position();
    const Vector2 origin{origin3.x, origin3.y};
    const Vector3 up3 = transform().up();
    const float baseAngle = std::atan2(up3.y, up3.x);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        const float spread = Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
        const float a = baseAngle + RandomIn({-spread, spread});
        const Vector2 dir{std::cos(a), std::sin(a)};
        // The square root spreads particles evenly over the circle's area: a draw of 0.25 gives
        // half the radius, which encloses a quarter of the area.
        const float r = shapeRadius * std::sqrt(RandomIn({0.0f, 1.0f}));
        const float ra = RandomIn({0.0f, 2.0f * Mathf::PI});
        p.position = origin + Vector2{std::cos(ra), std::sin(ra)} * r;
        p.velocity = dir * RandomIn(startSpeed);
        // Submit divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(0.01f, RandomIn(startLifetime));
        p.size = RandomIn(startSize);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    for (auto& p : particles_) {
        p.age += seconds;
        p.velocity.y -= kGravity * gravityModifier * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        auto byTime = [](const Burst& a, const Burst& b) { return a.time < b.time; };
        // nextBurst_ walks the bursts in time order, but the public list can be filled in any
        // order.
        if (!std::is_sorted(bursts.begin(), bursts.end(), byTime))
            std::stable_sort(bursts.begin(), bursts.end(), byTime);
        const float before = cycleTime_;
        cycleTime_ += seconds;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_) {
            Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // Only time within the duration earns credit, and the fraction carries over: at a rate of
        // 10 and steps of 0.04 s the credit goes 0.4, 0.8, 1.2, which emits one particle and
        // leaves 0.2.
        emitCredit_ += rateOverTime * (std::min(cycleTime_, duration) - std::min(before, duration));
        const int whole = static_cast<int>(emitCredit_);
        if (whole > 0) {
            Emit(whole);
            emitCredit_ -= static_cast<float>(whole);
        }
        if (cycleTime_ >= duration) {
            if (loop) {
                // The overshoot starts the next cycle: with a duration of 1, a clock at 1.05
                // becomes 0.05 and bursts due before that fire at once. The lower bound keeps a
                // zero duration out of fmod.
                cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
                while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < cycleTime_) {
                    Emit(bursts[nextBurst_].count);
                    ++nextBurst_;
                }
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Submit(DrawList& list, const Camera& camera) const {
    if (particles_.empty()) return;
    const auto picture = sprite ? sprite : Sprite::Load("particle");
    DrawCommand cmd = NewCommand(DrawSource::Particles, startColor);
    cmd.sprite = picture;
    const Rect uv = picture ? picture->uv() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    float largest = 0.0f;
    for (const auto& p : particles_) {
        const float life = p.age / p.lifetime;
        // A size of 0.2 with an endSizeFactor of 0.5 is 0.15 across at half life, so half is
        // 0.075.
        const float half = p.size * Mathf::Lerp(1.0f, endSizeFactor, life) * 0.5f;
        const Color g = colorOverLifetime.Evaluate(life);
        const Color c{p.color.r * g.r, p.color.g * g.g, p.color.b * g.b, p.color.a * g.a};
        auto s = [&](float dx, float dy) {
            const Vector3 v =
                camera.WorldToScreenPoint({p.position.x + dx, p.position.y + dy, 0.0f});
            return Vector2{v.x, v.y};
        };
        const Vector2 corners[4] = {s(-half, -half), s(half, -half), s(half, half), s(-half, half)};
        cmd.AddQuad(corners, uv, c);
        largest = std::max(largest, corners[1].x - corners[0].x);
    }
    cmd.UpdateBounds();
    // The widest particle sets the scale, so the shared picture is rasterised finely enough for
    // it.
    if (picture) cmd.pictureScale = largest / picture->size().x;
    list.Add(std::move(cmd));
}

} // namespace engine
