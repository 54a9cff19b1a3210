#pragma once

#include <QImage>
#include <QString>

namespace tessary {

// Sizes of the card pictures, in pixels. A suit strip holds the 13 faces of
// one suit side by side without gaps, the ace at the left and the king at the
// right; the face of rank r starts at column (r - 1) * kCardPixelWidth.
inline constexpr int kCardPixelWidth = 66;
inline constexpr int kCardPixelHeight = 101;
inline constexpr int kStripRanks = 13;
inline constexpr int kStripPixelWidth = kCardPixelWidth * kStripRanks;

// The pictures built into the program.
enum class CardArt {
    Spades,    // suit strip, 858 x 101
    Hearts,    // suit strip
    Clubs,     // suit strip
    Diamonds,  // suit strip
    Back,      // card back, 66 x 101
    Next,      // "Next" on the table green, for the empty hand spot, 66 x 101
    End,       // "End" on the table green, 66 x 101
    Icon,      // the program's icon, 32 x 32
    LargeIcon  // the same drawing at 256 x 256, for the desktop entry
};

// The resource path of a picture, e.g. ":/assets/spades.png".
QString CardArtPath(CardArt art);

// A picture ready to paint. The table's pictures and the icon come from raw
// pixels kept uncompressed in the resources, with no decoding (the image
// shares the resource's memory); any other picture, or a build without the
// raw copies, is decoded from its PNG.
QImage LoadCardArt(CardArt art);

// The suit strip for a card code's suit letter: 'S', 'H', 'C' or 'D'; any
// other letter gives the spades strip.
CardArt SuitStripFor(char suitLetter);

}  // namespace tessary
