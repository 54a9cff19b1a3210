// The help viewer against help files made to hang or crash it: markup
// that is slow to read, files that are too large or not files at all, and
// pictures that are not what they seem. These tests run under a timeout:
// a reader that is not linear, or a read that blocks, fails them.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

#include "app/helpviewer/bounded_file.h"
#include "app/helpviewer/help_document.h"
#include "app/helpviewer/help_image.h"
#include "app/helpviewer/help_markup.h"
#include "app/helpviewer/help_page.h"
#include "app/helpviewer/help_window.h"
#include "tests/app/helpviewer/markup_depth.h"
#include "tests/support/file_bytes.h"
#include "tests/support/qstring_print.h"

namespace tessary {
namespace {

using test::WriteBytes;

// Encodes a solid image of the given size as PNG bytes in memory, so the tests can make small or
// oversized pictures on the fly.
QByteArray Png(QSize size, QColor color = Qt::darkGreen) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

using test::Depth;

// One case: a label, the markup, and how many topics reading it must yield.
struct SlowMarkup {
    const char* what;
    QString text;
    std::size_t topics;
};

// Markup that took a quadratic (or worse) time to read, or gave the page a
// nesting its layout cannot bear. Read now in one pass, with the nesting
// within the bound.
TEST(HelpFileMarkup, ReadsMarkupMadeToBeSlowAtOnceAndKeepsItsNestingShallow) {
    const QString open = QStringLiteral("<section id=\"contents\">");
    const QString close = QStringLiteral("</section>");
    // Each section tag is 16 characters, so 61440 of them make 983040 characters, which is 960 K.
    // Sections that never end yield no topic. An unclosed quote or comment swallows everything
    // after it, the closing tag included, so those cases end with no topic either.
    const SlowMarkup cases[] = {
        {"960 KB of sections never ended", QStringLiteral("<section id=\"a\">").repeated(61440), 0},
        {"200,000 headings never ended", open + QStringLiteral("<h1>").repeated(200000) + close, 1},
        {"2,000 nested tables",
         open + QStringLiteral("<table><tr><td>").repeated(2000) + u'x' + close, 1},
        {"200,000 bold starts", open + QStringLiteral("<b>").repeated(200000) + u'x' + close, 1},
        {"200,000 list items without a list",
         open + QStringLiteral("<li>x").repeated(200000) + close, 1},
        {"100,000 quoted values holding '>'",
         open + QStringLiteral("<a title=\"1>2\">").repeated(100000) + close, 1},
        {"one quote never closed",
         open + QStringLiteral("<p title=\"x") + QStringLiteral("<p>x</p>").repeated(100000) +
             close,
         0},
        {"100,000 comments never closed", open + QStringLiteral("<!-- x").repeated(100000) + close,
         0},
        {"100,000 end tags of nothing", open + QStringLiteral("</div>").repeated(100000) + close,
         1},
    };
    // Each case must finish within the test's timeout, and every topic that is kept must stay
    // within kMaxHelpNesting.
    for (const SlowMarkup& c : cases) {
        const HelpDocument document = ParseHelpDocument(c.text);
        ASSERT_EQ(document.Topics.size(), c.topics) << c.what;
        for (const HelpTopic& topic : document.Topics) {
            EXPECT_LE(Depth(topic.Html), kMaxHelpNesting) << c.what;
        }
    }
}

// A temporary top folder holding help/ and help/sub, with a 5×5 outside.png beside help/. Names
// that climb out of the help folder therefore reach a real picture, and the tests can show it is
// refused.
class HelpFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(top_.isValid());
        ASSERT_TRUE(QDir(top_.path()).mkpath(QStringLiteral("help/sub")));
        ASSERT_TRUE(WriteBytes(Outside("outside.png"), Png({5, 5})));
    }
    // Folder is the help folder. In names a file inside it, and Outside names one next to it in
    // the top folder.
    QString Folder() const { return top_.filePath(QStringLiteral("help")); }
    QString In(const char* name) const { return Folder() + u'/' + QString::fromUtf8(name); }
    QString Outside(const char* name) const { return top_.filePath(QString::fromUtf8(name)); }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir top_;
};

// A valid help file of the given size: one topic, padded with text.
QByteArray HelpFileOfSize(qint64 size) {
    // The head and tail are fixed, and the body of 'a's fills the rest, so the result is exactly
    // size bytes. The size must be at least the head and tail together.
    const QByteArray head = "<section id=\"contents\"><h1>Big</h1><p>";
    const QByteArray tail = "</p></section>\n";
    QByteArray body(size - head.size() - tail.size(), 'a');
    // Every 81st byte is a blank, giving 80-letter words instead of one endless word.
    for (qsizetype i = 80; i < body.size(); i += 81) body[i] = ' ';
    return head + body + tail;
}

