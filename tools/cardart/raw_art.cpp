// tessary_rawart <in.png> <out.raw> [<in.png> <out.raw> ...]: writes pictures
// as raw pixels the game can use straight from its resources, with no image
// decoding at start-up. The file is the magic "TRAW", then width, height and
// the QImage format as 32-bit little-endian numbers, then the rows of 32-bit
// pixels.
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>

namespace {

bool WriteRaw(const char* in, const char* out) {
    QImage image(QString::fromLocal8Bit(in));
    if (image.isNull()) {
        std::fprintf(stderr, "tessary_rawart: cannot read %s\n", in);
        return false;
    }
    // Opaque pictures in the format the window paints fastest; pictures with
    // transparency keep it.
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    QFile file(QString::fromLocal8Bit(out));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "tessary_rawart: cannot write %s\n", out);
        return false;
    }
    const quint32 header[3] = {qToLittleEndian(quint32(image.width())),
                               qToLittleEndian(quint32(image.height())),
                               qToLittleEndian(quint32(image.format()))};
    bool ok = file.write("TRAW", 4) == 4 &&
              file.write(reinterpret_cast<const char*>(header), sizeof header) == sizeof header;
    for (int y = 0; ok && y < image.height(); ++y) {
        const qint64 row = qint64(image.width()) * 4;
        ok = file.write(reinterpret_cast<const char*>(image.constScanLine(y)), row) == row;
    }
    if (!ok || !file.flush()) {
        std::fprintf(stderr, "tessary_rawart: writing %s failed\n", out);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 != 1) {
        std::fprintf(stderr, "usage: %s <in.png> <out.raw> [<in.png> <out.raw> ...]\n", argv[0]);
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!WriteRaw(argv[i], argv[i + 1])) return 1;
    }
    return 0;
}
