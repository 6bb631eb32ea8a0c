/*
 * Builds seven hidden pages in code and connects their widgets to the page components. addPage()
 * makes the shared frame, and card(), text() and button() make the small pieces. From these,
 * doors(), sliders(), chooser() and picker() assemble panels, which the page functions describe in
 * short tables. Buttons call a handler directly, while sliders are only stored in the page's own
 * references, for the page to bind when it is shown. buildCustomizePages() runs the page functions
 * and links the hub to the main page.
 */
#include "ui/customize/CustomizePages.h"

#include "garage/ChooseDisksAndTyres.h"
#include "garage/colorpicker/ColorPickerBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/customize/BodyGlassColorPage.h"
#include "ui/customize/CustomizePage.h"
#include "ui/customize/PaintPage.h"
#include "ui/customize/SliderReadout.h"
#include "ui/customize/SuspensionPage.h"
#include "ui/customize/SystemPage.h"
#include "ui/customize/TyreDiskColorPage.h"
#include "ui/customize/WheelsChoosePage.h"
#include "ui/mainmenu/MainMenuPage.h"

#include <functional>
#include <string>
#include <vector>

namespace ZantorGames {
namespace {

using zd::GameObject;
using zd::vec2;
using zd::vec4;
namespace zui = zd::ui;

// The garage menu's palette: dark glass panels, orange for the way forward.
const vec4 kPanel{0.05f, 0.06f, 0.09f, 0.78f};
const vec4 kAccent{0.96f, 0.5f, 0.12f, 1};
const vec4 kButton{0.16f, 0.19f, 0.26f, 0.95f};
const vec4 kLight{0.94f, 0.95f, 0.98f, 1};
const vec4 kDim{0.72f, 0.75f, 0.82f, 1};

// Returns the panel's object, to be used as the parent of its contents. The anchor is a fraction
// of the parent and pos an offset from it: at (1, 0.5), the middle of the right edge, a negative x
// moves the card inward.
GameObject* card(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size) {
    zd::Image* img = zui::createImage(name, parent, anchor, pos, size, kPanel);
    // Made on the first call and shared by all cards; sliced drawing keeps the corners from
    // stretching with each card's size.
    static zd::SpritePtr rounded = zd::sprites::roundedRect(64, 64, 14);
    img->sprite = rounded;
    img->type = zd::ImageType::Sliced;
    return &img->gameObject();
}

zd::Text* text(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size, const std::string& s,
               float fontSize, vec4 color = kLight, zd::TextAnchor align = zd::TextAnchor::MiddleCenter) {
    zd::Text* t = zui::createText(name, parent, anchor, pos, size, s, fontSize);
    t->alignment = align;
    t->color = color;
    return t;
}

/// A button named after the page handler it calls; the page is looked up at click time.
template <typename P>
zd::Button* button(P* page, void (P::*handler)(), const char* name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size,
                   const std::string& label, bool accent = false) {
    zd::Button* b = zui::createButton(name, parent, anchor, pos, size, label);
    if (auto* img = b->gameObject().getComponent<zd::Image>()) img->color = accent ? kAccent : kButton;
    // Buttons taller than 60 get the larger label: doors at 64 use 24, the back button at 56 uses
    // 20.
    if (auto* t = b->gameObject().getComponentInChildren<zd::Text>()) t->fontSize = size.y > 60 ? 24 : 20;
    zd::Ref<P> ref(page);
    // The listener keeps a Ref instead of the raw pointer, so a click after the page is gone does
    // nothing.
    b->onClick.addListener([ref, handler] {
        if (P* p = ref.get()) (p->*handler)();
    });
    return b;
}

/// A hidden page under the menu with its title, back button and settings button.
template <typename P>
P* addPage(GameObject* root, const char* name, const char* title, const char* backName, void (P::*back)(),
           const char* settingsName, void (P::*settings)()) {
    // Both handlers must be declared in P itself. A pointer to an inherited method has the base
    // class's type, so P would be deduced as two different classes and the call would not compile;
    // this is why each page has its own small settings handler around openSettings().
    GameObject* obj = zui::createObject(name, root, vec2(0.5f), vec2(0), vec2(0));
    zd::RectTransform::of(*obj).stretch();
    P* p = obj->addComponent<P>();
    text("title", obj, vec2(0.5f, 1), vec2(0, -20), vec2(700, 56), title, 36);
    button(p, back, backName, obj, vec2(0, 1), vec2(24, -20), vec2(150, 56), "< Back");
    button(p, settings, settingsName, obj, vec2(1, 1), vec2(-16, -16), vec2(190, 64), "SETTINGS");
    // Hidden once the frame is complete; the callers then add their cards, doors and sliders to a
    // page that is already inactive.
    obj->setActive(false);
    return p;
}

// One entry of a doors() column: the handler on the page that holds the column, the button's
// object name and the text on it.
template <typename P> struct Door {
    void (P::*handler)();
    const char* name;
    const char* label;
};

/// A column of doors to the sub-pages at the right edge.
template <typename P> void doors(P* page, const std::vector<Door<P>>& list) {
    // Each door takes a step of 76, its height of 64 plus a gap of 12. Four doors give a card 24 +
    // 4 * 76 = 328 high, with y at -20, -96, -172 and -248.
    float height = 24 + list.size() * 76.0f;
    GameObject* col = card("doors", &page->gameObject(), vec2(1, 0.5f), vec2(-16, -20), vec2(290, height));
    float y = -20;
    for (const Door<P>& d : list) {
        // Only the first door still has the starting y, so it alone gets the accent colour;
        // changing the start above means changing this comparison too.
        button(page, d.handler, d.name, col, vec2(0.5f, 1), vec2(0, y), vec2(250, 64), d.label, y == -20);
        y -= 76;
    }
}

// One line of a sliders() panel. The field points at the page's own slider reference, which
// sliders() fills in during the build; a page whose field is left out has nothing to bind in
// show().
struct Row {
    zd::Ref<zd::Slider>* field;
    const char* name;
    const char* label;
};

/// A panel of labelled sliders, each with its value read out beside it; the
/// readout is named after the slider + "Value".
void sliders(GameObject* page, vec2 anchor, vec2 pos, const std::vector<Row>& rows) {
    // Two rows give a box 30 + 2 * 78 = 186 high and four give 342; the rows start at y = -22 and
    // step down by 78, matching the height formula.
    GameObject* box = card("sliders", page, anchor, pos, vec2(620, 30 + rows.size() * 78.0f));
    float y = -22;
    for (const Row& r : rows) {
        text(std::string(r.name) + "Label", box, vec2(0, 1), vec2(24, y), vec2(170, 52), r.label, 22, kDim,
             zd::TextAnchor::MiddleLeft);
        zd::Slider* s = zui::createSlider(r.name, box, vec2(0, 1), vec2(214, y - 6), vec2(286, 40));
        zd::Text* v = text(std::string(r.name) + "Value", box, vec2(1, 1), vec2(-20, y), vec2(90, 52), "", 24, kAccent,
                           zd::TextAnchor::MiddleRight);
        // The readouts all sit on the box, one component per row, each tied to its own slider and
        // text. The text starts empty and is filled by the readout's first update.
        auto* readout = box->addComponent<SliderReadout>();
        readout->slider = s;
        readout->text = v;
        *r.field = s;
        y -= 78;
    }
}

/// A disk or tyre chooser: the chosen part's number and icon between up and down steps.
void chooser(GameObject* page, DiskOrTyre kind, const char* name, const char* label, vec2 pos) {
    // The name prefixes most objects: "disks" gives disksLabel, disksIndex, disksChooser, disksUp
    // and disksDown. The names selectedItem, wheelIcon and wheelsExample are the same in both
    // choosers, so a search by those names must start from the right card.
    GameObject* box = card(name, page, vec2(0, 0.5f), pos, vec2(300, 250));
    text(std::string(name) + "Label", box, vec2(0.5f, 1), vec2(0, -10), vec2(260, 36), label, 22, kDim);
    GameObject* block = zui::createObject("selectedItem", box, vec2(0.5f, 0), vec2(0, 16), vec2(140, 52));
    zd::Text* index = text(std::string(name) + "Index", block, vec2(0.5f), vec2(0), vec2(140, 52), "", 32);
    zd::Image* icon = zui::createImage("wheelIcon", box, vec2(0.5f), vec2(0, 8), vec2(110, 110));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // A transparent, inactive 1 by 1 image, there to give the chooser an object for its
    // wheelsExample field without drawing anything.
    zd::Image* example = zui::createImage("wheelsExample", box, vec2(0.5f), vec2(0), vec2(1), vec4(0));
    example->gameObject().setActive(false);
    GameObject* holder = GameObject::create(std::string(name) + "Chooser", box);
    // The holder is off while the component is added and its fields are set, so the chooser cannot
    // become active with its kind, text or icon still missing. Set any new field before the holder
    // is switched on again.
    holder->setActive(false);
    auto* c = holder->addComponent<ChooseDisksAndTyres>();
    c->diskOrTyre = kind;
    c->indexText = index;
    c->wheelIcon = icon;
    c->wheelsExample = &example->gameObject();
    c->center = box;
    holder->setActive(true);
    std::string n(name);
    button(c, &ChooseDisksAndTyres::onUp, (n + "Up").c_str(), box, vec2(0, 0.5f), vec2(14, 8), vec2(56, 80), "<");
    button(c, &ChooseDisksAndTyres::onDown, (n + "Down").c_str(), box, vec2(1, 0.5f), vec2(-14, 8), vec2(56, 80), ">");
}

// Handed back to the builder, which needs the hub for its opener; the other page functions return
// nothing.
CustomizePage* hub(GameObject* root) {
    auto* p = addPage(root, "CustomizePage", "CUSTOMIZE", "onBackMainManu", &CustomizePage::onBackMainManu,
                      "onSettingPage", &CustomizePage::onSettingPage);
    doors<CustomizePage>(p, {{&CustomizePage::OnPaintPage, "OnPaintPage", "PAINT"},
                             {&CustomizePage::onWheelsPage, "onWheelsPage", "WHEELS"},
                             {&CustomizePage::onSuspensionPage, "onSuspensionPage", "SUSPENSION"},
                             {&CustomizePage::onSystemPage, "onSystemPage", "SYSTEMS"}});
    return p;
}

void paint(GameObject* root) {
    auto* p = addPage(root, "PaintPage", "PAINT", "OnBackMainGarage", &PaintPage::OnBackMainGarage, "onSettingPage",
                      &PaintPage::onSettingPage);
    doors<PaintPage>(p, {{&PaintPage::oonCarsGlassPage, "oonCarsGlassPage", "BODY & GLASS"},
                         {&PaintPage::onTyreDiskPage, "onTyreDiskPage", "DISKS & CALIPERS"}});
}

/// A colour picker in a card at one side of the page, titled with its part.
void picker(GameObject* page, const char* name, Enums::Colors slot, const char* label, bool left, float diameter) {
    // The side picks both the anchor and the sign of the offset, so each card sits 16 in from its
    // own edge. The card is 40 wider than the colour wheel.
    vec2 anchor = left ? vec2(0, 0.5f) : vec2(1, 0.5f);
    GameObject* box = card(std::string(name) + "Card", page, anchor, vec2(left ? 16 : -16, -36), vec2(diameter + 40, 480));
    text(std::string(name) + "Label", box, vec2(0.5f, 1), vec2(0, -8), vec2(diameter, 36), label, 24, kDim);
    ui::createColorPicker(name, box, slot, vec2(0.5f, 1), vec2(0, -50), diameter);
}

void bodyGlass(GameObject* root) {
    auto* p = addPage(root, "BodyGlassColorPage", "BODY & GLASS", "onBackPaintPage", &BodyGlassColorPage::onBackPaintPage,
                      "onSettingsPage", &BodyGlassColorPage::onSettingsPage);
    picker(&p->gameObject(), "bodyColorPicker", Enums::Colors::Body, "BODY", true, ui::kColorWheelDiameter);
    picker(&p->gameObject(), "glassColorPicker", Enums::Colors::Glass, "GLASS", false, ui::kColorWheelDiameter);
}

void tyreDisk(GameObject* root) {
    auto* p = addPage(root, "TyreDiskColorPage", "DISKS & CALIPERS", "onBackPaintPage", &TyreDiskColorPage::onBackPaintPage,
                      "onSettingsPage", &TyreDiskColorPage::onSettingsPage);
    picker(&p->gameObject(), "diskColorPicker", Enums::Colors::Disk, "DISKS", true, ui::kColorWheelDiameter);
    picker(&p->gameObject(), "caliperColorPicker", Enums::Colors::Caliper, "CALIPERS", false, ui::kColorWheelDiameter);
}

void wheelsPage(GameObject* root) {
    auto* p = addPage(root, "WheelsChoosePage", "WHEELS", "onBackMainGarage", &WheelsChoosePage::onBackMainGarage,
                      "onSettingsPage", &WheelsChoosePage::onSettingsPage);
    GameObject* r = &p->gameObject();
    // The two cards share an anchor and are 250 high; their centres are 120 - (-150) = 270 apart,
    // which leaves a gap of 20.
    chooser(r, DiskOrTyre::Disk, "disks", "DISKS", vec2(16, 120));
    chooser(r, DiskOrTyre::Tyre, "tyres", "TYRES", vec2(16, -150));
    sliders(r, vec2(1, 0), vec2(-16, 16), {{&p->chambersSlider, "chambersSlider", "CAMBER"},
                                           {&p->wheelSizeSlider, "wheelSizeSlider", "WHEEL SIZE"}});
}

void suspension(GameObject* root) {
    auto* p = addPage(root, "SuspensionPage", "SUSPENSION", "onBackMainGarage", &SuspensionPage::onBackMainGarage,
                      "onSettingsPage", &SuspensionPage::onSettingsPage);
    sliders(&p->gameObject(), vec2(1, 0), vec2(-16, 16),
            {{&p->thicknessSlider, "thicknessSlider", "TYRE WIDTH"},
             {&p->suspensionSlider, "suspensionSlider", "STIFFNESS"},
             {&p->frontHeightSlider, "frontHeightSlider", "FRONT HEIGHT"},
             {&p->backHeightSlider, "backHeightSlider", "BACK HEIGHT"}});
}

void systems(GameObject* root) {
    auto* p = addPage(root, "SystemPage", "SYSTEMS", "onBackMainGarage", &SystemPage::onBackMainGarage, "onSettingsPage",
                      &SystemPage::onSettingsPage);
    sliders(&p->gameObject(), vec2(1, 0), vec2(-16, 16),
            {{&p->tcSlider, "tcSlider", "TRACTION"},
             {&p->brakeAssistSlider, "brakeAssistSlider", "BRAKE ASSIST"},
             {&p->steeringAssistSlider, "steeringAssistSlider", "STEER ASSIST"},
             {&p->antiRollSlider, "antiRollSlider", "ANTI-ROLL"}});
}

} // namespace

// Puts all seven pages side by side under the same canvas and returns only the hub; the others are
// reached by their type from page handlers. The hub keeps the registration in its opener, so the
// main page's button depends on the hub staying alive.
CustomizePage* buildCustomizePages(GameObject* canvasRoot) {
    CustomizePage* p = hub(canvasRoot);
    paint(canvasRoot);
    bodyGlass(canvasRoot);
    tyreDisk(canvasRoot);
    wheelsPage(canvasRoot);
    suspension(canvasRoot);
    systems(canvasRoot);
    // The main page already played the click.
    p->opener = MainMenuPage::openCustomizePage().answer([](AbstractUIScript& from) { from.changePage<CustomizePage>(); });
    return p;
}

} // namespace ZantorGames
