#include "app/startup_messages.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tessary {

namespace {

struct HeldMessage {
    QtMsgType Type;
    QByteArray Category;  // "qt.qpa.xcb", printed before the text as Qt does
    QString Text;
};

// A message handler is a plain function, so what it holds must live outside
// any object; only one hold exists at a time.
std::vector<HeldMessage>& Held() {
    static std::vector<HeldMessage> held;
    return held;
}

QtMessageHandler gPrevious = nullptr;

// A context that names the message's category, as the original did.
QMessageLogContext Origin(const HeldMessage& message) {
    return {nullptr, 0, nullptr,
            message.Category.isEmpty() ? nullptr : message.Category.constData()};
}

void PrintNow(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (gPrevious != nullptr) {
        gPrevious(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The program ends with this message (Qt found no display, say): what
        // was held back is often the reason, so it goes out first.
        std::vector<HeldMessage> held;
        held.swap(Held());
        for (const HeldMessage& message : held) {
            PrintNow(message.Type, Origin(message), message.Text);
        }
        PrintNow(type, context, text);
        // Qt would abort next, with a core dump, for what is no crash but a
        // start that cannot go on: the program ends with status 1 instead.
        std::fflush(stderr);
        std::_Exit(1);
    }
    Held().push_back({type, QByteArray(context.category), text});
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
    for (const HeldMessage& message : held) {
        qt_message_output(message.Type, Origin(message), message.Text);
    }
}

}  // namespace tessary
