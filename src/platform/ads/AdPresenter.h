// What puts an advert on screen. The service owns the timing; a presenter only
// draws the card while it runs and offers the skip when the service allows it.
#pragma once

#include <string>

namespace zd::ads {

class AdService;

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    /// An advert of `placement` starts; read progress from the service each frame.
    virtual void present(AdService& service, const std::string& placement) = 0;
    /// The advert ended (finished, skipped or failed); take the card down.
    virtual void dismiss() = 0;
};

} // namespace zd::ads
