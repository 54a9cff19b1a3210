#include "app/helpviewer/help_page.h"

#include <QImage>
#include <QTextDocument>
#include <utility>

#include "app/helpviewer/help_image.h"

namespace tessary {

HelpPage::HelpPage(QString imageFolder, QWidget* parent)
    : QTextBrowser(parent), imageFolder_(std::move(imageFolder)) {}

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
    if (pixels > pixelsLeft_) return QVariant(QImage());
    pixelsLeft_ -= pixels;
    return QVariant(image);
}

}  // namespace tessary
