/*
 * Assembles controls from plain objects, images and texts, then adds the behaviour component to
 * the control's root and points it at the parts. createObject places an object in its parent and
 * puts it on the UI layer; createImage and createText add a graphic to it, and the larger builders
 * nest these. Parts that stretch are created with zero size and get their real rectangle from
 * stretch afterwards. The pointers are set without a redraw, so a slider or toggle first shows its
 * state when its start runs.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zd::ui {
namespace {

// Shared pictures: made once, reused by every control.
const SpritePtr& panelSprite() {
    // roundedRect gives radius 12 a border of 13, so a sliced panel stretches the 38 pixels
    // between. The sprite is shared: altering it would change the panels already built.
    static SpritePtr s = sprites::roundedRect(64, 64, 12);
    return s;
}
void panel(Image* img) {
    img->sprite = panelSprite();
    img->type = ImageType::Sliced;
}
const SpritePtr& circleSprite() {
    static SpritePtr s = sprites::circle(96);
    return s;
}
const SpritePtr& checkSprite() {
    static SpritePtr s = sprites::checkmark(48);
    return s;
}

} // namespace

Canvas* createCanvas(const std::string& name) {
    GameObject* obj = GameObject::create(name);
    obj->setLayer(Layers::UI);
    RectTransform::of(*obj);
    auto* c = obj->addComponent<Canvas>();
    // A scene is built while the one it replaces still stands: an event system of that
    // scene goes with it, so the new scene needs its own.
    EventSystem* events = EventSystem::current();
    auto& scenes = Engine::current().scenes();
    const Scene* home = events ? events->gameObject().scene() : nullptr;
    // An event system is reused when it lives in the scene being built, in the persistent scene or
    // in none. If it belongs to scene A while B is the creation target, leaving is true and B gets
    // its own.
    const bool leaving = home && home != scenes.creationTarget() && home != &scenes.persistentScene();
    if (!events || leaving) GameObject::create("EventSystem")->addComponent<EventSystem>();
    return c;
}

GameObject* createObject(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size) {
    GameObject* obj = GameObject::create(name, parent);
    obj->setLayer(Layers::UI);
    RectTransform::of(*obj).place(anchor, position, size);
    return obj;
}

Image* createImage(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size, vec4 color) {
    auto* img = createObject(name, parent, anchor, position, size)->addComponent<Image>();
    img->color = color;
    return img;
}

Text* createText(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                 const std::string& text, float fontSize) {
    auto* t = createObject(name, parent, anchor, position, size)->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = vec4(0.1f, 0.1f, 0.12f, 1);
    return t;
}

namespace {
Text* label(GameObject* parent, const std::string& text, float fontSize, TextAnchor align, vec4 color) {
    auto* t = createText("Text", parent, vec2(0.5f), vec2(0), vec2(0), text, fontSize);
    // Replaces the zero-size placement: the text fills its parent with 8 units free at the left
    // and right.
    RectTransform::of(t->gameObject()).stretch(8, 0, 8, 0);
    t->alignment = align;
    t->color = color;
    return t;
}
} // namespace

Button* createButton(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                     const std::string& text) {
    Image* bg = createImage(name, parent, anchor, position, size, vec4(0.18f, 0.45f, 0.85f, 1));
    panel(bg);
    auto* b = bg->gameObject().addComponent<Button>();
    b->targetGraphic = bg;
    label(&bg->gameObject(), text, 20, TextAnchor::MiddleCenter, vec4(1));
    return b;
}

Toggle* createToggle(const std::string& name, GameObject* parent, vec2 anchor, vec2 position,
                     const std::string& text) {
    GameObject* root = createObject(name, parent, anchor, position, vec2(220, 36));
    auto* hit = root->addComponent<Image>();
    hit->color = vec4(0); // invisible, but catches the pointer over the label too
    // Starting 2 in and 32 wide, the box ends at 34; the label starts at 44, which leaves a gap of
    // 10.
    Image* box = createImage("Background", root, vec2(0, 0.5f), vec2(2, 0), vec2(32), vec4(1));
    panel(box);
    Image* check = createImage("Checkmark", &box->gameObject(), vec2(0.5f), vec2(0), vec2(28),
                               vec4(0.12f, 0.55f, 0.25f, 1));
    check->sprite = checkSprite();
    check->raycastTarget = false;
    Text* t = label(root, text, 18, TextAnchor::MiddleLeft, vec4(0.1f, 0.1f, 0.12f, 1));
    RectTransform::of(t->gameObject()).stretch(44, 0, 0, 0);
    auto* toggle = root->addComponent<Toggle>();
    // Left null, the tint would go to the root's own image, which is invisible.
    toggle->targetGraphic = box;
    toggle->graphic = check;
    return toggle;
}

Slider* createSlider(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size) {
    GameObject* root = createObject(name, parent, anchor, position, size);
    auto* hit = root->addComponent<Image>();
    hit->color = vec4(0);
    Image* track = createImage("Background", root, vec2(0.5f), vec2(0), vec2(0), vec4(0.75f, 0.77f, 0.8f, 1));
    // Insets of 35% above and below leave a bar 30% of the height: 6 units for a height of 20.
    RectTransform::of(track->gameObject()).stretch(0, size.y * 0.35f, 0, size.y * 0.35f);
    panel(track);
    track->raycastTarget = false;
    Image* fill = createImage("Fill", &track->gameObject(), vec2(0), vec2(0), vec2(0), vec4(0.18f, 0.45f, 0.85f, 1));
    RectTransform& fr = RectTransform::of(fill->gameObject());
    // Slider::refreshVisuals later moves the anchors on the slide axis alone, so with the default
    // direction the stretch set here keeps the fill as high as the track.
    fr.stretch();
    panel(fill);
    fill->raycastTarget = false;
    Image* handle = createImage("Handle", root, vec2(0, 0.5f), vec2(0), vec2(size.y, size.y), vec4(1));
    // createObject put the pivot on the left edge with the anchor. Centred, the handle's middle
    // sits on the value, and at 0 half of it reaches past the slider's left end.
    RectTransform::of(handle->gameObject()).pivot = vec2(0.5f);
    handle->sprite = circleSprite();
    auto* s = root->addComponent<Slider>();
    s->targetGraphic = handle;
    s->fillRect = &fr;
    s->handleRect = &RectTransform::of(handle->gameObject());
    return s;
}

ScrollView* createScrollView(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                             vec2 contentSize) {
    Image* bg = createImage(name, parent, anchor, position, size, vec4(0.93f, 0.94f, 0.96f, 1));
    panel(bg);
    GameObject* viewport = createObject("Viewport", &bg->gameObject(), vec2(0.5f), vec2(0), vec2(0));
    RectTransform::of(*viewport).stretch(6, 6, 6, 6);
    viewport->addComponent<RectMask>();
    // Pinned to the viewport's top left corner, with a size of its own that may exceed the
    // viewport.
    GameObject* content = createObject("Content", viewport, vec2(0, 1), vec2(0), contentSize);
    auto* sv = bg->gameObject().addComponent<ScrollView>();
    sv->viewport = &RectTransform::of(*viewport);
    sv->content = &RectTransform::of(*content);
    return sv;
}

InputField* createInputField(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                             const std::string& placeholder) {
    Image* bg = createImage(name, parent, anchor, position, size, vec4(1));
    panel(bg);
    Text* hint = label(&bg->gameObject(), placeholder, 18, TextAnchor::MiddleLeft, vec4(0.5f, 0.5f, 0.55f, 1));
    // label names its objects "Text"; the new name tells the hint from the typed text made next.
    hint->gameObject().setName("Placeholder");
    Text* text = label(&bg->gameObject(), "", 18, TextAnchor::MiddleLeft, vec4(0.1f, 0.1f, 0.12f, 1));
    // Without this, Text::layout would break a long entry into several lines at the field's width.
    text->wrap = false;
    bg->gameObject().addComponent<RectMask>(); // long text is cut at the field's edge
    auto* f = bg->gameObject().addComponent<InputField>();
    f->targetGraphic = bg;
    f->textComponent = text;
    f->placeholder = hint;
    return f;
}

Joystick* createJoystick(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, float diameter) {
    Image* bg = createImage(name, parent, anchor, position, vec2(diameter), vec4(1, 1, 1, 0.45f));
    bg->sprite = circleSprite();
    Image* handle = createImage("Handle", &bg->gameObject(), vec2(0.5f), vec2(0), vec2(diameter * 0.45f),
                                vec4(0.15f, 0.18f, 0.25f, 0.85f));
    handle->sprite = circleSprite();
    // Pointer hits over the handle should land on the background, which carries the Joystick.
    handle->raycastTarget = false;
    auto* j = bg->gameObject().addComponent<Joystick>();
    j->handle = &RectTransform::of(handle->gameObject());
    return j;
}

} // namespace zd::ui
