#pragma once

#include <QMainWindow>

#include "help_document.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QWidget;

namespace tessary {

// The help viewer's window: the current topic on the right and, for the
// topic search, a filter box over the list of topics on the left.
class HelpWindow final : public QMainWindow {
    Q_OBJECT
  public:
    explicit HelpWindow(HelpDocument document, QWidget* parent = nullptr);

    // The contents page, search pane hidden.
    void ShowContents();
    // The topic search: search pane shown, focus in the filter box.
    void ShowSearch();
    // Shows the topic with this id; false when there is none.
    bool ShowTopic(const QString& id);

    QString CurrentTopicId() const { return currentId_; }
    bool IsSearchShown() const;
    QLineEdit* FilterBox() const { return filter_; }
    QListWidget* TopicList() const { return topics_; }
    QTextBrowser* Page() const { return page_; }

  private:
    void FillTopicList(const QString& query);

    HelpDocument document_;
    QString currentId_;
    QWidget* searchPane_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QListWidget* topics_ = nullptr;
    QTextBrowser* page_ = nullptr;
};

}  // namespace tessary
