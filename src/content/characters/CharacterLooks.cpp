/*
 * Holds the fixed table of looks that the character code reads, either by walking it in order or
 * by name.
 */
#include "content/characters/CharacterLooks.h"

namespace zd::content {
namespace {

vec4 rgb(int r, int g, int b) { return vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1); }

} // namespace

const std::vector<CharacterLook>& characterLooks() {
    // Built on first use and never changed, so references and pointers to its entries stay valid
    // after the call. The last three numbers of an entry are height, shoulders and build: 1.04
    // makes Marcus 1.82 m.
    static const std::vector<CharacterLook> looks = {
        {"Marcus", rgb(141, 94, 62), rgb(28, 22, 18), rgb(46, 125, 72), rgb(52, 58, 74), rgb(240, 240, 236),
         rgb(250, 196, 40), HairStyle::Cap, 1.04f, 1.12f, 1.1f},
        {"Aiko", rgb(241, 206, 176), rgb(20, 20, 28), rgb(222, 64, 92), rgb(40, 40, 48), rgb(30, 30, 34),
         rgb(255, 255, 255), HairStyle::Bun, 0.93f, 0.9f, 0.88f},
        {"Nelly", rgb(236, 192, 160), rgb(214, 120, 48), rgb(52, 120, 206), rgb(60, 66, 96), rgb(196, 60, 48),
         rgb(245, 245, 240), HairStyle::Long, 0.97f, 0.94f, 0.92f},
        {"Samira", rgb(176, 120, 84), rgb(48, 30, 24), rgb(236, 170, 36), rgb(122, 84, 60), rgb(90, 58, 40),
         rgb(150, 40, 60), HairStyle::Long, 0.95f, 0.92f, 0.9f},
        {"Viktor", rgb(228, 190, 168), rgb(200, 180, 140), rgb(70, 72, 80), rgb(34, 44, 70), rgb(70, 46, 32),
         rgb(220, 80, 40), HairStyle::Shaved, 1.08f, 1.18f, 1.15f},
    };
    return looks;
}

// Compares the exact spelling, case included, so "marcus" gives null and callers must handle that.
const CharacterLook* findCharacterLook(const std::string& name) {
    for (auto& look : characterLooks())
        if (look.name == name) return &look;
    return nullptr;
}

} // namespace zd::content
