// SPDX-License-Identifier: MIT
// The Display widget against the bare calculation rules.

#include <QFont>
#include <QSignalSpy>
#include <QTest>

#include <random>

#include "cli/presses.h"
#include "gui/display.h"
#include "press_table.h"
#include "random_presses.h"

namespace {

void press(gui::Display& display, const cli::Press& p) {
    cli::apply(
        p, [&] { display.clear(); },
        [&](const std::string& label) { display.update_display(QString::fromStdString(label)); });
}

}  // namespace

class DisplayTest : public QObject {
    Q_OBJECT

  private slots:
    void appearance() {
        gui::Display display;
        QVERIFY(display.isReadOnly());
        QCOMPARE(display.alignment(), Qt::AlignRight);
        QCOMPARE(display.font().family(), QStringLiteral("Arial"));
        QCOMPARE(display.font().pointSize(), 32);
        QCOMPARE(display.styleSheet().simplified(),
                 QStringLiteral("QLineEdit { background-color: #f0f0f0; border: none; padding: "
                                "20px; color: black; }"));
        QCOMPARE(display.accessibleName(), QStringLiteral("Display"));
        QCOMPARE(display.accessibleDescription(),
                 QStringLiteral("The number being entered, the last result, or Error"));
        QCOMPARE(display.maxLength(), 32767);
        QVERIFY(display.text().isEmpty());
        QVERIFY(display.parentWidget() == nullptr);
    }

    void press_table_data() {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("entry");
        for (const auto& row : testing_presses::press_table()) {
            QTest::newRow(row.presses.substr(0, 60).c_str())
                << QString::fromStdString(row.presses) << QString::fromStdString(row.entry);
        }
    }

    void press_table() {
        QFETCH(QString, presses);
        QFETCH(QString, entry);
        const cli::ParsedLine line = cli::parse_line(presses.toStdString());
        QVERIFY(!line.unknown_token);
        gui::Display display;
        for (const auto& p : line.presses) {
            press(display, p);
        }
        QCOMPARE(display.text(), entry);
    }

    void backspace_ignores_cursor_and_selection() {
        gui::Display display;
        display.update_display("1");
        display.update_display("2");
        display.update_display("3");
        display.setCursorPosition(1);
        display.setSelection(0, 2);
        display.backspace();
        QCOMPARE(display.text(), QStringLiteral("12"));
        display.update_display(QStringLiteral("⌫"));
        QCOMPARE(display.text(), QStringLiteral("1"));
    }

    void clear_keeps_the_pending_calculation() {
        gui::Display display;
        for (const char* label : {"5", "+", "3"}) {
            display.update_display(label);
        }
        display.clear();
        display.update_display("4");
        display.update_display("=");
        QCOMPARE(display.text(), QStringLiteral("9.0"));
    }

    void random_presses_agree_with_the_bare_rules() {
        std::mt19937 random(600);
        for (int sequence = 0; sequence < 100; ++sequence) {
            gui::Display display;
            cli::Session session;
            for (const auto& p : testing_presses::random_presses(random, 300)) {
                press(display, p);
                session.press(p);
                QCOMPARE(display.text(), QString::fromStdString(session.entry()));
                const auto& state = display.calculation().state();
                QVERIFY(!state.advanced_function || state.first_number);
            }
        }
    }

    void long_entries_are_cut_like_the_line_edit() {
        gui::Display display;
        display.setText(QString(32766, u'7'));
        display.update_display("8");
        QCOMPARE(display.text().size(), 32767);
        QVERIFY(display.text().endsWith(u'8'));
        display.update_display("9");
        QCOMPARE(display.text().size(), 32767);
        QVERIFY(display.text().endsWith(u'8'));
        display.update_display("+");
        QVERIFY(display.text().isEmpty());
        QCOMPARE(display.calculation().state().first_number,
                 std::numeric_limits<double>::infinity());
    }
};

QTEST_MAIN(DisplayTest)
#include "display_test.moc"
