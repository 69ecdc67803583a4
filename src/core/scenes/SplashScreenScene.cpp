/*
 * Creates each object by name and attaches its behaviours in code, keeping no handle to them once
 * the function returns. The camera stands at z -10, back from the z 0 plane, and has an opaque
 * dark blue as its background.
 */
#include "core/CoreScenes.hpp"

#include "core/InventoryController.hpp"
#include "core/MainCameraScript.hpp"
#include "core/SplashScript.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "services/GPGSController.hpp"

// The start-up scene: the camera, the splash, and the controllers that live for the run.
void BuildSplashScreenScene() {
    using engine::GameObject;
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.08f, 0.09f, 0.14f, 1.0f};
    camera.AddComponent<MainCameraScript>();

    GameObject::Create("Splash").AddComponent<SplashScript>();

    GameObject::Create("InventoryController").AddComponent<InventoryController>();
    GameObject::Create("GPGSController").AddComponent<GPGSController>();
}
