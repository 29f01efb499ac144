/*
 * Loads the font files it finds and builds a glyph atlas that grows with the texts shown. Build
 * reads the faces, seeds the character set and calls Rebuild; from then on Displayable converts
 * each text to what the atlas can draw and records new characters, and a non-empty pending set
 * tells the caller to rebuild. Rebuild leaves characters up to U+FFFF to ImGui and reserves
 * rectangles for the rest, painting their bitmaps once the atlas is built. Build has to come
 * first, since the other steps use the atlas and fonts it sets.
 */
#include "frontend/ui/UiFonts.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <imgui.h>
#include <stb_truetype.h>

namespace horde {

// `info` points into the bytes of `data`. Moving a Face hands over the vector's buffer unmoved, so
// the pointer holds; in a copy it would still point at the original's bytes.
struct UiFonts::Face {
    std::filesystem::path path;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

constexpr char32_t replacement = 0xFFFD;

/// The code point at `offset` and its byte count; a malformed byte reads as U+FFFD of one byte.
char32_t DecodeAt(std::string_view text, std::size_t offset, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    const int count = lead < 0x80           ? 1
                      : (lead >> 5) == 0x6  ? 2
                      : (lead >> 4) == 0xE  ? 3
                      : (lead >> 3) == 0x1E ? 4
                                            : 0;
    // Set before any check, so that each early return consumes one byte and the caller's loop
    // moves on.
    length = 1;
    // Also catches a sequence cut off by the end of the text, before the loop below could read
    // past it.
    if (count == 0 || offset + static_cast<std::size_t>(count) > text.size()) {
        return count == 1 ? lead : replacement;
    }
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 97 that gives 3, and the loop makes (3 << 6) | 0x17 = 0xD7.
    char32_t codePoint = count == 1 ? lead : lead & (0x7F >> count);
    for (int i = 1; i < count; ++i) {
        const auto next = static_cast<unsigned char>(text[offset + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            return replacement;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    length = static_cast<std::size_t>(count);
    return codePoint;
}

// Writes at most three bytes, so the code point must not exceed 0xFFFF; Displayable swaps larger
// ones for a private code or U+FFFD first. The private code 0xE000 comes out as EE 80 80.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool IsAscii(std::string_view text) {
    for (char c : text) {
        // The cast matters where char is signed: there bytes from 0x80 up are negative and would
        // pass as ASCII.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::filesystem::path> UiFonts::CandidateFiles() {
    return {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    };
}

// Constructor and destructor are defined here because the vector of faces needs the complete Face,
// which the header only declares.
UiFonts::UiFonts() = default;
UiFonts::~UiFonts() = default;

std::string UiFonts::Build(ImFontAtlas& target) {
    atlas = &target;
    for (const std::filesystem::path& path : CandidateFiles()) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            continue;
        }
        Face face;
        face.path = path;
        face.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // A file that stb_truetype cannot read as a font is dropped, and the search goes on with
        // the next one.
        if (stbtt_InitFont(&face.info, face.data.data(), stbtt_GetFontOffsetForIndex(face.data.data(), 0)) !=
            0) {
            faces.push_back(std::move(face));
        }
    }
    // Latin, its first extension and the replacement mark, before any text asks.
    for (char32_t codePoint = 0x20; codePoint < 0x180; ++codePoint) {
        // Goes straight into `noted`, not through Note: the Rebuild below takes in the whole set,
        // so nothing need be pending.
        noted.insert(codePoint);
    }
    noted.insert(replacement);
    Rebuild();
    if (faces.empty()) {
        return fmt::format("no font file found (looked for {} and others); the UI shows Latin letters only",
                           CandidateFiles().front().string());
    }
    return "";
}

// An ASCII text comes back as the caller's own view and lives as long as that string; other texts
// come back as a view of `scratch`, which the next such call overwrites.
std::string_view UiFonts::Displayable(std::string_view text) {
    if (IsAscii(text)) {
        return text;  // always in the atlas
    }
    scratch.clear();
    for (std::size_t offset = 0; offset < text.size();) {
        std::size_t length = 1;
        const char32_t codePoint = DecodeAt(text, offset, length);
        Note(codePoint);
        if (codePoint <= 0xFFFF) {
            AppendUtf8(scratch, codePoint);
        } else {
            // A character met for the first time has no code yet, so it shows as U+FFFD until a
            // Rebuild assigns one.
            const auto code = privateCodes.find(codePoint);
            AppendUtf8(scratch, code != privateCodes.end() ? code->second : replacement);
        }
        offset += length;
    }
    return scratch;
}

void UiFonts::Note(char32_t codePoint) {
    // Only a character that is new and has a glyph in some face becomes pending. One that no face
    // has would otherwise ask for a rebuild that could not help.
    if (noted.insert(codePoint).second && FaceWith(codePoint) != nullptr) {
        pending.insert(codePoint);
    }
}

const UiFonts::Face* UiFonts::FaceWith(char32_t codePoint) const {
    for (const Face& face : faces) {
        // Glyph index 0 is the font's missing glyph. Faces are asked in loading order, so the
        // earlier one wins.
        if (stbtt_FindGlyphIndex(&face.info, static_cast<int>(codePoint)) != 0) {
            return &face;
        }
    }
    return nullptr;
}

// Clearing the atlas destroys its fonts, so an ImFont pointer obtained earlier must not be used
// after this call; `fonts` is filled anew below.
void UiFonts::Rebuild() {
    pending.clear();
    atlas->Clear();
    ranges.clear();
    for (char32_t codePoint : noted) {
        if (codePoint > 0xFFFF) {
            break;  // a set is ordered: only the supplementary planes follow
        }
        // Extends the last pair or opens a new one. Characters 0x41, 0x42, 0x43 and 0x50 become
        // 0x41, 0x43, 0x50, 0x50, which works because the set is in ascending order.
        if (!ranges.empty() && ranges.back() + 1u == codePoint) {
            ranges.back() = static_cast<std::uint16_t>(codePoint);
        } else {
            ranges.push_back(static_cast<std::uint16_t>(codePoint));
            ranges.push_back(static_cast<std::uint16_t>(codePoint));
        }
    }
    // ImGui reads the pairs up to this zero. It keeps only the pointer until the atlas is built,
    // so `ranges` must not change before then.
    ranges.push_back(0);

    std::array<std::vector<CustomGlyph>, rasterSizes.size()> customGlyphs;
    for (std::size_t i = 0; i < rasterSizes.size(); ++i) {
        ImFontConfig config;
        config.SizePixels = rasterSizes[i];
        if (faces.empty()) {
            fonts[i] = atlas->AddFontDefault(&config);
            continue;
        }
        // The bytes stay with the faces; otherwise the atlas would free memory it did not
        // allocate, once for each raster size.
        config.FontDataOwnedByAtlas = false;
        for (std::size_t f = 0; f < faces.size(); ++f) {
            // Later faces merge into the first one's font and fill in only the characters it still
            // lacks.
            config.MergeMode = f > 0;
            ImFont* font =
                atlas->AddFontFromMemoryTTF(faces[f].data.data(), static_cast<int>(faces[f].data.size()),
                                            rasterSizes[i], &config, ranges.data());
            if (f == 0) {
                fonts[i] = font;
            }
        }
        // The rectangles have to be reserved before Build packs the texture, and can be painted
        // only after it, when their places are known.
        AddCustomGlyphs(*fonts[i], rasterSizes[i], customGlyphs[i]);
    }
    atlas->Build();
    for (const std::vector<CustomGlyph>& glyphs : customGlyphs) {
        PaintCustomGlyphs(glyphs);
    }
}

void UiFonts::AddCustomGlyphs(ImFont& font, float size, std::vector<CustomGlyph>& glyphs) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces.front().info, &ascent, &descent, &gap);
    // The baseline as ImGui places it for the main font.
    const float baseline =
        std::floor(static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&faces.front().info, size) + 1.0f);
    for (auto it = noted.lower_bound(0x10000); it != noted.end(); ++it) {
        const Face* face = FaceWith(*it);
        if (face == nullptr) {
            continue;
        }
        // Codes outlast a rebuild, and the second raster size finds the one given for the first,
        // so one code means the same character at both sizes.
        auto [code, added] = privateCodes.try_emplace(*it, 0);
        if (added) {
            // The size already counts the new entry, so the first character gets 0xE000; the area
            // has room for 6400.
            const auto next = static_cast<char32_t>(privateUseFirst + privateCodes.size() - 1);
            if (next > privateUseLast) {
                privateCodes.erase(code);
                continue;  // more distinct characters than the area holds: the rest show as U+FFFD
            }
            code->second = static_cast<std::uint16_t>(next);
        }
        const float scale = stbtt_ScaleForPixelHeight(&face->info, size);
        CustomGlyph glyph;
        glyph.codePoint = *it;
        glyph.code = code->second;
        int xOffset = 0, yOffset = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&face->info, 0, scale, static_cast<int>(*it),
                                                         &glyph.width, &glyph.height, &xOffset, &yOffset);
        glyph.coverage.assign(bitmap, bitmap + glyph.width * glyph.height);
        stbtt_FreeBitmap(bitmap, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face->info, static_cast<int>(*it), &advance, &bearing);
        // yOffset runs from the baseline, negative upwards, while ImGui wants the distance from
        // the line's top: a baseline of 24 and an offset of -20 put the glyph at 4.
        glyph.rect = atlas->AddCustomRectFontGlyph(
            &font, glyph.code, glyph.width, glyph.height, std::round(static_cast<float>(advance) * scale),
            ImVec2(static_cast<float>(xOffset), baseline + static_cast<float>(yOffset)));
        glyphs.push_back(std::move(glyph));
    }
}

