#include <gtest/gtest.h>
#include <QString>

#include <vector>

#include "app/helpviewer/search_folding.h"

namespace tessary {
namespace {

struct MatchCase {
    const char* text;
    const char* query;
    bool found;
};

// What a Japanese reader takes for the same word is found; what differs for
// him is not.
TEST(SearchFolding, FindsWhatAReaderTakesForTheSameWord) {
    const std::vector<MatchCase> cases = {
        // Full-width and half-width forms, both ways.
        {"新しいｹﾞｰﾑ(N)", "新しいゲーム", true},
        {"新しいゲーム", "新しいｹﾞｰﾑ", true},
        {"ｶｰﾄﾞの移動を表示する", "カードの移動", true},
        {"ＧａｍｅＯｖｅｒ", "gameover", true},
        {"揺れ具合は 1 から 200 まで", "１から２００", true},
        {"ﾊﾟｰﾌｪｸﾄ", "パーフェクト", true},
        // Case.
        {"Game Clear", "GAME CLEAR", true},
        {"Perfect Game", "perfect", true},
        // Hiragana and katakana.
        {"ゲームの終わり", "げーむ", true},
        {"すてーたす", "ｽﾃｰﾀｽ", true},
        {"ひとり遊び", "ヒトリ", true},
        // Blanks between Japanese and numbers are not breaks in a word.
        {"手札と 3 回のパス", "3回", true},
        {"1 枚 10 点", "10点", true},
        // Every word must be there.
        {"得点の計算とボーナス", "ボーナス　得点", true},
        {"得点の計算", "ボーナス 得点", false},
        // Voiced and plain kana are different letters, in any width.
        {"ゲーム", "ケーム", false},
        {"ｹﾞｰﾑ", "ケーム", false},
        {"ゲーム", "ケ", false},
        {"パス", "ハス", false},
        {"ハス", "パス", false},
        {"カード", "ガード", false},
        // Other letters stay different.
        {"キング", "クイーン", false},
        {"café", "cafe", false},
    };
    for (const MatchCase& c : cases) {
        const FoldedText text = FoldForSearch(QString::fromUtf8(c.text));
        EXPECT_EQ(ContainsEveryWord(text, FoldedSearchWords(QString::fromUtf8(c.query))), c.found)
            << c.text << " / " << c.query;
    }
}

TEST(SearchFolding, ABlankQueryHasNoWordsAndMatchesEverything) {
    EXPECT_TRUE(FoldedSearchWords(QStringLiteral(" \u3000\t")).isEmpty());
    EXPECT_TRUE(ContainsEveryWord(FoldForSearch(QStringLiteral("x")), {}));
    EXPECT_EQ(FoldedSearchWords(QStringLiteral("  ＡＢ　ｶﾞ  c ")),
              (QStringList{QStringLiteral("ab"), QStringLiteral("か\u3099"), QStringLiteral("c")}));
}

struct RangeCase {
    const char* text;
    const char* query;
    std::vector<SourceRange> ranges;  // in UTF-16 units of the text
};

// The places found are whole characters of the text as it stands, however
// the folding changed their length.
TEST(SearchFolding, FoundPlacesCoverTheWholeCharactersOfTheText) {
    const std::vector<RangeCase> cases = {
        // Four half-width characters (ｹ ﾞ ｰ ﾑ) for three full-width ones.
        {"あいｹﾞｰﾑう", "ゲーム", {{2, 4}}},
        {"ゲーム ｹﾞｰﾑ げーむ", "げーむ", {{0, 3}, {4, 4}, {9, 3}}},
        // A blank inside the match is part of it.
        {"手札と 3 回", "3回", {{4, 3}}},
        // Characters outside the Basic Multilingual Plane before a match.
        {"😀😀ﾊﾟｽ", "パス", {{4, 3}}},
        // Two words, in the order of the text; a word is not matched inside
        // a longer letter.
        {"クリア ゲーム ゲ", "ゲーム クリア", {{0, 3}, {4, 3}}},
        {"ＫＩＮＧ king", "King", {{0, 4}, {5, 4}}},
    };
    for (const RangeCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::vector<SourceRange> found =
            FindWords(FoldForSearch(text), FoldedSearchWords(QString::fromUtf8(c.query)));
        EXPECT_EQ(found, c.ranges) << c.text << " / " << c.query;
    }
}

TEST(SearchFolding, NothingFoundGivesNoPlaces) {
    EXPECT_TRUE(FindWords(FoldForSearch(QStringLiteral("ゲーム")), {QStringLiteral("zz")}).empty());
    EXPECT_TRUE(FindWords(FoldForSearch(QString()), {QStringLiteral("a")}).empty());
}

}  // namespace
}  // namespace tessary
