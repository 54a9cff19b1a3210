#include "app/helpviewer/help_page.h"

#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <utility>
#include <vector>

#include "app/helpviewer/help_image.h"

namespace tessary {

namespace {

constexpr int kMissingPictureSide = 16;
// The page's own colours: paper, ink and links as a browser's defaults.
const QColor kPaper(255, 255, 255);
const QColor kInk(0, 0, 0);
const QColor kLink(0, 0, 255);
// Where a picture's own size is kept in its format while it is drawn scaled.
constexpr int kOwnSizeProperty = QTextFormat::UserProperty + 1;

}  // namespace

HelpPage::HelpPage(QString imageFolder, QWidget* parent)
    : QTextBrowser(parent), imageFolder_(std::move(imageFolder)) {
    missingPicture_ =
        style()->standardIcon(QStyle::SP_FileIcon).pixmap(kMissingPictureSide).toImage();
    if (missingPicture_.isNull()) {
        missingPicture_ = QImage(kMissingPictureSide, kMissingPictureSide, QImage::Format_ARGB32);
        missingPicture_.fill(Qt::transparent);
    }
    QPalette paper = palette();
    paper.setColor(QPalette::Base, kPaper);
    paper.setColor(QPalette::Text, kInk);
    paper.setColor(QPalette::Link, kLink);
    setPalette(paper);
}

void HelpPage::SetStyleSheet(const QString& styleSheet) {
    // Links take their colour from the style sheet, not from the page's
    // palette; the help file's own rules come after and may change it.
    document()->setDefaultStyleSheet(QStringLiteral("a { color: %1; }\n").arg(kLink.name()) +
                                     styleSheet);
}

void HelpPage::ShowHtml(const QString& html) {
    pixelsLeft_ = kMaxHelpPagePixels;
    setHtml(html);
    ScalePictures();
}

void HelpPage::SetPictureScale(double scale) {
    if (scale <= 0 || scale == pictureScale_) return;
    pictureScale_ = scale;
    ScalePictures();
}

void HelpPage::ScalePictures() {
    // The pictures' places first: a changed format splits the fragments.
    struct Picture {
        int Position;
        int Length;
        QTextImageFormat Format;
    };
    std::vector<Picture> pictures;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                pictures.push_back({fragment.position(), fragment.length(),
                                    fragment.charFormat().toImageFormat()});
            }
        }
    }
    for (Picture& picture : pictures) {
        QTextImageFormat& format = picture.Format;
        QSizeF own = format.property(kOwnSizeProperty).toSizeF();
        if (!own.isValid()) {
            // The size the markup gives, or else the picture's own.
            const QImage image = document()
                                     ->resource(QTextDocument::ImageResource, QUrl(format.name()))
                                     .value<QImage>();
            own = QSizeF(format.width() > 0 ? format.width() : image.width(),
                         format.height() > 0 ? format.height() : image.height());
            if (own.isEmpty()) continue;
            format.setProperty(kOwnSizeProperty, own);
        }
        format.setWidth(own.width() * pictureScale_);
        format.setHeight(own.height() * pictureScale_);
        QTextCursor cursor(document());
        cursor.setPosition(picture.Position);
        cursor.setPosition(picture.Position + picture.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

QVariant HelpPage::loadResource(int type, const QUrl& name) {
    // Never an empty QVariant: the document would then read the file itself,
    // from wherever the name points.
    if (type != QTextDocument::ImageResource) return QVariant(QString());
    const QImage image = LoadHelpImage(imageFolder_, name);
    const qint64 pixels = qint64{image.width()} * image.height();
    if (image.isNull() || pixels > pixelsLeft_) return QVariant(missingPicture_);
    pixelsLeft_ -= pixels;
    return QVariant(image);
}

}  // namespace tessary
