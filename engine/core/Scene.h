#pragma once
// Scenes: named builders make a scene's objects in code; loading replaces the current scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const { return roots_; }
    size_t rootCount() const { return roots_.size(); }

    // Root bookkeeping for the engine itself.
    void AddRoot(GameObject* object) { roots_.push_back(object); }
    void RemoveRoot(GameObject* object) { std::erase(roots_, object); }

  private:
    friend class Runtime;
    friend class GameObject;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

// Progress of a background scene load: 0 to 0.9 while loading; it waits at 0.9 while
// allowSceneActivation is false, then activates, reads 1.0 and isDone.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class Runtime;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
};

using SceneBuilder = std::function<void()>;

class SceneManager {
  public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    // Carried out at the end of the current frame, or at once when no frame is running.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();
    // Frames a background load takes to climb to 0.9 (settable for tests).
    static void SetAsyncLoadFrames(int frames);
};

}  // namespace engine
