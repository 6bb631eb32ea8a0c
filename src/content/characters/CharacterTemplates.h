// The character templates: "Characters/<name>" walks in the garage (moved
// directly, a kinematic body so triggers see it) and "Characters/<name>_Game"
// walks in sessions on a physical capsule that falls and collides.
#pragma once

#include <string>

namespace zd {
class ResourceStore;
}

namespace zd::content {

/// Registers both templates of every character.
void registerCharacterTemplates(ResourceStore& resources);

/// Template paths of one character.
std::string characterTemplate(const std::string& name);
std::string gameCharacterTemplate(const std::string& name);

} // namespace zd::content
