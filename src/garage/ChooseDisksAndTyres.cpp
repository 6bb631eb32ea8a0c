/*
 * Builds a column of icons from the disk or tyre catalogue and keeps one record selected in a
 * linked list. awake fills the list, and it must do so before onEnable can select the current
 * car's stored choice. A button press moves the selection, and choose then passes the record to
 * the display block, the car's data and the wheels customiser. Meanwhile update scrolls the holder
 * until the selected item, held in currentTransform, is level with the centre object.
 */
#include "garage/ChooseDisksAndTyres.h"

#include "data/GameData.h"
#include "data/VehicleCustomizerData.h"
#include "data/Wheels.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sounds/SoundEffects.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZantorGames {

// Index 0 gives "01", 9 gives "10" and 99 gives "100".
std::string ChooseDisksAndTyres::indexLabel(int wheelIndex) { return fmt::format("{:02d}", wheelIndex + 1); }

void ChooseDisksAndTyres::awake() {
    if (zd::Text* label = indexText.get())
        if (zd::Transform* parent = label->transform().parent()) {
            auto& rect = zd::RectTransform::of(parent->gameObject());
            selectedItemContainer = &rect;
            selectedItemContainerStartPos = rect.anchoredPosition.x;
            // The block slides a quarter of its width from its start: a width of 200 and a
            // direction of 1 give start + 50, and a direction of -1 gives start - 50.
            selectedItemContainerAnimPos = selectedItemContainerStartPos + rect.size().x * 0.25f * selectedItemContainerAnimDir;
        }
    buildList();
}

void ChooseDisksAndTyres::buildList() {
    auto catalogue = Wheels::Instance().getDiskorWheel(diskOrTyre);
    if (!catalogue) return;
    // The maps are keyed by name; the list follows catalogue order.
    std::vector<Wheel> entries;
    for (auto& [name, wheel] : *catalogue) entries.push_back(wheel);
    // The order matters beyond looks: the stored choice is a number of steps from the head of this
    // list, so another order would select another part.
    std::sort(entries.begin(), entries.end(), [](const Wheel& a, const Wheel& b) { return a.wheelIndex < b.wheelIndex; });
    const int n = int(entries.size());
    zd::GameObject* holder = listObject.get() ? listObject.get() : &gameObject();
    // A column of 75-unit items with 10 between them, first at the top.
    constexpr float itemHeight = 75, spacing = 10;
    // Each item takes 85 units with its gap, so four items give a height of 340.
    const float height = n * itemHeight + n * spacing;
    zd::RectTransform::of(*holder).sizeDelta = {100, height};
    auto& resources = zd::Engine::current().resources();
    int row = 0;
    for (const Wheel& wheel : entries) {
        zd::GameObject* item = nullptr;
        if (zd::GameObject* example = wheelsExample.get()) {
            item = zd::GameObject::create(wheel.Name, holder);
            auto& src = zd::RectTransform::of(*example);
            auto& dst = zd::RectTransform::of(*item);
            dst.sizeDelta = src.sizeDelta;
            // Centres each item in its 85-unit row, measured from the middle of the holder. With
            // four items, row 0 lands at 170 - 42.5 = 127.5 and row 3 at 170 - 297.5 = -127.5.
            dst.anchoredPosition = {0, height * 0.5f - (itemHeight + spacing) * (float(row) + 0.5f)};
            auto* image = item->addComponent<zd::Image>();
            if (auto icon = resources.load<zd::Sprite>(wheel.iconPath)) image->sprite = std::make_shared<zd::Sprite>(*icon);
            image->color = disksUiColor;
            item->transform().setLocalScale(zd::vec3(0.7f));
        }
        // The record is added even when there is no example to build an item from, so stepping and
        // saving still work without icons.
        list.AddLast({item, wheel});
        ++row;
    }
    if (!GameData::instance() || !GameData::instance()->getCurrentCarData()) zd::log::error("currentCustomizableCarDataHolder is Null");
}

void ChooseDisksAndTyres::onEnable() {
    GameData* game = GameData::instance();
    auto car = game ? game->getCurrentCarData() : nullptr;
    if (!car) return;
    // The stored choice may differ from the item selected last, for instance after a change of
    // car, so the old item is shrunk before the new one is picked.
    if (zd::GameObject* previous = currentTransform.get()) {
        if (auto* image = previous->getComponent<zd::Image>()) image->color = disksUiColor;
        previous->transform().setLocalScale(zd::vec3(0.8f));
    }
    MyLinkedList::CustomDataHolder* found = list.getLastChoosedData(car->getAlreadySelectedCarDiskTyreSiblingIndex(diskOrTyre));
    if (!found) return;
    currentTransform = found->currentTransform;
    showInBlock(*found);
    // getLastChoosedData leaves the items' look alone, so the selected one is brought to full size
    // here.
    if (zd::GameObject* item = found->currentTransform.get()) {
        if (auto* image = item->getComponent<zd::Image>()) image->color = disksUiColor;
        item->transform().setLocalScale(zd::vec3(1));
    }
}

