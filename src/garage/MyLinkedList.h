// The chooser's items as a circular doubly linked list: stepping past either end
// wraps round, and the selected item is the one drawn bright and full size.
#pragma once

#include "data/Wheel.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <memory>
#include <vector>

namespace zd {
class GameObject;
}

namespace ZantorGames {

class MyLinkedList {
public:
    struct CustomDataHolder {
        zd::Ref<zd::GameObject> currentTransform; ///< the list item
        Wheel currentDiskTyreInfo;
    };
    struct Node {
        Node* next = nullptr;
        Node* prev = nullptr;
        CustomDataHolder data;
    };

    static constexpr zd::vec4 dimmedTint{163 / 255.0f, 187 / 255.0f, 211 / 255.0f, 50 / 255.0f};
    static constexpr zd::vec4 selectedTint{163 / 255.0f, 187 / 255.0f, 211 / 255.0f, 1.0f};

    Node* head = nullptr;
    Node* current = nullptr;       ///< cursor used while appending
    Node* globalCurrent = nullptr; ///< the selected node

    void AddLast(CustomDataHolder data);
    CustomDataHolder* moveNext();
    CustomDataHolder* movePrevious();
    /// Selects the record `siblingIndex` steps after the head, without restyling any item.
    CustomDataHolder* getLastChoosedData(int siblingIndex);
    CustomDataHolder* Head() { return head ? &head->data : nullptr; }
    int count() const { return int(_nodes.size()); }

    /// Tint of the item's image and its uniform scale.
    static void style(const CustomDataHolder& record, zd::vec4 tint, float scale);

private:
    CustomDataHolder* step(Node* to);
    std::vector<std::unique_ptr<Node>> _nodes;
};

} // namespace ZantorGames
