#include "app/helpviewer/help_window.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "app/helpviewer/help_page.h"
#include "app/helpviewer/search_folding.h"
#include "app/helpviewer/window_place.h"
#include "assets/program_icon.h"

namespace tessary {

namespace {

constexpr int kTopicIdRole = Qt::UserRole;
const QString kDefaultTitle = QStringLiteral("Tessary ヘルプ");
const QSize kDefaultSize(900, 680);
// The least size a saved place brings back: room for the toolbar and a page.
const QSize kSmallestSize(320, 240);
// The search pane's width: at least this, at most this share of the window.
constexpr int kLeastSearchPaneWidth = 240;
constexpr int kMostSearchPaneShare = 40;  // per cent
// Each step of the text size is this factor larger than the one below.
constexpr double kTextSizeFactor = 1.15;
// The smallest text size that reads well, in points.
constexpr double kNormalPointSize = 10.5;
// Found words: black on a strong yellow, as a marker pen would leave them.
const QColor kHighlightBackground(255, 226, 64);
// The first word found is scrolled to this share of the page's height.
constexpr double kFoundWordPlace = 0.3;

QAction* AddToolAction(QToolBar* toolbar, QWidget* window, const QString& text,
                       const QList<QKeySequence>& shortcuts, const QString& tip) {
    auto* action = new QAction(text, window);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(tip);
    toolbar->addAction(action);
    return action;
}

// The characters of a text document by position, as a cursor counts them.
QString DocumentCharacters(const QTextDocument& document) {
    QString text;
    const int count = document.characterCount();
    text.reserve(count);
    for (int position = 0; position < count; ++position)
        text.append(document.characterAt(position));
    return text;
}

}  // namespace

HelpWindow::HelpWindow(HelpDocument document, QWidget* parent)
    : QMainWindow(parent), document_(std::move(document)) {
    setWindowTitle(document_.Title.isEmpty() ? kDefaultTitle : document_.Title);
    setWindowIcon(ProgramIcon());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(FitDefaultSize(screen->availableGeometry(), kDefaultSize, FrameGuess()));
    } else {
        resize(kDefaultSize);
    }

    QToolBar* toolbar = addToolBar(QStringLiteral("ヘルプ"));
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->toggleViewAction()->setEnabled(false);

    back_ = AddToolAction(toolbar, this, QStringLiteral("戻る(&B)"),
                          {QKeySequence(Qt::ALT | Qt::Key_B), QKeySequence(Qt::ALT | Qt::Key_Left),
                           QKeySequence(Qt::Key_Backspace)},
                          QStringLiteral("前のページに戻る (Alt+←, BackSpace)"));
    back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    forward_ =
        AddToolAction(toolbar, this, QStringLiteral("進む(&F)"),
                      {QKeySequence(Qt::ALT | Qt::Key_F), QKeySequence(Qt::ALT | Qt::Key_Right)},
                      QStringLiteral("次のページに進む (Alt+→)"));
    forward_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    toolbar->addSeparator();
    QAction* contents =
        AddToolAction(toolbar, this, QStringLiteral("目次(&C)"),
                      {QKeySequence(Qt::ALT | Qt::Key_C), QKeySequence(Qt::ALT | Qt::Key_Home)},
                      QStringLiteral("目次を表示する (Alt+Home)"));
    QAction* search =
        AddToolAction(toolbar, this, QStringLiteral("検索(&S)"),
                      {QKeySequence(Qt::ALT | Qt::Key_S), QKeySequence(QKeySequence::Find)},
                      QStringLiteral("キーワードで項目を探す (Ctrl+F)"));
    connect(back_, &QAction::triggered, this, &HelpWindow::GoBack);
    connect(forward_, &QAction::triggered, this, &HelpWindow::GoForward);
    connect(contents, &QAction::triggered, this, &HelpWindow::ShowContents);
    connect(search, &QAction::triggered, this, &HelpWindow::ShowSearch);

