/*
 * Paints the picture of a jack, queen or king inside a frame on the card. PaintCourtPicture clips
 * to the upper half of the frame's inside, moves the origin to that corner and lets a temporary
 * HalfFigure paint there. It then does the same again turned half a turn about the card's centre,
 * so both halves show the same drawing. HalfFigure takes its colours, and whether it is mirrored,
 * from PaletteFor, and stacks its parts back to front: background, item behind, robe, enlarged
 * head, item in front, then the suit pip.
 */
#include "art/court_figures.h"

#include "art/card_shape.h"

#include <QPen>
#include <QPolygonF>

namespace tessary::cardart {

namespace {

const QColor kInk(24, 24, 24);
const QColor kGold(244, 196, 44);
const QColor kRed(204, 38, 40);
const QColor kBlue(36, 72, 170);
const QColor kSkin(252, 220, 186);
const QColor kFair(232, 176, 40);
const QColor kBrown(140, 84, 36);
const QColor kSteel(214, 218, 226);
const QColor kWood(150, 96, 44);
const QColor kLeaf(40, 140, 60);

// The picture frame; its sides fall on pixel centres so a one-pixel pen is crisp.
const QRectF kFrame(13.5, 6.5, 39.0, 88.0);

// Per-suit colours: band fills the front band and the sleeve panels, and bandInk is the colour of
// the band's lozenges.
struct Palette {
    QColor robe;
    QColor band;
    QColor bandInk;
    QColor cap;  // the jack's cap
    QColor hair;
    bool mirrored;  // the held item on the left instead of the right
};

// Spades and hearts face one way, while clubs and diamonds are mirrored; the return after the
// switch covers any value outside the four suits and matches spades.
Palette PaletteFor(Suit suit) {
    switch (suit) {
        case Suit::Spades:
            return {kBlue, kRed, kGold, kRed, kFair, false};
        case Suit::Hearts:
            return {kRed, kBlue, kGold, kBlue, kFair, false};
        case Suit::Clubs:
            return {kBlue, kGold, kRed, kRed, kBrown, true};
        case Suit::Diamonds:
            return {kRed, kGold, kBlue, kBlue, kBrown, true};
    }
    return {kBlue, kRed, kGold, kRed, kFair, false};
}

class HalfFigure {
  public:
    HalfFigure(QPainter& painter, Suit suit, int rank)
        : p_(painter), suit_(suit), rank_(rank), colours_(PaletteFor(suit)) {}

    // Draws the upper half in local coordinates: (0, 0) is the top-left
    // inside corner of the frame, kWidth x kHeight the half picture.
    void Paint() {
        // A warm white fills the whole half first, so none of the card beneath shows inside the
        // frame.
        p_.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(255, 253, 244));
        p_.save();
        // Mirroring maps x to 38 - x, so the item at x = 31 moves to x = 7 and the figure's middle
        // to 22.
        if (colours_.mirrored) {
            p_.translate(kWidth, 0);
            p_.scale(-1, 1);
        }
        // The item behind is painted first and PaintItemFront last, so the hand and the king's
        // guard lie over both the item and the robe.
        PaintItemBehind();
        PaintRobe();
        // The head is drawn a little larger than its outline below, growing
        // from the neck so that it fills the upper part of the picture.
        p_.save();
        // These three steps scale by 1.15 about (16, 21) and then shift down by 1.5, so y = 21
        // lands on 22.5 and the face centre at y 16 on 16.75, while x = 16 stays put.
        p_.translate(cx, 22.5);
        p_.scale(1.15, 1.15);
        p_.translate(-cx, -21.0);
        PaintHead();
        p_.restore();
        PaintItemFront();
        p_.restore();
        // The suit stands by the head, always at the outer corner.
        const qreal pipX = colours_.mirrored ? kWidth - 4.5 : 4.5;
        p_.fillPath(PipAt(suit_, QPointF(pipX, 6.0), 7.0), SuitColour(suit_));
    }

