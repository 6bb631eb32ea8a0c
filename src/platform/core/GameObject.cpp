/*
 * Gives game code static entry points that forward to the current Engine, which owns the objects
 * and runs their callbacks. Activation and scene moves change the state here first and then have
 * refreshHierarchy carry it through the subtree.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace zd {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, GameObject* parent) {
    return Engine::current().newObject(std::move(name), parent);
}

void GameObject::destroy(GameObject* obj, float delay) {
    if (obj) Engine::current().scheduleDestroy(obj, delay);
}

void GameObject::destroy(Component* comp) {
    if (comp) Engine::current().scheduleDestroy(comp);
}

void GameObject::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject& root = obj->transform().root()->gameObject();
    Scene& persistent = Engine::current().scenes().persistentScene();
    if (root._scene == &persistent) return;
    if (root._scene) root._scene->removeRoot(&root);
    persistent.addRoot(&root);
    // _scene is kept on each object, so the whole tree must be updated; the refresh below then
    // reads whether the new scene is live.
    root.visit([&](const GameObject& o) {
        const_cast<GameObject&>(o)._scene = &persistent;
        return true;
    });
    Engine::current().refreshHierarchy(root);
}

GameObject* GameObject::find(std::string_view name) { return Engine::current().findByName(name); }
GameObject* GameObject::findWithTag(std::string_view tag) { return Engine::current().findWithTag(tag); }
std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    return Engine::current().findAllWithTag(tag);
}

void GameObject::setLayerRecursively(int l) {
    visit([l](const GameObject& o) {
        const_cast<GameObject&>(o)._layer = l;
        return true;
    });
}

void GameObject::setActive(bool active) {
    if (_activeSelf == active) return;
    // Only the object's own setting changes here; under an inactive parent it stays inactive until
    // that parent is switched on.
    _activeSelf = active;
    Engine::current().refreshHierarchy(*this);
}

// Outside an activation hold, awake and onEnable may run before addComponent returns.
void GameObject::attach(std::unique_ptr<Component> c) { Engine::current().attachComponent(*this, std::move(c)); }

} // namespace zd
