#pragma once

#include "engine/scene/SceneOperation.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rb {

class Object;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Loads and unloads scenes by name, a step per frame. A scene's file is content/scenes/<name>.json,
// or a source registered by a test or tool. Loading reads and builds the whole file first: a file
// with any error fails the operation and nothing of it is loaded.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    // The scene stops running its components at once; it is gone one step later.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    // Loads at once; false (with the errors logged) when it fails.
    bool LoadScene(const std::string& name, LoadSceneMode mode);
    // An empty live scene (tools and tests).
    Scene* CreateScene(const std::string& name);

    int SceneCount() const { return static_cast<int>(scenes.size()); }
    Scene* GetSceneAt(int index) const { return scenes[index].get(); }
    Scene* GetSceneByName(const std::string& name) const;
    // Where objects without a parent go: the first loaded scene.
    Scene* ActiveScene() const;
    // Holds the objects that survive single-mode loads; not counted in SceneCount.
    Scene* DontDestroyOnLoadScene();
    // The same scene, or nullptr while nothing has asked for it (queries must not make it).
    Scene* DontDestroyOnLoadSceneIfAny() const { return keepAlive.get(); }

    std::vector<std::string> BuildableScenes() const;
    bool IsBuildable(const std::string& name) const;
    // A scene file's text under a name, in place of content/scenes/<name>.json.
    void RegisterSceneSource(const std::string& name, std::string json);

    // Puts a built, detached object under parent (or into the active scene) and wakes it.
    Object* Adopt(std::unique_ptr<Object> object, Object* parent);

    // Engine loop: advances each pending operation by one step.
    void Step();
    // Tears down every scene, with hooks (engine reset).
    void UnloadEverything();

private:
    struct Pending;
    void Advance(Pending& op);
    bool ReadSource(const std::string& name, std::string& text, std::string& error) const;
    void TearDown(Scene& scene);
    void RemoveScene(Scene* scene);

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> keepAlive;
    std::map<std::string, std::string> sources;
    std::vector<std::unique_ptr<Pending>> pending;
};

} // namespace rb
