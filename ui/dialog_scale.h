#pragma once

#include <QRect>
#include <QSize>

class QFont;

namespace tessary {

// The dialogs are laid out in twips for the classic 9-point dialog font,
// 12 pixels high at 96 dots per inch. A desktop set to larger text gets the
// whole layout drawn larger by the ratio of its font's height to that of
// the same font at the design size, as the system the layout comes from
// enlarged its dialogs with its "large fonts" setting: the text keeps the
// player's size and still fits its place. Smaller text keeps the layout as
// drawn. At least 1.
double DialogScale(const QFont& font);

// Twips of a dialog's layout in pixels, at the dialog's scale. At scale 1
// these are exactly the plain conversion of every length on its own.
class DialogUnits {
  public:
    explicit DialogUnits(double scale = 1.0);

    double Scale() const { return scale_; }
    int Pixels(double twips) const;
    QSize Size(int width, int height) const;
    QRect Rect(int left, int top, int width, int height) const;

  private:
    double scale_;
};

}  // namespace tessary
