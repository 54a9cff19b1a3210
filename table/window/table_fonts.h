#pragma once

#include <QFont>

namespace tessary {

// The typefaces the table asks for by name.
inline constexpr const char* kGothicFamily = "ＭＳ ゴシック";
inline constexpr const char* kMinchoFamily = "ＭＳ 明朝";

// Maps the Japanese typeface names the table uses (and their Latin
// spellings) to the IPA fonts, which have the same character coverage.
// Without this the C locale resolves them to Latin fonts without kana.
// Safe to call more than once; call before the first table font is made.
void InstallTableFontSubstitutes();

// The status lines: "ＭＳ ゴシック" 9.75 pt, regular.
QFont StatusFont();

// Pixels a status line's text keeps free from its box's left and right edges.
inline constexpr int kStatusTextInset = 3;

// The font of one status line in a box `width` pixels wide: StatusFont(),
// condensed just enough for the text to keep kStatusTextInset from both
// edges (a large or negative score is longer than the box was drawn for).
QFont StatusFontFor(const QString& text, int width);

// The two messages: "ＭＳ 明朝", bold italic, at the given size.
QFont MessageFont(int pointSize);

}  // namespace tessary
