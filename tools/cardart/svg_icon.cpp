/*
 * Writes the program icon as SVG by pointing a QSvgGenerator at an in-memory buffer and running
 * PaintProgramIcon on a 256-unit square, then returning the buffer's bytes.
 */
#include "tools/cardart/svg_icon.h"

#include "art/program_icon.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace tessary::cardart {

QByteArray DrawProgramIconSvg() {
    constexpr int kSize = 256;
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kSize, kSize));
    svg.setResolution(96);  // so that its stated size is 256 pixels at 96 dpi
    svg.setViewBox(QRect(0, 0, kSize, kSize));
    svg.setTitle(QStringLiteral("Tessary"));
    svg.setDescription(QStringLiteral("A pyramid of cards on a green tile"));
    {
        // The painter must end before the buffer is read, so the SVG is complete.
        QPainter painter(&svg);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintProgramIcon(painter, kSize);
    }
    return buffer.data();
}

}  // namespace tessary::cardart
