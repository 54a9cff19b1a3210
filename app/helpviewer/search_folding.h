#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace tessary {

// Text made ready for matching the way a Japanese reader compares words:
// full-width and half-width forms are one (compatibility decomposition, so
// "ｹﾞｰﾑ" and "ゲーム" fold alike), upper and lower case are one, katakana
// reads as hiragana, and blanks are left out (the help puts a blank between
// Japanese and a number or a Latin word, which the reader does not see as a
// break: "3回" finds "3 回").
struct FoldedText {
    QString Text;
    // For each character of Text, the span of the source it came from.
    std::vector<int> SourceStart;
    std::vector<int> SourceEnd;
};

FoldedText FoldForSearch(QStringView source);

// The words of a search query, each folded; the query is split at blanks of
// any width. Empty for a blank query.
QStringList FoldedSearchWords(QStringView query);

// True when the folded text holds every folded word (no words: true).
bool ContainsEveryWord(const FoldedText& text, const QStringList& foldedWords);

// A stretch of the source text that matched one word.
struct SourceRange {
    int Start = 0;
    int Length = 0;
    bool operator==(const SourceRange&) const = default;
};

// Every place in the source where a word matched, in source order; matches
// of one word do not overlap each other. A match takes whole characters of
// the source: "ケ" does not match the first half of "ゲ" or "ｹﾞ".
std::vector<SourceRange> FindWords(const FoldedText& text, const QStringList& foldedWords);

}  // namespace tessary
