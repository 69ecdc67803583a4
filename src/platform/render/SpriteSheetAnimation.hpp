#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/render/SpriteSheet.hpp"

namespace engine {

// Plays a sprite sheet on the SpriteRenderer of its object, in scaled time.
class SpriteSheetAnimation : public Behaviour {
  public:
    SpriteSheet sheet;
    float framesPerSecond = 12.0f;
    bool loop = true;
    bool playOnStart = true;

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int currentFrame() const { return frame_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Show();

    bool playing_ = false;
    float clock_ = 0.0f;
    int frame_ = 0;
};

} // namespace engine