struct FileCase {
    const char* what;
    const char* name;
    HelpLoadResult result;
};

TEST_F(HelpFolder, AHelpFileIsReadWithinItsSizeLimitAndOnlyWhenItIsAFile) {
    ASSERT_TRUE(WriteBytes(In("limit.hlp"), HelpFileOfSize(kMaxHelpFileBytes)));
    ASSERT_TRUE(WriteBytes(In("over.hlp"), HelpFileOfSize(kMaxHelpFileBytes + 1)));
    ASSERT_TRUE(WriteBytes(In("ten.hlp"), HelpFileOfSize(10 * 1000 * 1000)));
    // A FIFO with no writer would block a plain open for reading. The loader has to return
    // Unreadable without waiting on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("fifo.hlp")).constData(), 0600), 0);
    // A symbolic link to a regular help file is accepted here, unlike the picture links tested
    // below.
    ASSERT_TRUE(QFile::link(In("limit.hlp"), In("link.hlp")));
    const FileCase cases[] = {
        {"at the limit", "limit.hlp", HelpLoadResult::Loaded},
        {"a link to a help file", "link.hlp", HelpLoadResult::Loaded},
        {"a byte over the limit", "over.hlp", HelpLoadResult::TooLarge},
        {"10 MB", "ten.hlp", HelpLoadResult::TooLarge},
        {"a FIFO without a writer", "fifo.hlp", HelpLoadResult::Unreadable},
        {"a folder", "sub", HelpLoadResult::Unreadable},
        {"missing", "missing.hlp", HelpLoadResult::Missing},
    };
    for (const FileCase& c : cases) {
        HelpDocument document;
        EXPECT_EQ(LoadHelpFile(In(c.name), document), c.result) << c.what;
        // Topics are filled in only when the load succeeds.
        EXPECT_EQ(document.Topics.empty(), c.result != HelpLoadResult::Loaded) << c.what;
    }
    HelpDocument device;
    // /dev/zero never ends, yet it is expected to be Unreadable rather than TooLarge, so it is
    // turned away as a non-file before any size check.
    EXPECT_EQ(LoadHelpFile(QStringLiteral("/dev/zero"), device), HelpLoadResult::Unreadable);
}

// The size field is invalid when no picture should load.
struct ImageCase {
    const char* what;
    QString source;
    QSize size;  // invalid: no picture
};

TEST_F(HelpFolder, PicturesComeOnlyFromRegularFilesBelowTheHelpFilesFolder) {
    ASSERT_TRUE(WriteBytes(In("pic.png"), Png({40, 30})));
    ASSERT_TRUE(WriteBytes(In("sub/pic.png"), Png({12, 8})));
    // One pixel wider than the side limit allows.
    ASSERT_TRUE(WriteBytes(In("wide.png"), Png({kMaxHelpImageSide + 1, 1})));
    // A valid 2×2 PNG followed by kMaxHelpImageBytes zero bytes. The picture is tiny, so only the
    // byte limit can turn the file away.
    QByteArray large = Png({2, 2});
    large.append(QByteArray(kMaxHelpImageBytes, '\0'));
    ASSERT_TRUE(WriteBytes(In("large.png"), large));
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("fifo.png")).constData(), 0600), 0);
    // Links to a picture, to a folder and to /dev/zero. Each is refused in the cases below.
    ASSERT_TRUE(QFile::link(In("pic.png"), In("link.png")));
    ASSERT_TRUE(QFile::link(In("sub"), In("linked")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), In("zero.png")));
    const QString dataUrl =
        QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Png({9, 4}).toBase64());
    const QString wideDataUrl = QStringLiteral("data:image/png;base64,") +
                                QString::fromLatin1(Png({1, kMaxHelpImageSide + 1}).toBase64());

    // An absolute path and a file: URL are refused even though both point at pic.png inside the
    // folder, so only relative names resolve.
    const ImageCase cases[] = {
        {"beside the help file", "pic.png", {40, 30}},
        {"in a folder below it", "sub/pic.png", {12, 8}},
        {"with a dot", "./sub/./pic.png", {12, 8}},
        {"a data: URL", dataUrl, {9, 4}},
        {"above the folder", "../outside.png", {}},
        {"in and out again", "sub/../../outside.png", {}},
        {"an absolute path", In("pic.png"), {}},
        {"a file: URL", QUrl::fromLocalFile(In("pic.png")).toString(), {}},
        {"/dev/zero", "/dev/zero", {}},
        {"a link to /dev/zero", "zero.png", {}},
        {"a FIFO", "fifo.png", {}},
        {"a link to a picture", "link.png", {}},
        {"through a linked folder", "linked/pic.png", {}},
        {"a folder", "sub", {}},
        {"missing", "missing.png", {}},
        {"a file over the size limit", "large.png", {}},
        {"a picture wider than the limit", "wide.png", {}},
        {"a data: picture taller than the limit", wideDataUrl, {}},
        {"a data: URL that is not base64", "data:image/png;base64,%%%%", {}},
        {"another host", "//localhost/pic.png", {}},
    };
    for (const ImageCase& c : cases) {
        const QImage image = LoadHelpImage(Folder(), QUrl(c.source));
        // A null image is compared as an invalid QSize.
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.size) << c.what;
    }
    // Without a folder, no file at all.
    EXPECT_TRUE(LoadHelpImage(QString(), QUrl(QStringLiteral("pic.png"))).isNull());
}

