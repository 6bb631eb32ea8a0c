/*
 * Registers the cars, the police car, the wheels and their icons with the ResourceStore as
 * callbacks that do the building. The names from the shape file are checked first, then the cars,
 * the police variant and last the wheels are registered, so an early error leaves none of them in
 * the store. A template callback keeps a shared slot for its mesh or model, which the first copy
 * fills and later copies reuse.
 */
#include "content/cars/CarTemplates.h"

#include "content/cars/CarAssembler.h"
#include "content/cars/PartIcons.h"
#include "content/cars/PoliceTemplate.h"
#include "content/cars/WheelParts.h"
#include "data/Wheels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace zd::content {

std::filesystem::path defaultCarAssetDir() { return ZD_CARS_ASSET_DIR; }

namespace {

/// A template of one mesh on a root named after the part ("Disk_7"); the customiser finds parts by that prefix.
void registerPart(ResourceStore& resources, const std::string& path, const std::string& name, std::function<MeshPtr()> makeMesh,
                  MaterialPtr material) {
    // The slot sits behind a shared pointer because the callback's captures are const and the
    // callback may be copied: every copy of it then sees the same slot, and the mesh is made once.
    auto mesh = std::make_shared<MeshPtr>();
    resources.registerTemplate(path, [mesh, makeMesh, material, name] {
        if (!*mesh) *mesh = makeMesh();
        auto* root = GameObject::create(name);
        root->addComponent<MeshRenderer>(*mesh, material);
        return root;
    });
}

} // namespace

void registerWheelTemplates(ResourceStore& resources) {
    auto diskMaterial = Material::make({0.8f, 0.8f, 0.82f, 1}, 0.85f, 0.75f);
    auto rubber = Material::make({0.09f, 0.09f, 0.1f, 1}, 0, 0.15f);
    for (int i = 0; i < ZantorGames::Wheels::diskCount; ++i) {
        // Captured by value below, since p ends with this turn of the loop while the callbacks
        // live on in the store.
        DiskParams p = diskParams(i);
        registerPart(resources, "Wheels/Prefabs/Disk_" + std::to_string(i), "Disk_" + std::to_string(i), [p] { return buildDiskMesh(p); },
                     diskMaterial);
        resources.registerAsset<Sprite>("Wheels/Sprites/Disk" + std::to_string(i), [p] { return paintDiskIcon(p); });
    }
    for (int i = 0; i < ZantorGames::Wheels::tyreCount; ++i) {
        TyreParams p = tyreParams(i);
        registerPart(resources, "Wheels/Prefabs/Tyre_" + std::to_string(i), "Tyre_" + std::to_string(i), [p] { return buildTyreMesh(p); },
                     rubber);
        resources.registerAsset<Sprite>("Wheels/Sprites/Tyre" + std::to_string(i), [p] { return paintTyreIcon(p); });
    }
}

Result<void> registerCarTemplates(ResourceStore& resources, const std::filesystem::path& assetDir) {
    auto shapes = readCarShapes(assetDir / "Vehicles" / "CarShapes.json");
    if (!shapes) return Error{shapes.error()};
    // A pass of its own before anything is registered: one unknown name in the file returns an
    // error with no car added, not half the list.
    for (const CarShape& shape : *shapes) {
        auto car = ZantorGames::parseEnum<ZantorGames::Enums::Cars>(shape.name);
        if (!car) return Error{"Vehicles/CarShapes.json: car \"" + shape.name + "\" is not one of the five cars"};
    }
    for (const CarShape& shape : *shapes) {
        auto car = *ZantorGames::parseEnum<ZantorGames::Enums::Cars>(shape.name);
        auto model = std::make_shared<std::shared_ptr<CarModel>>();
        resources.registerTemplate("Vehicles/" + shape.name, [model, shape, car] {
            // Meshes are made on first use and shared by every later copy.
            if (!*model) *model = makeCarModel(shape, car);
            return assembleCar(**model);
        });
        resources.registerAsset<Sprite>("Vehicles/Icons/" + shape.name, [shape] { return paintCarIcon(shape, {0.85f, 0.12f, 0.1f, 1}); });
    }
    // The police car is derived from the Dodge's shape; without a car of that name in the file,
    // "Vehicles/Police" is not registered.
    for (const CarShape& shape : *shapes)
        if (shape.name == "Dodge") registerPoliceTemplate(resources, shape);
    registerWheelTemplates(resources);
    return {};
}

} // namespace zd::content
