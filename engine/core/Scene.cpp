/*
 * Passes scene registration, loading and look-up straight to the current Runtime and keeps no
 * state of its own, so a scene name registered under one Runtime is known only there, and a
 * Runtime must be current before calling.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace engine {

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    Runtime::Current().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) {
    return Runtime::Current().IsSceneRegistered(name);
}
void SceneManager::LoadScene(const std::string& name) {
    Runtime::Current().LoadScene(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Runtime::Current().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().ActiveScene();
}
void SceneManager::SetAsyncLoadFrames(int frames) {
    Runtime::Current().SetAsyncLoadFrames(frames);
}

}  // namespace engine