// The page's pictures, as the page's layout asks for them.
TEST_F(HelpFolder, APageReadsItsPicturesFromTheHelpFilesFolderNotTheCurrentOne) {
    // pic.png exists both in the help folder (40×30) and in the top folder (7×7), so a picture
    // read from the wrong folder would show as 7×7.
    ASSERT_TRUE(WriteBytes(In("pic.png"), Png({40, 30})));
    ASSERT_TRUE(WriteBytes(Outside("pic.png"), Png({7, 7})));
    // Given a picture it cannot show, the text widget would try the name in
    // the current folder itself, and wait there on a FIFO for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Outside("pipe.png")).constData(), 0600), 0);
    ASSERT_TRUE(WriteBytes(In("help.hlp"),
                           "<section id=\"contents\"><h1>Pictures</h1>"
                           "<img src=\"pic.png\"><img src=\"../outside.png\">"
                           "<img src=\"pipe.png\"></section>"));
    HelpDocument document;
    ASSERT_EQ(LoadHelpFile(In("help.hlp"), document), HelpLoadResult::Loaded);

    const QString before = QDir::currentPath();
    // The current folder becomes the top folder, where any lookup relative to it would find the
    // 7×7 picture and the FIFO.
    ASSERT_TRUE(QDir::setCurrent(top_.path()));
    HelpWindow window(std::move(document));
    window.show();
    // grab() lays out and paints the page, which makes the page request its pictures.
    window.grab();
    QTextDocument* page = window.Page()->document();
    const QVariant beside = page->resource(QTextDocument::ImageResource, QUrl("pic.png"));
    const QVariant above = page->resource(QTextDocument::ImageResource, QUrl("../outside.png"));
    // The current folder is restored before the checks, so every later test runs with the folder
    // it started with.
    QDir::setCurrent(before);

    EXPECT_EQ(beside.value<QImage>().size(), QSize(40, 30));
    const auto* shown = static_cast<const HelpPage*>(window.Page());
    EXPECT_FALSE(shown->MissingPicture().isNull());
    // A refused picture is replaced by the page's placeholder picture, not left empty.
    EXPECT_EQ(above.value<QImage>(), shown->MissingPicture());
}

TEST(HelpPage, ShowsNoMorePicturePixelsOnAPageThanItsAllowance) {
    // A picture 4096 pixels wide whose pixel count is half the page's allowance, rounded down by
    // the integer division.
    const QByteArray half = Png({4096, static_cast<int>(kMaxHelpPagePixels / 4096 / 2)}).toBase64();
    // The n parameter makes each URL distinct, so each request is a new resource holding the same
    // picture.
    const auto url = [&half](int n) {
        return QUrl(QStringLiteral("data:image/png;n=%1;base64,").arg(n) +
                    QString::fromLatin1(half));
    };
    // An empty folder, so only data: URLs can load.
    HelpPage page(QString{});
    const auto pictureSize = [&page](const QUrl& source) {
        return page.document()
            ->resource(QTextDocument::ImageResource, source)
            .value<QImage>()
            .size();
    };
    page.ShowHtml(QStringLiteral("<p>three pictures</p>"));
    // The pictures are charged against the allowance in the order they are requested. The first
    // two together fill it, so the third gets the placeholder.
    EXPECT_EQ(pictureSize(url(1)), QSize(4096, kMaxHelpPagePixels / 4096 / 2));
    EXPECT_EQ(pictureSize(url(2)), QSize(4096, kMaxHelpPagePixels / 4096 / 2));
    EXPECT_EQ(page.document()->resource(QTextDocument::ImageResource, url(3)).value<QImage>(),
              page.MissingPicture());
    // The next page has an allowance of its own.
    page.ShowHtml(QStringLiteral("<p>another page</p>"));
    EXPECT_EQ(pictureSize(url(3)), QSize(4096, kMaxHelpPagePixels / 4096 / 2));
}

}  // namespace
}  // namespace tessary
