// Reports of the advertising service, delivered on the main thread at the
// start of a frame, in the order they happened.
#pragma once

#include <string>

namespace zd::ads {

enum class ShowResult { Failed, Skipped, Finished };

class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void onAdsReady(const std::string& placement) = 0;
    virtual void onAdsDidError(const std::string& message) = 0;
    virtual void onAdsDidStart(const std::string& placement) = 0;
    virtual void onAdsDidFinish(const std::string& placement, ShowResult result) = 0;
};

} // namespace zd::ads
