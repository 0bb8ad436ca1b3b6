// SPDX-License-Identifier: MIT
// The program in a Czech session (LANG=cs_CZ.UTF-8): Qt's strings and the
// accessible names and tooltips in Czech, the calculation exactly as in any language.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMap>
#include <QMenu>
#include <QPair>
#include <QPoint>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <utility>

#include "cli/presses.h"
#include "gui/calculator.h"
#include "gui/translations.h"
#include "press_table.h"
#include "widget_testing.h"

using widget_testing::button_labelled;

class TranslationTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QCOMPARE(QLocale::system().name(), QStringLiteral("cs_CZ"));
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        const gui::LoadedTranslations loaded = gui::install_translations(*qApp);
        QVERIFY(loaded.qt);
        QVERIFY(loaded.program);
    }

    void accessible_names_are_czech() {
        gui::Calculator window;
        QCOMPARE(window.display->accessibleName(), QStringLiteral("Displej"));
        QCOMPARE(button_labelled(*window.button_grid, "+")->accessibleName(),
                 QStringLiteral("Sčítání"));
        QCOMPARE(button_labelled(*window.button_grid, "√")->accessibleName(),
                 QStringLiteral("Druhá odmocnina"));
        QCOMPARE(button_labelled(*window.button_grid, "7")->accessibleDescription(),
                 QStringLiteral("Zadá číslici 7"));
        for (auto* button : window.button_grid->findChildren<QPushButton*>()) {
            QVERIFY(!button->accessibleName().isEmpty());
            QCOMPARE(button->toolTip(), button->accessibleDescription());
        }
        QCOMPARE(button_labelled(*window.button_grid, "+")->toolTip(),
                 QStringLiteral("Sečte obě čísla"));
    }

    // Every button's name and description, in full: each comes from a table of
    // its own, the labels' words or the widgets' words for the digits and the point.
    void every_button_is_named_in_czech() {
        struct Words {
            const char* label;
            const char* name;
            const char* description;
        };
        const Words words[] = {
            {"C", "Vymazat", "Vymaže zadání i rozpracovaný výpočet"},
            {"⌫", "Smazat znak", "Odstraní poslední znak zadání"},
            {"%", "Zbytek po dělení", "Zbytek po dělení, se znaménkem dělitele"},
            {"/", "Dělení", "Vydělí první číslo druhým"},
            {"*", "Násobení", "Vynásobí obě čísla"},
            {"-", "Odčítání", "Odečte druhé číslo od prvního"},
            {"+", "Sčítání", "Sečte obě čísla"},
            {"e", "Eulerovo číslo", "Zadá 2.718281828459045"},
            {".", "Desetinná tečka", "Zadá desetinnou tečku"},
            {"=", "Rovná se", "Vypočítá výsledek"},
            {"x!", "Faktoriál", "Faktoriál celé části čísla"},
            {"x^y", "Mocnina", "Umocní číslo na celý exponent zadaný potom"},
            {"√", "Druhá odmocnina", "Druhá odmocnina čísla"},
            {"log", "Logaritmus", "Přirozený logaritmus, nebo logaritmus o základu zadaném potom"},
            {"?", "Nápověda", "Vysvětlí tlačítka"},
            {"GCD", "Největší společný dělitel",
             "Sbírá celá čísla pro jejich největšího společného dělitele"},
            {"LCM", "Nejmenší společný násobek",
             "Sbírá celá čísla pro jejich nejmenší společný násobek"},
            {"0", "0", "Zadá číslici 0"},
            {"9", "9", "Zadá číslici 9"},
        };
        gui::Calculator window;
        for (const Words& w : words) {
            const QPushButton* const button = button_labelled(*window.button_grid, w.label);
            QVERIFY2(button != nullptr, w.label);
            QCOMPARE(button->accessibleName(), QString::fromUtf8(w.name));
            QCOMPARE(button->accessibleDescription(), QString::fromUtf8(w.description));
        }
    }

    void what_the_description_fixes_stays() {
        gui::Calculator window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Calculator"));
        QVERIFY(button_labelled(*window.button_grid, "x^y") != nullptr);
        QVERIFY(button_labelled(*window.button_grid, "GCD") != nullptr);
    }

    // In each language the program ships, the menu's Copy is Qt's item,
    // found by Qt's word for it there: enabled and copying the whole entry,
    // as in English (calculator_test), never Qt's own that copies nothing
    // without a selection.
    void context_menu_copies_in_every_language_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("paste");
        const QMap<QString, QPair<QString, QString>> words{
            {QStringLiteral("cs"), {QStringLiteral("&Kopírovat"), QStringLiteral("&Vložit")}},
        };
        const QStringList shipped =
            QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("calculator_*.qm")});
        QCOMPARE(shipped.size(), words.size());
        for (const QString& file : shipped) {
            const QString language = file.section(u'_', 1).section(u'.', 0, 0);
            QTest::newRow(qPrintable(language))
                << language << words.value(language).first << words.value(language).second;
        }
    }

    void context_menu_copies_in_every_language() {
        QFETCH(QString, language);
        QFETCH(QString, copy);
        QFETCH(QString, paste);
        QVERIFY(gui::install_translations(*qApp, QLocale(language)).qt);
        gui::Display display;
        const auto menu_of = [&] {
            std::unique_ptr<QMenu> menu = display.context_menu();
            auto* const action = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
            return std::pair{std::move(menu), action};
        };
        {
            const auto [menu, action] = menu_of();
            QVERIFY(action != nullptr);
            QVERIFY(!action->isEnabled());  // nothing to copy
        }
        display.setText(QStringLiteral("-12.5"));
        const auto [menu, action] = menu_of();
        QVERIFY(action != nullptr);
        const auto actions = menu->actions();
        QCOMPARE(actions.value(0), action);
        QCOMPARE(action->text().section(u'\t', 0, 0), copy);
        QVERIFY(action->isEnabled());
        QClipboard* const clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("before"));
        action->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("-12.5"));
        QVERIFY(actions.size() >= 2);
        QCOMPARE(actions[1]->objectName(), QStringLiteral("edit-paste"));
        QCOMPARE(actions[1]->text(), paste);
    }

    void results_are_those_of_any_language() {
        for (const auto& [presses, entry] : testing_presses::press_table()) {
            gui::Display display;
            for (const auto& p : cli::parse_line(presses).presses) {
                cli::apply(
                    p, [&] { display.clear(); },
                    [&](const std::string& label) {
                        display.update_display(QString::fromStdString(label));
                    });
            }
            QCOMPARE(display.text(), QString::fromStdString(entry));
        }
    }

    // The program has no German; Qt has. What is found belongs to the application.
    void a_language_found_for_qt_only() {
        const auto translators = [] {
            return qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size();
        };
        const auto before = translators();
        const gui::LoadedTranslations loaded =
            gui::install_translations(*qApp, QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(loaded.qt);
        QVERIFY(!loaded.program);
        QCOMPARE(translators(), before + 1);
    }

    // Last: it leaves Qt's Hebrew strings installed.
    void right_to_left_language_keeps_the_layout() {
        const gui::LoadedTranslations loaded =
            gui::install_translations(*qApp, QLocale(QLocale::Hebrew, QLocale::Israel));
        QVERIFY(loaded.qt);
        QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"),
                 QStringLiteral("RTL"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        gui::Calculator window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The top row from the left, as written: C, ⌫, %, /.
        QCOMPARE(button_labelled(*window.button_grid, "C")->pos(), QPoint(1, 1));
        int left = 0;
        for (const char* label : {"C", "⌫", "%", "/"}) {
            const int x = button_labelled(*window.button_grid, label)->x();
            QVERIFY2(x > left, label);
            left = x;
        }
        QCOMPARE(window.display->alignment(), Qt::AlignRight);
        QVERIFY(!window.display->isRightToLeft());
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
