/*
 * Advances a clock while playing, derives the frame number from it, and puts that frame on the
 * object's SpriteRenderer when the number changes.
 */
#include "platform/render/SpriteSheetAnimation.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>

namespace engine {

void SpriteSheetAnimation::Start() {
    if (playOnStart) Play();
}

void SpriteSheetAnimation::Play() {
    playing_ = true;
    clock_ = 0.0f;
    frame_ = 0;
    Show();
}

void SpriteSheetAnimation::Update() {
    if (!playing_ || sheet.empty() || framesPerSecond <= 0.0f) return;
    clock_ += Time::deltaTime();
    int next = static_cast<int>(clock_ * framesPerSecond);
    if (next >= sheet.frameCount()) {
        if (loop) {
            // Takes off whole rounds only, so leftover time carries over: 10 frames at 12 per
            // second and a clock of 1.75 give 21, 20 frames' time is removed, and frame 1 shows.
            clock_ -= static_cast<float>(next / sheet.frameCount() * sheet.frameCount()) /
                      framesPerSecond;
            next %= sheet.frameCount();
        } else {
            // Without looping, the last frame stays on show.
            next = sheet.frameCount() - 1;
            playing_ = false;
        }
    }
    if (next != frame_) {
        frame_ = next;
        Show();
    }
}

void SpriteSheetAnimation::Show() {
    if (auto* r = GetComponent<SpriteRenderer>()) r->sprite = sheet.frame(frame_);
}

} // namespace engine
