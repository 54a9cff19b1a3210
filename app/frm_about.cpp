#include "app/frm_about.h"

#include "assets/program_icon.h"
#include "ui/application_title.h"
#include "ui/dialog_scale.h"
#include "ui/tool_window.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace tessary {

namespace {

// Positions and sizes below are in twips, as the layout was drawn.

const QString kLegalNotice = QStringLiteral("© 2026 Quorvane Software");
const QString kMakerName = QStringLiteral("Quorvane Software");
const QString kCaption = QStringLiteral("バージョン情報");
// The box's own grey, with the system's default text colour on it: the
// desktop's colours do not reach a surface whose background is fixed.
const QColor kBackground(192, 192, 192);
const QColor kText(0, 0, 0);

}  // namespace

QString VersionInfoText() {
    const QString crlf = QStringLiteral("\r\n");
    return ApplicationTitle() + QStringLiteral(" Ver.") + QString::number(TESSARY_VERSION_MAJOR) +
           QStringLiteral(".") + QString::number(TESSARY_VERSION_MINOR) + QStringLiteral(".") +
           QString::number(TESSARY_VERSION_PATCH) + crlf + crlf + kLegalNotice + crlf + kMakerName;
}

FrmAbout::FrmAbout(QWidget* mainWindow) : QDialog(mainWindow) {
    MakeToolWindow(*this, TitleBarButtons::None);
    const DialogUnits units(DialogScale(font()));
    setFixedSize(units.Size(4080, 1695));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kBackground);
    grey.setColor(QPalette::WindowText, kText);
    setPalette(grey);
    setAutoFillBackground(true);

    imgIcon_ = new QLabel(this);
    imgIcon_->setObjectName(QStringLiteral("imgIcon"));
    imgIcon_->setGeometry(units.Rect(225, 225, 480, 480));
    imgIcon_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // 32 x 32 logical pixels, from the icon drawn for the screen's density.
    const QPixmap icon = ProgramIcon().pixmap(QSize(32, 32), devicePixelRatioF());
    if (!icon.isNull()) imgIcon_->setPixmap(icon);

    lblVersionInfo_ = new QLabel(this);
    lblVersionInfo_->setObjectName(QStringLiteral("lblVersionInfo"));
    lblVersionInfo_->setAttribute(Qt::WA_TranslucentBackground);
    lblVersionInfo_->setTextFormat(Qt::PlainText);
    lblVersionInfo_->move(units.Pixels(975), units.Pixels(225));

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(units.Rect(1650, 1200, 780, 375));
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    // Load procedure.
    if (mainWindow != nullptr) CentreOn(mainWindow);
    setWindowTitle(kCaption);
    // A lone CR shows as a box in some fonts; the label breaks at LF.
    lblVersionInfo_->setText(
        VersionInfoText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    lblVersionInfo_->adjustSize();

    cmdOK_->setFocus();
}

void FrmAbout::CentreOn(const QWidget* mainWindow) {
    const QRect owner = mainWindow->frameGeometry();
    // Before the box is first shown its frame is not known; the main
    // window's frame margins are the best guess for it.
    QSize outer = frameGeometry().size();
    if (!testAttribute(Qt::WA_WState_Created) || outer == size()) {
        const QSize ownerMargins = owner.size() - mainWindow->size();
        outer = size() + ownerMargins;
    }
    move(owner.left() + (owner.width() - outer.width()) / 2,
         owner.top() + (owner.height() - outer.height()) / 2);
}

void OpenAbout(QWidget* mainWindow) {
    OpenAbout(mainWindow, [] { QApplication::beep(); });
}

void OpenAbout(QWidget* mainWindow, const std::function<void()>& beep,
               const std::function<void(FrmAbout&)>& afterShow) {
    FrmAbout about(mainWindow);
    if (beep) beep();
    if (afterShow) {
        QTimer::singleShot(0, &about, [&about, &afterShow] { afterShow(about); });
    }
    about.exec();
}

}  // namespace tessary
