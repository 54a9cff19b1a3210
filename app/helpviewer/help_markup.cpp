/*
 * Turns a help file's markup into topics in one forward pass. The Tokenizer yields text and tag
 * tokens. ReadHelpMarkup takes raw text elements aside (styles into the style sheet, the first
 * title into the title), and a non-self-closing <section> with an id, outside any topic, starts a
 * TopicBuilder. The builder copies text and tags into the topic's HTML, closing elements HTML
 * would end implicitly and leaving out start tags past the limits, while it gathers the plain text
 * and the first heading's text. A section end tag with no nested section open finishes the topic;
 * one unfinished at the end of the markup is dropped.
 */
#include "app/helpviewer/help_markup.h"

#include <QLatin1String>
#include <array>
#include <optional>
#include <utility>

namespace tessary {

namespace {

using namespace Qt::StringLiterals;

// Elements without content or end tag.
constexpr std::array kVoidElements = {"area"_L1,  "base"_L1,   "br"_L1,    "col"_L1,  "embed"_L1,
                                      "hr"_L1,    "img"_L1,    "input"_L1, "link"_L1, "meta"_L1,
                                      "param"_L1, "source"_L1, "track"_L1, "wbr"_L1};
// Elements whose content is text up to their end tag, markup included.
constexpr std::array kRawTextElements = {"script"_L1, "style"_L1, "textarea"_L1, "title"_L1};
// Start tags that end an open paragraph.
constexpr std::array kClosesParagraph = {
    "address"_L1, "article"_L1, "aside"_L1, "blockquote"_L1, "center"_L1, "dd"_L1,
    "details"_L1, "dir"_L1,     "div"_L1,   "dl"_L1,         "dt"_L1,     "fieldset"_L1,
    "figure"_L1,  "footer"_L1,  "form"_L1,  "h1"_L1,         "h2"_L1,     "h3"_L1,
    "h4"_L1,      "h5"_L1,      "h6"_L1,    "header"_L1,     "hr"_L1,     "li"_L1,
    "main"_L1,    "menu"_L1,    "nav"_L1,   "ol"_L1,         "p"_L1,      "pre"_L1,
    "section"_L1, "table"_L1,   "ul"_L1};
// Elements that start and end a line of the plain text.
constexpr std::array kBlockElements = {
    "address"_L1, "article"_L1, "aside"_L1,  "blockquote"_L1, "br"_L1,    "caption"_L1,
    "center"_L1,  "dd"_L1,      "div"_L1,    "dl"_L1,         "dt"_L1,    "figcaption"_L1,
    "figure"_L1,  "footer"_L1,  "h1"_L1,     "h2"_L1,         "h3"_L1,    "h4"_L1,
    "h5"_L1,      "h6"_L1,      "header"_L1, "hr"_L1,         "li"_L1,    "nav"_L1,
    "ol"_L1,      "p"_L1,       "pre"_L1,    "section"_L1,    "table"_L1, "tbody"_L1,
    "td"_L1,      "tfoot"_L1,   "th"_L1,     "thead"_L1,      "tr"_L1,    "ul"_L1};
// The parts of a table the text widget lays out.
constexpr std::array kTableParts = {"caption"_L1, "table"_L1, "tbody"_L1, "td"_L1,
                                    "tfoot"_L1,   "th"_L1,    "thead"_L1, "tr"_L1};
// Elements an implied end does not reach past.
constexpr std::array kParagraphScope = {"button"_L1, "caption"_L1, "table"_L1, "td"_L1, "th"_L1};
// A scope bounds CloseOpen's search from the innermost element out: an <li> opened inside a nested
// <ul> or a table cell never closes an <li> outside it.
constexpr std::array kListItemScope = {"ol"_L1, "table"_L1, "td"_L1, "th"_L1, "ul"_L1};
constexpr std::array kDefinitionScope = {"dl"_L1, "table"_L1, "td"_L1, "th"_L1};
// A new row closes an open row only within the same table.
constexpr std::array kRowScope = {"table"_L1};
// A new cell closes an open cell only within the same row and table.
constexpr std::array kCellScope = {"table"_L1, "tr"_L1};

// Exact comparison, so callers pass names already in lower case, as NameFrom makes them.
template <std::size_t N>
bool IsOneOf(const QString& name, const std::array<QLatin1String, N>& names) {
    for (const QLatin1String candidate : names) {
        if (name == candidate) return true;
    }
    return false;
}

bool IsHeading(const QString& name) {
    return name.size() == 2 && name.at(0) == u'h' && name.at(1) >= u'1' && name.at(1) <= u'6';
}

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsNameCharacter(QChar c) {
    // A tag name ends at the first other character: "<br/>" gives "br", its '/' read afterwards
    // among the attributes.
    return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':' || c == u'_';
}

bool IsBlank(QChar c) {
    // Only these blanks separate attributes; a no-break space belongs to a name or value.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

struct NamedReference {
    QLatin1String Name;
    char16_t Character;
};
// Only these names are decoded; any other named reference is kept as written.
constexpr std::array<NamedReference, 28> kNamedReferences = {{
    {"amp"_L1, u'&'},      {"lt"_L1, u'<'},      {"gt"_L1, u'>'},       {"quot"_L1, u'"'},
    {"apos"_L1, u'\''},    {"nbsp"_L1, 0x00A0},  {"copy"_L1, 0x00A9},   {"reg"_L1, 0x00AE},
    {"trade"_L1, 0x2122},  {"times"_L1, 0x00D7}, {"divide"_L1, 0x00F7}, {"hellip"_L1, 0x2026},
    {"mdash"_L1, 0x2014},  {"ndash"_L1, 0x2013}, {"lsquo"_L1, 0x2018},  {"rsquo"_L1, 0x2019},
    {"ldquo"_L1, 0x201C},  {"rdquo"_L1, 0x201D}, {"laquo"_L1, 0x00AB},  {"raquo"_L1, 0x00BB},
    {"middot"_L1, 0x00B7}, {"bull"_L1, 0x2022},  {"yen"_L1, 0x00A5},    {"deg"_L1, 0x00B0},
    {"plusmn"_L1, 0x00B1}, {"sect"_L1, 0x00A7},  {"para"_L1, 0x00B6},   {"micro"_L1, 0x00B5},
}};
// The longest reference looked for, "&#x10FFFF;" and the names above.
constexpr qsizetype kLongestReference = 10;

// The name is what stands between '&' and ';'. Numeric forms read decimal or, after "#x",
// hexadecimal: "#233" gives U+00E9, "#x3042" gives U+3042. A number that parses but is zero, a
// surrogate or past U+10FFFF gives U+FFFD; digits that do not parse, as in "#" or "#x", give
// nothing, so the reference stays as written.
std::optional<char32_t> ReferencedCharacter(QStringView name) {
    if (name.startsWith(u'#')) {
        const bool hex = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X');
        bool ok = false;
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return ok ? std::optional<char32_t>(0xFFFD) : std::nullopt;
        }
        return code;
    }
    for (const NamedReference& reference : kNamedReferences) {
        if (name == reference.Name) return reference.Character;
    }
    return std::nullopt;
}

enum class TokenKind { Text, StartTag, EndTag, End };

// Source views the tokenized text, so a token is valid only while that text lives.
struct Token {
    TokenKind Kind = TokenKind::End;
    QStringView Source;  // as written
    QString Name;        // tag name, lower case
    QString Id;          // a start tag's id attribute
    bool SelfClosing = false;
};

// Splits the markup into text and tags, in one forward pass: every search
// starts where the last one ended, and a construct left unfinished at the
// end (a tag without '>', a comment without "-->") ends the markup there.
class Tokenizer {
  public:
    explicit Tokenizer(QStringView text) : text_(text) {}