    // Text size: Ctrl+plus also as Ctrl+; and Ctrl+=, where a keyboard has
    // plus on the shifted key.
    auto* larger = new QAction(this);
    larger->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal),
                          QKeySequence(Qt::CTRL | Qt::Key_Semicolon)});
    auto* smaller = new QAction(this);
    smaller->setShortcuts({QKeySequence::ZoomOut});
    auto* normal = new QAction(this);
    normal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    addActions({larger, smaller, normal});
    connect(larger, &QAction::triggered, this, [this] { SetTextSize(textSize_ + 1); });
    connect(smaller, &QAction::triggered, this, [this] { SetTextSize(textSize_ - 1); });
    connect(normal, &QAction::triggered, this, [this] { SetTextSize(0); });

    auto* splitter = new QSplitter(this);
    splitter->setChildrenCollapsible(false);

    searchPane_ = new QWidget(splitter);
    auto* searchLayout = new QVBoxLayout(searchPane_);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    auto* filterLabel = new QLabel(QStringLiteral("キーワード(&K):"), searchPane_);
    filter_ = new QLineEdit(searchPane_);
    filter_->setClearButtonEnabled(true);
    filter_->installEventFilter(this);
    filterLabel->setBuddy(filter_);
    notFound_ = new QLabel(QStringLiteral("見つかりません。"), searchPane_);
    notFound_->setObjectName(QStringLiteral("notFound"));
    notFound_->hide();
    topics_ = new QListWidget(searchPane_);
    auto* topicsLabel = new QLabel(QStringLiteral("項目(&T):"), searchPane_);
    topicsLabel->setBuddy(topics_);
    searchLayout->addWidget(filterLabel);
    searchLayout->addWidget(filter_);
    searchLayout->addWidget(topicsLabel);
    searchLayout->addWidget(notFound_);
    searchLayout->addWidget(topics_);

    page_ = new HelpPage(document_.Folder, splitter);
    page_->setOpenLinks(false);
    page_->setOpenExternalLinks(false);
    page_->viewport()->installEventFilter(this);
    page_->installEventFilter(this);
    page_->SetStyleSheet(document_.StyleSheet);
    QFont pageFont = page_->font();
    pageFont.setFamilies(
        {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), pageFont.family()});
    normalPointSize_ = std::max(kNormalPointSize, pageFont.pointSizeF());
    pageFont.setPointSizeF(normalPointSize_);
    page_->setFont(pageFont);

    splitter->addWidget(searchPane_);
    splitter->addWidget(page_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    connect(filter_, &QLineEdit::textChanged, this, &HelpWindow::FillTopicList);
    connect(filter_, &QLineEdit::returnPressed, this, [this] {
        const QList<QListWidgetItem*> chosen = topics_->selectedItems();
        if (chosen.isEmpty()) {
            QApplication::beep();
            return;
        }
        OpenFoundTopic(chosen.first());
        page_->setFocus();
    });
    connect(topics_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { OpenFoundTopic(item); });
    connect(topics_, &QListWidget::itemClicked, this, &HelpWindow::OpenFoundTopic);
    connect(topics_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        OpenFoundTopic(item);
        page_->setFocus();
    });
    connect(page_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (!url.fragment().isEmpty()) ShowTopic(url.fragment());
    });

    FillTopicList(QString());
    // The search pane is as wide as the longest topic title, so that the
    // list shows every title whole, within a share of the window.
    const QMargins margins = searchLayout->contentsMargins();
    const int titles = topics_->sizeHintForColumn(0) + 2 * topics_->frameWidth() +
                       topics_->verticalScrollBar()->sizeHint().width() + margins.left() +
                       margins.right();
    const int pane =
        std::max(kLeastSearchPaneWidth, std::min(titles, width() * kMostSearchPaneShare / 100));
    splitter->setSizes({pane, width() - pane});
    ShowContents();
}

void HelpWindow::ShowContents() {
    searchPane_->hide();
    if (const HelpTopic* contents = document_.Contents()) Visit({contents->Id, 0, {}, false});
    page_->setFocus();
}

