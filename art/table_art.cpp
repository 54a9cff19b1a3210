/*
 * Names the table's pictures and draws any of them by name: the faces, the back and the two
 * hand-spot markers. A face is found by its place in TablePictureNames, so the order of
 * kSuitLetters must match kAllSuits for a name to give the right suit.
 */
#include "art/table_art.h"

#include "art/card_back.h"
#include "art/card_face.h"
#include "art/card_shape.h"

namespace tessary::cardart {

namespace {

// The card code letters of kAllSuits, in its order.
constexpr std::array kSuitLetters = {'S', 'H', 'C', 'D'};

}  // namespace

QString DensityFolder(int hundredths) {
    return QStringLiteral("density/%1").arg(hundredths);
}

QStringList TablePictureNames() {
    QStringList names;
    for (const char letter : kSuitLetters) {
        for (int rank = 1; rank <= kRanks; ++rank) {
            // The rank is padded to two digits with zeros: rank 1 of hearts gives H01, and rank 13
            // gives H13.
            names << QStringLiteral("%1%2")
                         .arg(QLatin1Char(letter))
                         .arg(rank, 2, 10, QLatin1Char('0'));
        }
    }
    names << QStringLiteral("back") << QStringLiteral("next") << QStringLiteral("end");
    return names;
}

QImage DrawTablePicture(const QString& name, const QFont& serif, Resolution resolution) {
    if (name == QLatin1String("back")) return DrawBack(resolution);
    if (name == QLatin1String("next")) return DrawNextMarker(serif, resolution);
    if (name == QLatin1String("end")) return DrawEndMarker(serif, resolution);
    // index / kRanks picks the suit in kAllSuits order, and index % kRanks is the rank less one.
    // For example, with 13 ranks H05 sits at index 17, which gives suit 1 (hearts) and rank 4 + 1
    // = 5.
    const qsizetype index = TablePictureNames().indexOf(name);
    // A name not in the list gives index -1 and so a null image.
    if (index < 0 || index >= qsizetype(kAllSuits.size()) * kRanks) return {};
    const auto suit = kAllSuits[static_cast<std::size_t>(index / kRanks)];
    return DrawFace(suit, static_cast<int>(index % kRanks) + 1, serif, resolution);
}

QImage DrawNextMarker(const QFont& serif, Resolution resolution) {
    return DrawMarker(QStringLiteral("Next"), QColor(255, 255, 0), serif, resolution);
}

QImage DrawEndMarker(const QFont& serif, Resolution resolution) {
    return DrawMarker(QStringLiteral("End"), QColor(255, 0, 0), serif, resolution);
}

}  // namespace tessary::cardart
