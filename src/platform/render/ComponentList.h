// A live list of the enabled components of one type, kept by the components
// themselves (onEnable/onDisable), so the renderer never scans the whole scene.
#pragma once

#include <algorithm>
#include <vector>

namespace zd {

template <typename T> class ComponentList {
public:
    static void add(T* c) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    }
    static void remove(T* c) {
        auto& v = items();
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    }
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

} // namespace zd
