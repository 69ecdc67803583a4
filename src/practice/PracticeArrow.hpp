#pragma once

#include "archery/DrawnArrow.hpp"

// What the range's and the tutorial's arrows add to the drawn arrow: one draw at a time, begun
// by a press and ended by a release, and contacts that count only on the opponent.
class PracticeArrow : public DrawnArrow {
  protected:
    // A press at p begins a draw; a drag and a release count only after it.
    void Press(engine::Vector3 p);
    // With fullPull the bow is drawn fully whatever the drag's length (the Chukonu).
    void Drag(engine::Vector3 p, bool fullPull);
    // Shoots when the lock is over and shotAllowed, else empties the bow.
    void Release(engine::Vector3 p, bool shotAllowed);
    // Only the parts of a figure tagged "Enemy" count: not its bow, not a platform.
    static bool CountsContact(const engine::GameObject& other);

  private:
    bool drawing_ = false;
};
