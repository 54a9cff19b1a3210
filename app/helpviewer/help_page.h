#pragma once

#include <QString>
#include <QTextBrowser>
#include <QVariant>

namespace tessary {

// The page a help topic is shown on. Its pictures come from LoadHelpImage
// alone (a data: URL or a file below the help file's folder); nothing else
// is loaded from outside the topic: not a style sheet, not another page.
class HelpPage final : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpPage(QString imageFolder, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

  private:
    QString imageFolder_;
};

}  // namespace tessary
