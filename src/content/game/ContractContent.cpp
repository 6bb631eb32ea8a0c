/*
 * Attaches delivery offers to the world's markers and builds the objects that present them: a root
 * with the offer list, the two result pages and the money pop-up, and a separate arrow in the
 * scene. Button presses go to the view script or to a row's item script, and both receive pointers
 * to the objects they work on. The pages, the pop-up and the arrow are built inactive. Offers are
 * linked to positions in a second pass, because an offer may name a position that comes later in
 * the list.
 */
#include "content/game/ContractContent.h"

#include "content/game/GameUiKit.h"
#include "content/worlds/WorldDescription.h"
#include "content/worlds/WorldHooks.h"
#include "contracts/ContractItemUIScript.h"
#include "contracts/ContractPositionScript.h"
#include "contracts/ContractsViewUIScript.h"
#include "contracts/WaypointerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace ZantorGames {

namespace kit = GameUiKit;
using Contracts::Contract;
using Contracts::ContractItemUIScript;
using Contracts::ContractPositionScript;
using Contracts::ContractsViewUIScript;
using zd::GameObject;
using zd::vec2;
using zd::vec3;
using zd::vec4;

namespace {

// Rows sit 95 px apart from y = 100, so three land at 100, 5 and -90. A fourth at -185 would reach
// down to -225 and run into the CLOSE button.
constexpr int kRows = 3;
// Row layout, from the row's left edge (px of the reference canvas).
constexpr float kRowWidth = 860;
constexpr float kCostColumn = 220; ///< left edges; the texts centre in their 220 and 260 px boxes
constexpr float kTimeColumn = 440;
const vec4 kPage{0.07f, 0.08f, 0.1f, 0.95f};
const vec4 kTake{0.85f, 0.45f, 0.08f, 0.95f};

// Copies the plain values of an offer. The destination stays a number here, because the position
// it names may not exist yet; placeContractPositions turns it into a pointer.
Contract contractOf(const ContractOfferDesc& d) {
    Contract c;
    c.title = d.title;
    c.cost = d.cost;
    c.reward = d.reward;
    c.bestTime = d.bestTime;
    c.duration = d.duration;
    c.destinationIndex = d.destination;
    return c;
}

// page is the object to show or hide; panel is the parent for the labels and buttons inside it.
struct Page {
    GameObject* page;
    GameObject* panel;
};

/// A dimmed, hidden page with a panel in its middle.
Page centredPage(const char* name, GameObject* parent, vec2 size) {
    GameObject* page = kit::stretched(name, parent);
    zd::ui::createImage("Dim", page, vec2(0.5f), vec2(0), vec2(4000), vec4(0, 0, 0, 0.45f));
    auto* panel = kit::panel("Panel", page, vec2(0.5f), vec2(0), size, kPage);
    // Switched off before the caller adds content, so labels and buttons are created under an
    // inactive parent.
    page->setActive(false);
    return {page, &panel->gameObject()};
}

// Builds row i, counted from 0, and hands its three texts to the item script on the same object.
// For i = 2 the row is named ContractItem_3 and y is 100 - 190 = -90.
ContractItemUIScript* row(GameObject* panel, int i) {
    const float y = 100.0f - 95.0f * float(i);
    auto* back = kit::panel("ContractItem_" + std::to_string(i + 1), panel, vec2(0.5f), vec2(0, y), vec2(kRowWidth, 80),
                            vec4(0.13f, 0.14f, 0.18f, 0.95f));
    GameObject* r = &back->gameObject();
    auto* item = r->addComponent<ContractItemUIScript>();
    item->numberText = kit::label("numberText", r, vec2(0, 0.5f), vec2(60, 0), vec2(90, 60), "N1", 30);
    item->costRewardText = kit::label("costRewardText", r, vec2(0, 0.5f), vec2(kCostColumn, 0), vec2(220, 60), "", 28);
    item->timeText = kit::label("timeText", r, vec2(0, 0.5f), vec2(kTimeColumn, 0), vec2(260, 60), "", 28);
    // The press goes to this row's own item, captured by pointer; the button hangs under the
    // object that holds that script.
    kit::button("onSelect", r, vec2(1, 0.5f), vec2(-20, 0), vec2(130, 60), "TAKE", [item] { item->onSelect(); }, kTake);
    return item;
}

} // namespace

// The first pass creates the positions in marker order, the second resolves destination numbers
// against that list. A number outside the list is logged; that offer stays in its position's list
// without a destination set here.
void placeContractPositions(const std::vector<WorldMarker>& markers) {
    std::vector<ContractPositionScript*> positions;
    for (const auto& m : markers) {
        // A marker without an object takes no number: if marker 1 has none, marker 2 becomes
        // position 1.
        if (!m.object) continue;
        auto* position = m.object->addComponent<ContractPositionScript>();
        // A marker without offers still becomes a position, so other offers can deliver to it.
        if (m.offers)
            for (const auto& offer : *m.offers) position->contracts.push_back(contractOf(offer));
        positions.push_back(position);
    }
    // Destinations are numbers in the world file; the world reader checked that each names another position.
    for (auto* position : positions)
        for (auto& c : position->contracts)
            if (c.destinationIndex >= 0 && c.destinationIndex < int(positions.size()))
                c.destination = positions[size_t(c.destinationIndex)];
            else
                zd::log::warning("Contracts: {} offers a delivery to no position", position->gameObject().name());
}

