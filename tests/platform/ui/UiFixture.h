// A canvas at one pixel per unit on a 1280x720 screen, an event system fed by
// hand, and a recorder component that logs every pointer event it receives.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zd::test {

class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> events;
    std::vector<vec2> dragDeltas;
    GameObject* selectedAtDown = reinterpret_cast<GameObject*>(1);

    void onPointerDown(PointerEventData& e) override {
        events.push_back("down");
        selectedAtDown = e.selectedObject;
    }
    void onPointerUp(PointerEventData&) override { events.push_back("up"); }
    void onPointerClick(PointerEventData&) override { events.push_back("click"); }
    void onBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void onDrag(PointerEventData& e) override {
        events.push_back("drag");
        dragDeltas.push_back(e.delta);
    }
    void onEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::setSize(1280, 720);
        canvas = ui::createCanvas();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        events = EventSystem::current();
        events->readInput = false;
        engine.step();
    }
    /// An image whose lower-left corner is at `min` on screen.
    Image* box(const std::string& name, vec2 min, vec2 size, GameObject* parent = nullptr) {
        return ui::createImage(name, parent ? parent : &canvas->gameObject(), vec2(0), min, size);
    }
    /// The quads a graphic draws at the canvas's current scale.
    QuadList draw(Graphic* g) {
        QuadList q;
        g->populate(q, canvas->scaleFactor());
        return q;
    }
    void tapAt(vec2 p) {
        events->pointerDown(0, p);
        events->pointerUp(0, p);
    }

    Engine engine;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace zd::test
