#include "app/helpviewer/help_document.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace tessary {

namespace {

const QString kContentsId = QStringLiteral("contents");

QString StripTags(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

}  // namespace

const HelpTopic* HelpDocument::Find(const QString& id) const {
    for (const HelpTopic& topic : Topics) {
        if (topic.Id == id) return &topic;
    }
    return nullptr;
}

const HelpTopic* HelpDocument::Contents() const {
    if (const HelpTopic* contents = Find(kContentsId)) return contents;
    return Topics.empty() ? nullptr : &Topics.front();
}

HelpDocument ParseHelpDocument(const QString& source) {
    static const QRegularExpression sectionPattern(
        QStringLiteral(R"re(<section\s+id\s*=\s*"([^"]+)"[^>]*>(.*?)</section\s*>)re"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression headingPattern(
        QStringLiteral(R"re(<h[1-6][^>]*>(.*?)</h[1-6]\s*>)re"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression titlePattern(
        QStringLiteral(R"re(<title[^>]*>(.*?)</title\s*>)re"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);

    static const QRegularExpression stylePattern(
        QStringLiteral(R"re(<style[^>]*>(.*?)</style\s*>)re"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commentPattern(QStringLiteral("<!--.*?-->"),
                                                   QRegularExpression::DotMatchesEverythingOption);

    // Markup inside comments is not part of the document.
    const QString text = QString(source).remove(commentPattern);
    HelpDocument document;
    const QRegularExpressionMatch title = titlePattern.match(text);
    if (title.hasMatch()) document.Title = StripTags(title.captured(1));
    for (const QRegularExpressionMatch& style : stylePattern.globalMatch(text)) {
        document.StyleSheet += style.captured(1);
    }

    for (const QRegularExpressionMatch& section : sectionPattern.globalMatch(text)) {
        HelpTopic topic;
        topic.Id = section.captured(1);
        topic.Html = section.captured(2).trimmed();
        const QRegularExpressionMatch heading = headingPattern.match(topic.Html);
        topic.Title = heading.hasMatch() ? StripTags(heading.captured(1)) : topic.Id;
        topic.PlainText = StripTags(topic.Html);
        topic.Folded = FoldForSearch(QString(topic.Title + u' ' + topic.PlainText));
        document.Topics.push_back(std::move(topic));
    }
    return document;
}

HelpLoadResult LoadHelpFile(const QString& path, HelpDocument& document) {
    const QFileInfo info(path);
    if (!info.exists()) return HelpLoadResult::Missing;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return HelpLoadResult::Unreadable;

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(file.readAll());
    if (file.error() != QFileDevice::NoError || utf8.hasError()) {
        return HelpLoadResult::Unreadable;
    }
    HelpDocument parsed = ParseHelpDocument(text);
    if (parsed.Topics.empty()) return HelpLoadResult::NoTopics;
    document = std::move(parsed);
    return HelpLoadResult::Loaded;
}

std::vector<const HelpTopic*> SearchTopics(const HelpDocument& document, const QString& query) {
    const QStringList words = FoldedSearchWords(query);
    std::vector<const HelpTopic*> inTitle;
    std::vector<const HelpTopic*> inText;
    for (const HelpTopic& topic : document.Topics) {
        if (topic.Id == kContentsId) continue;
        if (!ContainsEveryWord(topic.Folded, words)) continue;
        if (ContainsEveryWord(FoldForSearch(topic.Title), words)) {
            inTitle.push_back(&topic);
        } else {
            inText.push_back(&topic);
        }
    }
    inTitle.insert(inTitle.end(), inText.begin(), inText.end());
    return inTitle;
}

}  // namespace tessary
