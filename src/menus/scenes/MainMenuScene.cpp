#include "menus/MenuScenes.hpp"

#include "core/LocalizationUIText.hpp"
#include "core/MainCameraScript.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"

// The main menu: for now its camera, its backdrop and its title; the menu itself comes with
// the menus.
void BuildMainMenuScene() {
    using engine::GameObject;
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.14f, 0.25f, 0.44f, 1.0f};
    camera.AddComponent<MainCameraScript>();

    GameObject& backdrop = GameObject::Create("Backdrop");
    auto& meadow = backdrop.AddComponent<engine::SpriteRenderer>();
    meadow.SetSprite("menu_background");
    meadow.sortingOrder = -100;

    using engine::DefaultControls;
    GameObject& canvas = DefaultControls::CreateCanvas();
    engine::Image& banner = DefaultControls::CreateImage(canvas.transform(), "Banner",
                                                         engine::Color::white(), "menu_banner");
    banner.raycastTarget = false;
    banner.GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 300.0f},
                                                        {1100.0f, 240.0f});
    engine::Text& title = DefaultControls::CreateText(canvas.transform(), "Title", "Quillfang", 104,
                                                      DefaultControls::kInk);
    title.GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 310.0f},
                                                       {820.0f, 150.0f});
    title.outlineWidth = 5.0f;
    title.outlineColor = {0.37f, 0.11f, 0.09f, 0.9f};
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 40;
    title.resizeTextMaxSize = 104;
    title.gameObject().AddComponent<LocalizationUIText>().key = "MENU_TITLE";
}
