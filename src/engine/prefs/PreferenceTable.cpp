/*
 * Keeps the nodes in a linear-probing slot array, with writes going through NodeFor to find or
 * create the node and then through MarkChanged to list it. Slots move when the array grows or a
 * node is erased, but nodes stay at their heap address, so the pointers in the change list hold
 * until ClearChanges. A tracked delete therefore only marks its node, and ClearChanges erases it
 * after the commit.
 */
#include "engine/prefs/PreferenceTable.h"

#include <bit>

namespace horde {

// Doubling from 64 keeps the size a power of two, which the hash masks rely on. The node count is
// unchanged.
void PreferenceTable::Grow() {
    std::vector<Slot> old = std::move(slots);
    slots = std::vector<Slot>(old.empty() ? 64 : old.size() * 2);
    for (Slot& slot : old) {
        if (slot.node) {
            Insert(std::move(slot.node));
        }
    }
}

// The caller ensures that a slot is free and the key is not yet held; neither is checked here.
void PreferenceTable::Insert(std::unique_ptr<Node> node) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = node->hash & mask;
    while (slots[i].node) {
        i = (i + 1) & mask;
    }
    slots[i].hash = node->hash;
    slots[i].node = std::move(node);
}

// The node must be in this table, since the search ends only on finding it. Emptying its slot
// frees it.
void PreferenceTable::Erase(const Node* node) {
    const std::size_t mask = slots.size() - 1;
    std::size_t hole = node->hash & mask;
    while (slots[hole].node.get() != node) {
        hole = (hole + 1) & mask;
    }
    slots[hole] = Slot{};
    --count;
    // Backward shift: pull up every following node whose probe run passes over the hole.
    for (std::size_t i = (hole + 1) & mask; slots[i].node; i = (i + 1) & mask) {
        const std::size_t home = slots[i].hash & mask;
        // The range test wraps around the end. With 8 slots, hole 6 and i 1, a node with home 7
        // stays, while one with home 5 moves to slot 6, as a lookup from 5 would stop at the hole.
        const bool homeInRun = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
        if (!homeInRun) {
            slots[hole] = std::move(slots[i]);
            hole = i;
        }
    }
}

PreferenceTable::Node& PreferenceTable::NodeFor(std::string_view key) {
    const std::size_t hash = Hash(key);
    if (const Node* found = Lookup(key, hash)) {
        return const_cast<Node&>(*found);
    }
    // With 64 slots, the 33rd key makes the table grow. The empty slots left over end every probe.
    if ((count + 1) * 2 > slots.size()) {
        Grow();
    }
    auto node = std::make_unique<Node>();
    node->key.assign(key);
    node->hash = hash;
    // Without this, setting a new key to int 0 would match the default entry and never be listed.
    node->entry.present = false;
    Node& created = *node;
    Insert(std::move(node));
    ++count;
    return created;
}

void PreferenceTable::MarkChanged(Node& node) {
    // The flag keeps a node from being listed twice, so ClearChanges erases it at most once.
    if (trackChanges && !node.entry.changed) {
        node.entry.changed = true;
        changes.push_back(&node);
    }
}

void PreferenceTable::SetInt(std::string_view key, std::int32_t value) {
    Node& node = NodeFor(key);
    Entry& entry = node.entry;
    if (entry.present && entry.type == PreferenceType::Int && entry.intValue == value) {
        return;
    }
    entry.present = true;
    entry.type = PreferenceType::Int;
    entry.intValue = value;
    entry.floatValue = 0.0f;
    entry.stringValue.clear();
    MarkChanged(node);
}

void PreferenceTable::SetFloat(std::string_view key, float value) {
    Node& node = NodeFor(key);
    Entry& entry = node.entry;
    // Comparing bits makes 0.0 and -0.0 differ, while a NaN equals itself and is not listed again.
    if (entry.present && entry.type == PreferenceType::Float &&
        std::bit_cast<std::uint32_t>(entry.floatValue) == std::bit_cast<std::uint32_t>(value)) {
        return;
    }
    entry.present = true;
    entry.type = PreferenceType::Float;
    entry.intValue = 0;
    entry.floatValue = value;
    entry.stringValue.clear();
    MarkChanged(node);
}

void PreferenceTable::SetString(std::string_view key, std::string_view value) {
    Node& node = NodeFor(key);
    Entry& entry = node.entry;
    if (entry.present && entry.type == PreferenceType::String && entry.stringValue == value) {
        return;
    }
    entry.present = true;
    entry.type = PreferenceType::String;
    entry.intValue = 0;
    entry.floatValue = 0.0f;
    entry.stringValue.assign(value);
    MarkChanged(node);
}

void PreferenceTable::Delete(std::string_view key) {
    const Node* found = Lookup(key, Hash(key));
    if (!found || !found->entry.present) {
        return;
    }
    if (!trackChanges) {
        Erase(found);
        return;
    }
    Node& node = const_cast<Node&>(*found);
    node.entry.present = false;
    node.entry.stringValue = std::string();
    MarkChanged(node);
}

void PreferenceTable::Load(std::string key, Entry entry) {
    Node& node = NodeFor(key);
    node.entry = std::move(entry);
    // Overrides whatever flags the caller's entry carried.
    node.entry.present = true;
    node.entry.changed = false;
}

void PreferenceTable::ClearChanges() {
    std::vector<Node*> done = std::move(changes);
    changes.clear();
    for (Node* node : done) {
        node->entry.changed = false;
        if (!node->entry.present) {
            Erase(node);
        }
    }
}

std::size_t PreferenceTable::Size() const {
    std::size_t size = 0;
    for (const Slot& slot : slots) {
        size += slot.node && slot.node->entry.present ? 1 : 0;
    }
    return size;
}

}  // namespace horde
