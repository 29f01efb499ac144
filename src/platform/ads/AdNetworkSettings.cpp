/*
 * Turns JSON into checked ad network settings and back. FromFile parses a file and passes it to
 * FromJson, which hands each section to its own reader; a reader leaves its field alone when the
 * key is absent and throws AdSettingsError when the value does not fit. Override writes the
 * current settings out with ToJson, replaces one entry and reads the whole back through FromJson,
 * so an override passes the same checks as a file. The keys ToJson writes must therefore match
 * those the readers accept.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ads/AdSettingsError.h"
#include "services/ads/AdEnumNames.h"

namespace horde {

namespace {

using Keys = std::initializer_list<std::string_view>;

/// `source` may be empty where the caller names it itself.
std::string Prefixed(std::string_view source, std::string_view text) {
    return source.empty() ? std::string(text) : fmt::format("{}: {}", source, text);
}

// `key` is the full dotted path, so a message reads "<source>: primary.fillRate: <problem>". As
// this never returns, callers use the checked value straight after without an else.
[[noreturn]] void Fail(std::string_view source, std::string_view key, std::string_view problem) {
    throw AdSettingsError(Prefixed(source, fmt::format("{}: {}", key, problem)));
}

// "fillRate" under "primary" gives "primary.fillRate"; at the top level the prefix is empty and
// the key stands alone.
std::string Join(std::string_view prefix, std::string_view key) {
    return prefix.empty() ? std::string(key) : fmt::format("{}.{}", prefix, key);
}

/// Refuses anything but an object whose keys are all among `known`.
void CheckObject(const Json& object, std::string_view prefix, Keys known, std::string_view source) {
    if (!object.is_object()) {
        Fail(source, prefix.empty() ? "top level" : prefix,
             "expected an object of settings, found " + DescribeJson(object));
    }
    // An unknown key is an error, because ignoring it would let a misspelt setting silently leave
    // the default in place.
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fail(source, Join(prefix, key),
                 fmt::format("unknown setting; known here: {}", fmt::join(known, ", ")));
        }
    }
}

/// What an override that names no setting is told: the keys at the level where it went astray.
std::string KnownHere(const Json& level) {
    // The key "adLength.x" ends up here: adLength holds a number, which has no keys to list.
    if (!level.is_object()) {
        return "unknown setting; the one before it takes a value, not settings";
    }
    std::vector<std::string> keys;
    for (const auto& [key, value] : level.items()) {
        keys.push_back(key);
    }
    return fmt::format("unknown setting; known here: {}", fmt::join(keys, ", "));
}

// Null when the key is absent, which the readers take as "keep the current value". The pointer
// leads into `object` and must not outlive it.
const Json* Member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void ReadNumber(const Json& object, std::string_view prefix, std::string_view key, float& out, float min,
                float max, std::string_view source) {
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return;
    }
    // Only the wording depends on this: the delays pass a maximum of 1e10, so their message gives
    // just the lower bound, while the check below applies both.
    const std::string range = max > 1e9f ? fmt::format("a number of at least {}", min)
                                         : fmt::format("a number from {} to {}", min, max);
    // The type is tested first because get<double> throws the JSON library's own exception on a
    // string or an object. Both ends of the range are accepted.
    if (!value->is_number() || value->get<double>() < min || value->get<double>() > max) {
        Fail(source, Join(prefix, key), fmt::format("expected {}, found {}", range, DescribeJson(*value)));
    }
    out = value->get<float>();
}

void ReadBool(const Json& object, std::string_view prefix, std::string_view key, bool& out,
              std::string_view source) {
    if (const Json* value = Member(object, key)) {
        // Numbers are refused, not converted: 0 and 1 do not stand for false and true.
        if (!value->is_boolean()) {
            Fail(source, Join(prefix, key), "expected true or false, found " + DescribeJson(*value));
        }
        out = value->get<bool>();
    }
}

/// Identifiers are secret: a message names the setting, never its value.
void ReadIdentifier(const Json& object, std::string_view key, std::string& out, std::string_view source) {
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_string() || value->get<std::string>().empty()) {
        Fail(source, Join("identifiers", key), "expected a non-empty string (the value is not shown)");
    }
    out = value->get<std::string>();
}

// A value that is not a string leaves `parsed` empty, so it ends in the same error as an unknown
// name, with the valid choices listed.
template <NamedEnum E>
E EnumFrom(const Json& value, std::string_view prefix, std::string_view key, std::string_view source) {
    std::optional<E> parsed;
    if (value.is_string()) {
        parsed = ParseAdEnum<E>(value.get<std::string>());
    }
    if (!parsed) {
        Fail(source, Join(prefix, key),
             fmt::format("expected {}, found {}", AdEnumChoices<E>(), DescribeJson(value)));
    }
    return *parsed;
}

template <NamedEnum E>
void ReadEnum(const Json& object, std::string_view prefix, std::string_view key, E& out,
              std::string_view source) {
    if (const Json* value = Member(object, key)) {
        out = EnumFrom<E>(*value, prefix, key, source);
    }
}

/// null means none.
template <NamedEnum E>
void ReadOptionalEnum(const Json& object, std::string_view prefix, std::string_view key,
                      std::optional<E>& out, std::string_view source) {
    // An absent key leaves `out` as it is, whereas an explicit null empties it. That is how the
    // override "primary.loadError=null" removes an error set earlier.
    if (const Json* value = Member(object, key)) {
        out = value->is_null() ? std::nullopt : std::optional<E>(EnumFrom<E>(*value, prefix, key, source));
    }
}

void ReadPlacements(const Json& object, std::vector<std::string>& out, std::string_view source) {
    const Json* value = Member(object, "placements");
    if (value == nullptr) {
        return;
    }
    // An empty list passes, since all_of holds for no entries, but a single empty or non-string
    // entry refuses the whole list. A valid list replaces the old one and is not appended to it.
    const bool valid = value->is_array() && std::all_of(value->begin(), value->end(), [](const Json& entry) {
                           return entry.is_string() && !entry.get<std::string>().empty();
                       });
    if (!valid) {
        Fail(source, "secondary.placements",
             "expected a list of non-empty strings, found " + DescribeJson(*value));
    }
    out = value->get<std::vector<std::string>>();
}

void ReadIdentifiers(const Json& json, AdIdentifiers& out, std::string_view source) {
    CheckObject(json, "identifiers",
                {"bannerID", "intersititalID", "rewardedIntersititalID", "rewardedID", "gameID"}, source);
    ReadIdentifier(json, "bannerID", out.bannerID, source);
    ReadIdentifier(json, "intersititalID", out.intersititalID, source);
    ReadIdentifier(json, "rewardedIntersititalID", out.rewardedIntersititalID, source);
    ReadIdentifier(json, "rewardedID", out.rewardedID, source);
    ReadIdentifier(json, "gameID", out.gameID, source);
    // Tests whatever the field holds by now, so if the section leaves gameID out, the value
    // already there has to pass.
    if (!AdIdentifiers::IsGameIdentifier(out.gameID)) {
        Fail(source, "identifiers.gameID", "must be seven decimal digits (the value is not shown)");
    }
}

// The list of known keys and the reads have to agree: a key that is read but not listed is refused
// before its read is reached.
void ReadPrimary(const Json& json, PrimaryNetworkBehaviour& out, std::string_view source) {
    CheckObject(json, "primary", {"fillRate", "loadDelay", "loadError", "initialisationFails"}, source);
    ReadNumber(json, "primary", "fillRate", out.fillRate, 0.0f, 1.0f, source);
    ReadNumber(json, "primary", "loadDelay", out.loadDelay, 0.0f, 1e10f, source);
    ReadOptionalEnum(json, "primary", "loadError", out.loadError, source);
    ReadBool(json, "primary", "initialisationFails", out.initialisationFails, source);
}

void ReadSecondary(const Json& json, SecondaryNetworkBehaviour& out, std::string_view source) {
    CheckObject(json, "secondary",
                {"fillRate", "loadDelay", "loadError", "initialisationFails", "showError", "placements"},
                source);
    ReadNumber(json, "secondary", "fillRate", out.fillRate, 0.0f, 1.0f, source);
    ReadNumber(json, "secondary", "loadDelay", out.loadDelay, 0.0f, 1e10f, source);
    ReadOptionalEnum(json, "secondary", "loadError", out.loadError, source);
    ReadBool(json, "secondary", "initialisationFails", out.initialisationFails, source);
    ReadOptionalEnum(json, "secondary", "showError", out.showError, source);
    ReadPlacements(json, out.placements, source);
}

// Writes null for an empty optional, the form ReadOptionalEnum reads back as none.
template <NamedEnum E>
Json OptionalEnumJson(const std::optional<E>& value) {
    return value ? Json(std::string(AdEnumName(*value))) : Json(nullptr);
}

}  // namespace

AdNetworkSettings AdNetworkSettings::FromFile(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::ifstream file(path);
    if (!file) {
        throw AdSettingsError(fmt::format("{}: cannot open the ad settings file", source));
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw, so it
    // can be reported as an AdSettingsError that names the file.
    Json json = Json::parse(file, nullptr, false);
    if (json.is_discarded()) {
        throw AdSettingsError(fmt::format("{}: not valid JSON", source));
    }
    return FromJson(json, source);
}

AdNetworkSettings AdNetworkSettings::FromJson(const Json& json, std::string_view source) {
    // Starts from the defaults in the struct, so an entry or a whole section that the JSON leaves
    // out keeps them.
    AdNetworkSettings settings;
    CheckObject(
        json, "",
        {"identifiers", "primary", "secondary", "viewer", "adLength", "skipOffset", "reportsOnWorkerThread"},
        source);
    if (const Json* identifiers = Member(json, "identifiers")) {
        ReadIdentifiers(*identifiers, settings.identifiers, source);
    }
    if (const Json* primary = Member(json, "primary")) {
        ReadPrimary(*primary, settings.primary, source);
    }
    if (const Json* secondary = Member(json, "secondary")) {
        ReadSecondary(*secondary, settings.secondary, source);
    }
    ReadEnum(json, "", "viewer", settings.viewer, source);
    ReadNumber(json, "", "adLength", settings.adLength, 0.0f, 1e10f, source);
    ReadNumber(json, "", "skipOffset", settings.skipOffset, 0.0f, 1e10f, source);
    ReadBool(json, "", "reportsOnWorkerThread", settings.reportsOnWorkerThread, source);
    return settings;
}

void AdNetworkSettings::Override(std::string_view assignment, std::string_view source) {
    // Splits at the first '=', so the value may contain more of them; an empty key is refused, an
    // empty value is not refused here.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        throw AdSettingsError(Prefixed(source, "expected key=value, such as secondary.fillRate=0.5"));
    }
    const std::string key(assignment.substr(0, equals));
    const std::string text(assignment.substr(equals + 1));
    // "0.25" and "true" parse as JSON, while a bare word such as watch does not and is kept as a
    // string. Digits meant as a string need their quotation marks: identifiers.gameID="1234567"
    // passes as a string, but without the marks it becomes a number and is refused.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        value = text;
    }
    // All changes go to this JSON copy; the settings are assigned only after FromJson has accepted
    // the whole, so a throw leaves them untouched.
    Json json = ToJson();
    Json* slot = &json;
    // For "secondary.fillRate" the parts start at 0 and 10; after the last dot find gives npos,
    // which min turns into the length 18, and start = 19 ends the loop. The test is <= so that a
    // trailing dot, as in "primary.", still yields an empty part and is refused.
    for (std::size_t start = 0; start <= key.size();) {
        const std::size_t dot = std::min(key.find('.', start), key.size());
        const std::string part = key.substr(start, dot - start);
        // Checked before the step down, because operator[] on a JSON object would insert a missing
        // key instead of failing.
        if (!slot->is_object() || !slot->contains(part)) {
            Fail(source, key, KnownHere(*slot));
        }
        slot = &(*slot)[part];
        start = dot + 1;
    }
    *slot = std::move(value);
    *this = FromJson(json, source);
}

// Writes every key the readers know, even when its value is null or a default, because Override
// can only reach entries that exist here.
Json AdNetworkSettings::ToJson() const {
    Json json = Json::object();
    json["identifiers"] = {{"bannerID", identifiers.bannerID},
                           {"intersititalID", identifiers.intersititalID},
                           {"rewardedIntersititalID", identifiers.rewardedIntersititalID},
                           {"rewardedID", identifiers.rewardedID},
                           {"gameID", identifiers.gameID}};
    json["primary"] = {{"fillRate", FloatToJson(primary.fillRate)},
                       {"loadDelay", FloatToJson(primary.loadDelay)},
                       {"loadError", OptionalEnumJson(primary.loadError)},
                       {"initialisationFails", primary.initialisationFails}};
    json["secondary"] = {{"fillRate", FloatToJson(secondary.fillRate)},
                         {"loadDelay", FloatToJson(secondary.loadDelay)},
                         {"loadError", OptionalEnumJson(secondary.loadError)},
                         {"initialisationFails", secondary.initialisationFails},
                         {"showError", OptionalEnumJson(secondary.showError)},
                         {"placements", secondary.placements}};
    json["viewer"] = std::string(AdEnumName(viewer));
    json["adLength"] = FloatToJson(adLength);
    json["skipOffset"] = FloatToJson(skipOffset);
    json["reportsOnWorkerThread"] = reportsOnWorkerThread;
    return json;
}

}  // namespace horde
