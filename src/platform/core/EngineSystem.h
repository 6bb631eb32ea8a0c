// A platform service that takes part in the frame (input, physics, audio, network,
// renderer). Systems run in the order they were added, at fixed points of the frame.
#pragma once

namespace zd {

class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Before anything else in the frame: poll devices, receive network traffic.
    virtual void earlyUpdate() {}
    /// One fixed step, after the components' fixedUpdate: step physics, deliver contacts.
    virtual void fixedStep(float /*dt*/) {}
    /// After the frame's fixed steps, also when it had none: place what is drawn between steps.
    virtual void afterFixedSteps() {}
    /// After lateUpdate: draw, mix audio.
    virtual void render() {}
    /// Last, after deferred destruction: screenshots, flush.
    virtual void endFrame() {}
    /// An object is about to be deleted (after its components' onDestroy).
    virtual void onObjectDestroyed(GameObject& /*obj*/) {}
};

} // namespace zd