    // Returns text up to the next '<', or one start or end tag; comments, doctypes and processing
    // instructions are passed over without a token.
    Token Next() {
        while (at_ < text_.size()) {
            if (text_.at(at_) != u'<') return TextUpTo(text_.indexOf(u'<', at_));
            const QStringView rest = text_.mid(at_);
            // The search for "-->" starts after "<!--", so "<!-->" does not close itself.
            if (rest.startsWith(u"<!--")) {
                if (!SkipPast(u"-->", at_ + 4)) break;
            } else if (rest.size() > 1 && (rest.at(1) == u'!' || rest.at(1) == u'?')) {
                if (!SkipPast(u">", at_ + 2)) break;
            } else if (rest.size() > 2 && rest.at(1) == u'/' && IsAsciiLetter(rest.at(2))) {
                return EndTag();
            } else if (rest.size() > 1 && IsAsciiLetter(rest.at(1))) {
                return StartTag();
            } else {
                // A '<' that opens no tag is text.
                return TextUpTo(text_.indexOf(u'<', at_ + 1));
            }
        }
        // Also reached when a comment or declaration has no end: the position goes to the end, so
        // later calls keep returning End.
        at_ = text_.size();
        return {};
    }

    // The content of a raw text element whose start tag came last, up to its
    // end tag, which is passed over; without one, the rest of the markup.
    QStringView RawContent(const QString& name) {
        // Called right after the start tag, with the position just past its '>'. The end tag is
        // searched case-insensitively: "<style>p{}</STYLE>" gives "p{}" and the position moves
        // past the '>'.
        const QString endTag = QStringLiteral("</") + name;
        const qsizetype end = text_.indexOf(endTag, at_, Qt::CaseInsensitive);
        const QStringView content = text_.mid(at_, (end < 0 ? text_.size() : end) - at_);
        // An end tag without a '>' after it also ends the markup.
        if (end < 0 || !SkipPast(u">", end)) at_ = text_.size();
        return content;
    }

