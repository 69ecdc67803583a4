/*
 * Loads the duel's sprites by item name and puts them on figures and bows. Load fills the tables
 * in the order of the name lists, so an item's number is its index; Dress and DressBow look
 * sprites up through At and set them through Show. Missing children or renderers are skipped.
 */
#include "online/DuelLooks.hpp"

#include "core/ItemTypes.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <string>

namespace {

// One sprite per name, in list order; sorting or skipping entries would break the lookup by item
// number.
template <class E>
DuelLooks::Table Sprites(const std::string& prefix, const std::string& suffix = "") {
    DuelLooks::Table table;
    for (const std::string_view name : ItemNames<E>::names)
        table.push_back(engine::Sprite::Load(prefix + std::string(name) + suffix));
    return table;
}

engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The flip is set both ways, so an object dressed for one side can be dressed again for the other.
void Show(engine::GameObject* go, const DuelLooks::SpritePtr& sprite, bool mirrored) {
    if (!go) return;
    if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) {
        sr->sprite = sprite;
        sr->flipX = mirrored;
    }
}

} // namespace

DuelLooks DuelLooks::Load() {
    DuelLooks looks;
    looks.helmetSprites = Sprites<HelmetType>("battle/helmet_");
    looks.armorSprites = Sprites<ArmorType>("battle/armor_");
    looks.sadakSprites = Sprites<BowType>("battle/quiver_");
    looks.arrowUpSprites = Sprites<BowType>("battle/arrow_");
    looks.arrowRightSprites = Sprites<BowType>("battle/arrow_");
    // States count from 1 and the array from 0: state 2 loads names ending in "_2" into
    // bowSprites[1].
    for (int state = 1; state <= 4; ++state)
        looks.bowSprites[state - 1] = Sprites<BowType>("battle/bow_", "_" + std::to_string(state));
    return looks;
}

// An index outside the table falls back to the first entry, and an empty table gives a null
// sprite. That one is static because the function returns a reference.
const DuelLooks::SpritePtr& DuelLooks::At(const Table& table, int index) {
    static const SpritePtr none;
    if (table.empty()) return none;
    if (index < 0 || index >= static_cast<int>(table.size())) index = 0;
    return table[static_cast<std::size_t>(index)];
}

void DuelLooks::Dress(engine::GameObject& figure, engine::GameObject* head, bool enemy, int helmet,
                      int armor, int bow) const {
    const std::string_view body = enemy ? "body" : "body1";
    Show(Child(head, "helmet"), At(helmetSprites, helmet), enemy);
    engine::GameObject* bodyPart = Child(&figure, body);
    Show(Child(bodyPart, "armor"), At(armorSprites, armor), enemy);
    Show(Child(bodyPart, "sadak"), At(sadakSprites, bow), enemy);
}

void DuelLooks::DressBow(engine::GameObject& bowObject, bool enemy, int bow, int state,
                         int arrowKind) const {
    // Keeps the array index within 0 to 3: state 0 is drawn as 1, state 7 as 4.
    const int pull = state < 1 ? 1 : state > 4 ? 4 : state;
    Show(&bowObject, At(bowSprites[pull - 1], bow), enemy);
    engine::GameObject* arrow = Child(&bowObject, enemy ? "arrow" : "Arrow");
    Show(arrow, At(arrowUpSprites, bow), enemy);
    // Both effects are set on every call, so a change of arrow kind also switches the former
    // effect off.
    if (engine::GameObject* fire = Child(arrow, "fireAnim"))
        fire->SetActive(arrowKind == static_cast<int>(ArrowType::Flamed));
    if (engine::GameObject* glow = Child(arrow, "strongAnim"))
        glow->SetActive(arrowKind == static_cast<int>(ArrowType::Strong));
}
