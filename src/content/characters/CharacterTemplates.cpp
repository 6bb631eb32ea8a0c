/*
 * Registers two builders for each look, which share buildCharacter and differ in how the body is
 * set up. The figure comes first, then a capsule sized from its height, a rigid body, and a mover
 * that is given the figure's animator.
 */
#include "content/characters/CharacterTemplates.h"

#include "content/characters/CharacterFigure.h"
#include "garage/characters/PlayerAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResourceStore.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace zd::content {
namespace {

constexpr float kRadius = 0.3f;

GameObject* buildCharacter(const CharacterLook& look, bool physical) {
    CharacterFigure figure = buildCharacterFigure(look);
    GameObject* root = figure.root;
    auto* capsule = root->addComponent<CapsuleCollider>();
    capsule->radius = kRadius;
    capsule->height = figure.height;
    // The figure's origin is at its feet, so the centre is lifted by half the height: 1.82 m tall
    // gives 0.91.
    capsule->center = vec3(0, figure.height * 0.5f, 0);

    auto* body = root->addComponent<Rigidbody>();
    auto* mover = root->addComponent<ZantorGames::PlayerAnimation>();
    mover->animator = figure.animator;
    if (physical) {
        body->setMass(70);
        // Keeps the capsule upright; collisions could otherwise tip it over.
        body->setConstraints(FreezeRotation);
        body->setAngularDrag(0);
        // No friction: the mover sets the walking speed itself, and a wall must not hold the capsule up.
        capsule->material.friction = 0;
        mover->moveSpeed = 0.05f;
    } else {
        body->setKinematic(true);
        body->setUseGravity(false);
    }
    return root;
}

} // namespace

std::string characterTemplate(const std::string& name) { return "Characters/" + name; }
std::string gameCharacterTemplate(const std::string& name) { return "Characters/" + name + "_Game"; }

void registerCharacterTemplates(ResourceStore& resources) {
    for (const CharacterLook& look : characterLooks()) {
        // The captured reference outlives the loop because it refers to an entry of the static
        // table, not to a copy.
        resources.registerTemplate(characterTemplate(look.name), [&look] { return buildCharacter(look, false); });
        resources.registerTemplate(gameCharacterTemplate(look.name), [&look] { return buildCharacter(look, true); });
    }
}

} // namespace zd::content
