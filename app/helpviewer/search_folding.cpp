/*
 * Folds text for searching. Each source character, with a surrogate pair taken as one, is
 * compatibility-decomposed, case-folded and, for katakana, moved to hiragana, and breaks are
 * dropped. Every folded UTF-16 unit records the source span it came from. FoldedSearchWords splits
 * a query at breaks and folds each word the same way, so query and text compare in one form.
 * NextMatch accepts a hit only where it covers whole source characters, and ContainsEveryWord and
 * FindWords build on it, FindWords mapping hits back to source ranges.
 */
#include "app/helpviewer/search_folding.h"

#include <QChar>
#include <algorithm>

namespace tessary {

namespace {

// Katakana letters and iteration marks and the hiragana they read as.
constexpr char32_t kKatakanaFirst = 0x30A1;           // ァ
constexpr char32_t kKatakanaLast = 0x30F6;            // ヶ
constexpr char32_t kKatakanaIterationFirst = 0x30FD;  // ヽ
constexpr char32_t kKatakanaIterationLast = 0x30FE;   // ヾ
// The katakana block sits this far above the hiragana one, so ア (0x30A2) minus 0x60 gives あ
// (0x3042).
constexpr char32_t kKatakanaToHiragana = 0x60;

// What a text document puts between blocks, around tables and in place of
// pictures: no part of a word.
bool IsBreak(char32_t c) {
    return QChar::isSpace(c) || c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 ||
           c == 0xFFFC || c == 0xFEFF;
}

char32_t FoldOne(char32_t c) {
    // Case folding comes first, so the katakana range check sees the folded character.
    c = QChar::toCaseFolded(c);
    if ((c >= kKatakanaFirst && c <= kKatakanaLast) ||
        (c >= kKatakanaIterationFirst && c <= kKatakanaIterationLast)) {
        c -= kKatakanaToHiragana;
    }
    return c;
}

bool IsMark(QChar c) {
    switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return true;
        default:
            return false;
    }
}

// A match of length characters at folded index at takes whole source
// characters: it neither starts inside the folding of one nor stops before a
// combining mark that completes its last letter.
bool TakesWholeCharacters(const FoldedText& text, qsizetype at, qsizetype length) {
    // Units sharing a source start come from one character, as ゲ decomposes to け plus a combining
    // mark, so starting on the mark would split it.
    if (at > 0 && text.SourceStart[at] == text.SourceStart[at - 1]) return false;
    const qsizetype end = at + length;
    if (end < text.Text.size()) {
        if (text.SourceStart[end] == text.SourceStart[end - 1]) return false;
        // In "ｹﾞ" the two are separate source characters, so only this check stops "け" from
        // matching before the decomposed sound mark.
        if (IsMark(text.Text.at(end))) return false;
    }
    return true;
}

// The folded index of the next match of word at or after from, or -1.
qsizetype NextMatch(const FoldedText& text, const QString& word, qsizetype from) {
    if (word.isEmpty()) return -1;
    for (qsizetype at = text.Text.indexOf(word, from); at >= 0;
         at = text.Text.indexOf(word, at + 1)) {
        if (TakesWholeCharacters(text, at, word.size())) return at;
    }
    return -1;
}

}  // namespace

FoldedText FoldForSearch(QStringView source) {
    FoldedText folded;
    folded.Text.reserve(source.size());
    folded.SourceStart.reserve(source.size());
    folded.SourceEnd.reserve(source.size());

    qsizetype i = 0;
    while (i < source.size()) {
        const qsizetype start = i;
        char32_t c = source.at(i).unicode();
        ++i;
        // A lone surrogate is kept and folded as it is.
        if (QChar::isHighSurrogate(c) && i < source.size() && source.at(i).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), source.at(i).unicode());
            ++i;
        }
        // Dropped breaks leave a gap in the spans: "3 回" folds to "3回", and 回 keeps source span
        // 2..3.
        if (IsBreak(c)) continue;

        const QString decomposed =
            QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
        for (const char32_t part : decomposed.toUcs4()) {
            if (IsBreak(part)) continue;
            const char32_t f = FoldOne(part);
            // A folded character outside the BMP yields two units, both mapped to the same source
            // span.
            const QString units = QString::fromUcs4(&f, 1);
            for (const QChar unit : units) {
                folded.Text.append(unit);
                folded.SourceStart.push_back(static_cast<int>(start));
                folded.SourceEnd.push_back(static_cast<int>(i));
            }
        }
    }
    return folded;
}

QStringList FoldedSearchWords(QStringView query) {
    QStringList words;
    QString word;
    auto flush = [&] {
        if (!word.isEmpty()) words.append(FoldForSearch(word).Text);
        word.clear();
    };
    for (const char32_t c : query.toUcs4()) {
        if (IsBreak(c)) {
            flush();
        } else {
            word.append(QString::fromUcs4(&c, 1));
        }
    }
    flush();
    // A word whose folding is empty is dropped here.
    words.removeAll(QString());
    return words;
}

bool ContainsEveryWord(const FoldedText& text, const QStringList& foldedWords) {
    return std::all_of(foldedWords.begin(), foldedWords.end(),
                       [&](const QString& word) { return NextMatch(text, word, 0) >= 0; });
}

std::vector<SourceRange> FindWords(const FoldedText& text, const QStringList& foldedWords) {
    std::vector<SourceRange> found;
    for (const QString& word : foldedWords) {
        for (qsizetype at = NextMatch(text, word, 0); at >= 0;
             at = NextMatch(text, word, at + word.size())) {
            const int start = text.SourceStart[at];
            // A match spanning a dropped blank covers it: "3回" in "3 回" gives start 0, end 3,
            // length 3.
            const int end = text.SourceEnd[at + word.size() - 1];
            found.push_back({start, end - start});
        }
    }
    std::sort(found.begin(), found.end(), [](const SourceRange& a, const SourceRange& b) {
        // Ties on start put the longer range first.
        return a.Start != b.Start ? a.Start < b.Start : a.Length > b.Length;
    });
    return found;
}

}  // namespace tessary
