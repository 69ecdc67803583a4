/*
 * Hands each zone hit to the matching method of the range, which plays the sound and takes the
 * health; without a range nothing happens.
 */
#include "practice/SamanAdam.hpp"

#include "practice/TrainingManager.hpp"

void SamanAdam::ArrowHit(HitPart part, const HitZone&, engine::GameObject&) {
    TrainingManager* range = TrainingManager::instance();
    if (!range) return;
    switch (part) {
    case HitPart::Head:
        range->HeadShot();
        break;
    case HitPart::Body:
        range->BodyShot();
        break;
    case HitPart::Leg:
        range->LegShot();
        break;
    }
}
