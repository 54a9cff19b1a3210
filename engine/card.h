#pragma once

#include <string>
#include <string_view>

namespace tessary {

// A card code is three characters: the suit letter ("C", "D", "H", "S")
// followed by the rank as two digits ("01" ace .. "13" king). An empty text
// stands for "no card".
using CardCode = std::string;

constexpr int kKingRank = 13;
constexpr int kPairTotal = 13;

// The rank 1..13 read from the last two characters; 0 for an empty or
// malformed code.
int Rank(std::string_view code);

// The suit letter, or '\0' for an empty code.
char Suit(std::string_view code);

inline bool IsKing(std::string_view code) {
    return Rank(code) == kKingRank;
}

// The card the shuffle numbers n (1..52): suits C, D, H, S in blocks of 13,
// rank n mod 13 with 0 meaning 13.
CardCode CardFromNumber(int n);

}  // namespace tessary
