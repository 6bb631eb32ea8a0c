/*
 * Shows and hides a page by switching its object's activity, and passes history and delayed
 * actions to the page engine, doing nothing when none is set.
 */
#include "pages/AbstractUIScript.h"

#include "platform/core/GameObject.h"
#include "pages/PageEngineScript.h"

namespace ZantorGames {

PageEngineScript* AbstractUIScript::pageEngine() const {
    // The reference is stored as a plain component, but setPageEngine is its only writer and takes
    // a PageEngineScript, so the cast holds.
    return static_cast<PageEngineScript*>(_pageEngine.get());
}

void AbstractUIScript::setPageEngine(PageEngineScript* engine) { _pageEngine = engine; }

bool AbstractUIScript::isVisible() const { return gameObject().activeSelf(); }

void AbstractUIScript::show() {
    if (!gameObject().activeSelf()) gameObject().setActive(true);
}

void AbstractUIScript::hide() {
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

void AbstractUIScript::goBack() {
    if (auto* engine = pageEngine()) engine->goBack();
}

void AbstractUIScript::doDelayed(float delay, std::function<void()> callback) {
    if (auto* engine = pageEngine()) engine->doDelayed(delay, std::move(callback));
}

} // namespace ZantorGames
