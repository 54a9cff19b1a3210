#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

#include <functional>

namespace tessary::cardart {

// Every picture is drawn at this many times its final size and then averaged
// down, so thin lines and small shapes come out smooth and the same on every run.
inline constexpr int kSupersample = 4;

// Calls draw with a painter whose coordinates are final output pixels (the
// painter is scaled up by kSupersample) and returns the averaged picture.
QImage RenderSupersampled(QSize size, const std::function<void(QPainter&)>& draw);

}  // namespace tessary::cardart
