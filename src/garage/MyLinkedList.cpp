/*
 * Links records into a ring and moves a selection around it. _nodes owns each node through its own
 * pointer, so the raw links stay valid when the vector grows.
 */
#include "garage/MyLinkedList.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace ZantorGames {

void MyLinkedList::AddLast(CustomDataHolder data) {
    _nodes.push_back(std::make_unique<Node>());
    Node* node = _nodes.back().get();
    node->data = std::move(data);
    if (!head) {
        // The first node keeps null links; the ring closes when a second record arrives.
        head = current = globalCurrent = node;
        return;
    }
    while (current->next && current->next != head) current = current->next;
    // Appending C to A and B links B to C and C back to A, then the selection returns to A.
    current->next = node;
    node->prev = current;
    node->next = head;
    head->prev = node;
    globalCurrent = head;
}

MyLinkedList::CustomDataHolder* MyLinkedList::moveNext() { return globalCurrent ? step(globalCurrent->next) : nullptr; }

MyLinkedList::CustomDataHolder* MyLinkedList::movePrevious() { return globalCurrent ? step(globalCurrent->prev) : nullptr; }

MyLinkedList::CustomDataHolder* MyLinkedList::step(Node* to) {
    // A single record has no neighbours: it stays selected.
    if (!to) to = globalCurrent;
    // Dimming comes first, so a lone record, which is both old and new, ends up bright.
    style(globalCurrent->data, dimmedTint, 0.8f);
    style(to->data, selectedTint, 1.0f);
    globalCurrent = to;
    return &to->data;
}

MyLinkedList::CustomDataHolder* MyLinkedList::getLastChoosedData(int siblingIndex) {
    Node* node = head;
    // The count wraps in a ring: with three records, 4 selects the second. A lone record has no
    // next, so 1 or more gives nullptr and the selection stays.
    for (int i = 0; node && i < siblingIndex; ++i) node = node->next;
    if (!node) return nullptr;
    globalCurrent = node;
    return &node->data;
}

void MyLinkedList::style(const CustomDataHolder& record, zd::vec4 tint, float scale) {
    zd::GameObject* item = record.currentTransform.get();
    if (!item) return;
    if (auto* image = item->getComponent<zd::Image>()) image->color = tint;
    item->transform().setLocalScale(zd::vec3(scale));
}

} // namespace ZantorGames
