#include "startup_messages.h"

#include <QMessageLogContext>
#include <QString>
#include <cstdio>
#include <vector>

namespace tessary {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

// A message handler is a plain function, so what it holds must live outside
// any object; only one hold exists at a time.
std::vector<HeldMessage>& Held() {
    static std::vector<HeldMessage> held;
    return held;
}

QtMessageHandler gPrevious = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (gPrevious != nullptr) {
            gPrevious(type, context, text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
        return;
    }
    Held().push_back({type, text});
}

}  // namespace

StartupMessageHold::StartupMessageHold() {
    Held().clear();
    previous_ = qInstallMessageHandler(HoldMessage);
    gPrevious = previous_;
    active_ = true;
}

StartupMessageHold::~StartupMessageHold() {
    if (!active_) return;
    qInstallMessageHandler(previous_);
    gPrevious = nullptr;
    Held().clear();
}

void StartupMessageHold::Release() {
    if (!active_) return;
    active_ = false;
    qInstallMessageHandler(previous_);
    gPrevious = nullptr;
    std::vector<HeldMessage> held;
    held.swap(Held());
    const QMessageLogContext context;
    for (const HeldMessage& message : held) qt_message_output(message.type, context, message.text);
}

}  // namespace tessary
