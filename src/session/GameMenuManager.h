// The in-game page manager on the session's canvas: switches the loader, the
// display, the pause panel and the pop-ups, applies the touch control scheme,
// reacts to the single-press items and moves the rev needle along its curve.
#pragma once

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "pages/PageEngineScript.h"

#include <array>
#include <vector>

namespace ZantorGames {

class GameMenuManager : public zd::Component {
public:
    static constexpr int kPathPoints = 50;
    static GameMenuManager* instance() { return _instance.get(); }

    /// Start, control and end point of the needle's path (their anchored positions).
    std::array<zd::Ref<zd::RectTransform>, 3> points;
    zd::Ref<zd::RectTransform> arrow;
    zd::Ref<zd::Component> arenaDashboard;
    zd::Ref<PageEngineScript> gameMenuPages;
    zd::vec2 arrowRotationRange{3.5f, -6.0f};
    std::vector<zd::vec2> positions;
    int arrayIndex = kPathPoints - 1;
    float currentVehicleSpeedValue = 0;

    template <typename T> void changePage() {
        if (auto* p = gameMenuPages.get()) p->change<T>();
    }
    template <typename T> T* showPage() { return gameMenuPages ? gameMenuPages->show<T>() : nullptr; }
    template <typename T> void hidePage() {
        if (auto* p = gameMenuPages.get()) p->hide<T>();
    }
    void hideAllPages();

    void changeControlType(Enums::ControlType controlType);
    zd::Component* getArenaDashboard() const { return arenaDashboard.get(); }
    void showNoConnectionPopup();
    void Restart();

    void DrawQuadraticCurve();
    void ChangeArrowPositionDepenceOfVehicleSpeed();
    void ChangeArrowRotationDepenceOfVehicleSpeed();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    static inline zd::Ref<GameMenuManager> _instance;
};

} // namespace ZantorGames
