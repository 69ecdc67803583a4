#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <memory>
#include <vector>

class InventoryController;

// The player's archer standing on the equipment screens, wearing what is chosen: the bow with
// its arrow and quiver, the helmet, the armour and the shield beside it. Each look list is
// indexed by the member value of its kind.
class EquipmentFigure : public engine::Behaviour {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    engine::Ref<engine::SpriteRenderer> bow, arrow, quiver, helmet, armor, shield;
    // Shown on the nocked arrow for the flaming and the piercing kinds.
    engine::Ref<engine::GameObject> fireAnim, strongAnim;
    std::vector<SpritePtr> bowSprites, arrowSprites, quiverSprites, helmetSprites, armorSprites,
        shieldSprites;

    // The figure, standing left of the screen's pages.
    static EquipmentFigure& Build();
    // Puts on what the inventory has worn now.
    void Dress(const InventoryController& inventory);
};
