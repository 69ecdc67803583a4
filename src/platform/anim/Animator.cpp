/*
 * Runs a sprite-clip state machine from the frame update. Setters only record triggers and bools;
 * Update then takes at most one transition, advances the clock, follows a finished clip to its
 * next state and shows the frame. State changes go through Enter, which resets the clock and swaps
 * the children shown with a state.
 */
#include "platform/anim/Animator.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
const std::string kNoState;

// Frames decide the length when there are any: 12 frames at 24 per second last 0.5 seconds,
// whatever the seconds field says.
float ClipSeconds(const Animator::State& s) {
    if (s.frames.empty() || s.framesPerSecond <= 0.0f) return s.seconds;
    return static_cast<float>(s.frames.frameCount()) / s.framesPerSecond;
}
} // namespace

void Animator::AddState(State state) {
    states_.push_back(std::move(state));
    if (current_ < 0) {
        current_ = 0;
        // If the animator is not active yet, Awake enters this first state instead.
        if (isActiveAndEnabled()) Enter(states_.front());
    }
}

void Animator::AddTransition(Transition transition) {
    transitions_.push_back(std::move(transition));
}

// A trigger is held once however often it is set, and waits until a transition uses it or it is
// reset.
void Animator::SetTrigger(std::string_view name) {
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end())
        triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers_, std::string(name));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto it = bools_.find(name); it != bools_.end())
        it->second = value;
    else
        bools_.emplace(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Play(std::string_view state) {
    if (const State* s = Find(state)) Enter(*s);
}

const std::string& Animator::currentStateName() const {
    const State* s = Current();
    return s ? s->name : kNoState;
}

float Animator::normalizedTime() const {
    const State* s = Current();
    const float length = s ? ClipSeconds(*s) : 0.0f;
    // A state without length, or no state at all, counts as finished.
    return length > 0.0f ? clock_ / length : 1.0f;
}

const Animator::State* Animator::Current() const {
    return current_ >= 0 ? &states_[static_cast<size_t>(current_)] : nullptr;
}

const Animator::State* Animator::Find(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Awake() {
    if (const State* s = Current()) Enter(*s);
}

void Animator::Enter(const State& state) {
    // The old state's children are hidden before the new one's are shown, so a child listed by
    // both stays visible.
    if (const State* old = Current())
        for (const std::string& path : old->showWhileIn)
            if (Transform* child = transform().Find(path)) child->gameObject().SetActive(false);
    // The index comes from the address, so state must be an element of states_, never a copy.
    current_ = static_cast<int>(&state - states_.data());
    clock_ = 0.0f;
    for (const std::string& path : state.showWhileIn)
        if (Transform* child = transform().Find(path)) child->gameObject().SetActive(true);
    ShowFrame();
}

void Animator::ShowFrame() {
    const State* s = Current();
    if (!s || s->frames.empty()) return;
    SpriteRenderer* sprite = GetComponent<SpriteRenderer>();
    if (!sprite) return;
    const int count = s->frames.frameCount();
    int frame = static_cast<int>(std::floor(clock_ * s->framesPerSecond));
    // At 10 frames per second, 1.15 seconds gives frame 11; with 8 frames a loop shows 3 and a
    // held clip 7.
    frame = s->loop ? frame % count : std::min(frame, count - 1);
    sprite->sprite = s->frames.frame(frame);
}

bool Animator::TakeTransition() {
    const std::string& now = currentStateName();
    // Transitions are tried in the order they were added, and the first that can fire wins.
    for (const Transition& t : transitions_) {
        if (!t.from.empty() && t.from != now) continue;
        const State* to = Find(t.to);
        if (!to) continue;
        if (!t.trigger.empty()) {
            // A trigger into the state playing now restarts it.
            const auto it = std::find(triggers_.begin(), triggers_.end(), t.trigger);
            if (it == triggers_.end()) continue;
            triggers_.erase(it);
        } else if (!t.boolName.empty()) {
            // Skipping the current state keeps a bool that stays set from restarting its clip on
            // each update.
            if (t.to == now || GetBool(t.boolName) != t.boolValue) continue;
        } else {
            continue;
        }
        Enter(*to);
        return true;
    }
    return false;
}

void Animator::Update() {
    const State* s = Current();
    if (!s) return;
    TakeTransition();
    s = Current();
    clock_ += Time::deltaTime() * speed;
    const float length = ClipSeconds(*s);
    if (!s->loop && !s->next.empty() && clock_ >= length)
        if (const State* next = Find(s->next)) {
            Enter(*next);
            return;
        }
    ShowFrame();
}

} // namespace engine
