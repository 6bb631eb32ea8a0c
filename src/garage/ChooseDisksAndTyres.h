// The wheels page's scrolling list of disk or tyre icons, stepped with up and down
// buttons: the step puts the chosen part on the shown car and stores the choice.
#pragma once

#include "data/Wheel.h"
#include "garage/MyLinkedList.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <string>

namespace zd {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace zd

namespace ZantorGames {

class ChooseDisksAndTyres : public zd::Component {
public:
    using DiskOrTyre = ZantorGames::DiskOrTyre;

    DiskOrTyre diskOrTyre = DiskOrTyre::Disk;
    zd::Ref<zd::GameObject> center;
    int momentum = 10; ///< per second
    /// One list item: an object with an image. Copied for each catalogue entry.
    zd::Ref<zd::GameObject> wheelsExample;
    zd::Ref<zd::Text> indexText;
    zd::Ref<zd::Image> wheelIcon;
    MyLinkedList list;
    /// The object the items are created under (moves to keep the selection centred).
    zd::Ref<zd::GameObject> listObject;
    zd::Ref<zd::GameObject> currentTransform;
    zd::vec4 disksUiColor{160 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1};
    zd::Ref<zd::RectTransform> selectedItemContainer;
    float selectedItemContainerStartPos = 0;
    float selectedItemContainerAnimPos = 0;
    float selectedItemContainerAnimDir = 1;
    float selectedItemContainerAnimDur = 0.5f;

    /// The block's label for a catalogue index: two digits at least, counting from 1.
    static std::string indexLabel(int wheelIndex);

    void onUp();
    void onDown();

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void buildList();
    void choose(MyLinkedList::CustomDataHolder* record);
    void showInBlock(const MyLinkedList::CustomDataHolder& record);
    void pushAnimation();
};

} // namespace ZantorGames
