#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/Gradient.hpp"
#include "platform/render/Sprite.hpp"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine {

// A simple particle effect: bursts and steady emission from the object's position, particles
// flying outward in a cone around the object's up direction, pulled by gravity, fading
// through a colour gradient. Simulated in scaled time in world space, headless runs too.
class ParticleSystem : public Drawable {
  public:
    struct Range {
        float min = 1.0f;
        float max = 1.0f;
    };
    struct Burst {
        float time = 0.0f; // seconds into each cycle
        int count = 10;
    };
    struct Particle {
        Vector2 position; // world units
        Vector2 velocity; // world units per second
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color;
    };

    float duration = 1.0f; // seconds of one cycle
    bool loop = false;
    bool playOnAwake = true;
    Range startLifetime{1.0f, 1.0f}; // seconds
    Range startSpeed{2.0f, 4.0f};    // world units per second
    Range startSize{0.2f, 0.2f};     // world units
    Color startColor = Color::white();
    // Multiplies the start colour over each particle's life.
    Gradient colorOverLifetime;
    // Size at the end of a particle's life, as a share of its start size.
    float endSizeFactor = 1.0f;
    // Multiple of 9.81 world units per second squared, downward.
    float gravityModifier = 0.0f;
    float rateOverTime = 0.0f; // particles per second while emitting
    std::vector<Burst> bursts;
    int maxParticles = 200;
    float shapeRadius = 0.0f;  // particles start anywhere in this circle, world units
    float shapeAngle = 180.0f; // half-angle of the cone of directions, degrees (180: all)
    // The picture of one particle; null: the round "particle" sprite.
    std::shared_ptr<const Sprite> sprite;

    // Starts a cycle from its beginning (keeps live particles).
    void Play();
    // Stops emitting; live particles fly on, or vanish with clear.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits count particles now, playing or not.
    void Emit(int count);
    // From Play until Stop, or until a cycle that does not loop is over and its last particle
    // has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the effect by seconds (called each frame with the scaled delta).
    void Simulate(float seconds);
    // Seeds the effect's own generator (the game's random sequence is never drawn from).
    void SetSeed(std::uint32_t seed) { rng_.seed(seed); }

    void Submit(DrawList& list, const Camera& camera) const override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    float RandomIn(Range r);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitCredit_ = 0.0f;
    size_t nextBurst_ = 0;
    std::minstd_rand rng_{12345u};
};

} // namespace engine