  private:
    Token TextUpTo(qsizetype end) {
        if (end < 0) end = text_.size();
        Token token{TokenKind::Text, text_.mid(at_, end - at_), {}, {}, false};
        at_ = end;
        return token;
    }

    // On failure the position stays where it was; callers then end the markup.
    bool SkipPast(QStringView what, qsizetype from) {
        const qsizetype found = text_.indexOf(what, from);
        if (found < 0) return false;
        at_ = found + what.size();
        return true;
    }

    // Advances the caller's index past the name and lowers its case: "<H2 " gives "h2".
    QString NameFrom(qsizetype& at) const {
        const qsizetype start = at;
        while (at < text_.size() && IsNameCharacter(text_.at(at))) ++at;
        return text_.mid(start, at - start).toString().toLower();
    }

    // Whatever follows the name up to '>' is passed over: "</p class=x>" ends p.
    Token EndTag() {
        const qsizetype start = at_;
        qsizetype at = at_ + 2;
        Token token{TokenKind::EndTag, {}, NameFrom(at), {}, false};
        if (!SkipPast(u">", at)) return Finish();
        token.Source = text_.mid(start, at_ - start);
        return token;
    }

    // Reads attributes one by one until '>' or "/>", keeping only id, decoded and trimmed; with
    // several ids the last wins. An unquoted value ends at a blank or '>'.
    Token StartTag() {
        const qsizetype start = at_;
        qsizetype at = at_ + 1;
        Token token{TokenKind::StartTag, {}, NameFrom(at), {}, false};
        while (true) {
            while (at < text_.size() && IsBlank(text_.at(at))) ++at;
            if (at >= text_.size()) return Finish();
            const QChar c = text_.at(at);
            if (c == u'>') break;
            if (c == u'/') {
                ++at;
                if (at < text_.size() && text_.at(at) == u'>') {
                    token.SelfClosing = true;
                    break;
                }
                // A '/' not followed by '>' is passed over like a blank.
                continue;
            }
            const qsizetype nameStart = at;
            while (at < text_.size() && !IsBlank(text_.at(at)) && text_.at(at) != u'=' &&
                   text_.at(at) != u'>' && text_.at(at) != u'/') {
                ++at;
            }
            const QStringView attribute = text_.mid(nameStart, at - nameStart);
            while (at < text_.size() && IsBlank(text_.at(at))) ++at;
            // An attribute without '=' has no value; the next one is read.
            if (at >= text_.size() || text_.at(at) != u'=') continue;
            ++at;
            while (at < text_.size() && IsBlank(text_.at(at))) ++at;
            if (at >= text_.size()) return Finish();
            QStringView value;
            const QChar quote = text_.at(at);
            if (quote == u'"' || quote == u'\'') {
                const qsizetype close = text_.indexOf(quote, at + 1);
                // A quote never closed ends the markup.
                if (close < 0) return Finish();
                value = text_.mid(at + 1, close - at - 1);
                at = close + 1;
            } else {
                const qsizetype valueStart = at;
                while (at < text_.size() && !IsBlank(text_.at(at)) && text_.at(at) != u'>') ++at;
                value = text_.mid(valueStart, at - valueStart);
            }
            if (attribute.compare(u"id", Qt::CaseInsensitive) == 0) {
                token.Id = DecodeCharacterReferences(value).trimmed();
            }
        }
        at_ = at + 1;
        token.Source = text_.mid(start, at_ - start);
        return token;
    }

    // A tag cut off by the end of the markup: nothing follows.
    Token Finish() {
        at_ = text_.size();
        return {};
    }

    // Not owned: the markup must outlive the tokenizer and every token's Source.
    QStringView text_;
    // Index of the next unread character; it only moves forward.
    qsizetype at_ = 0;
};

// One topic's content as it is read: the markup passed on with every element
// closed, its plain text and the text of its first heading.
class TopicBuilder {
  public:
    explicit TopicBuilder(QString id) { topic_.Id = std::move(id); }

