// The page switcher on a menu's root: it holds the menu's pages in a fixed
// order, makes one page current at a time, remembers the page before the last
// change (one step deep) and runs delayed actions on real time.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "pages/AbstractUIScript.h"

#include <cassert>
#include <functional>
#include <vector>

namespace ZantorGames {

class PageEngineScript : public zd::Component {
public:
    std::vector<zd::Ref<AbstractUIScript>> pages;

    AbstractUIScript* lastPage() const { return _lastPage.get(); }
    AbstractUIScript* currentPage() const { return _currentPage.get(); }

    void awake() override;
    /// Sets the pages (for menus built in code) and takes ownership of them as at creation.
    void setPages(std::vector<AbstractUIScript*> list);

    template <typename T> void change();
    template <typename T> T* getPage() const;
    template <typename T> T* show();
    template <typename T> void hide();
    void hideAll();
    void goBack();
    void doDelayed(float delay, std::function<void()> callback);

private:
    void adoptPages();
    zd::Routine delayed(float delay, std::function<void()> callback);

    zd::Ref<AbstractUIScript> _lastPage;
    zd::Ref<AbstractUIScript> _currentPage;
};

template <typename T> void PageEngineScript::change() {
    _lastPage = _currentPage;
    // Every page of the class is shown; the last of them becomes current.
    for (auto& ref : pages) {
        AbstractUIScript* page = ref.get();
        if (!page) continue;
        if (dynamic_cast<T*>(page)) {
            _currentPage = page;
            page->show();
        } else {
            page->hide();
        }
    }
}

template <typename T> T* PageEngineScript::getPage() const {
    for (auto& ref : pages)
        if (auto* page = dynamic_cast<T*>(ref.get())) return page;
    return nullptr;
}

template <typename T> T* PageEngineScript::show() {
    T* page = getPage<T>();
    if (page) page->show();
    return page;
}

template <typename T> void PageEngineScript::hide() {
    if (T* page = getPage<T>()) page->hide();
}

template <typename T, typename E> bool AbstractUIScript::isPageVisible() const {
    auto* engine = static_cast<E*>(pageEngine());
    T* page = engine ? engine->template getPage<T>() : nullptr;
    assert(page && "isPageVisible: the menu has no page of this class");
    return page && page->isVisible();
}

template <typename T, typename E> T* AbstractUIScript::showPage() {
    auto* engine = static_cast<E*>(pageEngine());
    return engine ? engine->template show<T>() : nullptr;
}

template <typename T, typename E> void AbstractUIScript::hidePage() {
    if (auto* engine = static_cast<E*>(pageEngine())) engine->template hide<T>();
}

template <typename T, typename E> void AbstractUIScript::changePage() {
    if (auto* engine = static_cast<E*>(pageEngine())) engine->template change<T>();
}

} // namespace ZantorGames
