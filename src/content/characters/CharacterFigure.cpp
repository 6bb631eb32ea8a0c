/*
 * Turns a look into a tree of joints and simple meshes. Joints are empty objects placed at a
 * limb's pivot, with the meshes below them as leaves, so turning one joint swings a whole limb.
 * buildCharacterFigure makes the materials first, then the legs under the scaled figure and the
 * arms and head under the body, and last hands those joints to the animator on the root.
 */
#include "content/characters/CharacterFigure.h"

#include "garage/characters/CharacterAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

#include <functional>

namespace zd::content {
namespace {

// Shared by the hip joints and the body joint, so legs and torso meet at the same height. The shoe
// in leg() is placed down from it: 0.9 - 0.855 - 0.045 (half the shoe's height) puts the sole at
// 0.
constexpr float kHip = 0.9f;      ///< hip joint height at scale 1
constexpr float kCrown = 1.75f;

GameObject* joint(const char* name, GameObject* parent, vec3 at) {
    auto* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(at);
    return o;
}

GameObject* part(const char* name, GameObject* parent, MeshPtr mesh, const MaterialPtr& material, vec3 at,
                 vec3 scale = vec3(1)) {
    auto* o = joint(name, parent, at);
    // The scale goes on the mesh's own leaf object and not on the parent joint, so it can't
    // stretch the neighbouring parts.
    o->transform().setLocalScale(scale);
    o->addComponent<MeshRenderer>(std::move(mesh), material);
    return o;
}

struct Paint {
    MaterialPtr skin, hair, shirt, trousers, shoes, accent, eyes;
    explicit Paint(const CharacterLook& l)
        : skin(Material::make(l.skin, 0, 0.35f)), hair(Material::make(l.hair, 0, 0.55f)),
          shirt(Material::make(l.shirt, 0, 0.3f)), trousers(Material::make(l.trousers, 0, 0.25f)),
          shoes(Material::make(l.shoes, 0, 0.6f)), accent(Material::make(l.accent, 0.2f, 0.6f)),
          eyes(Material::make(vec4(0.06f, 0.06f, 0.08f, 1), 0, 0.9f)) {}
};

GameObject* leg(const char* name, GameObject* figure, float side, const CharacterLook& l, const Paint& p) {
    auto* hip = joint(name, figure, vec3(side * 0.11f * l.shoulders, kHip, 0));
    const float r = 0.085f * l.build;
    part("Thigh", hip, meshes::capsule(r, 0.84f), p.trousers, vec3(0, -0.4f, 0));
    part("Shoe", hip, meshes::roundedBox(vec3(0.14f, 0.09f, 0.27f) * vec3(l.build, 1, 1), 0.035f), p.shoes,
         vec3(0, -0.855f, 0.045f));
    return hip;
}

GameObject* arm(const char* name, GameObject* body, float side, const CharacterLook& l, const Paint& p) {
    // At shoulders and build 1 the joint sits at 0.27 and the 0.072 sleeve reaches in to 0.198.
    // The torso's half width is 0.21, so the two overlap by 0.012 and no gap shows. The build term
    // moves thicker arms further out.
    auto* shoulder = joint(name, body, vec3(side * (0.2f * l.shoulders + 0.07f * l.build), 0.53f, 0));
    const float r = 0.06f * l.build;
    part("Sleeve", shoulder, meshes::capsule(r + 0.012f, 0.3f), p.shirt, vec3(0, -0.1f, 0));
    part("Forearm", shoulder, meshes::capsule(r, 0.5f), p.skin, vec3(0, -0.36f, 0));
    part("Hand", shoulder, meshes::sphere(r * 1.15f, 12, 8), p.skin, vec3(0, -0.62f, 0.01f));
    return shoulder;
}

void hair(GameObject* head, const CharacterLook& l, const Paint& p) {
    // The sphere is larger than the 0.13 face but set 0.03 back, so hair covers the crown while
    // the face stays clear: for Short it ends at z = 0.115, the face at 0.13.
    auto cap = [&](float raise, vec3 scale) {
        part("Hair", head, meshes::sphere(0.142f, 20, 12), p.hair, vec3(0, 0.15f + raise, -0.03f), scale);
    };
    switch (l.hairStyle) {
    case HairStyle::Short: cap(0.02f, vec3(1, 0.8f, 1.02f)); break;
    case HairStyle::Long:
        cap(0.015f, vec3(1.04f, 0.85f, 1.04f));
        part("HairBack", head, meshes::roundedBox(vec3(0.28f, 0.34f, 0.1f), 0.05f), p.hair, vec3(0, -0.0f, -0.085f));
        break;
    case HairStyle::Bun:
        cap(0.015f, vec3(1.02f, 0.82f, 1.02f));
        part("HairBun", head, meshes::sphere(0.07f, 14, 10), p.hair, vec3(0, 0.28f, -0.07f));
        break;
    // The one style that doesn't call cap(): both parts take the accent colour, so the look's hair
    // colour isn't seen.
    case HairStyle::Cap:
        part("Cap", head, meshes::sphere(0.145f, 20, 12), p.accent, vec3(0, 0.17f, -0.005f), vec3(1.02f, 0.7f, 1.02f));
        part("CapBrim", head, meshes::roundedBox(vec3(0.22f, 0.025f, 0.14f), 0.01f), p.accent, vec3(0, 0.19f, 0.14f));
        break;
    case HairStyle::Shaved:
        cap(0.03f, vec3(0.98f, 0.7f, 0.98f));
        part("Beard", head, meshes::sphere(0.1f, 16, 10), p.hair, vec3(0, 0.04f, 0.06f), vec3(1.05f, 0.65f, 0.8f));
        break;
    }
}

GameObject* headOn(GameObject* body, const CharacterLook& l, const Paint& p) {
    // Hung on the body rather than on the head joint, so it stays put when the head is turned.
    part("Neck", body, meshes::cylinder(0.05f, 0.12f, 12), p.skin, vec3(0, 0.62f, 0));
    auto* head = joint("Head", body, vec3(0, 0.66f, 0));
    part("Face", head, meshes::sphere(0.13f, 24, 16), p.skin, vec3(0, 0.13f, 0), vec3(0.95f, 1.05f, 1));
    for (float side : {-1.0f, 1.0f})
        part("Eye", head, meshes::sphere(0.018f, 10, 6), p.eyes, vec3(side * 0.045f, 0.15f, 0.118f));
    part("Nose", head, meshes::sphere(0.022f, 10, 6), p.skin, vec3(0, 0.115f, 0.128f));
    hair(head, l, p);
    return head;
}

} // namespace

CharacterFigure buildCharacterFigure(const CharacterLook& look) {
    Paint paint(look);
    CharacterFigure out;
    out.root = GameObject::create(look.name);
    auto* figure = joint("Figure", out.root, vec3(0));
    // Scaling this inner object leaves the root at scale 1, so a collider added to the root is
    // sized in plain metres.
    figure->transform().setLocalScale(vec3(look.height));

    auto* legLeft = leg("LegLeft", figure, -1, look, paint);
    auto* legRight = leg("LegRight", figure, 1, look, paint);
    auto* body = joint("Body", figure, vec3(0, kHip, 0));
    part("Hips", body, meshes::roundedBox(vec3(0.36f * look.shoulders, 0.18f, 0.22f), 0.06f), paint.trousers,
         vec3(0, 0.02f, 0));
    // Centred on the seam where the hips end and the torso begins: 0.02 + 0.09 and 0.36 - 0.25
    // both give 0.11.
    part("Belt", body, meshes::roundedBox(vec3(0.37f * look.shoulders, 0.045f, 0.23f), 0.02f), paint.accent,
         vec3(0, 0.11f, 0));
    part("Torso", body, meshes::roundedBox(vec3(0.42f * look.shoulders, 0.5f, 0.24f), 0.09f), paint.shirt,
         vec3(0, 0.36f, 0));
    part("Collar", body, meshes::torus(0.07f, 0.022f, 16, 8), paint.accent, vec3(0, 0.6f, 0));
    auto* armLeft = arm("ArmLeft", body, -1, look, paint);
    auto* armRight = arm("ArmRight", body, 1, look, paint);
    auto* head = headOn(body, look, paint);

    out.root->setLayerRecursively(Layers::Character);
    auto* animator = out.root->addComponent<ZantorGames::CharacterAnimator>();
    animator->body = body;
    animator->head = head;
    animator->armLeft = armLeft;
    animator->armRight = armRight;
    animator->legLeft = legLeft;
    animator->legRight = legRight;
    // Each character breathes at its own moment, so the row looks alive.
    animator->phaseOffset = static_cast<float>(std::hash<std::string>{}(look.name) % 100) / 100.0f;
    out.animator = animator;
    // Includes the scale because the root itself is unscaled: a look of height 1.04 gives 1.82.
    out.height = kCrown * look.height;
    return out;
}

} // namespace zd::content