void HelpWindow::ShowSearch() {
    searchPane_->show();
    filter_->setFocus();
    filter_->selectAll();
}

bool HelpWindow::IsSearchShown() const {
    return !searchPane_->isHidden();
}

QString HelpWindow::CurrentTopicId() const {
    return history_.Empty() ? QString() : history_.Current().TopicId;
}

bool HelpWindow::ShowTopic(const QString& id) {
    if (document_.Find(id) == nullptr) return false;
    Visit({id, 0, {}, false});
    return true;
}

void HelpWindow::GoBack() {
    history_.SetCurrentScroll(page_->verticalScrollBar()->value());
    if (history_.GoBack()) ShowCurrentPlace(true);
}

void HelpWindow::GoForward() {
    history_.SetCurrentScroll(page_->verticalScrollBar()->value());
    if (history_.GoForward()) ShowCurrentPlace(true);
}

void HelpWindow::BringToFront() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void HelpWindow::SetTextSize(int steps) {
    textSize_ = std::clamp(steps, kMinTextSize, kMaxTextSize);
    const double factor = std::pow(kTextSizeFactor, textSize_);
    QFont font = page_->font();
    font.setPointSizeF(normalPointSize_ * factor);
    page_->setFont(font);
    // The pictures grow and shrink with the text they belong to.
    page_->SetPictureScale(factor);
}

ViewerLook HelpWindow::Look() const {
    ViewerLook look{saveGeometry(), textSize_, {}, 0};
    if (const QScreen* shownOn = screen()) {
        look.Screen = shownOn->geometry();
        look.Scale = shownOn->devicePixelRatio();
    }
    return look;
}

void HelpWindow::ApplyLook(const ViewerLook& look) {
    if (!look.Geometry.isEmpty()) RestorePlace(look);
    SetTextSize(look.TextSize);
}

QMargins HelpWindow::FrameGuess() const {
    // The frame is not known before the window is shown; the style's title
    // bar and window border stand in for it.
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, style()->pixelMetric(QStyle::PM_TitleBarHeight), border, border};
}

