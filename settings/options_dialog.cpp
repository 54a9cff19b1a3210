#include "settings/options_dialog.h"

#include <QPointer>

#include "settings/frm_options.h"

namespace tessary {

void OpenOptionsDialog(QWidget* mainWindow, Settings& settings, const std::string& settingsKey) {
    // Owned by the main window, so ending the program while it is open frees it.
    QPointer<FrmOptions> dialog =
        new FrmOptions(settings, SystemFrmOptionsServices(settingsKey), mainWindow);
    dialog->FormLoad(mainWindow);
    dialog->exec();
    delete dialog.data();  // null when the main window went first
}

}  // namespace tessary
