// A loaded scene: its name, build index and root objects. Objects of a scene that is
// still loading are not live (no lifecycle calls) until the scene is activated.
#pragma once

#include <string>
#include <vector>

namespace zd {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    /// True once activated, until unloaded.
    bool isLoaded() const { return _loaded; }
    /// Objects of the scene take part in the frame (set at activation).
    bool live() const { return _live; }
    const std::vector<GameObject*>& rootObjects() const { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    void addRoot(GameObject* o);
    void removeRoot(GameObject* o);

    std::string _name;
    int _buildIndex;
    bool _loaded = false;
    bool _live = false;
    bool _unloading = false;
    std::vector<GameObject*> _roots;
};

} // namespace zd
