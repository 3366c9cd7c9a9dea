#pragma once

// Material Icons glyphs of the order history screen, beside those in MaterialGlyph.
namespace HistoryGlyph {
inline constexpr char32_t receipt = 0xE8B0;
inline constexpr char32_t sweep = 0xE16C;
inline constexpr char32_t pointOfSale = 0xF17E;
inline constexpr char32_t calendar = 0xE935;
inline constexpr char32_t clock = 0xE192;
inline constexpr char32_t expandMore = 0xE5CF;
inline constexpr char32_t print = 0xE8AD;
inline constexpr char32_t warning = 0xE002;
inline constexpr char32_t deleteForever = 0xE92B;
} // namespace HistoryGlyph
