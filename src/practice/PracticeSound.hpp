#pragma once

#include "core/SoundController.hpp"

// Plays one of the sound controller's effects at once, when there is a sound controller.
namespace PracticeSound {
inline void Play(void (SoundController::*effect)(float)) {
    if (SoundController* sound = SoundController::instance()) (sound->*effect)(0.0f);
}
} // namespace PracticeSound