    // ReadHelpMarkup asks this to tell a nested section's end tag from the topic's own, whose
    // start tag is never in open_.
    bool HasOpen(QLatin1String name) const {
        for (const QString& open : open_) {
            if (open == name) return true;
        }
        return false;
    }

    // The HTML keeps references as written; plain text and title get them decoded. Only text
    // inside the first heading goes to the title.
    void AddText(QStringView text) {
        topic_.Html += text;
        const QString decoded = DecodeCharacterReferences(text);
        topic_.PlainText += decoded;
        if (title_ == TitleState::Reading) topic_.Title += decoded;
    }

    // Implied ends come first, so the line break and the limit check see the nesting after them.
    // The break is added even when Admit then leaves the tag out, as its text stays.
    void AddStartTag(const Token& tag) {
        CloseImplied(tag.Name);
        if (IsOneOf(tag.Name, kBlockElements)) Break();
        const bool isVoid = IsOneOf(tag.Name, kVoidElements);
        if (!Admit(tag.Name, isVoid)) return;
        topic_.Html += tag.Source;
        if (isVoid) return;
        // A self-closing non-void tag such as "<div/>" gets its end tag at once, so it never stays
        // open in the widget's view.
        if (tag.SelfClosing) {
            topic_.Html += QStringLiteral("</") + tag.Name + u'>';
            return;
        }
        open_.push_back(tag.Name);
        // Counted for Admit's limit of tables open at once.
        if (tag.Name == "table"_L1) ++openTables_;
        if (title_ == TitleState::NotYet && IsHeading(tag.Name)) {
            title_ = TitleState::Reading;
            // The heading's depth: the title stops when the elements close below it.
            titleDepth_ = open_.size();
        }
    }

    // Searches from the innermost element out and closes everything down to the match: with div, p
    // and b open, "</div>" writes "</b></p></div>".
    void AddEndTag(const Token& tag) {
        // Any heading's end tag ends the heading open, as in HTML.
        const auto matches = [&tag](const QString& open) {
            return open == tag.Name || (IsHeading(tag.Name) && IsHeading(open));
        };
        for (std::size_t i = open_.size(); i > 0; --i) {
            if (matches(open_[i - 1])) {
                CloseDownTo(i - 1);
                return;
            }
        }
        // An end tag of nothing open is left out.
    }

    // simplified() turns the line breaks of Break into single spaces, so they keep neighbouring
    // blocks' words apart.
    MarkupTopic Finish() {
        CloseDownTo(0);
        topic_.Html = topic_.Html.trimmed();
        topic_.PlainText = topic_.PlainText.simplified();
        topic_.Title = topic_.Title.simplified();
        return std::move(topic_);
    }

  private:
    // Only the first heading gives the title: once it closes, the state stays Read.
    enum class TitleState { NotYet, Reading, Read };

    static bool IsTablePart(const QString& name) { return IsOneOf(name, kTableParts); }

    // Whether a start tag stays within the limits; counts it when it does.
    bool Admit(const QString& name, bool isVoid) {
        if (elements_ >= kMaxHelpElements) return false;
        if (!isVoid && open_.size() >= static_cast<std::size_t>(kMaxHelpNesting)) return false;
        const bool isTablePart = IsTablePart(name);
        if (isTablePart && tableParts_ >= kMaxHelpTableParts) return false;
        if (name == "table"_L1 && openTables_ >= kMaxHelpTableNesting) return false;
        ++elements_;
        if (isTablePart) ++tableParts_;
        return true;
    }

    // The title gets a space instead, so "<h1>A<br>B</h1>" reads "A B".
    void Break() {
        topic_.PlainText += u'\n';
        if (title_ == TitleState::Reading) topic_.Title += u' ';
    }

    // Closes the open elements from the innermost down to the one at depth.
    void CloseDownTo(std::size_t depth) {
        // Each closed element writes its end tag, so the HTML nests as open_ did.
        while (open_.size() > depth) {
            const QString name = std::move(open_.back());
            open_.pop_back();
            if (name == "table"_L1) --openTables_;
            topic_.Html += QStringLiteral("</") + name + u'>';
            if (IsOneOf(name, kBlockElements)) Break();
            // The title ends when the heading itself closes, not an element inside it.
            if (title_ == TitleState::Reading && open_.size() < titleDepth_) {
                title_ = TitleState::Read;
            }
        }
    }

    // Closes the innermost element named one of names when no element of
    // scope stands between it and the innermost one.
    template <std::size_t N, std::size_t M>
    void CloseOpen(const std::array<QLatin1String, N>& names,
                   const std::array<QLatin1String, M>& scope) {
        for (std::size_t i = open_.size(); i > 0; --i) {
            const QString& open = open_[i - 1];
            if (IsOneOf(open, names)) {
                CloseDownTo(i - 1);
                return;
            }
            if (IsOneOf(open, scope)) return;
        }
    }

