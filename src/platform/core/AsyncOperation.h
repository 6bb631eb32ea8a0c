// Progress of a scene load or unload. A load with activation withheld stops at
// 0.9 until allowSceneActivation is set, then activates and reports done.
#pragma once

#include <functional>
#include <vector>

namespace zd {

class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    /// Called once when the operation completes (on the main thread, in the scene phase);
    /// at once when it already has.
    void onCompleted(std::function<void()> fn) {
        if (_done)
            fn();
        else
            _completed.push_back(std::move(fn));
    }

    // Driven by the scene manager.
    void setProgress(float p) { _progress = p; }
    void finish() {
        _progress = 1.0f;
        _done = true;
        auto callbacks = std::move(_completed);
        for (auto& f : callbacks) f();
    }

private:
    float _progress = 0;
    bool _done = false;
    std::vector<std::function<void()>> _completed;
};

} // namespace zd
