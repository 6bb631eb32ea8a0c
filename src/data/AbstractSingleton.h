// Scene components that others reach through a static Instance: the last one
// created publishes itself, and Instance goes empty once it is destroyed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ZantorGames {

template <typename T> class AbstractSingleton : public zd::Component {
public:
    /// The last one created while it lives; nullptr otherwise.
    static T* Instance() { return static_cast<T*>(latest().get()); }

protected:
    AbstractSingleton() { latest() = zd::Ref<zd::Component>(this); }

private:
    static zd::Ref<zd::Component>& latest() {
        static zd::Ref<zd::Component> ref;
        return ref;
    }
};

} // namespace ZantorGames
