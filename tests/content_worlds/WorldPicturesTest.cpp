// The world chooser's pictures: one per world, painted from the world's own file,
// showing its sky above and its ground below.
#include "content/worlds/WorldPictures.h"
#include "content/worlds/WorldScenes.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

namespace ZantorGames {
namespace {

TEST(WorldPictures, EveryWorldHasAPictureWithSkyOverGround) {
    zd::Engine engine;
    registerWorldPictures(engine.resources(), ZD_ASSET_DIR);
    for (std::string_view name : kWorldSceneNames) {
        auto sprite = engine.resources().load<zd::Sprite>("UI/Worlds/" + std::string(name));
        ASSERT_TRUE(sprite) << name;
        const zd::Texture2D& tex = *sprite->texture;
        zd::vec4 top = tex.getPixel(tex.width() / 2, tex.height() - 2);
        zd::vec4 bottom = tex.getPixel(tex.width() / 2, 2);
        EXPECT_GT(top.b, top.r) << name << ": the top row is sky";
        EXPECT_GT(glm::length(zd::vec3(top) - zd::vec3(bottom)), 0.1f) << name << ": the ground differs from the sky";
    }
}

TEST(WorldPictures, ABrokenWorldFileGivesNoPictureAndNoCrash) {
    zd::Engine engine;
    registerWorldPictures(engine.resources(), "/no/such/assets");
    EXPECT_FALSE(engine.resources().load<zd::Sprite>("UI/Worlds/Desert"));
}

} // namespace
} // namespace ZantorGames
