// SPDX-License-Identifier: MIT
// The program in a Czech session (LANG=cs_CZ.UTF-8): Qt's strings and the
// accessible names and tooltips in Czech, the calculation exactly as in any language.

#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <memory>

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

    void context_menu_is_czech() {
        gui::Calculator window;
        const std::unique_ptr<QMenu> menu = window.display->context_menu();
        const auto actions = menu->actions();
        QVERIFY(actions.size() >= 2);
        QVERIFY(actions[0]->text().startsWith(QStringLiteral("&Kopírovat")));
        QCOMPARE(actions[1]->text(), QStringLiteral("&Vložit"));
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
