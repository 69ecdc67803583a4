/*
 * Turns bow and head about z, then places the arrow, which needs the bow's new rotation.
 */
#include "archery/ArcherBow.hpp"

#include "platform/engine/GameObject.hpp"

void ArcherBow::TurnWithAim(engine::GameObject* bow, engine::GameObject* head,
                            engine::GameObject* arrow, engine::Quaternion q) {
    if (bow) bow->transform().SetRotation(engine::Quaternion{0.0f, 0.0f, q.z, q.w});
    // A 40 degree aim (z 0.342, w 0.940) turns the head about 20.6 degrees.
    if (head)
        head->transform().SetRotation(engine::Quaternion{0.0f, 0.0f, q.z * 0.5f, q.w}.normalized());
    if (!arrow || !bow) return;
    if (const engine::Transform* spot = bow->transform().Find("Arrow"))
        arrow->transform().SetPosition(spot->position());
}
