/*
 * Reads the rank and suit of a card code, and builds the code for a shuffle number. An empty or
 * malformed code gives 0 or '\0' rather than failing.
 */
#include "engine/card.h"

#include <ostream>

namespace tessary {

int Rank(std::string_view code) {
    if (code.size() < 3) return 0;
    // Only the last two characters are read, so a longer view still gives the rank from its final
    // two digits.
    const char tens = code[code.size() - 2];
    const char ones = code[code.size() - 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    return (tens - '0') * 10 + (ones - '0');
}

std::ostream& operator<<(std::ostream& out, const CardCode& code) {
    return out << code.view();
}

char Suit(std::string_view code) {
    return code.empty() ? '\0' : code.front();
}

CardCode CardFromNumber(int n) {
    static constexpr char kSuits[] = {'C', 'D', 'H', 'S'};
    // For n = 27, 27 % 13 = 1 gives rank 1 and (27 - 1) / 13 = 2 picks 'H', so the code is "H01".
    // For n = 52 the rank is 13 and the suit 'S'.
    const int r = n % 13 == 0 ? 13 : n % 13;
    const char text[3] = {kSuits[(n - 1) / 13 % 4], static_cast<char>('0' + r / 10),
                          static_cast<char>('0' + r % 10)};
    return CardCode(std::string_view(text, 3));
}

}  // namespace tessary
