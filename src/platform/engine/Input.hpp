#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <deque>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin at the bottom left
    Vector2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    Escape,
    Space,
    Return,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1
};

// Raw pointer and key events, queued by the window backend or the test harness.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Scroll };
    Type type;
    Vector2 position; // screen pixels, origin at the bottom left
    KeyCode key = KeyCode::Escape;
    // Scroll: wheel notches, y above 0 turned away from the user, x above 0 to the right.
    Vector2 scroll{};
};

// The input of the current frame, as a phone reports it. The left mouse button is touch 0
// and the primary pointer at once; Space holds a second finger on the lower right quarter of the
// screen. Escape is the back key.
class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // The wheel's turn this frame, in notches (y above 0: away from the user).
    static Vector2 mouseScrollDelta();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Backends and the harness.
    static void Queue(InputEvent e);
    // Applies queued events for a new frame. A press and a release of one pointer never
    // land in the same frame: the release waits for the next one.
    static void BeginFrame(int screenWidth, int screenHeight);
    static void Reset();
};

} // namespace engine
