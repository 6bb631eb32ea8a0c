// What each playable character looks like: colours, hair and proportions. The
// order is the order of the selection row; the default character stands in the middle.
#pragma once

#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace zd::content {

enum class HairStyle { Short, Long, Bun, Cap, Shaved };

struct CharacterLook {
    std::string name;
    vec4 skin;
    vec4 hair;
    vec4 shirt;
    vec4 trousers;
    vec4 shoes;
    vec4 accent;       ///< belt, cap brim, jacket stripe
    HairStyle hairStyle = HairStyle::Short;
    float height = 1;    ///< scale of the whole figure (1: 1.75 m)
    float shoulders = 1; ///< width of the torso and the arms' spread
    float build = 1;     ///< thickness of arms and legs
};

const std::vector<CharacterLook>& characterLooks();
/// The look of that name, or null.
const CharacterLook* findCharacterLook(const std::string& name);

} // namespace zd::content
