/*
 * Turns queued window events into the pointer, wheel, key and touch state of one frame. Queue only
 * stores an event; BeginFrame, called once per frame, applies the queue and rebuilds the touch
 * list, and the getters read that result until the next call. Everything lives in one shared state
 * without locking, so calls must not overlap between threads.
 */
#include "platform/engine/Input.hpp"

#include <algorithm>
#include <array>

namespace engine {
namespace {
// Must equal the number of KeyCode enumerators, since Index casts a key straight to an unchecked
// array subscript.
constexpr size_t kKeyCount = 9;

struct InputState {
    std::deque<InputEvent> queue;
    std::vector<Touch> touches;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Vector2 mouse;
    Vector2 previousMouse;
    Vector2 scroll;
    bool spaceFinger = false, spaceBegan = false, spaceEnded = false;
    std::array<bool, kKeyCount> held{}, down{}, up{};
};

InputState& S() {
    static InputState s;
    return s;
}

size_t Index(KeyCode k) {
    return static_cast<size_t>(k);
}
} // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

// Throws std::out_of_range for a bad index; a negative one becomes a huge size_t and throws too.
Touch Input::GetTouch(int index) {
    return S().touches.at(static_cast<size_t>(index));
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().mouseDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().mouseHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().mouseUp;
}
Vector3 Input::mousePosition() {
    return {S().mouse.x, S().mouse.y, 0.0f};
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down[Index(key)];
}
bool Input::GetKey(KeyCode key) {
    return S().held[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[Index(key)];
}

void Input::Queue(InputEvent e) {
    S().queue.push_back(e);
}

// Also drops events still queued, and anything held is forgotten without an up edge or an Ended
// touch.
void Input::Reset() {
    S() = InputState{};
}

void Input::BeginFrame(int screenWidth, int screenHeight) {
    auto& s = S();
    s.mouseDown = s.mouseUp = false;
    s.spaceBegan = s.spaceEnded = false;
    s.down.fill(false);
    s.up.fill(false);
    s.previousMouse = s.mouse;
    s.scroll = {};
    // Both are taken before events are applied, so the touch phases below can compare this frame
    // with the last.
    const bool wasHeld = s.mouseHeld;
    const bool hadSpaceFinger = s.spaceFinger;

    bool pointerChanged = false;
    while (!s.queue.empty()) {
        const InputEvent e = s.queue.front();
        const bool isPointerEdge =
            e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerUp;
        // Stops before popping, so the second edge and everything behind it keep their order for
        // the next frame. With a press and release queued together, this frame sees the press and
        // the next the release.
        if (isPointerEdge && pointerChanged) break;
        s.queue.pop_front();
        switch (e.type) {
        case InputEvent::Type::PointerDown:
            s.mouse = e.position;
            if (!s.mouseHeld) s.mouseDown = true;
            s.mouseHeld = true;
            pointerChanged = true;
            break;
        case InputEvent::Type::PointerMove:
            s.mouse = e.position;
            break;
        case InputEvent::Type::Scroll:
            s.mouse = e.position;
            s.scroll += e.scroll;
            break;
        case InputEvent::Type::PointerUp:
            s.mouse = e.position;
            if (s.mouseHeld) s.mouseUp = true;
            s.mouseHeld = false;
            pointerChanged = true;
            break;
        case InputEvent::Type::KeyDown: {
            const size_t k = Index(e.key);
            // A repeated KeyDown for a held key gives no new down edge.
            if (!s.held[k]) s.down[k] = true;
            s.held[k] = true;
            if (e.key == KeyCode::Space) s.spaceFinger = true;
            break;
        }
        case InputEvent::Type::KeyUp: {
            const size_t k = Index(e.key);
            if (s.held[k]) s.up[k] = true;
            s.held[k] = false;
            if (e.key == KeyCode::Space) s.spaceFinger = false;
            break;
        }
        }
    }

    s.touches.clear();
    // On release mouseHeld is already false, so mouseUp keeps the touch listed for one last frame
    // as Ended.
    if (s.mouseDown || s.mouseHeld || s.mouseUp) {
        Touch t;
        t.fingerId = 0;
        t.position = s.mouse;
        // A press starts with no movement; otherwise the jump from the last known position would
        // count as a drag.
        t.deltaPosition = s.mouseDown ? Vector2{} : s.mouse - s.previousMouse;
        if (s.mouseDown && !wasHeld)
            t.phase = TouchPhase::Began;
        else if (s.mouseUp)
            t.phase = TouchPhase::Ended;
        else
            t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        s.touches.push_back(t);
    }
    if (s.spaceFinger || hadSpaceFinger) {
        Touch t;
        t.fingerId = 1;
        // On a 1920 by 1080 screen this is (1440, 270).
        t.position = {static_cast<float>(screenWidth) * 0.75f,
                      static_cast<float>(screenHeight) * 0.25f};
        if (s.spaceFinger && !hadSpaceFinger)
            t.phase = TouchPhase::Began;
        else if (!s.spaceFinger)
            t.phase = TouchPhase::Ended;
        else
            t.phase = TouchPhase::Stationary;
        s.touches.push_back(t);
    }
}

} // namespace engine
