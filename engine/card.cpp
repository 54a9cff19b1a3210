#include "engine/card.h"

namespace tessary {

int Rank(std::string_view code) {
    if (code.size() < 3) return 0;
    const char tens = code[code.size() - 2];
    const char ones = code[code.size() - 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    return (tens - '0') * 10 + (ones - '0');
}

char Suit(std::string_view code) {
    return code.empty() ? '\0' : code.front();
}

CardCode CardFromNumber(int n) {
    const int r = n % 13;
    CardCode code;
    code.reserve(3);
    if (n <= 13) {
        code += 'C';
    } else if (n <= 26) {
        code += 'D';
    } else if (n <= 39) {
        code += 'H';
    } else {
        code += 'S';
    }
    if (r == 0) {
        code += "13";
    } else {
        code += static_cast<char>('0' + r / 10);
        code += static_cast<char>('0' + r % 10);
    }
    return code;
}

}  // namespace tessary
