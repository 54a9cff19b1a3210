#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace tessary {

// Elements open at once within a topic, at most. A start tag deeper than
// this is left out (its text stays): the text widget's parsing and layout
// time grows far faster than the nesting, and no help page nests this deep.
inline constexpr int kMaxHelpNesting = 32;

struct MarkupTopic {
    QString Id;
    QString Title;      // the text of its first heading; empty without one
    QString Html;       // its content, every element it opens closed in it
    QString PlainText;  // its text without markup, blanks simplified
};

struct HelpMarkup {
    QString Title;       // the text of the first <title>
    QString StyleSheet;  // every <style> element's content
    std::vector<MarkupTopic> Topics;
};

// Reads a help file's markup in one pass, in time linear in its length. The
// topics are its <section id="..."> elements; a section without its end tag
// is none. Comments, scripts and styles are no part of a topic's content.
// Elements a topic leaves open are closed where HTML implies (a <p> before
// the next block, an <li> at the next <li>, a table cell at the next cell or
// row, a heading at the next heading) or at its end, so that the nesting the
// text widget sees is the nesting counted here.
HelpMarkup ReadHelpMarkup(QStringView source);

// The text with its character references (&amp;, &#12354;, &#x3042;)
// replaced; unknown ones are kept as written.
QString DecodeCharacterReferences(QStringView text);

}  // namespace tessary
