#include "help_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace tessary {

namespace {

constexpr int kTopicIdRole = Qt::UserRole;

}  // namespace

HelpWindow::HelpWindow(HelpDocument document, QWidget* parent)
    : QMainWindow(parent), document_(std::move(document)) {
    setWindowTitle(document_.Title.isEmpty() ? QStringLiteral("Tessary ヘルプ") : document_.Title);
    resize(760, 560);

    QToolBar* toolbar = addToolBar(QStringLiteral("ヘルプ"));
    toolbar->setMovable(false);
    QAction* contents = toolbar->addAction(QStringLiteral("目次(&C)"));
    QAction* search = toolbar->addAction(QStringLiteral("検索(&S)"));
    connect(contents, &QAction::triggered, this, &HelpWindow::ShowContents);
    connect(search, &QAction::triggered, this, &HelpWindow::ShowSearch);

    auto* splitter = new QSplitter(this);

    searchPane_ = new QWidget(splitter);
    auto* searchLayout = new QVBoxLayout(searchPane_);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    auto* filterLabel = new QLabel(QStringLiteral("キーワード(&K):"), searchPane_);
    filter_ = new QLineEdit(searchPane_);
    filter_->setClearButtonEnabled(true);
    filterLabel->setBuddy(filter_);
    topics_ = new QListWidget(searchPane_);
    searchLayout->addWidget(filterLabel);
    searchLayout->addWidget(filter_);
    auto* topicsLabel = new QLabel(QStringLiteral("項目(&T):"), searchPane_);
    topicsLabel->setBuddy(topics_);
    searchLayout->addWidget(topicsLabel);
    searchLayout->addWidget(topics_);

    page_ = new QTextBrowser(splitter);
    page_->setOpenLinks(false);
    page_->setOpenExternalLinks(false);

    splitter->addWidget(searchPane_);
    splitter->addWidget(page_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 520});
    setCentralWidget(splitter);

    connect(filter_, &QLineEdit::textChanged, this, &HelpWindow::FillTopicList);
    connect(topics_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item != nullptr) ShowTopic(item->data(kTopicIdRole).toString());
    });
    connect(page_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (!url.fragment().isEmpty()) ShowTopic(url.fragment());
    });

    FillTopicList(QString());
    ShowContents();
}

void HelpWindow::ShowContents() {
    searchPane_->hide();
    if (const HelpTopic* contents = document_.Contents()) ShowTopic(contents->Id);
}

void HelpWindow::ShowSearch() {
    searchPane_->show();
    filter_->setFocus();
    filter_->selectAll();
}

bool HelpWindow::IsSearchShown() const {
    return !searchPane_->isHidden();
}

bool HelpWindow::ShowTopic(const QString& id) {
    const HelpTopic* topic = document_.Find(id);
    if (topic == nullptr) return false;
    currentId_ = topic->Id;
    page_->setHtml(topic->Html);
    return true;
}

void HelpWindow::FillTopicList(const QString& query) {
    const QSignalBlocker quiet(topics_);
    topics_->clear();
    for (const HelpTopic* topic : SearchTopics(document_, query)) {
        auto* item = new QListWidgetItem(topic->Title, topics_);
        item->setData(kTopicIdRole, topic->Id);
    }
}

}  // namespace tessary
