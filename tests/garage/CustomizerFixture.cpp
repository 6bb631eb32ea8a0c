/*
 * Sets up what the car tests stand on: a renderer that draws nothing, then the data assets, then
 * the car templates, all registered with one engine. Tests then write to the stored car data and
 * instantiate a template, which picks those values up during its first frames.
 */
#include "garage/CustomizerFixture.h"

#include "content/cars/CarTemplates.h"
#include "data/DataAssets.h"
#include "platform/render/Renderer.h"

#include <string_view>

namespace ZantorGames::test {

CustomizerFixture::CustomizerFixture() {
    engine.addSystem(std::make_unique<zd::NullRenderer>());
    auto data = registerDataAssets(engine.resources(), ZD_ASSET_DIR);
    // A fatal assertion cannot be used in a constructor, so a failed registration is only
    // recorded. The error text is read only when there is one.
    EXPECT_TRUE(data.ok()) << (data.ok() ? "" : data.error());
    auto cars = zd::content::registerCarTemplates(engine.resources(), ZD_ASSET_DIR);
    EXPECT_TRUE(cars.ok()) << (cars.ok() ? "" : cars.error());
}

CarData& CustomizerFixture::carData(Enums::Cars car) { return *GameData::instance()->getCarData(car); }

zd::GameObject* CustomizerFixture::makeCar(Enums::Cars car, int frames) {
    auto* obj = engine.resources().instantiate(std::string("Vehicles/") + std::string(nameOf(car)), {0, 1, 0}, zd::quat(1, 0, 0, 0));
    engine.runFrames(frames);
    return obj;
}

std::string CustomizerFixture::partName(zd::GameObject& holder, const std::string& prefix) {
    // Parts being replaced stay among the children until their destruction is carried out, so they
    // are skipped to find the new one.
    for (zd::Transform* child : holder.transform().children())
        if (!child->gameObject().destroyPending() && std::string_view(child->gameObject().name()).starts_with(prefix))
            return child->gameObject().name();
    return {};
}

} // namespace ZantorGames::test
