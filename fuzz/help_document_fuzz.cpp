// The help file as the viewer reads it, whatever it holds: split into
// topics, each found by its id, and searched.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

#include "app/helpviewer/help_document.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The plain text of a topic comes from Qt's rich text, which wants an
    // application; no screen is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tessary;
    const QString path = fuzz::WriteInput(QStringLiteral("tvk.hlp"), data, size);
    HelpDocument document;
    if (LoadHelpFile(path, document) != HelpLoadResult::Loaded) return 0;
    for (const HelpTopic& topic : document.Topics) {
        fuzz::Require(document.Find(topic.Id) != nullptr, "a topic not found by its id");
    }
    fuzz::Require(document.Topics.empty() == (document.Contents() == nullptr),
                  "contents page and topics disagree");
    // A search for the first words of the text, and for nothing.
    const QString query = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                            static_cast<qsizetype>(size < 16 ? size : 16));
    const auto found = SearchTopics(document, query);
    fuzz::Require(found.size() <= document.Topics.size(), "a search finds more than every topic");
    (void)SearchTopics(document, QString());
    return 0;
}
