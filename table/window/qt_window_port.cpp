#include "table/window/qt_window_port.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cmath>

#include "table/model/layout.h"
#include "table/window/table_fonts.h"
#include "table/window/table_view.h"

namespace tessary {

namespace {

constexpr double kFallbackRefreshRate = 60;

}  // namespace

QtWindowPort::QtWindowPort(QWidget& window) : window_(window) {}

QSize QtWindowPort::FrameExtra() const {
    return window_.frameGeometry().size() - window_.geometry().size();
}

void QtWindowPort::Yield(YieldKind kind) {
    if (closing_) return;
    if (kind == YieldKind::Plain) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    // Steps are paced by deadlines one display frame apart, counted from
    // the start of each step, so painting takes nothing away from the pace
    // and a step lasts one frame, not a frame plus the paint.
    const qint64 frame = FrameNanoseconds();
    if (!pace_.isValid()) pace_.start();
    const qint64 now = pace_.nsecsElapsed();
    const bool shown = table_ != nullptr && table_->isVisible() && table_->RepaintChanged();
    if (kind == YieldKind::AnimationStep && !shown) {
        // The step moved nothing by a whole pixel: there is nothing new to
        // show for a frame, so the move goes on at once instead of creeping.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    // A new move (or one held up by the window system) starts a fresh beat.
    nextStepNs_ =
        nextStepNs_ > now && nextStepNs_ - now <= frame ? nextStepNs_ + frame : now + frame;
    HoldUntil(nextStepNs_);
}

qint64 QtWindowPort::FrameNanoseconds() const {
    const QScreen* screen = window_.screen();
    double rate = screen != nullptr ? screen->refreshRate() : 0;
    if (!(rate >= 1)) rate = kFallbackRefreshRate;
    return std::llround(1e9 / rate);
}

void QtWindowPort::HoldUntil(qint64 deadlineNs) {
    // Paints, resizes and exposes get through meanwhile; the player's input
    // waits in the window system's queue until the move is over.
    constexpr qint64 kMillisecond = 1000000;
    while (!closing_) {
        const qint64 left = deadlineNs - pace_.nsecsElapsed();
        if (left <= 0) break;
        if (left < kMillisecond) {
            // The last fraction of a millisecond: too short for a timer.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            continue;
        }
        QEventLoop wait;
        QTimer::singleShot(std::chrono::milliseconds(left / kMillisecond), Qt::PreciseTimer, &wait,
                           &QEventLoop::quit);
        // A loop that ends without its timer means the program is quitting.
        if (wait.exec(QEventLoop::ExcludeUserInputEvents) != 0) break;
    }
}

void QtWindowPort::PaintBeforeModal() {
    if (table_ != nullptr && table_->isVisible()) table_->RepaintChanged();
}

double QtWindowPort::ClientWidth() const {
    return table_ != nullptr ? table_->width() * kTwipsPerPixel : 0;
}

double QtWindowPort::ClientHeight() const {
    return table_ != nullptr ? table_->height() * kTwipsPerPixel : 0;
}

bool QtWindowPort::Minimized() const {
    return (window_.windowState() & Qt::WindowMinimized) != 0;
}

bool QtWindowPort::Maximized() const {
    return (window_.windowState() & Qt::WindowMaximized) != 0;
}

bool QtWindowPort::Visible() const {
    return window_.isVisible();
}

TwipSize QtWindowPort::OuterSize() const {
    const QSize outer = window_.frameGeometry().size();
    return {outer.width() * kTwipsPerPixel, outer.height() * kTwipsPerPixel};
}

void QtWindowPort::SetOuterSize(TwipSize size) {
    const QSize outer(TwipsToPixels(size.Width), TwipsToPixels(size.Height));
    window_.resize(outer - FrameExtra());
}

double QtWindowPort::WindowTop() const {
    return window_.pos().y() * kTwipsPerPixel;
}

void QtWindowPort::SetWindowTop(double top) {
    window_.move(window_.pos().x(), TwipsToPixels(top));
}

TwipSize QtWindowPort::MeasureMessage(std::string_view text, int pointSize) const {
    QString caption = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QFontMetrics metrics(MessageFont(pointSize));
    const QRect fitted =
        metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignCenter, caption);
    return {fitted.width() * kTwipsPerPixel, fitted.height() * kTwipsPerPixel};
}

}  // namespace tessary
