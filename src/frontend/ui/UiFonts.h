#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace horde {

/// The fonts the UI is drawn with: DejaVu Sans from Debian's font packages, with glyphs that it lacks
/// taken from fallback fonts (Symbola covers most symbols and emoji), rasterised at two sizes.
///
/// The atlas holds the glyphs the texts use. Texts report what they draw (Displayable); a character not
/// yet in the atlas is added at the next Rebuild, between frames. Dear ImGui as Debian builds it stores
/// 16-bit characters, so each character beyond the Basic Multilingual Plane is given a code of the
/// Private Use Area whose glyph we rasterise ourselves, and texts are drawn with those codes.
class UiFonts {
public:
    static constexpr std::array<float, 2> rasterSizes{26.0f, 64.0f};
    static constexpr char32_t privateUseFirst = 0xE000;
    static constexpr char32_t privateUseLast = 0xF8FF;

    /// Fonts looked for, in order; the first one found is the main font.
    static std::vector<std::filesystem::path> CandidateFiles();

    UiFonts();
    ~UiFonts();
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    /// Builds the atlas into `atlas` (kept, not owned); a line for the log when no font file was found
    /// and ImGui's own font serves.
    std::string Build(ImFontAtlas& atlas);

    /// `text` as the atlas draws it (characters beyond the BMP replaced by their codes), noting the
    /// characters it lacks. The view stays valid until the next call.
    std::string_view Displayable(std::string_view text);
    /// Whether characters were noted that the next Rebuild adds.
    bool NeedsRebuild() const { return !pending.empty(); }
    /// Rebuilds the atlas with the noted characters; the caller uploads its texture again.
    void Rebuild();

    /// The font rasterised nearest above `pixelSize` (the largest one beyond it).
    ImFont* FontFor(float pixelSize) const;
    /// Whether some font file has a glyph for `codePoint` and the atlas holds it.
    bool Holds(char32_t codePoint) const;
    bool HasFontFiles() const { return !faces.empty(); }

private:
    struct Face;
    struct CustomGlyph {
        char32_t codePoint = 0;
        std::uint16_t code = 0;  ///< in the Private Use Area
        int rect = -1;           ///< custom rectangle of the atlas, per raster size
        int width = 0, height = 0;
        std::vector<std::uint8_t> coverage;
    };

    void Note(char32_t codePoint);
    const Face* FaceWith(char32_t codePoint) const;
    void AddCustomGlyphs(ImFont& font, float size, std::vector<CustomGlyph>& glyphs);
    void PaintCustomGlyphs(const std::vector<CustomGlyph>& glyphs);

    ImFontAtlas* atlas = nullptr;
    std::vector<Face> faces;
    std::array<ImFont*, rasterSizes.size()> fonts{};
    /// Every character ever noted, whether or not a font has it (so a missing one is not asked again).
    std::set<char32_t> noted;
    std::set<char32_t> pending;
    std::vector<std::uint16_t> ranges;
    std::map<char32_t, std::uint16_t> privateCodes;
    std::string scratch;
};

}  // namespace horde
