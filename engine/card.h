#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tessary {

// A card code is three characters: the suit letter ("C", "D", "H", "S")
// followed by the rank as two digits ("01" ace .. "13" king). An empty code
// stands for "no card". Held by value in four bytes, so the rules compare
// and copy codes without touching the heap.
class CardCode {
  public:
    constexpr CardCode() = default;
    // Keeps at most the first three characters of `text`.
    constexpr CardCode(std::string_view text) {
        size_ = static_cast<uint8_t>(text.size() < 3 ? text.size() : 3);
        for (size_t i = 0; i < size_; ++i) chars_[i] = text[i];
    }
    constexpr CardCode(const char* text) : CardCode(std::string_view(text)) {}
    CardCode(const std::string& text) : CardCode(std::string_view(text)) {}

    constexpr bool empty() const { return size_ == 0; }
    constexpr size_t size() const { return size_; }
    constexpr void clear() { *this = CardCode(); }
    constexpr char operator[](size_t i) const { return chars_[i]; }
    constexpr char front() const { return chars_[0]; }
    constexpr std::string_view view() const { return {chars_.data(), size_}; }
    constexpr operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    // The three characters and the length together are four bytes, and the
    // characters past the length are always zero: two codes are the same
    // exactly when their four bytes are, compared at once.
    constexpr bool operator==(const CardCode& other) const {
        return std::bit_cast<uint32_t>(*this) == std::bit_cast<uint32_t>(other);
    }
    constexpr auto operator<=>(const CardCode&) const = default;

  private:
    std::array<char, 3> chars_{};
    uint8_t size_ = 0;
};

static_assert(sizeof(CardCode) == sizeof(uint32_t));

std::ostream& operator<<(std::ostream& out, const CardCode& code);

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
