#include "app/helpviewer/help_page.h"

#include <QImage>
#include <QTextDocument>

#include "app/helpviewer/help_image.h"

namespace tessary {

HelpPage::HelpPage(QString imageFolder, QWidget* parent)
    : QTextBrowser(parent), imageFolder_(std::move(imageFolder)) {}

QVariant HelpPage::loadResource(int type, const QUrl& name) {
    // Never an empty QVariant: the document would then read the file itself,
    // from wherever the name points.
    if (type == QTextDocument::ImageResource) {
        return QVariant(LoadHelpImage(imageFolder_, name));
    }
    return QVariant(QString());
}

}  // namespace tessary
