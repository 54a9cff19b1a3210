/*
 * Produces every shipped picture with its file name, and lays the standard-density ones out on one
 * preview sheet. DrawAllArt calls each drawing routine in a fixed order. ComposePreview depends on
 * that order: the suit strips come first, so each gets its own row and they stack above the single
 * row that holds every other picture.
 */
#include "art/art_set.h"

#include "art/card_back.h"
#include "art/card_face.h"
#include "art/card_shape.h"
#include "art/program_icon.h"
#include "art/table_art.h"

#include <QPainter>

namespace tessary::cardart {

std::vector<ArtPicture> DrawAllArt(const QFont& serif) {
    std::vector<ArtPicture> art;
    // Paired with kAllSuits by position, so both lists must name the suits in the same order.
    const std::array<QString, 4> stripNames = {"spades.png", "hearts.png", "clubs.png",
                                               "diamonds.png"};
    for (std::size_t i = 0; i < kAllSuits.size(); ++i) {
        art.push_back({stripNames[i], DrawSuitStrip(kAllSuits[i], serif)});
    }
    art.push_back({"back.png", DrawBack()});
    art.push_back({"next.png", DrawNextMarker(serif)});
    art.push_back({"end.png", DrawEndMarker(serif)});
    // Sharper screens: every picture of the table on its own, drawn for the
    // density.
    for (const int hundredths : kShippedDensities) {
        // Densities are kept as whole hundredths, so 150 becomes a ratio of 1.5; the folder name
        // is built from the same integer.
        const Resolution resolution = ResolutionFor(hundredths / 100.0);
        for (const QString& name : TablePictureNames()) {
            art.push_back({DensityFolder(hundredths) + '/' + name + QStringLiteral(".png"),
                           DrawTablePicture(name, serif, resolution)});
        }
    }
    for (const int size : kIconSizes) {
        art.push_back({QStringLiteral("icons/tessary-%1.png").arg(size), DrawProgramIcon(size)});
    }
    // The same drawings under the names older install rules use.
    art.push_back({"icon.png", DrawProgramIcon(32)});
    art.push_back({"tessary.png", DrawProgramIcon(256)});
    return art;
}

QImage ComposePreview(const std::vector<ArtPicture>& everything) {
    // The pictures of the standard density; the others are the same drawings.
    std::vector<ArtPicture> art;
    for (const ArtPicture& picture : everything) {
        if (!picture.fileName.startsWith(QStringLiteral("density/"))) art.push_back(picture);
    }
    constexpr int kGap = 8;
    // Wide enough for a strip at twice its size: 2 * 66 * 13 + 2 * 8 = 1732.
    const int width = 2 * kCardWidth * kRanks + 2 * kGap;
    int height = kGap;
    // Sizes the sheet before painting: each 858-wide strip gets a row of its own, and everything
    // else shares one row at least 256 high so a large icon fits. When only the four strips are
    // 858 wide, this gives 8 + 4 * 210 + 264 = 1112 after scale 2, and 436 + 264 more at scale 1,
    // 1812 in all.
    for (int scale : {2, 1}) {
        for (const ArtPicture& picture : art) {
            if (picture.image.width() == kCardWidth * kRanks) {
                height += scale * kCardHeight + kGap;
            }
        }
        height += std::max(scale * kCardHeight, 256) + kGap;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(kTableGreen);
    QPainter painter(&sheet);
    int y = kGap;
    for (int scale : {2, 1}) {
        int x = kGap;
        int rowHeight = 0;
        for (const ArtPicture& picture : art) {
            const QImage shown = picture.image.scaled(picture.image.size() * scale);
            if (picture.image.width() == kCardWidth * kRanks) {
                painter.drawImage(kGap, y, shown);
                y += shown.height() + kGap;
            } else {
                // Pictures wider than a card stay at their real size even in the doubled pass;
                // only card-sized and smaller ones are doubled.
                const QImage real = picture.image.width() > kCardWidth ? picture.image : shown;
                painter.drawImage(x, y, real);
                x += real.width() + kGap;
                rowHeight = std::max(rowHeight, real.height());
            }
        }
        y += rowHeight + kGap;
    }
    return sheet;
}

}  // namespace tessary::cardart
