/*
 * Breaks bytes, references and JSON into 64-bit words and feeds each to Number, which folds it
 * into the one running state. The order of calls therefore counts: the same values added in
 * another order give another digest.
 */
#include "engine/reflect/ValueDigest.h"

#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace horde {

void ValueDigest::Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (; size >= sizeof(std::uint64_t); bytes += sizeof(std::uint64_t), size -= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        Number(word);
    }
    // The 1 to 7 bytes left over are padded with zeros, and their count is mixed into the top
    // byte. Without it the tails 01 and 01 00 would give the same word.
    if (size > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, size);
        Number(word ^ (std::uint64_t{size} << 56));
    }
}

void ValueDigest::Target(const GameObject* object) {
    if (object == nullptr) {
        Number(0);
        return;
    }
    // The leading 1 or 0 keeps an object with an empty name apart from a null reference.
    Number(1);
    Add(object->GetName());
}

void ValueDigest::Target(const Component* component) {
    if (component == nullptr) {
        Number(0);
        return;
    }
    Target(&component->gameObject());
    const std::string_view type = component->TypeName();
    Bytes(type.data(), type.size());
}

void ValueDigest::AddJson(const Json& json) {
    // The kind goes in first, so that false and the integer 0, which both add a zero word, still
    // differ.
    Number(static_cast<std::uint64_t>(json.type()));
    switch (json.type()) {
        case Json::value_t::boolean:
            Number(json.get<bool>() ? 1 : 0);
            break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            // The casts keep the 64 bits as they are: -1 goes in as all ones.
            Number(static_cast<std::uint64_t>(json.get<std::int64_t>()));
            break;
        case Json::value_t::number_float: {
            const double number = json.get<double>();
            Bytes(&number, sizeof number);
            break;
        }
        case Json::value_t::string:
            Add(json.get_ref<const std::string&>());
            break;
        case Json::value_t::array:
            for (const Json& element : json) {
                AddJson(element);
            }
            break;
        case Json::value_t::object:
            for (const auto& [name, element] : json.items()) {
                Add(name);
                AddJson(element);
            }
            break;
        default:
            // A null adds nothing beyond its kind.
            break;
    }
}

}  // namespace horde
