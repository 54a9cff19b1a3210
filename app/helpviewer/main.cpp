// tvkhelp: the help viewer of the game.
//   tvkhelp <help file> <command>
// command 3 opens the contents page, 11 the topic search.

#include <QApplication>
#include <QMessageBox>

#include "help_document.h"
#include "help_window.h"

namespace {

constexpr int kCommandFinder = 11;
const QString kViewerTitle = QStringLiteral("Tessary ヘルプ");

int Fail(const QString& text) {
    QMessageBox::warning(nullptr, kViewerTitle, text);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        return Fail(
            QStringLiteral("ヘルプ ファイルが指定されていません。\n"
                           "使い方: tvkhelp <ヘルプ ファイル> <コマンド>"));
    }
    const QString path = arguments.at(1);
    const int command = arguments.size() > 2 ? arguments.at(2).toInt() : 3;

    tessary::HelpDocument document;
    switch (tessary::LoadHelpFile(path, document)) {
        case tessary::HelpLoadResult::Loaded:
            break;
        case tessary::HelpLoadResult::Missing:
            return Fail(QStringLiteral("ヘルプ ファイル %1 が見つかりません。").arg(path));
        case tessary::HelpLoadResult::Unreadable:
            return Fail(QStringLiteral("ヘルプ ファイル %1 を読み込めません。").arg(path));
        case tessary::HelpLoadResult::NoTopics:
            return Fail(QStringLiteral("ヘルプ ファイル %1 に項目がありません。").arg(path));
    }

    tessary::HelpWindow window(std::move(document));
    if (command == kCommandFinder) {
        window.ShowSearch();
    } else {
        window.ShowContents();
    }
    window.show();
    return app.exec();
}