    static constexpr qreal kWidth = 38.0;
    static constexpr qreal kHeight = 43.5;

  private:
    static constexpr qreal cx = 16.0;  // the figure's middle

    QPen Line(qreal width = 0.5) const {
        return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

    // An outline of 0 fills without a stroke; the stroke is centred on the edge, so half its width
    // lies outside the fill.
    void Fill(const QPainterPath& path, const QColor& colour, qreal outline = 0.5) {
        p_.fillPath(path, colour);
        if (outline > 0) p_.strokePath(path, Line(outline));
    }

    void PaintRobe() {
        // The neck is painted before the robe, so the shoulders and collar cover its lower end.
        p_.fillRect(QRectF(cx - 2.4, 19.0, 4.8, 7.0), kSkin);
        // Shoulders and body.
        QPainterPath robe;
        // The robe and the other lower parts run to kHeight + 1 = 44.5, past the half's bottom at
        // 43.5; the clip set in PaintCourtPicture cuts them off there, so no gap shows at the
        // dividing line.
        robe.moveTo(cx - 13.5, kHeight + 1);
        robe.lineTo(cx - 13.0, 33.0);
        robe.quadTo(cx - 12.5, 26.0, cx - 5.5, 24.5);
        robe.lineTo(cx + 5.5, 24.5);
        robe.quadTo(cx + 12.5, 26.0, cx + 13.0, 33.0);
        robe.lineTo(cx + 13.5, kHeight + 1);
        robe.closeSubpath();
        Fill(robe, colours_.robe);

        // Sleeve panels with gold stripes.
        for (int side : {-1, 1}) {
            QPainterPath sleeve;
            sleeve.moveTo(cx + side * 13.2, 34.0);
            sleeve.lineTo(cx + side * 8.5, 31.0);
            sleeve.lineTo(cx + side * 8.0, kHeight + 1);
            sleeve.lineTo(cx + side * 13.5, kHeight + 1);
            sleeve.closeSubpath();
            Fill(sleeve, colours_.band);
            for (qreal y : {36.0, 39.5}) {
                p_.strokePath(StripeAcross(side, y), QPen(kGold, 0.9));
            }
        }

        // Front band down the middle with a lozenge pattern.
        QPainterPath band;
        // A height of kHeight - 25 = 18.5 takes the band from y 26 to 44.5, which also runs past
        // the clipped edge.
        band.addRect(QRectF(cx - 3.5, 26.0, 7.0, kHeight - 25.0));
        Fill(band, colours_.band);
        QPen pattern(colours_.bandInk, 0.6);
        // The lozenges are centred at y 28, 32, 36 and 40, since 44 fails the test against 43.5;
        // the band outline is stroked after them so it stays on top.
        for (qreal y = 28.0; y < kHeight; y += 4.0) {
            QPainterPath lozenge;
            lozenge.moveTo(cx, y - 1.6);
            lozenge.lineTo(cx + 2.2, y);
            lozenge.lineTo(cx, y + 1.6);
            lozenge.lineTo(cx - 2.2, y);
            lozenge.closeSubpath();
            p_.fillPath(lozenge, colours_.bandInk);
        }
        p_.strokePath(band, Line());

        // Collar: ermine for the king, a lace ruff for the queen, a plain one for the jack.
        QPainterPath collar;
        collar.moveTo(cx - 9.5, 26.5);
        collar.quadTo(cx, 31.5, cx + 9.5, 26.5);
        collar.lineTo(cx + 6.0, 23.5);
        collar.quadTo(cx, 26.5, cx - 6.0, 23.5);
        collar.closeSubpath();
        Fill(collar, Qt::white);
        // Four ermine spots sit at x offsets of 2.5 and 6.5 on each side; from y = 27.4 - 0.15 *
        // |x|, the inner ones fall at about 27.0 and the outer ones at 26.4.
        if (rank_ == 13) {
            p_.setPen(Qt::NoPen);
            p_.setBrush(kInk);
            for (qreal x : {-6.5, -2.5, 2.5, 6.5}) {
                p_.drawEllipse(QPointF(cx + x, 26.4 + std::abs(x) * -0.15 + 1.0), 0.45, 0.7);
            }
            p_.setBrush(Qt::NoBrush);
        } else if (rank_ == 12) {
            QPen lace(colours_.robe, 0.45);
            // Eight lace strokes, for x = -7 to 7 in steps of 2, each spreading outward toward its
            // lower end.
            for (qreal x = -7.0; x <= 7.0; x += 2.0) {
                p_.strokePath(Segment(QPointF(cx + x * 0.85, 24.8 + std::abs(x) * -0.1),
                                      QPointF(cx + x, 27.6 - std::abs(x) * 0.12)),
                              lace);
            }
        }
        // A gold chain with a jewel on the chest.
        QPainterPath chain;
        chain.moveTo(cx - 7.0, 28.5);
        chain.quadTo(cx, 35.5, cx + 7.0, 28.5);
        p_.strokePath(chain, QPen(kGold, 0.9));
        p_.setPen(Line(0.4));
        // The chest jewel is blue for the queen and red for the king and jack.
        p_.setBrush(rank_ == 12 ? kBlue : kRed);
        p_.drawEllipse(QPointF(cx, 32.4), 1.3, 1.3);
        p_.setBrush(Qt::NoBrush);
    }

    QPainterPath StripeAcross(int side, qreal y) const {
        return Segment(QPointF(cx + side * 8.4, y), QPointF(cx + side * 13.3, y + 1.2));
    }

    static QPainterPath Segment(QPointF a, QPointF b) {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(b);
        return path;
    }

    void PaintHead() {
        const QPointF face(cx, 16.0);
        // Hair behind the face: long for the queen, short for the others.
        QPainterPath hair;
        // The queen's hair is a long shape reaching y 26 and 9 wide on each side at the bottom;
        // the other ranks get an ellipse centred just above the face.
        if (rank_ == 12) {
            hair.moveTo(cx - 5.5, 11.0);
            hair.cubicTo(cx - 8.5, 16.0, cx - 8.0, 22.0, cx - 9.0, 26.0);
            hair.lineTo(cx + 9.0, 26.0);
            hair.cubicTo(cx + 8.0, 22.0, cx + 8.5, 16.0, cx + 5.5, 11.0);
            hair.closeSubpath();
        } else {
            hair.addEllipse(face + QPointF(0, -0.8), 5.6, 6.4);
        }
        Fill(hair, colours_.hair);
        if (rank_ == 12) {
            for (int side : {-1, 1}) {
                QPainterPath lock;
                lock.moveTo(cx + side * 5.5, 14.0);
                lock.quadTo(cx + side * 7.0, 19.0, cx + side * 6.5, 24.5);
                p_.strokePath(lock, QPen(colours_.hair.darker(140), 0.4));
            }
        }

        // Drawn after the hair so the face sits in front of it.
        QPainterPath head;
        head.addEllipse(face, 4.1, 5.1);
        Fill(head, kSkin);

        // Eyes, brows, nose and mouth.
        p_.setPen(Qt::NoPen);
        p_.setBrush(kInk);
        for (int side : {-1, 1}) p_.drawEllipse(face + QPointF(side * 1.6, -0.4), 0.5, 0.45);
        p_.setBrush(Qt::NoBrush);
        const QPen fine = Line(0.35);
        for (int side : {-1, 1}) {
            p_.strokePath(
                Segment(face + QPointF(side * 0.7, -1.6), face + QPointF(side * 2.6, -1.8)), fine);
        }
        QPainterPath nose;
        nose.moveTo(face + QPointF(0.1, -0.6));
        nose.lineTo(face + QPointF(0.6, 1.6));
        nose.lineTo(face + QPointF(-0.2, 1.8));
        p_.strokePath(nose, fine);

        // The king's beard runs from one cheek down to the chin and back up through a point under
        // the mouth, so only the band between the two curves is filled. The moustache goes on over
        // it, and the other ranks get a red mouth instead.
        if (rank_ == 13) {
            // Beard and moustache.
            QPainterPath beard;
            beard.moveTo(face + QPointF(-4.0, 0.8));
            beard.quadTo(face + QPointF(-3.6, 6.5), face + QPointF(0, 7.6));
            beard.quadTo(face + QPointF(3.6, 6.5), face + QPointF(4.0, 0.8));
            beard.quadTo(face + QPointF(2.5, 3.4), face + QPointF(0, 2.6));
            beard.quadTo(face + QPointF(-2.5, 3.4), face + QPointF(-4.0, 0.8));
            beard.closeSubpath();
            Fill(beard, colours_.hair, 0.4);
            QPainterPath moustache;
            moustache.moveTo(face + QPointF(-2.4, 3.4));
            moustache.quadTo(face + QPointF(0, 1.9), face + QPointF(2.4, 3.4));
            p_.strokePath(moustache,
                          QPen(colours_.hair.darker(130), 0.6, Qt::SolidLine, Qt::RoundCap));
        } else {
            QPainterPath mouth;
            mouth.moveTo(face + QPointF(-1.2, 3.0));
            mouth.quadTo(face + QPointF(0, 3.7), face + QPointF(1.2, 3.0));
            p_.strokePath(mouth, QPen(kRed, 0.55, Qt::SolidLine, Qt::RoundCap));
        }

        // Any rank other than 12 and 13 gets the jack's cap.
        switch (rank_) {
            case 13:
                PaintKingCrown(face);
                break;
            case 12:
                PaintQueenCrown(face);
                break;
            default:
                PaintJackCap(face);
                break;
        }
    }

    void PaintKingCrown(QPointF face) {
        QPainterPath crown;
        // base is y 12; the crown's three points reach y 5, 4 and 5, and each white ball sits 0.4
        // above its point.
        const qreal base = face.y() - 4.0;
        crown.moveTo(cx - 5.2, base);
        crown.lineTo(cx - 5.8, base - 7.0);
        crown.lineTo(cx - 3.0, base - 3.6);
        crown.lineTo(cx, base - 8.0);
        crown.lineTo(cx + 3.0, base - 3.6);
        crown.lineTo(cx + 5.8, base - 7.0);
        crown.lineTo(cx + 5.2, base);
        crown.closeSubpath();
        Fill(crown, kGold);
        QPainterPath rim;
        // The rim is filled after the points so it covers their lower ends; its three jewels go on
        // last.
        rim.addRect(QRectF(cx - 5.4, base - 2.0, 10.8, 2.2));
        Fill(rim, kGold, 0.4);
        p_.setPen(Line(0.3));
        for (qreal x : {-5.8, 0.0, 5.8}) {
            p_.setBrush(Qt::white);
            p_.drawEllipse(QPointF(cx + x, base - (x == 0.0 ? 8.4 : 7.4)), 0.8, 0.8);
        }
        p_.setBrush(kRed);
        p_.drawEllipse(QPointF(cx, base - 0.9), 0.9, 0.8);
        p_.setBrush(kBlue);
        p_.drawEllipse(QPointF(cx - 3.3, base - 0.9), 0.7, 0.7);
        p_.drawEllipse(QPointF(cx + 3.3, base - 0.9), 0.7, 0.7);
        p_.setBrush(Qt::NoBrush);
    }

    void PaintQueenCrown(QPointF face) {
        // The queen's crown sits slightly higher, at base 11.8: a row of rounded arches with
        // pearls on the outer and middle peaks.
        const qreal base = face.y() - 4.2;
        QPainterPath crown;
        crown.moveTo(cx - 4.8, base);
        crown.quadTo(cx - 5.2, base - 3.5, cx - 3.6, base - 4.5);
        crown.quadTo(cx - 2.4, base - 2.8, cx - 1.2, base - 4.0);
        crown.quadTo(cx, base - 6.0, cx + 1.2, base - 4.0);
        crown.quadTo(cx + 2.4, base - 2.8, cx + 3.6, base - 4.5);
        crown.quadTo(cx + 5.2, base - 3.5, cx + 4.8, base);
        crown.closeSubpath();
        Fill(crown, kGold, 0.4);
        p_.setPen(Line(0.3));
        p_.setBrush(kRed);
        p_.drawEllipse(QPointF(cx, base - 1.6), 0.9, 0.9);
        p_.setBrush(Qt::white);
        for (int side : {-1, 1}) p_.drawEllipse(QPointF(cx + side * 3.6, base - 4.9), 0.6, 0.6);
        p_.drawEllipse(QPointF(cx, base - 6.3), 0.7, 0.7);
        p_.setBrush(Qt::NoBrush);
    }

    void PaintJackCap(QPointF face) {
        // The cap's base is y 12.4; the feather is filled in the robe colour and rises to about y
        // 1.4, beside the top of the cap.
        const qreal base = face.y() - 3.6;
        QPainterPath cap;
        cap.moveTo(cx - 6.5, base);
        cap.quadTo(cx - 6.5, base - 6.5, cx + 1.0, base - 6.0);
        cap.quadTo(cx + 7.5, base - 5.0, cx + 6.5, base);
        cap.closeSubpath();
        Fill(cap, colours_.cap);
        QPainterPath brim;
        brim.addRect(QRectF(cx - 6.8, base - 1.6, 13.6, 2.0));
        Fill(brim, kGold, 0.4);
        // A feather standing up from the side of the cap.
        QPainterPath feather;
        feather.moveTo(cx + 4.0, base - 4.5);
        feather.cubicTo(cx + 6.5, base - 8.0, cx + 5.0, base - 10.5, cx + 1.5, base - 11.0);
        feather.cubicTo(cx + 3.5, base - 9.0, cx + 3.0, base - 7.0, cx + 2.2, base - 5.5);
        feather.closeSubpath();
        Fill(feather, colours_.robe, 0.4);
    }

    // The king's sword and the jack's halberd stand behind the shoulder.
    void PaintItemBehind() {
        // x = 31 puts the item 15 to the right of the figure's middle, beyond the shoulder, before
        // any mirroring.
        constexpr qreal x = 31.0;
        if (rank_ == 13) {
            QPainterPath blade;
            // The blade runs from y 30 up to a point at 2.5, with a darker line down its middle.
            blade.moveTo(x - 1.2, 30.0);
            blade.lineTo(x - 1.2, 5.0);
            blade.lineTo(x, 2.5);
            blade.lineTo(x + 1.2, 5.0);
            blade.lineTo(x + 1.2, 30.0);
            blade.closeSubpath();
            Fill(blade, kSteel);
            p_.strokePath(Segment(QPointF(x, 5.0), QPointF(x, 29.0)),
                          QPen(QColor(150, 156, 170), 0.4));
        } else if (rank_ == 11) {
            QPainterPath pole;
            // The pole runs from y 9 to 9 + 35.5 = 44.5, past the clipped edge; the steel head and
            // the two-sided axe blade sit above y 11.5.
            pole.addRect(QRectF(x - 0.7, 9.0, 1.4, kHeight - 8.0));
            Fill(pole, kWood, 0.4);
            QPainterPath head;
            head.moveTo(x, 1.5);
            head.lineTo(x + 1.0, 9.5);
            head.lineTo(x - 1.0, 9.5);
            head.closeSubpath();
            Fill(head, kSteel, 0.4);
            QPainterPath axe;
            axe.moveTo(x + 0.7, 5.5);
            axe.lineTo(x + 3.5, 4.5);
            axe.quadTo(x + 6.5, 8.0, x + 3.5, 11.5);
            axe.lineTo(x + 0.7, 10.5);
            axe.closeSubpath();
            axe.moveTo(x - 0.7, 7.0);
            axe.lineTo(x - 3.5, 8.0);
            axe.lineTo(x - 0.7, 9.0);
            axe.closeSubpath();
            Fill(axe, kSteel, 0.4);
        }
    }

    // The hand holding the item, and the queen's flower.
    void PaintItemFront() {
        constexpr qreal x = 31.0;
        // The king's guard sits across the blade's lower end at y 30, just above the hand.
        if (rank_ == 13) {
            QPainterPath guard;
            guard.addRect(QRectF(x - 3.5, 29.2, 7.0, 1.6));
            Fill(guard, kGold, 0.4);
        } else if (rank_ == 12) {
            QPainterPath stem;
            stem.moveTo(x - 1.0, 33.0);
            stem.quadTo(x + 1.5, 24.0, x, 15.0);
            p_.strokePath(stem, QPen(kLeaf, 0.8));
            QPainterPath leaf;
            leaf.moveTo(x + 0.4, 24.0);
            leaf.quadTo(x + 4.5, 20.5, x + 5.0, 23.0);
            leaf.quadTo(x + 3.5, 25.5, x + 0.4, 24.0);
            Fill(leaf, kLeaf, 0.3);
            // Five petals, each an ellipse 2 above the centre, turned by a multiple of 72 degrees
            // about the flower at (31, 13.5); save and restore undo each turn.
            for (int petal = 0; petal < 5; ++petal) {
                p_.save();
                p_.translate(x, 13.5);
                p_.rotate(petal * 72.0);
                QPainterPath leafShape;
                leafShape.addEllipse(QPointF(0, -2.0), 1.5, 2.1);
                Fill(leafShape, kRed, 0.3);
                p_.restore();
            }
            p_.setPen(Line(0.3));
            p_.setBrush(kGold);
            p_.drawEllipse(QPointF(x, 13.5), 1.1, 1.1);
            p_.setBrush(Qt::NoBrush);
        }
        // Every rank gets the hand at (31, 32.5), drawn last so it grips the sword, pole or flower
        // stem.
        QPainterPath hand;
        hand.addEllipse(QPointF(x, 32.5), 2.2, 1.8);
        Fill(hand, kSkin, 0.4);
    }

    // A reference to the caller's painter, which must outlive this object; PaintCourtPicture
    // creates one per half as a temporary.
    QPainter& p_;
    Suit suit_;
    int rank_;
    Palette colours_;
};

}  // namespace

void PaintCourtPicture(QPainter& painter, Suit suit, int rank) {
    // Shrinking the frame by half a pixel gives the area inside its stroke, x 14 to 52 and y 7 to
    // 94, so each half is 38 x 43.5, matching kWidth and kHeight.
    const QRectF inside = kFrame.adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF upperHalf(inside.left(), inside.top(), inside.width(), inside.height() / 2);
    for (int half = 0; half < 2; ++half) {
        painter.save();
        // Turning half a turn about the card's centre maps (x, y) to (66 - x, 101 - y), so the
        // upper half's y 7 to 50.5 becomes 50.5 to 94, exactly the lower half.
        if (half == 1) {
            painter.translate(kCardWidth, kCardHeight);
            painter.rotate(180);
        }
        // The clip is set before the translate, so it is in card coordinates and cuts anything
        // HalfFigure draws past its edges.
        painter.setClipRect(upperHalf);
        painter.translate(upperHalf.topLeft());
        HalfFigure(painter, suit, rank).Paint();
        painter.restore();
    }
    const QColor ink = SuitColour(suit);
    // Drawn after both halves so the dividing line at y 50.5 covers the seam, reaching out to the
    // frame's outer edges.
    painter.strokePath(
        [&] {
            QPainterPath middle;
            middle.moveTo(kFrame.left(), kCardHeight / 2.0);
            middle.lineTo(kFrame.right(), kCardHeight / 2.0);
            return middle;
        }(),
        QPen(kInk, 0.6));
    QPainterPath frame;
    frame.addRect(kFrame);
    // The frame in the suit's colour goes on last, over the ends of the dividing line.
    painter.strokePath(frame, QPen(ink, 1.0));
}

}  // namespace tessary::cardart
