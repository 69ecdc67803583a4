/*
 * Builds the archer from separate sprite objects and changes their sprites to match the inventory.
 * Build makes the object tree in the Standard looks, keeps references to the renderers and the two
 * arrow effects on the component, and loads one list of sprites for each kind of equipment. Dress
 * then picks from those lists by the member values worn now and switches the effects. Build does
 * not dress the figure itself, so the Standard looks stay until a caller runs Dress.
 */
#include "menus/shop/EquipmentFigure.hpp"

#include "archery/ArrowEffects.hpp"
#include "archery/FigureBuilder.hpp"
#include "archery/FigureParts.hpp"
#include "archery/FigureRig.hpp"
#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"
#include "platform/engine/GameObject.hpp"

#include <string>

using engine::GameObject;
using engine::Vector3;

namespace {

// Where the archer stands (world units), left of the pages.
constexpr Vector3 kPlace{-7.45f, -2.3f, 0.0f};
constexpr float kScale = 1.5f;
// The sorting order of the legs; the other parts stand in front by the rig.
constexpr int kBase = 10;
// The shield stands on the ground in front of the archer (on the side he faces, inside
// the screen), over his legs.
constexpr Vector3 kShieldPlace{0.45f, -0.55f, 0.0f};
constexpr float kShieldTilt = 8.0f;
constexpr float kShieldScale = 0.32f;
// The head of the nocked arrow, where its flames burn.
constexpr Vector3 kArrowHead{0.42f, 0.0f, 0.0f};

// Loads a sprite for each member of E, named prefix, item name, suffix. Show indexes the result by
// member value, so AllItems has to yield the members in value order, from 0 and without gaps.
template <class E>
std::vector<EquipmentFigure::SpritePtr> Looks(std::string_view prefix,
                                              std::string_view suffix = {}) {
    std::vector<EquipmentFigure::SpritePtr> looks;
    for (const E member : AllItems<E>())
        looks.push_back(engine::Sprite::Load(std::string(prefix) + std::string(ItemName(member)) +
                                             std::string(suffix)));
    return looks;
}

engine::SpriteRenderer* Renderer(GameObject& go) {
    return go.GetComponent<engine::SpriteRenderer>();
}

// Leaves the present sprite in place when the renderer is gone or the member lies outside the
// list, so no value can index past its end.
void Show(const engine::Ref<engine::SpriteRenderer>& renderer,
          const std::vector<EquipmentFigure::SpritePtr>& looks, int member) {
    if (engine::SpriteRenderer* r = renderer.get();
        r && member >= 0 && member < static_cast<int>(looks.size()))
        r->sprite = looks[static_cast<size_t>(member)];
}

} // namespace

EquipmentFigure& EquipmentFigure::Build() {
    const FigureRig& rig = FigureRig::Get();
    GameObject& root = GameObject::Create("EquipmentFigure");
    root.transform().SetPosition(kPlace);
    root.transform().SetLocalScale({kScale, kScale, 1.0f});
    auto& figure = root.AddComponent<EquipmentFigure>();
    // The callback turns a part's name into its sprite: the helmet gets the Standard item, and a
    // part called "x" would get "battle/player_x".
    const FigureBuilder::Figure parts = FigureBuilder::Build(
        root, "player",
        [](std::string_view part) {
            return part == "helmet" ? std::string("battle/helmet_Standard")
                                    : "battle/player_" + std::string(part);
        },
        kBase, false);
    figure.helmet = Renderer(*parts.helmet);
    figure.armor =
        Renderer(FigureBuilder::AtSpot(parts, root, "player", "armor", "armor",
                                       "battle/armor_Standard", rig.Order("armor", kBase)));
    figure.quiver =
        Renderer(FigureBuilder::AtSpot(parts, root, "player", "quiver", "quiver",
                                       "battle/quiver_Standard", rig.Order("quiver", kBase)));

    // The pose's look ends the bow's sprite name here and in bowSprites below. Both must use the
    // same one, or dressing the figure would change the bow's pose along with its kind.
    const FigureRig::BowPose& pose = rig.Pose("menu");
    GameObject& pivot =
        FigureParts::Picture(root, "bow", "battle/bow_Standard_" + pose.look,
                             rig.KindOf("player").bow, rig.Order("bow", kBase), pose.degrees);
    figure.bow = Renderer(pivot);
    // The arrow is placed in the bow's own space, so it shares the bow's tilt and arrowSpot is
    // measured along the tilted x axis.
    GameObject& nocked =
        FigureParts::Picture(pivot, "Arrow", "battle/arrow_Standard", {pose.arrowSpot, 0.0f, 0.0f},
                             rig.Order("bowArrow", kBase));
    figure.arrow = Renderer(nocked);
    GameObject& fire =
        ArrowEffects::AddFlames(nocked, kArrowHead, rig.Order("bowArrow", kBase) + 1);
    fire.SetActive(false);
    figure.fireAnim = &fire;
    GameObject& glow = FigureParts::Picture(nocked, "strongAnim", "strongGlow", {},
                                            rig.Order("bowArrow", kBase) - 1);
    figure.strongAnim = &glow;
    glow.SetActive(false);

    // Counted from the arrow's order, the glow is at -1 (behind it), the flames at +1 and the
    // shield at +2, in front of them all.
    GameObject& shield =
        FigureParts::Picture(root, "shield", "battle/shield_Standard", kShieldPlace,
                             rig.Order("bowArrow", kBase) + 2, kShieldTilt);
    shield.transform().SetLocalScale({kShieldScale, kShieldScale, 1.0f});
    figure.shield = Renderer(shield);

    figure.bowSprites = Looks<BowType>("battle/bow_", "_" + pose.look);
    // The arrow and the quiver follow the bow, so their lists run over BowType; the ArrowType worn
    // shows only through the flames and the glow.
    figure.arrowSprites = Looks<BowType>("battle/arrow_");
    figure.quiverSprites = Looks<BowType>("battle/quiver_");
    figure.helmetSprites = Looks<HelmetType>("battle/helmet_");
    figure.armorSprites = Looks<ArmorType>("battle/armor_");
    figure.shieldSprites = Looks<ShieldType>("battle/shield_");
    return figure;
}

void EquipmentFigure::Dress(const InventoryController& inventory) {
    const int bowLook = static_cast<int>(inventory.currentBow);
    Show(bow, bowSprites, bowLook);
    Show(arrow, arrowSprites, bowLook);
    Show(quiver, quiverSprites, bowLook);
    Show(helmet, helmetSprites, static_cast<int>(inventory.currentHelmet));
    Show(armor, armorSprites, static_cast<int>(inventory.currentArmor));
    Show(shield, shieldSprites, static_cast<int>(inventory.currentShield));
    // Both effects are set on each call, so a change from Flamed to Strong puts the flames out and
    // lights the glow, and another kind turns both off.
    if (GameObject* fire = fireAnim.get())
        fire->SetActive(inventory.currentArrow == ArrowType::Flamed);
    if (GameObject* glow = strongAnim.get())
        glow->SetActive(inventory.currentArrow == ArrowType::Strong);
}
