#include "app/helpviewer/help_page.h"

#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QTextDocument>
#include <utility>

#include "app/helpviewer/help_image.h"

namespace tessary {

namespace {

constexpr int kMissingPictureSide = 16;

}  // namespace

HelpPage::HelpPage(QString imageFolder, QWidget* parent)
    : QTextBrowser(parent), imageFolder_(std::move(imageFolder)) {
    missingPicture_ =
        style()->standardIcon(QStyle::SP_FileIcon).pixmap(kMissingPictureSide).toImage();
    if (missingPicture_.isNull()) {
        missingPicture_ = QImage(kMissingPictureSide, kMissingPictureSide, QImage::Format_ARGB32);
        missingPicture_.fill(Qt::transparent);
    }
}

void HelpPage::ShowHtml(const QString& html) {
    pixelsLeft_ = kMaxHelpPagePixels;
    setHtml(html);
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
