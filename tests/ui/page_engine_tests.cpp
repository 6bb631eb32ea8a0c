/*
 * Tests a menu engine that shows one page at a time, lays popups over it, remembers one earlier
 * page and runs delayed actions. The fixture builds three pages under an inactive menu object,
 * hands them to the engine and then activates the menu, which makes B the current page. Tests then
 * ask for pages by class, through the engine or through a page, and compare the names of the
 * visible pages in list order.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "pages/PageEngineScript.h"

#include <gtest/gtest.h>

using namespace ZantorGames;

namespace {

struct PageA : AbstractUIScript {};
// Counts its showings, so a test can tell a repeated show from a page that merely stayed visible.
struct PageB : AbstractUIScript {
    int shows = 0;
    void show() override {
        AbstractUIScript::show();
        ++shows;
    }
};
// Is also a PageB, so a request for PageB matches both classes.
struct PageB2 : PageB {};
struct Popup : AbstractUIScript {};
// Never put in the page list, which makes it the class that no lookup can find.
struct Absent : AbstractUIScript {};

class PageEngineTest : public ::testing::Test {
protected:
    PageEngineTest() {
        auto* root = zd::GameObject::create("Menu");
        root->setActive(false); // pages are listed before the engine wakes, as in a scene
        a = page<PageA>("A", false);
        b = page<PageB>("B", true);
        popup = page<Popup>("Popup", false);
        menu = root->addComponent<PageEngineScript>();
        menu->pages = {a, b, popup};
        root->setActive(true);
    }
    template <typename T> T* page(const char* name, bool active) {
        auto* o = zd::GameObject::create(name, zd::GameObject::find("Menu"));
        // The active state is set before the component is added; the engine later takes its
        // starting page from these states.
        o->setActive(active);
        return o->addComponent<T>();
    }
    /// Visible pages, in list order.
    std::string visible() const {
        std::string out;
        for (auto& p : menu->pages)
            if (p->isVisible()) out += p->name();
        return out;
    }

    zd::Engine engine;
    PageEngineScript* menu;
    PageA* a;
    PageB* b;
    Popup* popup;
};

TEST_F(PageEngineTest, StartsOnTheFirstActivePageWithEveryPageOwned) {
    EXPECT_EQ(menu->currentPage(), b);
    EXPECT_EQ(menu->lastPage(), nullptr);
    for (auto& p : menu->pages) EXPECT_EQ(p->pageEngine(), menu);
}

TEST_F(PageEngineTest, HistoryIsOneStepDeep) {
    menu->goBack(); // nothing to go back to
    EXPECT_EQ(visible(), "B");
    EXPECT_EQ(menu->currentPage(), b);

    // From B the calls go to A and back to B, leaving A as the last page. Going back shows A and
    // makes B the last page, so going back again returns to B: the two pages swap and no older
    // history is kept.
    menu->change<PageA>();
    menu->change<PageB>();
    EXPECT_EQ(visible(), "B");
    a->goBack();
    EXPECT_EQ(visible(), "A");
    EXPECT_EQ(menu->currentPage(), a);
    menu->goBack();
    EXPECT_EQ(visible(), "B");
    EXPECT_EQ(menu->lastPage(), a);
}

TEST_F(PageEngineTest, PopupOverThePageLeavesHistoryAlone) {
    menu->change<PageA>();
    EXPECT_EQ(b->showPage<Popup>(), popup);
    EXPECT_EQ(visible(), "APopup");
    EXPECT_TRUE(a->isPageVisible<Popup>());
    EXPECT_EQ(menu->currentPage(), a);
    // Going back also closes the popup, so only B is left. Hiding the popup again afterwards must
    // do no harm.
    menu->goBack();
    EXPECT_EQ(visible(), "B");
    a->hidePage<Popup>();
    menu->hideAll();
    EXPECT_EQ(visible(), "");
}

// The failed change still hides everything and records B as the last page, but B also stays
// current because there was no match to replace it.
TEST_F(PageEngineTest, ChangeToAnAbsentClassHidesEverything) {
    menu->show<Popup>();
    menu->change<Absent>();
    EXPECT_EQ(visible(), "");
    EXPECT_EQ(menu->currentPage(), b);
    EXPECT_EQ(menu->lastPage(), b);
    EXPECT_EQ(menu->show<Absent>(), nullptr);
    EXPECT_EQ(menu->getPage<Absent>(), nullptr);
}

TEST_F(PageEngineTest, DerivedPagesMatchAndTheLastBecomesCurrent) {
    auto* b2 = page<PageB2>("B2", false);
    menu->setPages({a, b, popup, b2});
    // The count is taken as a difference because B may already have been shown when the menu
    // started.
    const int showsBefore = b->shows;
    menu->change<PageB>();
    EXPECT_EQ(visible(), "BB2");
    EXPECT_EQ(menu->currentPage(), b2);
    EXPECT_EQ(b->shows, showsBefore + 1);
    EXPECT_EQ(b2->shows, 1);
}

// A page outside any menu has no engine to ask, so its requests do nothing or return null, and the
// real menu keeps showing B.
TEST_F(PageEngineTest, PageWithoutEngineIgnoresRequests) {
    auto* loose = zd::GameObject::create("Loose")->addComponent<PageA>();
    loose->changePage<PageB>();
    EXPECT_EQ(loose->showPage<Popup>(), nullptr);
    loose->goBack();
    EXPECT_EQ(visible(), "B");
}

TEST_F(PageEngineTest, DelayedActionRunsOnRealTimeThroughAPause) {
    zd::Time::setTimeScale(0);
    int calls = 0;
    a->doDelayed(0.5f, [&] { ++calls; }); // a hidden page still reaches its engine
    // At about 1/60 s a frame, 29 frames make 0.48 s and 31 make 0.52 s, on either side of the
    // half-second delay even with game time stopped.
    engine.runFrames(29);
    EXPECT_EQ(calls, 0);
    engine.runFrames(2);
    EXPECT_EQ(calls, 1);
    menu->doDelayed(0.1f, nullptr); // an empty action is allowed
    // Ten frames run past the 0.1 s delay, so the empty action really comes due.
    engine.runFrames(10);
}

TEST_F(PageEngineTest, DelayedActionOutlivesPageChangesButNotTheMenu) {
    int calls = 0;
    menu->doDelayed(0.2f, [&] { ++calls; });
    menu->change<PageA>();
    engine.runFrames(15);
    EXPECT_EQ(calls, 1);
    menu->doDelayed(0.2f, [&] { ++calls; });
    // Switching the menu off drops the waiting action, and switching it on again does not revive
    // it. The 15 frames, about 0.25 s, would have been enough for it to run.
    menu->gameObject().setActive(false);
    menu->gameObject().setActive(true);
    engine.runFrames(15);
    EXPECT_EQ(calls, 1);
}

} // namespace
