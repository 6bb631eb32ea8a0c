/*
 * Builds a fixed demo scene in two independent halves: a 3D world made of primitive meshes, lights
 * and particles, and a canvas with a menu panel and a few gauges. Everything is placed by hand-set
 * numbers, so objects that belong together, such as the car and its headlight, are related by
 * position and not by parenting. Among the controls, the quality toggles and the volume slider get
 * listeners here; the first change the global quality level, the second just rewrites its label.
 */
#include "platform/ui/sample/UiSampleScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <fmt/format.h>

#include <cmath>

namespace zd {
namespace {

// Makes an unparented object with one mesh and one material; euler is in degrees, as the yaw of 20
// for the car shows.
GameObject* prop(const std::string& name, MeshPtr mesh, MaterialPtr mat, vec3 pos, vec3 euler = vec3(0)) {
    GameObject* obj = GameObject::create(name);
    obj->transform().setPosition(pos);
    obj->transform().setEulerAngles(euler);
    obj->addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return obj;
}

// Flat in the middle where the objects stand, rolling hills towards the edges.
float terrainHeight(float u, float v) {
    // Distance is measured from u 0.5, v 0.3 and doubled, so the flat area is off centre in v.
    float dx = (u - 0.5f) * 2, dz = (v - 0.3f) * 2;
    // Zero up to a distance of 0.35, then rising to 1 at 0.975 (0.35 + 1 / 1.6).
    float edge = std::clamp((std::sqrt(dx * dx + dz * dz) - 0.35f) * 1.6f, 0.0f, 1.0f);
    // The two waves add at most 0.25 each way, so hills stays between 0 and 1, and so does the
    // returned height.
    float hills = 0.5f + 0.25f * std::sin(u * 17.0f) * std::cos(v * 13.0f) + 0.25f * std::sin(u * 5.0f + v * 7.0f);
    // Squaring makes the slope start at zero, so the hills leave the flat ground without a crease.
    return edge * edge * hills;
}

void buildWorld() {
    RenderSettings& rs = RenderSettings::current();
    // rs is a reference, so this resets the live settings; values left by an earlier scene do not
    // leak into this one.
    rs = RenderSettings{};
    rs.fog = true;
    rs.fogStart = 60;
    rs.fogEnd = 260;

    GameObject* camObj = GameObject::create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<Camera>();
    cam->fieldOfView = 55;
    camObj->transform().setPosition(vec3(0, 6.5f, -13));
    camObj->transform().lookAt(vec3(-1.5f, 0.5f, 8)); // the scene sits right of the menu panel

    GameObject* sunObj = GameObject::create("Sun");
    sunObj->transform().setEulerAngles(vec3(42, 55, 0));
    auto* sun = sunObj->addComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = vec3(1.0f, 0.95f, 0.85f);
    sun->intensity = 1.1f;
    sun->shadows = true;

    const vec3 size(160, 14, 160);
    auto terrain = meshes::heightField(96, 96, size, terrainHeight, [](float h) {
        // The blend reaches the second colour when h is about 0.71 (1 / 1.4) and stays there above
        // it.
        return glm::mix(vec4(0.36f, 0.55f, 0.26f, 1), vec4(0.55f, 0.48f, 0.36f, 1), std::clamp(h * 1.4f, 0.0f, 1.0f));
    });
    // The factors 0.5 and 0.3 are the centre used in terrainHeight; change them together, or the
    // flat area moves away from the objects.
    prop("Terrain", terrain, Material::make(vec4(1), 0, 0.1f), vec3(-size.x * 0.5f, 0, -size.z * 0.3f));

    // For the solid shapes below, y is half the height (here 1.1 / 2 = 0.55), so they stand on the
    // ground at y 0. A new size needs a new y.
    prop("Car", meshes::roundedBox(vec3(2.0f, 1.1f, 4.2f), 0.35f), Material::make(vec4(0.82f, 0.12f, 0.1f, 1), 0.4f, 0.75f),
         vec3(-3, 0.55f, 5), vec3(0, 20, 0));
    prop("Ball", meshes::sphere(1.0f, 32, 20), Material::make(vec4(0.2f, 0.4f, 0.9f, 1), 0.9f, 0.8f), vec3(2.5f, 1, 9));
    prop("Ring", meshes::torus(1.0f, 0.28f), Material::make(vec4(0.95f, 0.75f, 0.2f, 1), 1.0f, 0.7f),
         vec3(5.5f, 0.28f, 4.5f));
    prop("Pillar", meshes::cylinder(0.5f, 4.0f), Material::make(vec4(0.85f, 0.85f, 0.82f, 1), 0, 0.3f), vec3(-6.5f, 2, 11));
    prop("Capsule", meshes::capsule(0.5f, 2.0f), Material::make(vec4(0.3f, 0.75f, 0.4f, 1), 0, 0.5f), vec3(7.5f, 1, 10));
    prop("ShadowCaster", meshes::box(vec3(1.5f, 3.0f, 1.5f)), Material::make(vec4(0.7f, 0.68f, 0.62f, 1), 0, 0.2f),
         vec3(0.5f, 1.5f, 14));
    prop("Glass", meshes::box(vec3(1.6f)), Material::glass(vec4(0.6f, 0.85f, 1.0f, 0.35f)), vec3(0, 0.8f, 3));
    // The outline alternates outer tips and inner corners, ten points in order around the star.
    const std::vector<vec2> star = {{0, 1}, {0.25f, 0.3f}, {1, 0.3f}, {0.4f, -0.15f}, {0.6f, -0.9f},
                                    {0, -0.45f}, {-0.6f, -0.9f}, {-0.4f, -0.15f}, {-1, 0.3f}, {-0.25f, 0.3f}};
    prop("Star", meshes::extrude(star, 0.3f), Material::make(vec4(0.95f, 0.85f, 0.1f, 1), 0.2f, 0.6f),
         vec3(-8, 1.1f, 5), vec3(0, 30, 0));
    // Lies under the ring, lifted by 0.01 so that it does not flicker against the terrain at the
    // same height.
    prop("Disc", meshes::disc(1.2f), Material::make(vec4(0.15f, 0.15f, 0.18f, 1), 0, 0.2f), vec3(5.5f, 0.01f, 4.5f));

    // Cones along the road: one instanced draw.
    GameObject* cones = GameObject::create("Cones");
    auto* im = cones->addComponent<InstancedMesh>();
    im->mesh = meshes::cylinder(0.25f, 0.8f, 12);
    im->material = Material::make(vec4(1.0f, 0.45f, 0.05f, 1), 0, 0.4f);
    // x runs from -10 to 26.8 in steps of 1.6, while the sine sways z between 17 and 19.
    for (int i = 0; i < 24; ++i) im->add(vec3(-10 + i * 1.6f, 0.4f, 18 + std::sin(i * 0.7f)));

    GameObject* siren = GameObject::create("Siren");
    // Same x and z as the capsule, above its top.
    siren->transform().setPosition(vec3(7.5f, 2.6f, 10));
    auto* red = siren->addComponent<Light>();
    red->type = LightType::Point;
    red->color = vec3(1, 0.15f, 0.1f);
    red->intensity = 2.5f;
    red->range = 7;

    GameObject* head = GameObject::create("Headlight");
    // The car's nose worked out by hand: half its length, 2.1, turned by 20 degrees from (-3, 5)
    // gives about (-2.3, 7.0). The light is not a child of the car, so moving the car means
    // redoing this and the yaw below.
    head->transform().setPosition(vec3(-2.3f, 0.7f, 7.0f));
    head->transform().setEulerAngles(vec3(10, 20, 0));
    auto* spot = head->addComponent<Light>();
    spot->type = LightType::Spot;
    spot->color = vec3(1, 0.95f, 0.8f);
    spot->intensity = 3;
    spot->range = 14;
    spot->spotAngle = 40;

    GameObject* smoke = GameObject::create("Smoke");
    // Just over the pillar, whose top is at y 4.
    smoke->transform().setPosition(vec3(-6.5f, 4.1f, 11));
    smoke->addComponent<ParticleSystem>(ParticlePreset::Smoke)->startColor = vec4(0.35f, 0.35f, 0.38f, 0.6f);
    GameObject* fire = GameObject::create("Fire");
    fire->transform().setPosition(vec3(9.5f, 0.1f, 6));
    fire->addComponent<ParticleSystem>(ParticlePreset::Fire);
    GameObject* dust = GameObject::create("Dust");
    dust->transform().setPosition(vec3(-3, 0.1f, 2.6f));
    dust->addComponent<ParticleSystem>(ParticlePreset::Dust);
}

void buildMenu() {
    Canvas* canvas = ui::createCanvas("Canvas");
    GameObject* root = &canvas->gameObject();
    // The first vec2 is the anchor as a fraction of the parent, the second the offset from it;
    // inside the panel, controls anchored at the top therefore have negative y.
    Image* panel = ui::createImage("MenuPanel", root, vec2(0, 0.5f), vec2(24, 0), vec2(400, 660),
                                   vec4(0.97f, 0.97f, 0.98f, 0.92f));
    panel->sprite = sprites::roundedRect(64, 64, 16);
    panel->type = ImageType::Sliced;
    GameObject* p = &panel->gameObject();
    ui::createText("titleText", p, vec2(0.5f, 1), vec2(0, -18), vec2(360, 48), "Zantor Drive", 36)->alignment =
        TextAnchor::UpperCenter;
    ui::createText("subtitleText", p, vec2(0.5f, 1), vec2(0, -66), vec2(360, 24),
                   "Every control, drawn by our own UI — grüße", 14)->alignment = TextAnchor::UpperCenter;
    ui::createButton("onPlayButton", p, vec2(0.5f, 1), vec2(0, -100), vec2(340, 50), "Play");
    auto* group = p->addComponent<ToggleGroup>();
    const char* names[3] = {"LowQuality", "MediumQuality", "HighQuality"};
    const char* labels[3] = {"Low", "Medium", "High"};
    for (int i = 0; i < 3; ++i) {
        // The toggles start at x 20, 142 and 264; the width of 116 set below leaves 6 between
        // them.
        Toggle* t = ui::createToggle(names[i], p, vec2(0, 1), vec2(20 + i * 122.0f, -166), labels[i]);
        RectTransform::of(t->gameObject()).sizeDelta = vec2(116, 36);
        t->setGroup(group);
        // Levels run from 1 to 3 while i runs from 0 to 2. Showing the current level must not set
        // it again, hence no notification.
        t->setIsOnWithoutNotify(QualitySettings::level() == i + 1);
        // The toggle being switched off reports too, so only the one turned on sets the level. i
        // is captured by value because the loop is over when this runs.
        t->onValueChanged.addListener([i](bool on) {
            if (on) QualitySettings::setLevel(i + 1);
        });
    }
    ui::createToggle("soundToggle", p, vec2(0, 1), vec2(20, -212), "Sound")->setIsOnWithoutNotify(true);
    Text* volumeText = ui::createText("volumeLabel", p, vec2(0, 1), vec2(20, -258), vec2(120, 28), "Volume 50", 16);
    Slider* volume = ui::createSlider("volumeSlider", p, vec2(0, 1), vec2(130, -256), vec2(250, 28));
    // The range comes before the value, so that 50 lies within it.
    volume->setMaxValue(100);
    volume->setWholeNumbers(true);
    // Raises no event, so the label's starting text "Volume 50" has to be kept equal to this
    // number by hand.
    volume->setValueWithoutNotify(50);
    // Holds a plain pointer to the label, which must live as long as the slider can change.
    volume->onValueChanged.addListener([volumeText](float v) { volumeText->text = fmt::format("Volume {}", int(v)); });
    ui::createInputField("playerNameInput", p, vec2(0.5f, 1), vec2(0, -300), vec2(340, 44), "Player name");
    ScrollView* list = ui::createScrollView("carList", p, vec2(0.5f, 1), vec2(0, -356), vec2(340, 190), vec2(328, 360));
    auto* stack = list->content->gameObject().addComponent<VerticalLayoutGroup>();
    stack->paddingTop = stack->paddingBottom = 4;
    stack->paddingLeft = stack->paddingRight = 6;
    stack->spacing = 4;
    // The nine cars need 9 * 36 + 8 * 4 + 8 = 364 units, more than the 190 of the view, so the
    // list scrolls. The layout replaces the content height of 360 given above, and adding a car
    // needs no new number.
    stack->fitHeight = true;
    const char* cars[] = {"G63", "Dodge", "Gle", "Tesla", "X5", "Police", "Taxi", "Truck", "Bus"};
    for (const char* car : cars)
        ui::createButton(std::string("car_") + car, &list->content->gameObject(), vec2(0.5f, 1), vec2(0), vec2(0, 36), car);
    ui::createText("hintText", p, vec2(0.5f, 0), vec2(0, 14), vec2(360, 20), "small print: drag the list, tap a car", 12)
        ->alignment = TextAnchor::LowerCenter;

    // The wheel, fuel bar and gauge share the top right corner and are stacked by their y offsets:
    // 24 + 180 = 204, and the bar starts at 220. A taller one means moving those below it.
    Image* wheel = ui::createImage("colorWheel", root, vec2(1, 1), vec2(-24, -24), vec2(180, 180));
    wheel->sprite = sprites::colorWheel(256);
    Image* barBack = ui::createImage("fuelBack", root, vec2(1, 1), vec2(-24, -220), vec2(180, 18), vec4(0.1f, 0.1f, 0.1f, 0.6f));
    Image* bar = ui::createImage("fuelBar", &barBack->gameObject(), vec2(0.5f), vec2(0), vec2(0), vec4(0.2f, 0.85f, 0.3f, 1));
    // Replaces the zero size given above: the bar follows its background, inset by 2 on each side.
    RectTransform::of(bar->gameObject()).stretch(2, 2, 2, 2);
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.65f;
    Image* gauge = ui::createImage("speedometer", root, vec2(1, 1), vec2(-24, -260), vec2(120, 120),
                                   vec4(0.95f, 0.55f, 0.1f, 1));
    gauge->sprite = sprites::ring(128, 16);
    gauge->type = ImageType::Filled;
    gauge->fillMethod = FillMethod::Radial360;
    gauge->fillOrigin = 0;
    // Shows 0.7 of the circle, 252 degrees; the number in the middle is separate text and does not
    // follow it.
    gauge->fillAmount = 0.7f;
    ui::createText("speedText", &gauge->gameObject(), vec2(0.5f), vec2(0), vec2(120, 40), "142", 30)->alignment =
        TextAnchor::MiddleCenter;
    // Anchored at the bottom right, so the offset goes left and up.
    ui::createJoystick("joystick", root, vec2(1, 0), vec2(-40, 40), 170);
}

} // namespace

void buildUiSampleScene() {
    buildWorld();
    buildMenu();
}

void registerUiSampleScene(SceneManager& scenes) {
    // Nothing is built at this point. The builder ignores its argument because the objects are
    // made through GameObject::create.
    scenes.registerScene("UiSample", [](SceneBuild&) { buildUiSampleScene(); });
}

} // namespace zd
