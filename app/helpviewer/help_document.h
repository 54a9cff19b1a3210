#pragma once

#include <QString>
#include <vector>

#include "app/helpviewer/search_folding.h"

namespace tessary {

// One topic of a help file: a <section id="..."> of the file.
struct HelpTopic {
    QString Id;
    QString Title;      // the section's first heading, as plain text
    QString Html;       // the section's content
    QString PlainText;  // the content without markup, for the search
    FoldedText Folded;  // title and plain text, folded for the search
};

struct HelpDocument {
    QString Title;       // the file's <title>
    QString StyleSheet;  // its <style> elements, applied to every topic
    QString Folder;      // the help file's folder, where its pictures lie; empty: none
    std::vector<HelpTopic> Topics;

    // The topic with this id, or nullptr.
    const HelpTopic* Find(const QString& id) const;
    // The contents page: the topic "contents", else the first topic.
    const HelpTopic* Contents() const;
};

// Splits a help file's text into its topics (as ReadHelpMarkup reads them).
// A text without any section gives a document without topics.
HelpDocument ParseHelpDocument(const QString& source);

// The largest help file read: twenty times the game's own. Reading and
// showing a file this large takes a moment; a larger one is refused whole
// rather than shown in part or after a long wait.
inline constexpr qint64 kMaxHelpFileBytes = 2 * 1024 * 1024;

enum class HelpLoadResult { Loaded, Missing, Unreadable, TooLarge, NoTopics };

// Reads a help file (UTF-8): a regular file of at most kMaxHelpFileBytes. The
// document is filled only when Loaded.
HelpLoadResult LoadHelpFile(const QString& path, HelpDocument& document);

// Topics whose title or text contains every word of the query (blank
// separated, matched as FoldForSearch folds them); the contents page is left
// out. Topics whose title holds every word come first, each group in file
// order. An empty query lists every topic but the contents page.
std::vector<const HelpTopic*> SearchTopics(const HelpDocument& document, const QString& query);

}  // namespace tessary
