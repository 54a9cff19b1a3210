#pragma once

#include <cstdint>
#include <string_view>

namespace tessary {

// How long a yield to the window lasts.
enum class YieldKind {
    AnimationStep,  // one step of a card move: shown for one display frame
    ShakeStep,      // one move of a window shake
    Plain,          // let pending events through, no pacing
};

struct TwipSize {
    double Width = 0;
    double Height = 0;
};

// The one small interface between the table model and a real window (or a
// recording fake in tests and the replay tool). Sizes and positions in twips.
class WindowPort {
  public:
    virtual ~WindowPort() = default;

    // Let the window handle pending events (paint, resize), never player input.
    virtual void Yield(YieldKind kind) = 0;

    virtual double ClientWidth() const = 0;
    virtual double ClientHeight() const = 0;
    virtual bool Minimized() const = 0;
    virtual bool Maximized() const = 0;
    virtual bool Visible() const = 0;
    virtual TwipSize OuterSize() const = 0;
    virtual void SetOuterSize(TwipSize size) = 0;
    virtual double WindowTop() const = 0;
    virtual void SetWindowTop(double top) = 0;

    // Size of a message label fitted to its text ("ＭＳ 明朝", bold italic).
    virtual TwipSize MeasureMessage(std::string_view text, int pointSize) const = 0;
};

}  // namespace tessary
