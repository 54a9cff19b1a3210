#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace tessary::helpdiagram {

// A thing on the table that the diagram names.
enum class DiagramPart { Pyramid, Hand, CurrentCard, Discard, Status, Markers };

struct DiagramLabel {
    DiagramPart Part;
    QString Text;
    QRect Target;  // what the label points at, in the picture's pixels
    QRect Label;   // where its text stands
};

// Where the labelled things of the diagram are drawn from: the table as the
// game paints it after a few moves, and the two hand-spot markers.
struct DiagramScene {
    QImage Table;         // the table, 1:1 as the window paints it
    QRect Hand;           // the hand stack, in the table picture
    QRect HandTop;        // its top card
    QRect CurrentCard;    // the card turned up last
    QRect Discard;        // the top of the discard pile
    QRect Status;         // the five status lines
    QRect Pyramid;        // the cards of the pyramid
    QString CurrentCode;  // the card codes on those two places
    QString DiscardCode;
    QStringList StatusTexts;  // the five status lines as the table shows them
    QImage NextMarker;        // the markers' pictures, as the game has them
    QImage EndMarker;
};

// Plays the fixed scene on a table that exists only in memory and paints it
// with the game's own painting: the bottom pair of spades removed, three
// cards of the hand turned.
DiagramScene PlayScene();

struct TableDiagram {
    QImage Picture;
    QPoint TableAt;  // where the table picture stands in it
    QRect NextAt;    // where the two markers stand in it
    QRect EndAt;
    std::vector<DiagramLabel> Labels;
};

// The labelled diagram: the table (cut to the width of what lies on it) with
// a band of labels above and below and leader lines to what they name, and
// left of it the two markers of the hand spot in a box of their own pointing
// at the hand.
TableDiagram DrawTableDiagram(const DiagramScene& scene);

// The help file's text with the diagram's picture put into the img element
// whose id is "table-diagram" (as a data: address holding the PNG). Empty
// when the file has no such element.
QString EmbedDiagram(const QString& helpText, const QByteArray& png);

// The PNG bytes held by that img element of a help file; empty if none.
QByteArray EmbeddedDiagram(const QString& helpText);

// The picture as PNG bytes, written the same way every time.
QByteArray EncodePng(const QImage& picture);

}  // namespace tessary::helpdiagram
