/*
 * Takes the shield from the tap to its drop. A touch in the shield area spends a use and starts a
 * routine that shows the shield, waits as long as its kind allows and calls DropShield. A shield
 * that is up refuses further taps, so uses are spent one after the other. RenewShieldUses stops a
 * routine still waiting before it hands out new uses, for which the coroutine handle is kept; all
 * other changing state is in the shared BattleData.
 */
#include "battle/player/ShieldControl.hpp"

#include "archery/ShieldTimer.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/player/Equipment.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
template <class T> using Ref = engine::Ref<T>;

ShieldControl::ShieldControl(BattleControl& battle) : battle_(battle), data_(battle.Data()) {}

bool ShieldControl::NonPermeableShieldUp() const {
    return BattleContext::Shown(data_.shield) && Equipment::ShieldKind() != ShieldType::Permeable;
}

// While one of these screens is open, a tap is meant for the screen and must not spend a use.
bool ShieldControl::ShieldTapBlocked() const {
    if (BattleContext::Shown(data_.gameoverScreen) || BattleContext::Shown(data_.cvsNewEnemy) ||
        BattleContext::Shown(data_.shopCanvas))
        return true;
    return std::any_of(data_.overlayScreens.begin(), data_.overlayScreens.end(),
                       [](const Ref<GameObject>& s) { return BattleContext::Shown(s); });
}

void ShieldControl::HandleShieldTaps() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const bool twoUses =
        Equipment::Character() == CharacterType::Templar || Equipment::Has(ItemType::ExtraShield);
    for (const engine::Touch& touch : engine::Input::touches()) {
        const Vector3 p = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
        // The shield area is right of and below the world's origin, so the touch is converted to
        // world space first.
        if (touch.phase == engine::TouchPhase::Began && p.x > 0.0f && p.y < 0.0f &&
            data_.shieldUse >= 1 && !BattleContext::Shown(data_.shield) && !ShieldTapBlocked()) {
            --data_.shieldUse;
            // The use is already taken off here: with two uses the first tap leaves 1 and presses
            // the second image, the next leaves 0 and presses the first.
            engine::Image* pressed =
                twoUses && data_.shieldUse > 0 ? data_.shieldImage2.get() : data_.shieldImage.get();
            if (pressed) pressed->sprite = data_.shieldImagePressedSprite;
            shieldRoutine_ = battle_.Host().StartCoroutine(ShieldActiveRoutine());
        } else if (touch.phase == engine::TouchPhase::Ended && p.x > 0.0f) {
            // A release counts at any height on the right side, so a finger that slid upwards
            // still frees the images.
            if (auto* img = data_.shieldImage.get()) img->sprite = data_.shieldImageNormalSprite;
            if (auto* img = data_.shieldImage2.get()) img->sprite = data_.shieldImageNormalSprite;
            // Spent images vanish only on release, so the pressed look can be seen while the
            // finger is down.
            if (data_.shieldUse <= 0) {
                if (auto* img = data_.shieldImage.get()) img->gameObject().SetActive(false);
            } else if (data_.shieldUse == 1) {
                if (auto* img = data_.shieldImage2.get()) img->gameObject().SetActive(false);
            }
        }
    }
}

engine::Routine ShieldControl::ShieldActiveRoutine() {
    // Declared outside the try block, so that after a failure in raising the shield the wait still
    // has a length and the drop still follows.
    float duration = 1.2f;
    try {
        BattleContext::Play(&SoundController::PlayShieldActiveSound);
        const ShieldType kind = Equipment::ShieldKind();
        if (kind != ShieldType::Permeable) battle_.BowPullShieldActive();
        // Set for every kind at first; the permeable branch below takes it back.
        data_.isNonPermeableShieldActive = true;
        BattleContext::SetShown(data_.shield, true);
        if (auto* c = data_.shieldCollider.get()) c->SetEnabled(true);
        if (kind == ShieldType::Long) {
            duration = 2.2f;
        } else if (kind == ShieldType::Permeable) {
            duration = 1.5f;
            data_.isNonPermeableShieldActive = false;
        }
        BattleContext::SetShown(data_.shieldTimer, true);
        if (GameObject* t = data_.shieldTimer.get())
            if (auto* timer = t->GetComponent<ShieldTimer>()) timer->SetTimeLeft(duration);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("shield: ") + e.what());
    }
    co_await engine::WaitForSeconds{duration};
    try {
        DropShield();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("shield: ") + e.what());
    }
}

void ShieldControl::DropShield() {
    if (GameObject* s = data_.shield.get()) {
        // Walks a copy of the list, since detaching a child changes it.
        for (engine::Transform* child : std::vector(s->transform().children())) {
            engine::Destroy(child->gameObject());
            // Detached as well as destroyed, so the shield is empty at its next use no matter when
            // the destruction takes effect.
            child->SetParent(nullptr);
        }
        s->SetActive(false);
    }
    if (auto* c = data_.shieldCollider.get()) c->SetEnabled(false);
    BattleContext::SetShown(data_.shieldTimer, false);
    BattleContext::SetShown(data_.shieldWaitWarning, false);
    data_.isNonPermeableShieldActive = false;
}

void ShieldControl::RenewShieldUses() {
    // A routine left waiting would cut the next shield short: one raised at 0 s for 2.2 s would
    // drop a new one raised at 1.5 s after only 0.7 s.
    if (!shieldRoutine_.done()) battle_.Host().StopCoroutine(shieldRoutine_);
    const bool twoUses =
        Equipment::Character() == CharacterType::Templar || Equipment::Has(ItemType::ExtraShield);
    data_.shieldUse = twoUses ? 2 : 1;
    if (twoUses)
        if (auto* img = data_.shieldImage2.get()) img->gameObject().SetActive(true);
    if (auto* img = data_.shieldImage.get()) img->gameObject().SetActive(true);
    // The stopped routine no longer reaches its own drop, so it is done here.
    DropShield();
}
