#pragma once

#include <QImage>
#include <QString>

// The icon is a library of its own, for programs that show no cards.
#include "assets/program_icon.h"

namespace tessary {

// Sizes of the card pictures, in pixels. A suit strip holds the 13 faces of
// one suit side by side without gaps, the ace at the left and the king at the
// right; the face of rank r starts at column (r - 1) * kCardPixelWidth.
inline constexpr int kCardPixelWidth = 66;
inline constexpr int kCardPixelHeight = 101;
inline constexpr int kStripRanks = 13;
inline constexpr int kStripPixelWidth = kCardPixelWidth * kStripRanks;

// The pictures built into the program for the standard density (one device
// pixel per logical pixel). Faces and back are transparent outside their
// rounded corners; the markers are opaque.
enum class CardArt {
    Spades,    // suit strip, 858 x 101
    Hearts,    // suit strip
    Clubs,     // suit strip
    Diamonds,  // suit strip
    Back,      // card back, 66 x 101
    Next,      // "Next" on the table green, for the empty hand spot, 66 x 101
    End,       // "End" on the table green, 66 x 101
};

// The resource path of a picture, e.g. ":/assets/spades.png".
QString CardArtPath(CardArt art);

// A picture ready to paint. The table's pictures come from raw pixels kept
// uncompressed in the resources, with no decoding (the image shares the
// resource's memory); without the raw copies it is decoded from its PNG.
QImage LoadCardArt(CardArt art);

// The suit strip for a card code's suit letter: 'S', 'H', 'C' or 'D'; any
// other letter gives the spades strip.
CardArt SuitStripFor(char suitLetter);

// A picture of the table drawn beforehand for a denser screen, by its name
// ("S01" to "D13", "back", "next", "end") and density in hundredths (one of
// tessary::cardart::kShippedDensities), unpacked from the raw pixels built
// into the program; a null image when the program holds none.
QImage LoadDensityPicture(int hundredths, const QString& name);

}  // namespace tessary
