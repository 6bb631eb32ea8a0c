// The process-wide store: what the game's properties reach from anywhere.
#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

// Checks which store prefs() hands out: the one installed by the innermost living ScopedPrefs, or
// a memory store that warns when there is none.
TEST(Prefs, ScopedPrefsSwapsTheStoreAndPutsThePreviousBack) {
    MemoryPreferenceStore outer, inner;
    ScopedPrefs useOuter(outer);
    prefs().setInt("money", 1);
    {
        ScopedPrefs useInner(inner);
        prefs().setInt("money", 2);
        EXPECT_EQ(&prefs(), &inner);
    }
    EXPECT_EQ(&prefs(), &outer);
    EXPECT_EQ(outer.getInt("money"), 1);
    EXPECT_EQ(inner.getInt("money"), 2);
}

TEST(Prefs, WithoutAStoreAMemoryStoreAnswersAndSaysSo) {
    setPrefs(nullptr);
    // The capture starts before the first prefs() call here, so a warning raised by that call is
    // caught.
    LogCapture log;
    prefs().setInt("k", 3);
    EXPECT_EQ(prefs().getInt("k"), 3);
    EXPECT_TRUE(log.contains("nothing will be saved", LogLevel::Warning));
}

} // namespace
} // namespace zd
