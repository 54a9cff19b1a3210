/*
 * Loads Qt's Japanese catalogue and installs it on the application, which owns it from then on.
 */
#include "ui/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace tessary {

bool InstallQtJapaneseTexts(QCoreApplication& app, const QString& folder) {
    auto catalogue = std::make_unique<QTranslator>();
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // On failure the unique_ptr deletes the unused translator, so nothing stays installed.
    if (!catalogue->load(QString::fromLatin1(kQtJapaneseCatalogue), from)) return false;
    // The application keeps it for as long as it runs.
    QTranslator* installed = catalogue.release();
    // Parenting to the application frees the translator only when the application is destroyed.
    installed->setParent(&app);
    return QCoreApplication::installTranslator(installed);
}

}  // namespace tessary
