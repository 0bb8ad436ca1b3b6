// SPDX-License-Identifier: MIT
#include "gui/translations.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace gui {

namespace {

bool install(QCoreApplication& application, const QLocale& locale, const QString& name,
             const QString& directory) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), directory)) {
        return false;
    }
    translator->setParent(&application);  // the application owns it from here
    QCoreApplication::installTranslator(translator.release());
    return true;
}

}  // namespace

LoadedTranslations install_translations(QCoreApplication& application, const QLocale& locale) {
    const LoadedTranslations loaded{
        install(application, locale, QStringLiteral("qtbase"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
        install(application, locale, QStringLiteral("calculator"), QStringLiteral(":/i18n")),
    };
    // Qt's Hebrew or Arabic translations would turn the application right
    // to left. The button grid is a fixed picture and its labels are
    // formulas, so both stay left to right. This is set once here rather than
    // left to Qt's guess.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    return loaded;
}

}  // namespace gui