void buildContractPages(GameObject* canvas) {
    GameObject* root = kit::stretched("ContractsViewUIScript", canvas);
    auto* view = root->addComponent<ContractsViewUIScript>();

    auto [offers, p] = centredPage("ContractsPage", root, vec2(kRowWidth + 100, 520));
    kit::label("Title", p, vec2(0.5f, 1), vec2(0, -36), vec2(600, 50), "CONTRACTS", 34);
    const vec4 header(0.75f, 0.78f, 0.85f, 1);
    // Headers are placed from the panel's centre, columns from the row's left edge, so this
    // converts between them. The cost header's centre is -430 + 220 + 110 = -100 and the time
    // header's is -430 + 440 + 130 = 140, the middles of the boxes below.
    const float left = -kRowWidth / 2;
    kit::label("CostRewardHeader", p, vec2(0.5f, 1), vec2(left + kCostColumn + 110, -88), vec2(220, 30), "COST / REWARD",
               20, zd::TextAnchor::MiddleCenter, header);
    kit::label("TimeHeader", p, vec2(0.5f, 1), vec2(left + kTimeColumn + 130, -88), vec2(260, 30), "BEST / LIMIT", 20,
               zd::TextAnchor::MiddleCenter, header);
    for (int i = 0; i < kRows; ++i) view->items.emplace_back(row(p, i));
    kit::button("hideContractsPageClick", p, vec2(0.5f, 0), vec2(0, 44), vec2(220, 64), "CLOSE",
                [view] { view->hideContractsPageClick(); });
    // The view gets the whole page rather than the panel, so the dimming is shown and hidden along
    // with it.
    view->contractsPage = offers;

    auto [finished, done] = centredPage("ContractFinishedPage", root, vec2(560, 320));
    kit::label("Title", done, vec2(0.5f, 1), vec2(0, -50), vec2(500, 50), "DELIVERED", 36);
    view->rewardText = kit::label("rewardText", done, vec2(0.5f), vec2(0, 10), vec2(400, 70), "$0", 48,
                                  zd::TextAnchor::MiddleCenter, kit::kAccent);
    kit::button("onGetReward", done, vec2(0.5f, 0), vec2(0, 50), vec2(260, 70), "COLLECT", [view] { view->onGetReward(); },
                kTake);
    view->contractFinishedPage = finished;

    auto [failed, late] = centredPage("ContractFailedPage", root, vec2(560, 300));
    kit::label("Title", late, vec2(0.5f, 1), vec2(0, -56), vec2(500, 50), "CONTRACT FAILED", 36);
    kit::label("Reason", late, vec2(0.5f), vec2(0, 10), vec2(500, 40), "The deadline passed", 26);
    kit::button("hideFailedPage", late, vec2(0.5f, 0), vec2(0, 46), vec2(220, 64), "OK", [view] { view->hideFailedPage(); });
    view->contractFailedPage = failed;

    // Hangs under the root and not under the offers page, so it can be shown whether or not that
    // page is active.
    auto* popup = kit::panel("notEnoughMoneyPopup", root, vec2(0.5f, 1), vec2(0, -140), vec2(520, 90), kPage);
    kit::label("Message", &popup->gameObject(), vec2(0.5f), vec2(0), vec2(500, 60), "NOT ENOUGH MONEY", 32,
               zd::TextAnchor::MiddleCenter, vec4(1, 0.4f, 0.3f, 1));
    popup->gameObject().setActive(false);
    view->notEnoughMoneyPopup = &popup->gameObject();
}

// Uses three nested objects: the holder carries the script, the arrow is what the script gets to
// handle, and the shape keeps a fixed rotation of its own.
void buildContractArrow() {
    GameObject* holder = GameObject::create("Waypointer");
    GameObject* arrow = GameObject::create("Arrow", holder);
    // A flat arrow along +Z, lying just above the roof line, seen from the chase camera.
    const std::vector<vec2> outline{{-0.35f, -1.2f}, {0.35f, -1.2f}, {0.35f, 0.2f}, {0.9f, 0.2f},
                                    {0, 1.3f},      {-0.9f, 0.2f}, {-0.35f, 0.2f}};
    auto* shape = GameObject::create("ArrowShape", arrow);
    // The outline is drawn in the XY plane with its tip at y = 1.3; a quarter turn about X takes
    // +Y to +Z and lays it flat. Keeping this turn on the child leaves the arrow's own rotation
    // free.
    shape->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), vec3(1, 0, 0)));
    auto material = zd::Material::make(vec4(0.25f, 1.0f, 0.5f, 1));
    material->emissive = vec3(0.15f, 0.6f, 0.3f);
    auto* r = shape->addComponent<zd::MeshRenderer>(zd::meshes::extrude(outline, 0.25f), material);
    r->castShadows = false;
    auto* script = holder->addComponent<WaypointerScript>();
    script->arrow = arrow;
    // Hides the arrow but not the holder, so the script itself stays on an active object.
    arrow->setActive(false);
}

} // namespace ZantorGames
