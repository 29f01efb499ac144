/*
 * Accepts an identifier by its form alone, checking length first.
 */
#include "services/ads/AdIdentifiers.h"

#include <algorithm>
#include <cctype>

namespace horde {

bool AdIdentifiers::IsGameIdentifier(const std::string& id) {
    // The cast matters because isdigit is undefined for negative char values.
    return id.size() == 7 && std::all_of(id.begin(), id.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) != 0;
           });
}

}  // namespace horde
