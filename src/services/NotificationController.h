// Place-holder for local notifications: scenes carry it, it does nothing.
#pragma once

#include "platform/core/Component.h"

namespace ZantorGames {

class NotificationController : public zd::Component {};

} // namespace ZantorGames
