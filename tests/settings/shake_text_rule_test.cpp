// The rule that keeps the amplitude field at 1..200.

#include <gtest/gtest.h>

#include "settings/shake_text_rule.h"

namespace tessary {
namespace {

struct RuleCase {
    const char* text;
    const char* expected;
};

TEST(ShakeTextRule, KeepsTheFieldAtOneToTwoHundred) {
    const RuleCase cases[] = {
        // What typing can produce.
        {"", "1"},
        {"0", "1"},
        {"00", "1"},
        {"1", "1"},
        {"2", "2"},
        {"05", "05"},
        {"99", "99"},
        {"200", "200"},
        {"201", "200"},
        {"999", "200"},
        // What only pasting can bring.
        {"a1b2", "12"},
        {"abc", "1"},
        {"-5", "1"},
        {"-0", "1"},
        {"+7", "7"},
        {" 42 ", "42"},
        {"0012", "12"},
        {"00000", "1"},
        {"12345", "200"},
        {"99999999999999999999999", "200"},
        {"-99999999999999999999999", "1"},
        {"1e9", "19"},
        {"１２", "1"},  // full-width digits are not digits here
        {"٣", "1"},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(ShakeTextRule(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << c.text;
        // Applying the rule again changes nothing.
        EXPECT_EQ(ShakeTextRule(QString::fromUtf8(c.expected)), QString::fromUtf8(c.expected));
    }
}

}  // namespace
}  // namespace tessary
