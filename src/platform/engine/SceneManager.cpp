/*
 * Gives static access to the scene functions of the current World, which holds all the state. Both
 * ways to load end in RequestLoad and differ only in whether an AsyncOperation goes along.
 */
#include "platform/engine/Scene.hpp"

#include "platform/engine/World.hpp"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    World::Current().RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
    return World::Current().IsSceneRegistered(name);
}

void SceneManager::LoadScene(std::string_view name) {
    World::Current().RequestLoad(name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    // The world and the caller share op, so progress set on one side shows on the other.
    World::Current().RequestLoad(name, op);
    return op;
}

Scene SceneManager::GetActiveScene() {
    return World::Current().activeScene();
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return World::Current().activeSceneChanged();
}

} // namespace engine
