#pragma once

#include <QMainWindow>
#include <QMargins>

#include "app/helpviewer/help_document.h"
#include "app/helpviewer/help_history.h"
#include "app/helpviewer/help_page.h"
#include "app/helpviewer/viewer_look.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextBrowser;
class QWidget;

namespace tessary {

// The help viewer's window: the current topic on the right and, for the
// topic search, a search box over the list of topics found on the left.
// A toolbar moves back and forward through the pages seen and to the
// contents and the search; every caption's access key works.
class HelpWindow final : public QMainWindow {
    Q_OBJECT
  public:
    explicit HelpWindow(HelpDocument document, QWidget* parent = nullptr);

    // The contents page, search pane hidden.
    void ShowContents();
    // The topic search: search pane shown, focus in the search box with its
    // text selected.
    void ShowSearch();
    // Shows the topic with this id as a new page; false when there is none.
    bool ShowTopic(const QString& id);
    void GoBack();
    void GoForward();
    // Restores a minimised window, raises it and asks for the focus.
    void BringToFront();

    // Text size in steps from the normal size, kept within
    // kMinTextSize..kMaxTextSize.
    static constexpr int kMinTextSize = -3;
    static constexpr int kMaxTextSize = 8;
    void SetTextSize(int steps);
    int TextSize() const { return textSize_; }

    // Where the window stands and the text size, to keep between runs.
    ViewerLook Look() const;
    void ApplyLook(const ViewerLook& look);

    QString CurrentTopicId() const;
    bool IsSearchShown() const;
    QLineEdit* FilterBox() const { return filter_; }
    QListWidget* TopicList() const { return topics_; }
    QLabel* NotFoundLabel() const { return notFound_; }
    QTextBrowser* Page() const { return page_; }
    QAction* BackAction() const { return back_; }
    QAction* ForwardAction() const { return forward_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Brings back a place saved by saveGeometry(), fitted to the screen
    // (FitSavedPlace); a place that cannot be read leaves the default.
    void RestorePlace(const ViewerLook& look);
    // What the window manager will most likely put around the window.
    QMargins FrameGuess() const;
    void Visit(const HelpPlace& place);
    // Puts the history's current place on the page; fromHistory restores its
    // scroll position, otherwise the page opens at its top or at the first
    // word found.
    void ShowCurrentPlace(bool fromHistory);
    void HighlightWords(const QString& query, bool scrollToFirst);
    void UpdateNavigation();
    void FillTopicList(const QString& query);
    void OpenFoundTopic(QListWidgetItem* item);
    void MoveInTopicList(int rows);

    HelpDocument document_;
    HelpHistory history_;
    int textSize_ = 0;
    double normalPointSize_ = 0;

    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
    QWidget* searchPane_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLabel* notFound_ = nullptr;
    QListWidget* topics_ = nullptr;
    HelpPage* page_ = nullptr;
};

}  // namespace tessary
