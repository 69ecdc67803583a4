#pragma once

#include "platform/render/Sprite.hpp"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

// The sprites the duel's figures wear, each table indexed by the member number of its item
// kind, and how they go onto a figure and a bow. The opponent's side faces left: the same
// pictures, mirrored.
class DuelLooks {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using Table = std::vector<SpritePtr>;

    Table helmetSprites, armorSprites, sadakSprites, arrowUpSprites, arrowRightSprites;
    // Pull states 1-4 of every bow, by bow: bowSprites[state - 1][bow].
    Table bowSprites[4];

    // Loads every table.
    static DuelLooks Load();

    // Helmet on the head's "helmet", armour on the body's "armor", quiver on its "sadak".
    void Dress(engine::GameObject& figure, engine::GameObject* head, bool enemy, int helmet,
               int armor, int bow) const;
    // The bow's picture in a pull state, its nocked arrow (child "Arrow" or "arrow") and the
    // flames or glow of the arrow kind.
    void DressBow(engine::GameObject& bowObject, bool enemy, int bow, int state,
                  int arrowKind) const;

  private:
    static const SpritePtr& At(const Table& table, int index);
};
