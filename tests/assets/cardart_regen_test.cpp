// The generator redraws every committed picture pixel for pixel, and writes
// nothing that is not committed.

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Qt's raster engine rounds semi-transparent pixels a little differently
// depending on the processor's vector units (one step of 255 on an edge
// pixel); a redraw counts as the same picture within that.
constexpr int kChannelTolerance = 2;

bool SamePixel(QRgb a, QRgb b, int tolerance = kChannelTolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance &&
           std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

int RunGenerator(const QStringList& arguments, QString* errors) {
    QProcess generator;
    generator.start(QStringLiteral(TESSARY_CARDART), arguments);
    if (!generator.waitForFinished(120000)) return -1;
    *errors = QString::fromLocal8Bit(generator.readAllStandardError());
    return generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
}

// Every picture and vector file below folder, as paths relative to it.
QStringList ArtFiles(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.png"), QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CardArtRegeneration : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        out_ = new QTemporaryDir;
        ASSERT_TRUE(out_->isValid());
        QString errors;
        ASSERT_EQ(RunGenerator({out_->path()}, &errors), 0) << errors.toStdString();
    }
    static void TearDownTestSuite() {
        delete out_;
        out_ = nullptr;
    }
    static QString Drawn(const QString& name) { return QDir(out_->path()).filePath(name); }
    static QString Committed(const QString& name) {
        return QDir(QStringLiteral(TESSARY_ASSETS_DIR)).filePath(name);
    }
    static QTemporaryDir* out_;
};

QTemporaryDir* CardArtRegeneration::out_ = nullptr;

TEST_F(CardArtRegeneration, WritesExactlyTheCommittedFiles) {
    const QStringList committed = ArtFiles(QStringLiteral(TESSARY_ASSETS_DIR));
    const QStringList drawn = ArtFiles(out_->path());
    EXPECT_EQ(drawn.join(' ').toStdString(), committed.join(' ').toStdString());
    // The icon at every size a desktop asks for, and as vectors.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(committed.contains(QStringLiteral("icons/tessary-%1.png").arg(size))) << size;
    }
    EXPECT_TRUE(committed.contains(QStringLiteral("icons/tessary.svg")));
}

TEST_F(CardArtRegeneration, ReproducesEveryCommittedPicture) {
    const QStringList committed = ArtFiles(QStringLiteral(TESSARY_ASSETS_DIR));
    int pictures = 0;
    for (const QString& name : committed) {
        if (!name.endsWith(QStringLiteral(".png"))) continue;
        ++pictures;
        SCOPED_TRACE(name.toStdString());
        const QImage want = QImage(Committed(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage got = QImage(Drawn(name)).convertToFormat(QImage::Format_ARGB32);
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
    EXPECT_GE(pictures, 17);
}

// The vector icon is plain text written from exact coordinates: it comes out
// byte for byte the same.
TEST_F(CardArtRegeneration, ReproducesTheVectorIcon) {
    const QByteArray want = ReadAll(Committed(QStringLiteral("icons/tessary.svg")));
    ASSERT_FALSE(want.isEmpty());
    EXPECT_EQ(ReadAll(Drawn(QStringLiteral("icons/tessary.svg"))), want);
}

// ... and it is the same drawing as the largest picture: rendered by Qt's own
// SVG renderer at 256 pixels it matches, give or take the antialiasing of
// edges.
TEST_F(CardArtRegeneration, VectorIconShowsTheSameDrawingAsThePictures) {
    QSvgRenderer svg(Committed(QStringLiteral("icons/tessary.svg")));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 256, 256));
    QImage rendered(256, 256, QImage::Format_ARGB32);
    rendered.fill(Qt::transparent);
    {
        QPainter painter(&rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
    }
    const QImage picture = QImage(Committed(QStringLiteral("icons/tessary-256.png")))
                               .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), rendered.size());
    int close = 0;
    int far = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb a = rendered.pixel(x, y);
            const QRgb b = picture.pixel(x, y);
            if (SamePixel(a, b, 8)) ++close;
            if (!SamePixel(a, b, 128)) ++far;
        }
    }
    EXPECT_GT(close, 256 * 256 * 99 / 100);
    EXPECT_EQ(far, 0);
}

TEST(CardArtGenerator, RefusesAMissingFolderArgument) {
    QString errors;
    EXPECT_NE(RunGenerator({}, &errors), 0);
    EXPECT_FALSE(errors.isEmpty());
}

}  // namespace
