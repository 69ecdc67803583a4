/*
 * Guards the single instance on waking; the early return keeps a duplicate from taking over
 * instance_.
 */
#include "services/AdMobController.hpp"

#include "platform/engine/GameObject.hpp"

void AdMobController::Awake() {
    if (AdMobController* current = instance_.get(); current && current != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Ref<AdMobController>(this);
    engine::DontDestroyOnLoad(gameObject());
}
