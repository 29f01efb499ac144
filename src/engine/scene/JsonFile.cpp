/*
 * Reads JSON text into a Json tree by one of two routes and writes trees back to disk. Text goes
 * to simdjson first, and its result is copied node by node; when that route gives nothing, the
 * text is scanned for depth and repeated keys and then parsed by nlohmann. Only the second route
 * reports faults in the content, so the first can give up at any point without a message. Read
 * checks the size on disk, loads the bytes and hands them to Parse, which checks the size again
 * for text that came from memory. Each failure gives an empty optional and one appended problem.
 */
#include "engine/scene/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>
#include <tuple>

#include <fmt/format.h>
#include <simdjson.h>

namespace horde {

namespace {

/// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what a reader needs.
std::string WithoutExceptionTag(std::string_view message) {
    if (message.starts_with('[')) {
        if (const std::size_t end = message.find("] "); end != std::string_view::npos) {
            message.remove_prefix(end + 2);
        }
    }
    return std::string(message);
}

// Used for both the size on disk and the size of text in memory, so the two refusals read the
// same.
std::string TooLarge(std::string_view displayName, std::uintmax_t size) {
    return fmt::format("{}: the file is {} bytes, more than the {} a content file may have", displayName,
                       size, JsonFile::maxBytes);
}

/// Builds our tree from simdjson's, giving up where the result could differ from what nlohmann's parser
/// and CheckStructure make of the same text.
class TreeFromSimdjson {
public:
    // Keeps only a view of the text, so the text must outlive the builder.
    explicit TreeFromSimdjson(std::string_view fileText) : text(fileText) {}

    // `depth` counts the containers around the element, 0 for the root. A container is accepted at
    // depth 127 and refused at 128, so 128 levels are allowed, just as in CheckStructure. On
    // false, `out` may be half filled and has to be thrown away, as ParseQuickly does.
    bool Build(simdjson::dom::element element, int depth, Json& out) {
        using simdjson::dom::element_type;
        // Each case asks for exactly the type just reported, which is the precondition of the
        // unchecked value_unsafe().
        switch (element.type()) {
            case element_type::OBJECT:
                return depth < JsonFile::maxDepth &&
                       BuildObject(element.get_object().value_unsafe(), depth, out);
            case element_type::ARRAY:
                return depth < JsonFile::maxDepth &&
                       BuildArray(element.get_array().value_unsafe(), depth, out);
            case element_type::STRING:
                // simdjson's string view points into its parser's memory, so the characters are
                // copied to outlive it.
                out = std::string(element.get_string().value_unsafe());
                return true;
            case element_type::INT64:
                return BuildInteger(element.get_int64().value_unsafe(), out);
            // simdjson reports this type only for whole numbers too large for a signed 64-bit
            // integer: 9223372036854775808 comes here, 5 comes as INT64.
            case element_type::UINT64:
                out = element.get_uint64().value_unsafe();
                return true;
            case element_type::DOUBLE:
                out = element.get_double().value_unsafe();
                return std::isfinite(out.get<double>());
            case element_type::BOOL:
                out = element.get_bool().value_unsafe();
                return true;
            case element_type::NULL_VALUE:
                out = nullptr;
                return true;
        }
        return false;
    }

private:
    bool BuildObject(simdjson::dom::object members, int depth, Json& out) {
        out = Json::object();
        auto& map = out.get_ref<Json::object_t&>();
        map.reserve(members.size());
        for (const simdjson::dom::key_value_pair member : members) {
            // A key given twice: CheckStructure names its line, or nlohmann merges keys written
            // differently ("a" and "\u0061"); either way the careful path decides.
            const bool repeated = std::any_of(
                map.begin(), map.end(), [&member](const auto& entry) { return entry.first == member.key; });
            if (repeated) {
                return false;
            }
            // Keys are known to differ, so no search on insertion is needed.
            map.Json::object_t::Container::emplace_back(
                std::piecewise_construct, std::forward_as_tuple(member.key), std::forward_as_tuple());
            // The member is added with an empty value first and then filled in place, so a
            // finished subtree is not copied into its parent.
            if (!Build(member.value, depth + 1, map.back().second)) {
                return false;
            }
        }
        return true;
    }

