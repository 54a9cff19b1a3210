#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace tessary {

// What one topic's markup may hold, at most. A start tag past a limit is
// left out, its text kept. The text widget's parsing and layout time grows
// far faster than the nesting (tables inside tables are laid out again and
// again), and a table's row or cell costs it many times what a paragraph
// does; no help page comes near these limits.
inline constexpr int kMaxHelpNesting = 32;       // elements open at once
inline constexpr int kMaxHelpTableNesting = 3;   // tables open at once
inline constexpr int kMaxHelpElements = 10000;   // start tags in all
inline constexpr int kMaxHelpTableParts = 2000;  // tables, rows and cells in all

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
