/*
 * Counts a gift's label down each frame and destroys the label's parent once the time is up,
 * provided the label still stands where it started.
 */
#include "battle/player/PotionTimer.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/TextMesh.hpp"

#include <cmath>

std::string PotionTimer::Format(float seconds) {
    // Rounds to whole hundredths before splitting, so 1.999 carries over to "2:00" and cannot give
    // "1:100".
    const long long hundredths = std::llround(static_cast<double>(seconds) * 100.0);
    const long long whole = std::llabs(hundredths) / 100;
    const long long part = std::llabs(hundredths) % 100;
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(whole) + ":" + (part < 10 ? "0" : "") + std::to_string(part);
    return text;
}

void PotionTimer::Start() {
    startPos = transform().position();
}

void PotionTimer::Update() {
    if (auto* mesh = tm.get()) mesh->SetText(Format(timeLeft));
    timeLeft -= engine::Time::deltaTime();
    if (timeLeft > 0.0f || !(transform().position() == startPos)) return;
    if (engine::Transform* parent = transform().parent()) engine::Destroy(parent->gameObject());
}