void HelpWindow::RestorePlace(const ViewerLook& look) {
    // Read on a window of its own first: a damaged place must not size this
    // one (a window of 32767 x 32767 pixels takes a gigabyte to paint).
    QWidget probe;
    if (!probe.restoreGeometry(look.Geometry)) return;
    const QRect inner = probe.normalGeometry();
    const QScreen* screen = QGuiApplication::screenAt(inner.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // A place from another screen or another scale (or from a file that
    // does not say) may lie anywhere on this one.
    const bool sameScreen = !look.Screen.isEmpty() && look.Screen == screen->geometry() &&
                            qFuzzyCompare(look.Scale, screen->devicePixelRatio());
    const std::optional<QRect> place =
        FitSavedPlace(screen->availableGeometry(), inner, FrameGuess(), kSmallestSize,
                      sameScreen ? SavedOn::ThisScreen : SavedOn::AnotherScreen);
    if (!place) return;
    setGeometry(*place);
    if (probe.isMaximized()) setWindowState(windowState() | Qt::WindowMaximized);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        // Up and Down in the search box move through the topics found.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            MoveInTopicList(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    if (page_ != nullptr && watched == page_ && event->type() == QEvent::KeyPress) {
        // Home and End go to the top and the end of the page, as in any
        // reader (a page that cannot be edited ignores them otherwise).
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
            (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
            QScrollBar* bar = page_->verticalScrollBar();
            bar->setValue(key->key() == Qt::Key_Home ? bar->minimum() : bar->maximum());
            return true;
        }
    }
    if (page_ != nullptr && watched == page_->viewport() && event->type() == QEvent::Wheel) {
        // Ctrl with the wheel changes the text size in the same steps as
        // the keys, so that the size kept between runs is the one seen.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if ((wheel->modifiers() & Qt::ControlModifier) && wheel->angleDelta().y() != 0) {
            SetTextSize(textSize_ + (wheel->angleDelta().y() > 0 ? 1 : -1));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void HelpWindow::Visit(const HelpPlace& place) {
    if (!history_.Empty()) history_.SetCurrentScroll(page_->verticalScrollBar()->value());
    const QString shownBefore = CurrentTopicId();
    history_.Visit(place);
    // The same page again keeps its scroll position unless words are to be
    // found on it.
    if (shownBefore == place.TopicId && place.Highlight.isEmpty()) {
        HighlightWords({}, false);
        UpdateNavigation();
        return;
    }
    ShowCurrentPlace(false);
}

void HelpWindow::ShowCurrentPlace(bool fromHistory) {
    const HelpPlace& place = history_.Current();
    const HelpTopic* topic = document_.Find(place.TopicId);
    if (topic == nullptr) return;
    page_->ShowHtml(topic->Html);
    // Lay the page out now, so that the scroll range is known.
    page_->document()->size();
    const QString file = document_.Title.isEmpty() ? kDefaultTitle : document_.Title;
    setWindowTitle(topic->Title + QStringLiteral(" - ") + file);
    HighlightWords(place.Highlight, !fromHistory);
    if (fromHistory) {
        page_->verticalScrollBar()->setValue(place.Scroll);
    } else if (page_->extraSelections().isEmpty()) {
        page_->verticalScrollBar()->setValue(0);
    }
    UpdateNavigation();
}

void HelpWindow::HighlightWords(const QString& query, bool scrollToFirst) {
    QList<QTextEdit::ExtraSelection> selections;
    const QStringList words = FoldedSearchWords(query);
    if (!words.isEmpty()) {
        QTextDocument* document = page_->document();
        const FoldedText text = FoldForSearch(DocumentCharacters(*document));
        for (const SourceRange& range : FindWords(text, words)) {
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(document);
            selection.cursor.setPosition(range.Start);
            selection.cursor.setPosition(range.Start + range.Length, QTextCursor::KeepAnchor);
            selection.format.setBackground(kHighlightBackground);
            selection.format.setForeground(Qt::black);
            selections.append(selection);
        }
    }
    page_->setExtraSelections(selections);
    if (scrollToFirst && !selections.isEmpty()) {
        QTextCursor first = selections.first().cursor;
        first.clearSelection();
        const QRect place = page_->cursorRect(first);
        QScrollBar* bar = page_->verticalScrollBar();
        const int wanted = bar->value() + place.top() -
                           static_cast<int>(page_->viewport()->height() * kFoundWordPlace);
        bar->setValue(std::max(0, wanted));
    }
}

void HelpWindow::UpdateNavigation() {
    back_->setEnabled(history_.CanGoBack());
    forward_->setEnabled(history_.CanGoForward());
}

void HelpWindow::FillTopicList(const QString& query) {
    const QSignalBlocker quiet(topics_);
    topics_->clear();
    for (const HelpTopic* topic : SearchTopics(document_, query)) {
        auto* item = new QListWidgetItem(topic->Title, topics_);
        item->setData(kTopicIdRole, topic->Id);
    }
    // The first topic found is selected: Enter in the search box opens it.
    // It is not made current, so that choosing it in the list still opens it.
    if (topics_->count() > 0) topics_->item(0)->setSelected(true);
    notFound_->setVisible(topics_->count() == 0);
}

void HelpWindow::OpenFoundTopic(QListWidgetItem* item) {
    if (item == nullptr) return;
    Visit({item->data(kTopicIdRole).toString(), 0, filter_->text(), true});
}

void HelpWindow::MoveInTopicList(int rows) {
    if (topics_->count() == 0) return;
    const QList<QListWidgetItem*> chosen = topics_->selectedItems();
    const int from = chosen.isEmpty() ? -1 : topics_->row(chosen.first());
    const int row = std::clamp(from < 0 ? 0 : from + rows, 0, topics_->count() - 1);
    if (row == topics_->currentRow()) return;
    topics_->setCurrentRow(row);
}

}  // namespace tessary
