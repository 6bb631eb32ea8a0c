// The pursuit's pages of the Game scene (count-down, level passed, run lost) and its
// content: the count-down pictures and sounds and the repair item template.
#pragma once

#include <vector>

namespace zd {
class GameObject;
class ResourceStore;
} // namespace zd

namespace ZantorGames {

class AbstractUIScript;

std::vector<AbstractUIScript*> buildPursuitPages(zd::GameObject* canvas);
/// The tracker on the session's pursuit holder and the intro camera on its object.
void fitPursuitObjects(zd::GameObject* pursuitManager, zd::GameObject* pursuitCamera);
/// "UI/Counter/*", "Sounds/Counter/*" and "Pursuit/RepairItem".
void registerPursuitContent(zd::ResourceStore& resources);

} // namespace ZantorGames
