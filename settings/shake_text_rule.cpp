#include "settings/shake_text_rule.h"

#include <algorithm>

#include "settings/settings_store.h"

namespace tessary {
namespace {

constexpr qsizetype kMaxDigits = 3;

bool AllDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// `digits` holds only '0'..'9' and at least one of them.
QString RuleForDigits(const QString& digits) {
    QString significant = digits;
    while (significant.size() > 1 && significant.front() == u'0') significant.remove(0, 1);
    if (significant.size() > kMaxDigits) return QString::number(kMaxShakeValue);
    const int value = significant.toInt();
    if (value < kMinShakeValue) return QString::number(kMinShakeValue);
    if (value > kMaxShakeValue) return QString::number(kMaxShakeValue);
    // Leading zeros are left alone unless the field would be too long.
    return digits.size() > kMaxDigits ? significant : digits;
}

}  // namespace

QString ShakeTextRule(const QString& text) {
    if (text.isEmpty()) return QString::number(kMinShakeValue);
    if (AllDigits(text)) return RuleForDigits(text);

    // A whole number with a sign or spaces around it counts as that number.
    const QString trimmed = text.trimmed();
    const bool signedNumber =
        !trimmed.isEmpty() && (trimmed.front() == u'+' || trimmed.front() == u'-');
    const QString magnitude = signedNumber ? trimmed.mid(1) : trimmed;
    if (!magnitude.isEmpty() && AllDigits(magnitude)) {
        if (trimmed.front() == u'-') return QString::number(kMinShakeValue);
        return QString::number(RuleForDigits(magnitude).toInt());
    }

    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') digits.append(c);
    }
    if (digits.isEmpty()) return QString::number(kMinShakeValue);
    return RuleForDigits(digits);
}

}  // namespace tessary
