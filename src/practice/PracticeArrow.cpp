/*
 * Lets drags and a release through only while a press has a draw open, and closes the draw before
 * the release is carried out.
 */
#include "practice/PracticeArrow.hpp"

void PracticeArrow::Press(engine::Vector3 p) {
    touchStartPos = p;
    drawing_ = true;
}

void PracticeArrow::Drag(engine::Vector3 p, bool fullPull) {
    if (drawing_) DrawTo(p, fullPull);
}

void PracticeArrow::Release(engine::Vector3 p, bool shotAllowed) {
    if (!drawing_) return;
    drawing_ = false;
    ReleaseAt(p, shotAllowed);
}

bool PracticeArrow::CountsContact(const engine::GameObject& other) {
    if (other.CompareTag("EnemyBow") || other.CompareTag("Platform")) return false;
    // The part must hang directly under the tagged figure; an object without a parent does not
    // count.
    const engine::Transform* parent = other.transform().parent();
    return parent && parent->gameObject().CompareTag("Enemy");
}
