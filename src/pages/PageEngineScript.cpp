/*
 * Switches pages by activating one and hiding the rest, while two references track the current
 * page and the one before it. Adopting the list comes first, since it hands each page its engine
 * and finds which page is already active.
 */
#include "pages/PageEngineScript.h"

#include "platform/core/GameObject.h"

namespace ZantorGames {

void PageEngineScript::awake() { adoptPages(); }

void PageEngineScript::setPages(std::vector<AbstractUIScript*> list) {
    pages.assign(list.begin(), list.end());
    adoptPages();
}

void PageEngineScript::adoptPages() {
    _currentPage.reset();
    for (auto& ref : pages) {
        AbstractUIScript* page = ref.get();
        if (!page) continue;
        page->setPageEngine(this);
        // The first active page in list order wins; with none active there is no current page.
        if (!_currentPage && page->gameObject().activeSelf()) _currentPage = page;
    }
}

void PageEngineScript::hideAll() {
    for (auto& ref : pages)
        if (auto* page = ref.get()) page->hide();
}

void PageEngineScript::goBack() {
    AbstractUIScript* target = _lastPage.get();
    if (!target) return;
    // Kept before the loop overwrites it: going back from B to A stores B as the last page, so a
    // second call returns to B.
    zd::Ref<AbstractUIScript> previous = _currentPage;
    for (auto& ref : pages) {
        AbstractUIScript* page = ref.get();
        if (!page) continue;
        if (page == target) {
            _currentPage = page;
            page->show();
        } else {
            page->hide();
        }
    }
    _lastPage = previous;
}

void PageEngineScript::doDelayed(float delay, std::function<void()> callback) {
    startRoutine(delayed(delay, std::move(callback)));
}

zd::Routine PageEngineScript::delayed(float delay, std::function<void()> callback) {
    // Real time: the garage waits out a click sound even while the game is paused.
    co_await zd::realSeconds(delay);
    if (callback) callback();
}

} // namespace ZantorGames
