// The world chooser's pictures: one per world, painted from the world's own file,
// showing its sky above and its ground below.
#include "content/worlds/WorldPictures.h"
#include "content/worlds/WorldScenes.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ZantorGames {
namespace {

// Loads each picture by the path "UI/Worlds/" plus the scene name and compares one pixel near the
// top with one near the bottom of the middle column. Row 0 is the bottom row, so height - 2 lies
// in the sky.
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

// Compares each pair of pictures once, as b starts after a: seven worlds give 21 pairs.
TEST(WorldPictures, EachWorldLooksItsOwn) {
    zd::Engine engine;
    registerWorldPictures(engine.resources(), ZD_ASSET_DIR);
    std::vector<std::shared_ptr<zd::Sprite>> pictures;
    for (std::string_view name : kWorldSceneNames)
        pictures.push_back(engine.resources().load<zd::Sprite>("UI/Worlds/" + std::string(name)));
    ASSERT_EQ(pictures.size(), kWorldSceneNames.size());
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            // Both pointers are checked before the textures are read, because a failed load leaves
            // an empty entry in the list.
            ASSERT_TRUE(pictures[a] && pictures[b]);
            const zd::Texture2D &ta = *pictures[a]->texture, &tb = *pictures[b]->texture;
            // Mean colour difference over the lower half, where the land is.
            double sum = 0;
            // Counts the sampled pixels, one in nine, and is raised in the inner loop's step. The
            // second picture is read at the first one's coordinates, so the pictures are expected
            // to share a size.
            int n = 0;
            for (int y = 0; y < ta.height() / 2; y += 3)
                for (int x = 0; x < ta.width(); x += 3, ++n)
                    sum += glm::length(zd::vec3(ta.getPixel(x, y)) - zd::vec3(tb.getPixel(x, y)));
            EXPECT_GT(sum / n, 0.06) << kWorldSceneNames[a] << " and " << kWorldSceneNames[b] << " look alike";
        }
}

// The folder does not exist, so registering must survive that and the later load must give an
// empty pointer.
TEST(WorldPictures, ABrokenWorldFileGivesNoPictureAndNoCrash) {
    zd::Engine engine;
    registerWorldPictures(engine.resources(), "/no/such/assets");
    EXPECT_FALSE(engine.resources().load<zd::Sprite>("UI/Worlds/Desert"));
}

} // namespace
} // namespace ZantorGames
