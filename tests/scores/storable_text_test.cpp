/*
 * Checks StorableText, which keeps what code page 932 can encode and drops everything else along
 * with double quotes and control characters. Also checks IsStorableText, which must be true
 * exactly when StorableText would change nothing. The cases include CP932 kanji and symbols,
 * half-width katakana, look-alike characters with no CP932 code, a character outside the BMP and a
 * lone surrogate.
 */
#include <gtest/gtest.h>

#include "scores/storable_text.h"

namespace tessary {
namespace {

TEST(StorableText, KeepsWhatCodePage932HoldsAndDropsTheRest) {
    struct Case {
        QString typed, kept;
    };
    const Case cases[] = {
        {QStringLiteral("山田①～太郎"), QStringLiteral("山田①～太郎")},
        {QStringLiteral("ｶﾀｶﾅ ABC 123 ,.\\~"), QStringLiteral("ｶﾀｶﾅ ABC 123 ,.\\~")},
        {QStringLiteral("髙∥－￢"), QStringLiteral("髙∥－￢")},
        {QStringLiteral("a\"b"), QStringLiteral("ab")},
        {QStringLiteral("a\r\nb\tc"), QStringLiteral("abc")},
        {QStringLiteral("x") + QChar(0) + u'y' + QChar(0x7F) + u'z' + QChar(0x85),
         QStringLiteral("xyz")},
        {QStringLiteral("〜−‖¥"), QString()},  // look-alikes with no CP932 code
        {QStringLiteral("a😀b"), QStringLiteral("ab")},
        {QStringLiteral("a") + QChar(0xD800) + u'b', QStringLiteral("ab")},  // lone surrogate
        {QStringLiteral("Ä€"), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StorableText(c.typed), c.kept) << c.typed.toStdString();
        // A text is storable only if filtering leaves it unchanged.
        EXPECT_EQ(IsStorableText(c.typed), c.typed == c.kept) << c.typed.toStdString();
        // Filtering must always give text that is itself storable.
        EXPECT_TRUE(IsStorableText(c.kept)) << c.kept.toStdString();
    }
}

}  // namespace
}  // namespace tessary
