// Keeps one native-services object alive for the whole process: the first one
// survives scene changes and sets analytics up; any later copy removes itself.
#pragma once

#include "platform/core/Component.h"

namespace ZantorGames {

class NativeController : public zd::Component {
public:
    static bool firstObject;

    void awake() override;
    void start() override;
};

} // namespace ZantorGames
