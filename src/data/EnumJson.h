// Enumerations in content files are written as member names ("G63", "WinterLand").
#pragma once

#include "data/Enums.h"
#include "platform/json/JsonFields.h"

#include <string>

namespace ZantorGames::Enums {

template <typename E, typename = decltype(EnumNames<E>::names)> void from_json(const nlohmann::json& j, E& out) {
    if (j.is_string())
        if (auto v = parseEnum<E>(j.get<std::string>())) {
            out = *v;
            return;
        }
    std::string want = "expected one of";
    for (auto n : EnumNames<E>::names) want += " \"" + std::string(n) + "\"";
    zd::refuseValue(want);
}

} // namespace ZantorGames::Enums
