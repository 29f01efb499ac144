#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

/// The type a key's value was stored under. The numbers are those of the SQLite store's `type`
/// column; never renumber them.
enum class PreferenceType : std::uint8_t { Int = 1, Float = 2, String = 3 };

/// The in-memory table behind both stores: typed values by key, and (when asked to) the list of
/// keys changed since the last commit, so a persistent store writes only those. Not a store itself.
class PreferenceTable {
public:
    struct Entry {
        PreferenceType type = PreferenceType::Int;
        std::int32_t intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
        /// False for a key deleted since the last commit (kept until the commit writes the delete).
        bool present = true;
        /// Listed in the changes since the last commit.
        bool changed = false;
    };

    /// With `trackChanges`, writes and deletes are listed for the next commit; without, deletes
    /// erase at once and nothing is listed.
    explicit PreferenceTable(bool tracking) : trackChanges(tracking) {}

    /// The live entry under `key`, or nullptr when the key is missing (or deleted).
    const Entry* Find(std::string_view key) const {
        const Node* node = Lookup(key, Hash(key));
        return node && node->entry.present ? &node->entry : nullptr;
    }

    /// The value under `key` when it is held under the type read, else `defaultValue`.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const {
        const Entry* entry = Find(key);
        return entry && entry->type == PreferenceType::Int ? entry->intValue : defaultValue;
    }
    float GetFloat(std::string_view key, float defaultValue) const {
        const Entry* entry = Find(key);
        return entry && entry->type == PreferenceType::Float ? entry->floatValue : defaultValue;
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const {
        const Entry* entry = Find(key);
        return entry && entry->type == PreferenceType::String ? entry->stringValue
                                                              : std::string(defaultValue);
    }

    // Writes. A write that stores what the key already holds (same type, same value; floats
    // compared bit for bit) changes nothing and lists nothing.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void Delete(std::string_view key);

    /// Loading from storage: sets the value without listing it as a change.
    void Load(std::string key, Entry entry);

    bool HasChanges() const { return !changes.empty(); }
    std::size_t ChangeCount() const { return changes.size(); }
    /// Calls `visit(key, entry)` for each change since the last commit; `entry.present` tells a
    /// write from a delete.
    template <typename Visit>
    bool ForEachChange(Visit&& visit) const {
        for (const Node* change : changes) {
            if (!visit(std::string_view(change->key), change->entry)) {
                return false;
            }
        }
        return true;
    }
    /// After a successful commit: forgets the changes and drops the deleted entries.
    void ClearChanges();

    std::size_t Size() const;
    /// Calls `visit(key, entry)` for every live entry, in no particular order.
    template <typename Visit>
    void ForEachEntry(Visit&& visit) const {
        for (const Slot& slot : slots) {
            if (slot.node && slot.node->entry.present) {
                visit(std::string_view(slot.node->key), slot.node->entry);
            }
        }
    }

private:
    // A small open-addressing index (linear probing, stored hashes, backward-shift deletion) over
    // nodes that never move: a read is one hash of the key and, nearly always, one comparison.
    // (std::unordered_map with a transparent hash does not cache hashes, so a collision in its
    // bucket chain re-hashes a neighbour's key on every read.)
    struct Node {
        std::string key;
        std::size_t hash = 0;
        Entry entry;
    };
    struct Slot {
        std::size_t hash = 0;
        std::unique_ptr<Node> node;  // null: empty slot
    };

    static std::size_t Hash(std::string_view key) noexcept { return std::hash<std::string_view>{}(key); }
    const Node* Lookup(std::string_view key, std::size_t hash) const {
        if (slots.empty()) {
            return nullptr;
        }
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            if (!slot.node) {
                return nullptr;
            }
            if (slot.hash == hash && slot.node->key == key) {
                return slot.node.get();
            }
        }
    }
    /// The node under `key`, created (as a deleted entry) when missing.
    Node& NodeFor(std::string_view key);
    void Insert(std::unique_ptr<Node> node);
    void Erase(const Node* node);
    void Grow();
    void MarkChanged(Node& node);

    std::vector<Slot> slots;  // size 0 or a power of two, at most half full
    std::size_t count = 0;    // nodes held, deleted entries included
    std::vector<Node*> changes;
    bool trackChanges;
};

}  // namespace horde
