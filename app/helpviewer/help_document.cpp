/*
 * Turns help text into topics that can be searched, loads a help file from disk, and finds topics
 * by id or search words. LoadHelpFile reads the file through ReadBoundedFile, decodes it as UTF-8
 * and parses it with ParseHelpDocument. It replaces the caller's document only when every step
 * succeeded. Each topic's Folded text is prepared once at parse time, and SearchTopics matches the
 * query's folded words against it.
 */
#include "app/helpviewer/help_document.h"

#include <QFileInfo>
#include <QStringDecoder>

#include "app/helpviewer/bounded_file.h"
#include "app/helpviewer/help_markup.h"

namespace tessary {

namespace {

const QString kContentsId = QStringLiteral("contents");

}  // namespace

const HelpTopic* HelpDocument::Find(const QString& id) const {
    for (const HelpTopic& topic : Topics) {
        // A linear scan: with duplicate ids, the first in file order wins.
        if (topic.Id == id) return &topic;
    }
    return nullptr;
}

const HelpTopic* HelpDocument::Contents() const {
    if (const HelpTopic* contents = Find(kContentsId)) return contents;
    return Topics.empty() ? nullptr : &Topics.front();
}

HelpDocument ParseHelpDocument(const QString& source) {
    HelpMarkup markup = ReadHelpMarkup(source);
    HelpDocument document;
    document.Title = std::move(markup.Title);
    document.StyleSheet = std::move(markup.StyleSheet);
    document.Topics.reserve(markup.Topics.size());
    for (MarkupTopic& read : markup.Topics) {
        HelpTopic topic;
        topic.Id = std::move(read.Id);
        // A section without a heading is titled by its id.
        topic.Title = read.Title.isEmpty() ? topic.Id : std::move(read.Title);
        topic.Html = std::move(read.Html);
        topic.PlainText = std::move(read.PlainText);
        // Title and text are joined with a space so that the title's last word and the text's
        // first word do not run together into one word.
        topic.Folded = FoldForSearch(QString(topic.Title + u' ' + topic.PlainText));
        document.Topics.push_back(std::move(topic));
    }
    return document;
}

HelpLoadResult LoadHelpFile(const QString& path, HelpDocument& document) {
    const BoundedRead file = ReadBoundedFile(path, kMaxHelpFileBytes);
    switch (file.Status) {
        case BoundedReadStatus::Read:
            break;
        case BoundedReadStatus::Missing:
            return HelpLoadResult::Missing;
        case BoundedReadStatus::TooLarge:
            return HelpLoadResult::TooLarge;
        case BoundedReadStatus::NotRegular:
        case BoundedReadStatus::Failed:
            return HelpLoadResult::Unreadable;
    }
    // The whole file is decoded in one call, so hasError covers every byte: one invalid sequence
    // makes the entire file Unreadable.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(file.Bytes);
    if (utf8.hasError()) return HelpLoadResult::Unreadable;
    HelpDocument parsed = ParseHelpDocument(text);
    if (parsed.Topics.empty()) return HelpLoadResult::NoTopics;
    // Folder is set only here, from the path's absolute folder; ParseHelpDocument alone leaves it
    // empty.
    parsed.Folder = QFileInfo(path).absolutePath();
    document = std::move(parsed);
    return HelpLoadResult::Loaded;
}

std::vector<const HelpTopic*> SearchTopics(const HelpDocument& document, const QString& query) {
    const QStringList words = FoldedSearchWords(query);
    std::vector<const HelpTopic*> inTitle;
    std::vector<const HelpTopic*> inText;
    for (const HelpTopic& topic : document.Topics) {
        // Only a topic with the id "contents" is skipped. When there is none, Contents() falls
        // back to the first topic, which the search still lists.
        if (topic.Id == kContentsId) continue;
        if (!ContainsEveryWord(topic.Folded, words)) continue;
        // The title is folded again on every search to decide its group; Folded cannot be used, as
        // it mixes the title with the text.
        if (ContainsEveryWord(FoldForSearch(topic.Title), words)) {
            inTitle.push_back(&topic);
        } else {
            inText.push_back(&topic);
        }
    }
    // Title matches come first, then text matches, each group in file order.
    inTitle.insert(inTitle.end(), inText.begin(), inText.end());
    return inTitle;
}

}  // namespace tessary
