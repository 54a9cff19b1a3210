#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <vector>

namespace tessary::cardart {

struct ArtPicture {
    QString fileName;  // relative to the assets folder, e.g. "spades.png", "icons/tessary-16.png"
    QImage image;
};

// Every picture the program ships, in a fixed order: the four suit strips,
// the back, the two hand-spot markers, the table's pictures for every shipped
// density and the program's icon at every size.
std::vector<ArtPicture> DrawAllArt(const QFont& serif);

// A sheet for looking at the art of the standard density: everything at
// twice its size, then at its real size on the table green.
QImage ComposePreview(const std::vector<ArtPicture>& art);

}  // namespace tessary::cardart
