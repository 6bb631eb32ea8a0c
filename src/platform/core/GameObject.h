// A thing in a scene: name, tag, layer, activation, a transform in the object tree
// and a list of components that give it behaviour.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace zd {

class Component;
class Scene;
class Engine;

class GameObject final : public Object {
public:
    /// Creates an object in the scene being built, else the active scene; under `parent` when given.
    static GameObject* create(std::string name = "GameObject", GameObject* parent = nullptr);
    /// Destroys at the end of the frame (or after `delay` seconds of game time), children included.
    static void destroy(GameObject* obj, float delay = 0);
    static void destroy(Component* comp);
    /// Moves the object's root to the process-wide scene that survives scene changes.
    static void dontDestroyOnLoad(GameObject* obj);
    /// First active object with this name, or a path "root/child".
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }
    const std::string& tag() const { return _tag; }
    void setTag(std::string t) { _tag = std::move(t); }
    bool compareTag(std::string_view t) const { return _tag == t; }
    int layer() const { return _layer; }
    void setLayer(int l) { _layer = l; }
    /// Sets the layer of this object and every descendant.
    void setLayerRecursively(int l);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void setActive(bool active);
    bool destroyPending() const { return _destroyPending; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    template <typename T, typename... Args> T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <typename T> T* getComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first over this object and its descendants; inactive ones only when asked.
    template <typename T> T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit([&](const GameObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return !found;
            found = o.getComponent<T>();
            return !found;
        });
        return found;
    }
    template <typename T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit([&](const GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return true;
            for (auto& c : o._components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    template <typename T> T* getComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    /// Pre-order walk; the visitor returns false to stop.
    template <typename F> bool visit(F&& f) const {
        if (!f(*this)) return false;
        for (auto* child : _transform.children())
            if (!child->gameObject().visit(f)) return false;
        return true;
    }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    friend class Component;
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> c);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    Scene* _scene = nullptr;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace zd
