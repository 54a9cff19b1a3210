// The generator redraws the committed pictures pixel for pixel.

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <cstdlib>

namespace {

constexpr std::array kPictures = {"spades.png",   "hearts.png", "clubs.png",
                                  "diamonds.png", "back.png",   "next.png",
                                  "end.png",      "icon.png",   "tessary.png"};

// Qt's raster engine rounds semi-transparent pixels a little differently
// depending on the processor's vector units (one step of 255 on an edge
// pixel); a redraw counts as the same picture within that.
constexpr int kChannelTolerance = 2;

bool SamePixel(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= kChannelTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= kChannelTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kChannelTolerance &&
           std::abs(qAlpha(a) - qAlpha(b)) <= kChannelTolerance;
}

int RunGenerator(const QStringList& arguments, QString* errors) {
    QProcess generator;
    generator.start(QStringLiteral(TESSARY_CARDART), arguments);
    if (!generator.waitForFinished(60000)) return -1;
    *errors = QString::fromLocal8Bit(generator.readAllStandardError());
    return generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
}

TEST(CardArtGenerator, ReproducesCommittedPictures) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QString errors;
    ASSERT_EQ(RunGenerator({out.path()}, &errors), 0) << errors.toStdString();

    const QDir committed(QStringLiteral(TESSARY_ASSETS_DIR));
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        const QImage want = QImage(committed.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage got =
            QImage(QDir(out.path()).filePath(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(want.isNull());
        ASSERT_FALSE(got.isNull());
        ASSERT_EQ(got.size(), want.size());
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < want.height(); ++y) {
            for (int x = 0; x < want.width(); ++x) {
                if (!SamePixel(got.pixel(x, y), want.pixel(x, y))) {
                    if (differing++ == 0) first = QPoint(x, y);
                }
            }
        }
        EXPECT_EQ(differing, 0) << "first difference at " << first.x() << "," << first.y();
    }
}

TEST(CardArtGenerator, RefusesAMissingFolderArgument) {
    QString errors;
    EXPECT_NE(RunGenerator({}, &errors), 0);
    EXPECT_FALSE(errors.isEmpty());
}

}  // namespace
