// A component that keeps registrations for the life of its object: a scene's builder
// hangs the hooks its scene answers here, and they end when the scene goes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registration.h"

#include <vector>

namespace zd {

class Registrations : public Component {
public:
    void keep(Registration r) { _kept.push_back(std::move(r)); }
    void onDestroy() override { _kept.clear(); }

private:
    std::vector<Registration> _kept;
};

} // namespace zd
