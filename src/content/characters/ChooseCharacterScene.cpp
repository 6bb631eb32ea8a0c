/*
 * Builds the selection scene in code: figures on pedestals along -Z at x = 2, a floor, wall and
 * lights around them, a camera on a rig, and the screen on top. buildScene sets the order. The row
 * comes first because the stage is sized from the number of figures, and the rig comes before the
 * screen because the start button and the info card are wired to the chooser that lives on it.
 */
#include "content/characters/ChooseCharacterScene.h"

#include "content/characters/CharacterLooks.h"
#include "content/characters/CharacterTemplates.h"
#include "content/characters/ChosenCharacterLabel.h"
#include "data/Enums.h"
#include "garage/characters/CharacterDragArea.h"
#include "garage/characters/ChooseCharacter.h"
#include "garage/characters/PlayerAnimation.h"
#include "garage/characters/Rotation.h"
#include "garage/characters/TouchFixed.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "sounds/SoundEffects.h"

namespace zd::content {
namespace {

using ZantorGames::ChooseCharacter;

constexpr float kRowX = 2;       ///< the selection puts rig and glow at this x
constexpr float kSpacing = 2.3f; ///< between figures along z
const vec4 kAccent(0.95f, 0.45f, 0.12f, 1);
const vec4 kLight(0.93f, 0.94f, 0.97f, 1);

GameObject* prop(const char* name, GameObject* parent, MeshPtr mesh, vec4 color, vec3 at, float smooth = 0.3f) {
    auto* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(at);
    o->addComponent<MeshRenderer>(std::move(mesh), Material::make(color, 0, smooth));
    return o;
}

void stage(GameObject* root, float rowLength) {
    auto& look = RenderSettings::current();
    look.skyTop = vec3(0.05f, 0.06f, 0.1f);
    look.skyHorizon = vec3(0.16f, 0.17f, 0.22f);
    look.skyGround = vec3(0.05f, 0.05f, 0.06f);
    look.ambientSky = vec3(0.42f, 0.45f, 0.55f);
    look.ambientGround = vec3(0.2f, 0.18f, 0.17f);

    auto* sun = GameObject::create("Sun", root);
    sun->transform().setEulerAngles(vec3(50, 60, 0));
    auto* light = sun->addComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.1f;
    light->color = vec3(1, 0.96f, 0.9f);
    light->shadows = true;

    // The row runs from z = 0 to -rowLength, so its middle is negative: a length of 9.2 gives
    // -4.6. The 30 m added to floor and wall carries them 15 m past both ends of the row.
    const float middle = -rowLength * 0.5f;
    prop("Floor", root, meshes::plane(vec2(40, rowLength + 30)), vec4(0.16f, 0.17f, 0.2f, 1), vec3(kRowX, 0, middle), 0.55f);
    // The wall's near face is at x = 6.5 - 0.2 = 6.3. The stripe, centred at 6.28 and 0.05 thick,
    // reaches from 6.255 to 6.305, so it stands out from the wall with its back edge buried.
    prop("Wall", root, meshes::box(vec3(0.4f, 8, rowLength + 30)), vec4(0.12f, 0.13f, 0.17f, 1),
         vec3(kRowX + 4.5f, 4, middle));
    // An orange stripe along the wall ties the screen to the interface colours.
    prop("WallStripe", root, meshes::box(vec3(0.05f, 0.12f, rowLength + 30)), kAccent, vec3(kRowX + 4.28f, 2.4f, middle))
        ->getComponent<MeshRenderer>()
        ->ownMaterial()
        .emissive = vec3(0.8f, 0.35f, 0.08f);

    // A warm light drifts along the row so the stage is never quite still.
    auto* sweep = GameObject::create("SweepLight", root);
    // Starts at x = 0.5, between the camera at -2.2 and the figures at 2, so it lights the side of
    // them that is seen.
    sweep->transform().setPosition(vec3(kRowX - 1.5f, 3.2f, -rowLength * 0.5f - 2));
    auto* warm = sweep->addComponent<Light>();
    warm->type = LightType::Point;
    warm->range = 7;
    warm->intensity = 1.4f;
    warm->color = vec3(1, 0.7f, 0.45f);
    auto* mover = sweep->addComponent<ZantorGames::Rotation>();
    mover->axes = ZantorGames::Rotation::RotationAxes::Vertikal;
    mover->Length = 4;
    mover->speed = 0.6f;
}

/// The figures on their pedestals, facing the camera.
std::vector<Ref<GameObject>> row(GameObject* root) {
    std::vector<Ref<GameObject>> out;
    auto& resources = Engine::current().resources();
    const auto& looks = characterLooks();
    for (size_t i = 0; i < looks.size(); ++i) {
        // The place comes from the index in the looks table, so a skipped figure leaves a gap
        // instead of shifting the others. The second stands at -2.3, the third at -4.6.
        const float z = -static_cast<float>(i) * kSpacing;
        prop("Pedestal", root, meshes::cylinder(0.55f, 0.08f, 32), vec4(0.26f, 0.27f, 0.32f, 1), vec3(kRowX, 0.04f, z), 0.7f);
        // The pedestal is 0.08 high and centred at 0.04, so its top, where the feet go, is at
        // 0.08. The turn of -90 degrees takes the figure's front from +Z to -X, towards the
        // camera.
        GameObject* c = resources.instantiate(characterTemplate(looks[i].name), vec3(kRowX, 0.08f, z),
                                              eulerDegrees(vec3(0, -90, 0)), root);
        // When no figure comes back its pedestal stays empty, and the list handed to the chooser
        // holds no null entry.
        if (!c) continue;
        // On show, not walking: the keys must not carry them off the stage.
        if (auto* walker = c->getComponent<ZantorGames::PlayerAnimation>()) walker->setEnabled(false);
        out.emplace_back(c);
    }
    return out;
}

GameObject* glowPanel(GameObject* root) {
    auto* glow = GameObject::create("glowPanel", root);
    // One centimetre above the pedestal tops at 0.08, so the flat surfaces don't flicker against
    // each other. The 0.8 disc is wider than the 0.55 pedestal, so the glow shows all round its
    // edge.
    glow->transform().setPosition(vec3(kRowX, 0.09f, 0));
    auto* disc = prop("Glow", glow, meshes::disc(0.8f, 48), vec4(1.0f, 0.42f, 0.08f, 0.5f), vec3(0));
    disc->getComponent<MeshRenderer>()->ownMaterial().emissive = vec3(0.8f, 0.25f, 0.04f);
    auto* ring = prop("GlowRing", glow, meshes::torus(0.82f, 0.03f, 48, 8), kAccent, vec3(0, 0.01f, 0));
    ring->getComponent<MeshRenderer>()->ownMaterial().emissive = vec3(1.1f, 0.4f, 0.08f);
    for (auto* r : {disc, ring}) r->getComponent<MeshRenderer>()->castShadows = false;
    return glow;
}

ChooseCharacter* rig(GameObject* root) {
    auto* rigObject = GameObject::create("CameraRig", root);
    rigObject->transform().setPosition(vec3(kRowX, 0, 0));
    auto* cameraObject = GameObject::create("Main Camera", rigObject);
    cameraObject->setTag("MainCamera");
    // Placed relative to the rig, so moving the rig along z keeps the framing. The yaw of 90 looks
    // along +X; from 1.5 m up, 6 degrees down over 4.2 m meets the figure at about 1.06 m.
    cameraObject->transform().setLocalPosition(vec3(-4.2f, 1.5f, 0.0f));
    cameraObject->transform().setLocalEulerAngles(vec3(6, 90, 0));
    auto* camera = cameraObject->addComponent<Camera>();
    camera->fieldOfView = 50;
    return rigObject->addComponent<ChooseCharacter>();
}

Text* label(const char* name, GameObject* parent, vec2 anchor, vec2 position, vec2 size, const std::string& text,
            float fontSize, vec4 color = kLight) {
    auto* t = ui::createText(name, parent, anchor, position, size, text, fontSize);
    t->alignment = TextAnchor::MiddleCenter;
    t->wrap = false;
    t->color = color;
    return t;
}

void screen(GameObject* root, ChooseCharacter& chooser) {
    Canvas* canvas = ui::createCanvas("ChooseCharacterCanvas");
    auto* c = &canvas->gameObject();
    c->transform().setParent(&root->transform(), false);

    // Under everything else: the drag area catches the finger anywhere on the stage.
    auto* drag = ui::createImage("dragArea", c, vec2(0.5f), vec2(0), vec2(100), vec4(0, 0, 0, 0));
    drag->rectTransform().stretch();
    drag->gameObject().addComponent<ZantorGames::CharacterDragArea>();
    drag->gameObject().addComponent<ZantorGames::TouchFixed>();

    auto* top = ui::createImage("topBar", c, vec2(0.5f, 1), vec2(0), vec2(1280, 96), vec4(0.04f, 0.05f, 0.08f, 0.72f));
    // Lets touches on the bar through to the drag area beneath; the info card does the same.
    top->raycastTarget = false;
    label("title", c, vec2(0.5f, 1), vec2(0, -34), vec2(900, 44), "CHOOSE YOUR DRIVER", 34);
    label("hint", c, vec2(0.5f, 1), vec2(0, -74), vec2(900, 24), "Tap a driver to pick them", 17,
          vec4(0.7f, 0.72f, 0.78f, 1));

    auto* card = ui::createImage("infoCard", c, vec2(0, 0), vec2(40, 40), vec2(360, 118), vec4(0.04f, 0.05f, 0.08f, 0.78f));
    card->sprite = sprites::roundedRect(64, 64, 14);
    card->type = ImageType::Sliced;
    card->raycastTarget = false;
    auto* strip = ui::createImage("infoAccent", &card->gameObject(), vec2(0, 0.5f), vec2(0), vec2(6, 118), kAccent);
    strip->raycastTarget = false;
    // Left empty here, like the detail text: ChosenCharacterLabel fills both once it sees a chosen
    // name.
    auto* nameText = ui::createText("characterNameText", &card->gameObject(), vec2(0, 1), vec2(24, -16), vec2(320, 48), "", 34);
    nameText->wrap = false;
    nameText->color = kLight;
    auto* detailText =
        ui::createText("characterInfoText", &card->gameObject(), vec2(0, 1), vec2(24, -70), vec2(320, 30), "", 19);
    detailText->wrap = false;
    detailText->color = vec4(0.75f, 0.77f, 0.83f, 1);
    auto* info = card->gameObject().addComponent<ZantorGames::ChosenCharacterLabel>();
    info->chooser = &chooser;
    info->nameText = nameText;
    info->detailText = detailText;

    // The object is named by the chooser's own constant rather than a literal, so the name stays
    // the same on both sides.
    Button* start = ui::createButton(ChooseCharacter::kStartTouch, c, vec2(1, 0), vec2(-40, 40), vec2(300, 96), "START");
    if (auto* back = start->gameObject().getComponent<Image>()) {
        back->color = kAccent;
        back->sprite = sprites::roundedRect(64, 64, 18);
        back->type = ImageType::Sliced;
    }
    if (auto* t = start->gameObject().getComponentInChildren<Text>(true)) {
        t->fontSize = 36;
        t->color = vec4(1);
    }
    start->gameObject().addComponent<ZantorGames::ClickableItem>()->sizeChange = 0.95f;
    chooser.startButton = start;

    // Made last so that it draws over the rest of the screen, the start button included.
    auto* overlay = ui::createImage("loadingOverlay", c, vec2(0.5f), vec2(0), vec2(100), vec4(0.03f, 0.035f, 0.05f, 0.82f));
    overlay->rectTransform().stretch();
    auto* icon = ui::createImage("loaderIcon", &overlay->gameObject(), vec2(0.5f), vec2(0), vec2(96), vec4(1, 1, 1, 0.18f));
    icon->sprite = sprites::ring(128, 12);
    icon->raycastTarget = false;
    // A bright dot on the ring shows the turn.
    auto* dot = ui::createImage("loaderDot", &icon->gameObject(), vec2(0.5f, 1), vec2(0, -6), vec2(20), kAccent);
    // The dot is a child of the icon, hung from its top edge, so it travels round as the icon
    // turns.
    dot->sprite = sprites::circle(32);
    dot->raycastTarget = false;
    label("loadingText", &overlay->gameObject(), vec2(0.5f), vec2(0, -92), vec2(400, 30), "LOADING GARAGE", 20,
          vec4(0.8f, 0.82f, 0.88f, 1));
    // The chooser gets only the icon; the overlay is left active here and can be reached from it
    // as its parent.
    chooser.loaderIcon = &icon->gameObject();
}

void buildScene() {
    auto* root = GameObject::create(std::string(ZantorGames::nameOf(ZantorGames::Enums::MainWorlds::ChooseCharacter)));
    // Needs the character templates to be registered already, since row() instantiates them by
    // path.
    auto figures = row(root);
    // Five figures have four gaps between them, so the row is 4 * 2.3 = 9.2 m long.
    stage(root, static_cast<float>(figures.size() - 1) * kSpacing);
    ChooseCharacter* chooser = rig(root);
    chooser->charArray = figures;
    chooser->glowPanel = glowPanel(root);
    screen(root, *chooser);
    ZantorGames::SoundEffects::create(root);
}

} // namespace

void registerChooseCharacterScene(SceneManager& scenes) {
    scenes.registerScene(std::string(ZantorGames::nameOf(ZantorGames::Enums::MainWorlds::ChooseCharacter)),
                         [](SceneBuild&) { buildScene(); });
}

} // namespace zd::content
