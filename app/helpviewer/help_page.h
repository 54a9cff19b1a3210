#pragma once

#include <QImage>
#include <QString>
#include <QTextBrowser>
#include <QVariant>

namespace tessary {

// The pixels of all the pictures of one page, at most: the pictures past
// it are not shown. A picture is held in memory as long as its page is shown.
inline constexpr qint64 kMaxHelpPagePixels = qint64{4096} * 4096;

// The page a help topic is shown on. Its pictures come from LoadHelpImage
// alone (a data: URL or a file below the help file's folder); nothing else
// is loaded from outside the topic: not a style sheet, not another page.
// The page is white with black text whatever the desktop's colours, as
// the help file's own colours (headings, table headers) are chosen for.
class HelpPage final : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpPage(QString imageFolder, QWidget* parent = nullptr);

    // The help file's own style sheet, for every page.
    void SetStyleSheet(const QString& styleSheet);

    // Shows a topic's markup as a new page, with a new allowance of pixels.
    void ShowHtml(const QString& html);

    // Draws the pictures of this page and the next ones at this many times
    // their own size.
    void SetPictureScale(double scale);

    // What stands in for a picture that is not shown. Never a null image:
    // given one, the text widget would try to read the picture itself, by
    // its name from the current folder (and block there on a FIFO).
    const QImage& MissingPicture() const { return missingPicture_; }

    QVariant loadResource(int type, const QUrl& name) override;

  private:
    void ScalePictures();

    QString imageFolder_;
    double pictureScale_ = 1.0;
    QImage missingPicture_;
    qint64 pixelsLeft_ = kMaxHelpPagePixels;
};

}  // namespace tessary