void UiFonts::PaintCustomGlyphs(const std::vector<CustomGlyph>& glyphs) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    for (const CustomGlyph& glyph : glyphs) {
        const ImFontAtlasCustomRect* rect = atlas->GetCustomRectByIndex(glyph.rect);
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                unsigned char* pixel =
                    pixels + (static_cast<std::size_t>(rect->Y + y) * width + rect->X + x) * 4;
                // White with the coverage as alpha, so the glyph takes the text's colour like
                // ImGui's own.
                pixel[0] = pixel[1] = pixel[2] = 255;
                pixel[3] = glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)];
            }
        }
    }
}

ImFont* UiFonts::FontFor(float pixelSize) const {
    // Relies on rasterSizes ascending: 20 gets the 26 pixel font, 30 the 64 pixel one, and 80 the
    // same one, to be scaled up.
    for (std::size_t i = 0; i < rasterSizes.size(); ++i) {
        if (rasterSizes[i] >= pixelSize) {
            return fonts[i];
        }
    }
    return fonts.back();
}

// Asking the first size is enough, since Rebuild gives each size the same characters.
bool UiFonts::Holds(char32_t codePoint) const {
    if (codePoint > 0xFFFF) {
        const auto code = privateCodes.find(codePoint);
        return code != privateCodes.end() && fonts[0]->FindGlyphNoFallback(code->second) != nullptr;
    }
    return fonts[0]->FindGlyphNoFallback(static_cast<ImWchar>(codePoint)) != nullptr;
}

}  // namespace horde
