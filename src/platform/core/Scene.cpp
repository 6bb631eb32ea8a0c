/*
 * Appends and erases root pointers, keeping the order of the rest; ownership stays elsewhere.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace zd {

void Scene::addRoot(GameObject* o) { _roots.push_back(o); }

void Scene::removeRoot(GameObject* o) { _roots.erase(std::remove(_roots.begin(), _roots.end(), o), _roots.end()); }

} // namespace zd
