#include "app/platform_choice.h"

#include <QtGlobal>

namespace tessary {

namespace {

constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";

}  // namespace

QByteArray PlatformRequest(const QByteArray& current) {
    // An empty value is no choice: Qt itself treats it as unset.
    if (!current.trimmed().isEmpty()) return current;
    return QByteArray(kPreferredPlatforms);
}

void RequestPreferredPlatform() {
    const QByteArray request = PlatformRequest(qgetenv(kPlatformVariable));
    qputenv(kPlatformVariable, request);
}

}  // namespace tessary
