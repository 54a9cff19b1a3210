// Qt's own texts in Japanese: the buttons of the message boxes and the
// right-click menus of the text fields and of the help page.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTranslator>
#include <memory>

#include "ui/qt_texts.h"

namespace tessary {
namespace {

// The entries of a menu, without their shortcuts and separators.
QStringList Entries(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        // section(…, 0, 0) keeps the text before the first tab, so an entry such as an undo item
        // is compared without the key sequence Qt shows after it.
        if (!action->isSeparator()) entries << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    return entries;
}

// The texts Qt itself puts on a Yes/No message box, on the edit menu of a one-line field and on
// the menu of a page opened over a link.
struct QtTexts {
    QString Yes;
    QString No;
    QStringList FieldMenu;
    QStringList PageLinkMenu;
};

QtTexts ReadQtTexts() {
    QtTexts texts;
    // Each widget and menu is made anew on every call, so the texts come from whatever catalogues
    // are installed at that moment.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tessary"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    texts.Yes = box.button(QMessageBox::Yes)->text();
    texts.No = box.button(QMessageBox::No)->text();
    QLineEdit field;
    // The caller owns a menu from createStandardContextMenu, so it is held here and deleted when
    // the function returns.
    const std::unique_ptr<QMenu> fieldMenu(field.createStandardContextMenu());
    texts.FieldMenu = Entries(*fieldMenu);
    QTextBrowser page;
    page.setHtml(QStringLiteral("<a href=\"#topic\">link</a>"));
    // The point (4, 4) falls on the link, the page's only content, so the menu gets the link's
    // entries, which the Japanese test looks for.
    const std::unique_ptr<QMenu> pageMenu(page.createStandardContextMenu(QPoint(4, 4)));
    texts.PageLinkMenu = Entries(*pageMenu);
    return texts;
}

// Takes out every catalogue a test installed.
class QtTextsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Every translator found as a child of the application is first removed from it and only
        // then deleted, so none stays installed once its object is gone.
        for (QTranslator* catalogue : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(catalogue);
            const std::unique_ptr<QTranslator> gone(catalogue);
        }
        QLocale::setDefault(QLocale::system());
    }
};

TEST_F(QtTextsTest, ButtonsAndMenusSpeakJapaneseWhateverTheLocale) {
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Japanese, QLocale::Japan)}) {
        // Called at the start of every pass, so each locale starts with no catalogue left over
        // from the one before.
        TearDown();
        QLocale::setDefault(locale);
        ASSERT_TRUE(InstallQtJapaneseTexts(*qApp)) << locale.name().toStdString();
        const QtTexts texts = ReadQtTexts();
        EXPECT_EQ(texts.Yes, QStringLiteral("はい(&Y)"));
        EXPECT_EQ(texts.No, QStringLiteral("いいえ(&N)"));
        EXPECT_EQ(texts.FieldMenu,
                  (QStringList{QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直す(&R)"),
                               QStringLiteral("切り取り(&T)"), QStringLiteral("コピー(&C)"),
                               QStringLiteral("貼り付け(&P)"), QStringLiteral("削除"),
                               QStringLiteral("すべてを選択")}));
        EXPECT_TRUE(texts.PageLinkMenu.contains(QStringLiteral("リンクの場所をコピー(&L)")))
            << texts.PageLinkMenu.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(QtTextsTest, WithoutTheCatalogueQtKeepsItsEnglish) {
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The folder given holds no catalogue, so installing must fail and leave nothing behind.
    EXPECT_FALSE(InstallQtJapaneseTexts(*qApp, empty.path()));
    EXPECT_TRUE(qApp->findChildren<QTranslator*>().isEmpty()) << "nothing half installed";
    const QtTexts texts = ReadQtTexts();
    EXPECT_EQ(texts.Yes, QStringLiteral("&Yes"));
    EXPECT_EQ(texts.No, QStringLiteral("&No"));
    EXPECT_TRUE(texts.FieldMenu.contains(QStringLiteral("&Undo")));
}

}  // namespace
}  // namespace tessary
