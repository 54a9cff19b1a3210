// tessary_rawart <in.png> <out.raw>: writes a picture as raw pixels the game
// can use straight from its resources, with no image decoding at start-up.
// The file is the magic "TRAW", then width, height and the QImage format as
// 32-bit little-endian numbers, then the rows of 32-bit pixels.
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in.png> <out.raw>\n", argv[0]);
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    // Opaque pictures in the format the window paints fastest; pictures with
    // transparency keep it.
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    const quint32 header[3] = {qToLittleEndian(quint32(image.width())),
                               qToLittleEndian(quint32(image.height())),
                               qToLittleEndian(quint32(image.format()))};
    bool ok = out.write("TRAW", 4) == 4 &&
              out.write(reinterpret_cast<const char*>(header), sizeof header) == sizeof header;
    for (int y = 0; ok && y < image.height(); ++y) {
        const qint64 row = qint64(image.width()) * 4;
        ok = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), row) == row;
    }
    if (!ok || !out.flush()) {
        std::fprintf(stderr, "%s: writing %s failed\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
