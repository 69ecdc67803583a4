#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"

namespace engine {
class Rigidbody2D;
}

// The player's fall at the death: a copy of the figure, dressed and posed as the player was,
// whose parts drop as a ragdoll while the player itself is hidden.
class PlayerRagdoll {
  public:
    // Makes the falling copy and hides the player. The copy is the player as it stands: built
    // anew from the player's template and matched to it, it takes over the arrows and blood
    // stuck in the player's parts, which fall with it. It shows its arms; its
    // helmet stops colliding; each of its parts with a rigid body (but the helmet when
    // helmetStays) falls free, pushed left by a force drawn in [50, 100], and comes to rest
    // on the ground. lastShotPart, when set, becomes the copy's part of the same name and gets
    // a harder push of 800.
    static engine::GameObject& Fall(engine::GameObject& player,
                                    engine::Ref<engine::Rigidbody2D>& lastShotPart,
                                    bool helmetStays);

    // Gives a falling part a solid shape that touches the ground only: its hit zone's box or
    // circle, or a small box for a part without one (the dropped bow too). The hit zones stay
    // triggers.
    static void AddRestShape(engine::GameObject& part);

  private:
    // Copies the looks and the local pose of every part of from onto the part of the same
    // path in to, and drops the parts of to that from no longer has.
    static void Match(engine::Transform& from, engine::Transform& to);
    // Moves what is stuck in the parts of from (what the template does not build: arrows,
    // blood) to the part of the same path in to, where it keeps its place.
    static void TakeStuck(engine::Transform& from, engine::Transform& to);
};