    bool BuildArray(simdjson::dom::array values, int depth, Json& out) {
        out = Json::array();
        auto& list = out.get_ref<Json::array_t&>();
        list.reserve(values.size());
        for (const simdjson::dom::element value : values) {
            // As with object members, the new empty element is filled where it stands.
            if (!Build(value, depth + 1, list.emplace_back())) {
                return false;
            }
        }
        return true;
    }

    /// nlohmann keeps non-negative whole numbers unsigned and "-0" as a signed zero; simdjson's tree
    /// cannot tell "-0" from "0", so a text that has "-0" as a whole number goes the careful way.
    bool BuildInteger(std::int64_t value, Json& out) {
        if (value < 0) {
            out = value;
            return true;
        }
        // The search reads the whole text, so it waits until a zero turns up. One "-0" anywhere
        // makes the first zero met refuse the tree, even if that zero was written "0".
        if (value == 0 && HasNegativeZeroInteger()) {
            return false;
        }
        out = static_cast<std::uint64_t>(value);
        return true;
    }

    bool HasNegativeZeroInteger() {
        // The answer holds for the whole text, so it is found once and kept; a file with thousands
        // of zeros is still searched only once.
        if (!negativeZeroScanned) {
            negativeZeroScanned = true;
            // A number starts after one of "[,:" or whitespace; "Wall-0" in a name is no number.
            constexpr std::string_view before = "[,: \t\r\n";
            for (std::size_t at = text.find("-0"); at != std::string_view::npos;
                 at = text.find("-0", at + 2)) {
                // A space stands in for a neighbour beyond either end, so a text that is just "-0"
                // counts.
                const char previous = at > 0 ? text[at - 1] : ' ';
                const char next = at + 2 < text.size() ? text[at + 2] : ' ';
                const bool startsNumber = before.find(previous) != std::string_view::npos;
                // "[-0]" matches; "[-0.5]" does not, because a point follows and makes it a
                // double, and "[1e-0]" does not, because 'e' comes before. A match inside a
                // string, as in "a -0 b", counts too, which costs only the slower route and never
                // changes the result.
                if (startsNumber && (next < '0' || next > '9') && next != '.' && next != 'e' && next != 'E') {
                    negativeZero = true;
                    break;
                }
            }
        }
        return negativeZero;
    }

    std::string_view text;
    bool negativeZeroScanned = false;
    bool negativeZero = false;
};

}  // namespace

// Scans once without parsing: it does not match kinds of brackets or check values, and leaves such
// faults to the parser that runs next. Keys are compared as written between the quotes, with
// escapes left undecoded.
bool JsonFile::CheckStructure(std::string_view text, std::string_view displayName,
                              std::vector<std::string>& problems) {
    struct Open {
        bool isObject;
        std::size_t firstKey;  ///< where this object's keys start in `keys`
    };
    // The containers around the current position, innermost last.
    std::vector<Open> open;
    // The keys of all open objects share one list. After {"a":1,"b":{"c":2 it holds a, b, c and
    // the inner object's firstKey is 2; closing that object cuts the list back to a, b.
    std::vector<std::string_view> keys;
    // True between '{' or a comma in an object and the next string, which is what tells a key from
    // a string value.
    bool expectKey = false;
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            const std::size_t begin = i + 1;
            // Skips to the closing quote, so brackets and commas inside strings are not taken for
            // structure.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    ++i;  // the escaped character cannot end the string
                }
            }
            if (expectKey) {
                // A backslash as the very last character moves `i` one past the end of the text,
                // hence the min.
                const std::string_view key = text.substr(begin, std::min(i, text.size()) - begin);
                // expectKey is only set while an object is open, so `open` has a last element
                // here.
                const auto first = keys.begin() + static_cast<std::ptrdiff_t>(open.back().firstKey);
                if (std::find(first, keys.end(), key) != keys.end()) {
                    problems.push_back(fmt::format(
                        "{}: line {}: the key \"{}\" appears twice in one object; give each key once",
                        displayName, line, key));
                    return false;
                }
                keys.push_back(key);
                expectKey = false;
            }
        } else if (c == '{' || c == '[') {
            // With 128 containers open, the 129th is refused.
            if (open.size() == static_cast<std::size_t>(maxDepth)) {
                problems.push_back(fmt::format("{}: line {}: lists and objects are nested more than {} deep",
                                               displayName, line, maxDepth));
                return false;
            }
            open.push_back({c == '{', keys.size()});
            expectKey = c == '{';
        } else if ((c == '}' || c == ']') && !open.empty()) {
            // Forgets the keys of the object being closed, so the same key may appear again in a
            // sibling. For an array this changes nothing, since it adds no keys of its own.
            keys.resize(open.back().firstKey);
            open.pop_back();
            expectKey = false;
        } else if (c == ',') {
            expectKey = !open.empty() && open.back().isObject;
        }
    }
    return true;  // anything else that is wrong, the parser says
}