void ChooseDisksAndTyres::update() {
    zd::GameObject* item = currentTransform.get();
    zd::GameObject* anchor = center.get();
    if (!item || !anchor) return;
    const float d = item->transform().position().y - anchor->transform().position().y;
    // A gap under 3 units counts as centred, which ends the scroll instead of chasing ever smaller
    // steps.
    if (std::abs(d) < 3) return;
    zd::GameObject* holder = listObject.get() ? listObject.get() : &gameObject();
    // The share of the gap closed in this frame: at momentum 10, a 0.02 s frame closes a fifth of
    // it. The clamp stops a long frame from overshooting.
    const float t = std::clamp(zd::Time::deltaTime() * float(momentum), 0.0f, 1.0f);
    zd::vec3 p = holder->transform().localPosition();
    holder->transform().setLocalPosition({p.x, p.y - d * t, 0});
}

void ChooseDisksAndTyres::onUp() {
    SoundEffects::playClick2();
    choose(list.movePrevious());
}

void ChooseDisksAndTyres::onDown() {
    SoundEffects::playClick2();
    choose(list.moveNext());
}

void ChooseDisksAndTyres::choose(MyLinkedList::CustomDataHolder* record) {
    // Stepping through an empty list gives no record, and nothing is shown or stored.
    if (!record) return;
    showInBlock(*record);
    currentTransform = record->currentTransform;
    int index = 0;
    // The step has already moved globalCurrent, so this counts from the head to the new selection:
    // 0 for the head, 2 for the third record. getLastChoosedData takes the same count when the
    // page is enabled again.
    for (auto* n = list.head; n && n != list.globalCurrent; n = n->next) ++index;
    GameData* game = GameData::instance();
    if (auto car = game ? game->getCurrentCarData() : nullptr) car->setAlreadySelectedCarDiskTyreSiblingIndex(index, diskOrTyre);
    auto* registry = VehicleCustomizerData::instance();
    if (VehicleWheelsCustomizer* wheels = registry ? registry->currentVehicleWheelsCustomizer.get() : nullptr) {
        // Tyres need the whole catalogue entry, disks only the path of their model.
        if (diskOrTyre == DiskOrTyre::Tyre)
            wheels->setTyres(record->currentDiskTyreInfo, true);
        else
            wheels->setDisks(record->currentDiskTyreInfo.wheelObjectPath, true);
    }
    pushAnimation();
}

void ChooseDisksAndTyres::showInBlock(const MyLinkedList::CustomDataHolder& record) {
    if (zd::Image* icon = wheelIcon.get()) {
        // The icon comes from the list item's image, so a record without an item leaves the
        // previous sprite in place.
        if (zd::GameObject* item = record.currentTransform.get())
            if (auto* image = item->getComponent<zd::Image>()) icon->sprite = image->sprite;
        icon->color = disksUiColor;
    }
    if (zd::Text* label = indexText.get()) label->setText(indexLabel(record.currentDiskTyreInfo.wheelIndex));
}

void ChooseDisksAndTyres::pushAnimation() {
    zd::RectTransform* rect = selectedItemContainer.get();
    if (!rect) return;
    zd::GameObject& obj = rect->gameObject();
    // Ends a slide still running from an earlier press, so two tweens don't write the same x. The
    // new slide starts from wherever the block is now.
    zd::tween::stop(obj);
    zd::Ref<zd::RectTransform> target = rect;
    auto setX = [target](float x) {
        if (zd::RectTransform* r = target.get()) r->anchoredPosition.x = x;
    };
    const float back = selectedItemContainerStartPos, dur = selectedItemContainerAnimDur;
    // Out in half the duration, then back in the whole of it: 0.25 s and 0.5 s at the default 0.5.
    // The return starts on completion and aims at the stored start, so repeated presses cannot
    // make the block drift.
    zd::tween::value(rect->anchoredPosition.x, selectedItemContainerAnimPos, 0.5f * dur, setX)
        .setSnapping()
        .setTarget(obj.instanceId())
        .onComplete([setX, back, dur, target] {
            if (zd::RectTransform* r = target.get())
                zd::tween::value(r->anchoredPosition.x, back, dur, setX).setSnapping().setTarget(r->gameObject().instanceId());
        });
}

} // namespace ZantorGames