    // The paragraph is closed first, so "<p>text<li>" closes p before the list item is checked.
    void CloseImplied(const QString& name) {
        if (IsOneOf(name, kClosesParagraph)) {
            CloseOpen(std::array{"p"_L1}, kParagraphScope);
        }
        if (name == "li"_L1) {
            CloseOpen(std::array{"li"_L1}, kListItemScope);
        } else if (name == "dt"_L1 || name == "dd"_L1) {
            CloseOpen(std::array{"dt"_L1, "dd"_L1}, kDefinitionScope);
        } else if (name == "tr"_L1) {
            CloseOpen(std::array{"tr"_L1}, kRowScope);
        } else if (name == "td"_L1 || name == "th"_L1) {
            CloseOpen(std::array{"td"_L1, "th"_L1}, kCellScope);
        } else if (IsHeading(name) && !open_.empty() && IsHeading(open_.back())) {
            CloseDownTo(open_.size() - 1);
        }
    }

    MarkupTopic topic_;
    std::vector<QString> open_;
    int openTables_ = 0;
    int elements_ = 0;
    // Every table part admitted, checked against kMaxHelpTableParts.
    int tableParts_ = 0;
    TitleState title_ = TitleState::NotYet;
    // Size of open_ just after the first heading was opened.
    std::size_t titleDepth_ = 0;
};

}  // namespace

// Copies the text between references; each '&' is decoded or kept. "&amp;x" gives "&x"; "&foo;"
// stays as is, scanning going on after the '&', so "&&amp;" gives "&&".
QString DecodeCharacterReferences(QStringView text) {
    if (!text.contains(u'&')) return text.toString();
    QString decoded;
    decoded.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype amp = text.indexOf(u'&', at);
        if (amp < 0) break;
        decoded += text.mid(at, amp - at);
        at = amp + 1;
        // The ';' must lie within the next kLongestReference characters and not directly after
        // '&'.
        const qsizetype semicolon = text.mid(at, kLongestReference).indexOf(u';');
        const std::optional<char32_t> character =
            semicolon > 0 ? ReferencedCharacter(text.mid(at, semicolon)) : std::nullopt;
        if (!character) {
            decoded += u'&';
            continue;
        }
        // fromUcs4 writes a character past U+FFFF as a surrogate pair.
        decoded += QString::fromUcs4(&*character, 1);
        at += semicolon + 1;
    }
    decoded += text.mid(at);
    return decoded;
}

HelpMarkup ReadHelpMarkup(QStringView source) {
    HelpMarkup markup;
    // Only the first <title> counts; later ones are read over.
    bool titleRead = false;
    Tokenizer tokens(source);
    std::optional<TopicBuilder> topic;
    for (Token token = tokens.Next(); token.Kind != TokenKind::End; token = tokens.Next()) {
        // Raw text elements are taken out wherever they stand, inside a topic or not; their
        // content never reaches a topic. A self-closing one has empty content.
        if (token.Kind == TokenKind::StartTag && IsOneOf(token.Name, kRawTextElements)) {
            const QStringView content =
                token.SelfClosing ? QStringView() : tokens.RawContent(token.Name);
            if (token.Name == "style"_L1) markup.StyleSheet += content;
            if (token.Name == "title"_L1 && !titleRead) {
                markup.Title = DecodeCharacterReferences(content).simplified();
                titleRead = true;
            }
            continue;
        }
        // Outside a topic every token but a section start with an id is dropped, text included.
        if (!topic) {
            if (token.Kind == TokenKind::StartTag && token.Name == "section"_L1 &&
                !token.Id.isEmpty() && !token.SelfClosing) {
                topic.emplace(token.Id);
            }
            continue;
        }
        switch (token.Kind) {
            case TokenKind::Text:
                topic->AddText(token.Source);
                break;
            case TokenKind::StartTag:
                topic->AddStartTag(token);
                break;
            case TokenKind::EndTag:
                // Nested sections are in open_; an end tag when none is open belongs to the
                // topic's own section.
                if (token.Name == "section"_L1 && !topic->HasOpen("section"_L1)) {
                    markup.Topics.push_back(topic->Finish());
                    topic.reset();
                } else {
                    topic->AddEndTag(token);
                }
                break;
            case TokenKind::End:
                break;
        }
    }
    // A topic still open has no end tag: it is none.
    return markup;
}

}  // namespace tessary
