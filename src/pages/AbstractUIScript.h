// Base of every menu page. A page is visible exactly when its object is active;
// the page engine that owns it switches pages by class, and a page reaches its
// siblings, the one-step history and delayed actions through that engine.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>

namespace ZantorGames {

class PageEngineScript;

class AbstractUIScript : public zd::Component {
public:
    PageEngineScript* pageEngine() const;
    void setPageEngine(PageEngineScript* engine);

    virtual bool isVisible() const;
    /// Activates the page's object; pages override it to refresh their content.
    virtual void show();
    virtual void hide();
    // The template operations need ui/PageEngineScript.h where they are used.
    template <typename T, typename E = PageEngineScript> bool isPageVisible() const;
    template <typename T, typename E = PageEngineScript> T* showPage();
    template <typename T, typename E = PageEngineScript> void hidePage();
    template <typename T, typename E = PageEngineScript> void changePage();
    virtual void goBack();
    /// Runs `callback` after `delay` real seconds (through a pause), on the engine's object.
    void doDelayed(float delay, std::function<void()> callback);

private:
    zd::Ref<zd::Component> _pageEngine;
};

} // namespace ZantorGames
