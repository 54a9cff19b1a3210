/*
 * Decides which characters can go into the score file and strips the rest. A unit is storable when
 * it holds no forbidden code unit and a CP932 encode and decode returns it unchanged. StorableText
 * keeps text whole when it passes as a whole, and otherwise tests each character alone.
 */
#include "scores/storable_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

namespace tessary {
namespace {

bool HasForbiddenAscii(QStringView text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Double quote, C0 controls, DEL and the C1 range 0x80 to 0x9F.
        if (u == u'"' || u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) return true;
    }
    return false;
}

// One trip through CP932 and back; false when anything was lost or altered.
bool SurvivesCp932(QStringView text) {
    QStringEncoder encoder("CP932");
    QStringDecoder decoder("CP932");
    // Without a CP932 codec nothing counts as storable, so StorableText then returns an empty
    // string.
    if (!encoder.isValid() || !decoder.isValid()) return false;
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return false;
    const QString back = decoder.decode(bytes);
    return !decoder.hasError() && back == text;
}

bool IsStorableUnit(QStringView unit) {
    return !HasForbiddenAscii(unit) && SurvivesCp932(unit);
}

}  // namespace

bool IsStorableText(const QString& text) {
    return IsStorableUnit(text);
}

QString StorableText(const QString& text) {
    if (IsStorableText(text)) return text;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is one character; a lone surrogate is judged alone.
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            length = 2;
        const QStringView unit = QStringView(text).mid(i, length);
        if (IsStorableUnit(unit)) kept += unit;
        i += length;
    }
    return kept;
}

}  // namespace tessary
