// Builds a character's figure from primitives: legs and arms on joints that the
// animator swings, a body that bobs and breathes, a head with eyes and hair.
// The figure faces +Z with its feet at the origin.
#pragma once

#include "content/characters/CharacterLooks.h"

namespace zd {
class GameObject;
}

namespace ZantorGames {
class CharacterAnimator;
}

namespace zd::content {

struct CharacterFigure {
    GameObject* root = nullptr;
    ZantorGames::CharacterAnimator* animator = nullptr;
    float height = 0; ///< metres, feet to crown
};

/// A root named after the character, on the character layer, with the figure and its animator.
CharacterFigure buildCharacterFigure(const CharacterLook& look);

} // namespace zd::content