std::optional<Json> JsonFile::ParseQuickly(std::string_view text) {
    // nlohmann skips a byte order mark; simdjson would refuse it.
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3);
    }
    // The parser owns the memory that `root` points into, so it must live until the tree is built.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // The error code is dropped because the careful route finds the fault again, with its place.
    if (parser.parse(body.data(), body.size()).get(root) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    Json tree;
    if (!TreeFromSimdjson(body).Build(root, 0, tree)) {
        return std::nullopt;
    }
    return tree;
}

std::optional<Json> JsonFile::Parse(std::string_view text, std::string_view displayName,
                                    std::vector<std::string>& problems) {
    if (text.size() > maxBytes) {
        problems.push_back(TooLarge(displayName, text.size()));
        return std::nullopt;
    }
    if (std::optional<Json> tree = ParseQuickly(text)) {
        return tree;
    }
    return ParseCarefully(text, displayName, problems);
}

std::optional<Json> JsonFile::ParseCarefully(std::string_view text, std::string_view displayName,
                                             std::vector<std::string>& problems) {
    if (!CheckStructure(text, displayName, problems)) {
        return std::nullopt;
    }
    // Catching the base class covers numbers out of range as well as syntax errors.
    try {
        return Json::parse(text.data(), text.data() + text.size());
    } catch (const Json::exception& error) {
        problems.push_back(
            fmt::format("{}: not valid JSON: {}", displayName, WithoutExceptionTag(error.what())));
        return std::nullopt;
    }
}

std::optional<Json> JsonFile::Read(const std::filesystem::path& path, std::string_view displayName,
                                   std::vector<std::string>& problems) {
    // With an error code, a missing file becomes a problem in the list instead of an exception.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        problems.push_back(fmt::format("{}: cannot be read: {}", displayName, error.message()));
        return std::nullopt;
    }
    // Must come before the buffer is allocated, since the buffer takes the file's full size.
    if (size > maxBytes) {
        problems.push_back(TooLarge(displayName, size));
        return std::nullopt;
    }
    // One read of the size just found; a file cut short meanwhile gives what is left.
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A short read sets both eof and fail and is accepted with the bytes it got. Fail without eof
    // is also how a file that could not be opened shows up here.
    if (in.bad() || (in.fail() && !in.eof())) {
        problems.push_back(fmt::format("{}: cannot be read", displayName));
        return std::nullopt;
    }
    return Parse(text, displayName, problems);
}

bool JsonFile::Write(const std::filesystem::path& path, const Json& value,
                     std::vector<std::string>& problems) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // With `replace`, bytes that are not valid UTF-8 are written as the replacement character; the
    // default handler would throw.
    out << value.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    // Closing flushes what is still buffered, so the test below also catches a failure in the last
    // write.
    out.close();
    if (!out) {
        problems.push_back(fmt::format("{}: cannot be written", path.string()));
        return false;
    }
    return true;
}

}  // namespace horde
