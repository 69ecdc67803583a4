#include "menus/MenuScenes.hpp"

#include "core/MainCameraScript.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"

// The main menu: for now only its camera; the menu itself comes with the menus.
void BuildMainMenuScene() {
    using engine::GameObject;
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<MainCameraScript>();
}
