#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/render/SpriteSheet.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteRenderer;

// A state machine of sprite-frame clips on one layer, driven in scaled game time. Each state
// plays its frames on the SpriteRenderer of the animator's object; transitions fire on a
// trigger (consumed when it fires), on a bool parameter, or when a clip that does not loop
// ends. The first state added is the entry state.
class Animator final : public Behaviour {
  public:
    struct State {
        std::string name{};
        SpriteSheet frames{}; // empty: the picture is left as it is
        float framesPerSecond = 12.0f;
        // Length of a clip without frames, in seconds (one with frames lasts as they do).
        float seconds = 0.0f;
        bool loop = true;
        // For a clip that does not loop: the state it goes on to when it ends (empty: it
        // holds its last frame).
        std::string next{};
        // Children (by name or path) shown only while this state plays.
        std::vector<std::string> showWhileIn{};
    };
    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::string trigger;  // fires when this trigger is set...
        std::string boolName; // ...or while this bool has boolValue
        bool boolValue = true;
    };

    // Playback speed; 1 plays clips at their own rate.
    float speed = 1.0f;

    void AddState(State state);
    void AddTransition(Transition transition);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Goes to a state at once, from its first frame.
    void Play(std::string_view state);

    // The state playing now (layer 0); empty before the first state is added.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    // Time in the current state over its clip's length (frames / rate); counts past 1 in a
    // looping clip.
    float normalizedTime() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    const State* Current() const;
    const State* Find(std::string_view name) const;
    void Enter(const State& state);
    void ShowFrame();
    bool TakeTransition();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    int current_ = -1;
    float clock_ = 0.0f;
};

} // namespace engine
