// SPDX-License-Identifier: MIT
// The Display widget against the bare calculation rules.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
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

    // What a screen reader reads of the display: the text's attribute runs
    // cover it whole, so that a reader that joins them reads every
    // character; the selection; where each character stands; and no way
    // to write into the read-only display.
    void screen_readers_read_the_whole_text_data() {
        QTest::addColumn<QString>("shown");
        QTest::newRow("one digit") << QStringLiteral("5");
        QTest::newRow("four digits") << QStringLiteral("1234");
        QTest::newRow("a result") << QStringLiteral("-3.5");
        QTest::newRow("Error") << QStringLiteral("Error");
    }

    void screen_readers_read_the_whole_text() {
        QFETCH(QString, shown);
        gui::Display display;
        display.resize(600, 100);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        display.setText(shown);
        display.repaint();
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&display);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Value), shown);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Display"));
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("The number being entered, the last result, or Error"));
        QVERIFY(accessible->state().readOnly);
        // Editable and selectable, so that readers speak a text that changes.
        QVERIFY(accessible->state().editable);
        QVERIFY(accessible->state().selectableText);
        QVERIFY(accessible->editableTextInterface() == nullptr);
        QAccessibleTextInterface* const text = accessible->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), shown.size());
        QString read;
        for (int offset = 0; offset < shown.size();) {
            int start = -1;
            int end = -1;
            QVERIFY(text->attributes(offset, &start, &end).isEmpty());
            QVERIFY2(start <= offset && offset < end,
                     qPrintable(QStringLiteral("run %1-%2 at %3").arg(start).arg(end).arg(offset)));
            read += text->text(offset, end);
            offset = end;
        }
        QCOMPARE(read, shown);

        QCOMPARE(text->selectionCount(), 0);
        display.selectAll();
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, shown.size());
        QCOMPARE(text->text(start, end), shown);

        // Right-aligned: the characters stand side by side, the last one
        // just inside the padding of 20 pixels, once the text is laid out;
        // wherever the cursor is: at the end, the start, after the first, or
        // before the last, with characters on both sides.
        const QRect inside(display.mapToGlobal(QPoint(0, 0)), display.size());
        const int size = static_cast<int>(shown.size());
        for (const int cursor : {size, 0, 1, size - 1}) {
            display.setCursorPosition(cursor);
            QRect previous;
            for (int offset = 0; offset < shown.size(); ++offset) {
                const QRect at = text->characterRect(offset);
                QVERIFY(!at.isEmpty());
                QVERIFY(inside.contains(at));
                QCOMPARE(text->offsetAtPoint(at.center()), offset);
                if (offset > 0) {
                    QVERIFY2(
                        qAbs(at.left() - (previous.right() + 1)) <= 1,
                        qPrintable(QStringLiteral("cursor %1, offset %2").arg(cursor).arg(offset)));
                }
                previous = at;
            }
            QVERIFY(previous.right() <= inside.right() - 20);
            QVERIFY(previous.right() >= inside.right() - 20 - 8);
            QVERIFY(text->characterRect(size).isEmpty());
            QVERIFY(text->characterRect(-1).isEmpty());
        }
    }

    // A reader asks for any stretch of the text: the characters around the
    // caret, a word, the rest of the line; not only from the start.
    void readers_read_any_range_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("read");  // of "-1234.5"
        QTest::newRow("everything") << 0 << 7 << "-1234.5";
        QTest::newRow("the sign") << 0 << 1 << "-";
        QTest::newRow("inside") << 2 << 5 << "234";
        QTest::newRow("one inside") << 3 << 4 << "3";
        QTest::newRow("to the end") << 4 << 7 << "4.5";
        QTest::newRow("the last") << 6 << 7 << "5";
        QTest::newRow("nothing, inside") << 3 << 3 << "";
        QTest::newRow("nothing, at the end") << 7 << 7 << "";
        QTest::newRow("backwards") << 5 << 2 << "";
    }

    void readers_read_any_range() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, read);
        gui::Display display;
        display.setText(QStringLiteral("-1234.5"));
        QCOMPARE(text_interface(display)->text(start, end), read);
    }

    // A reader selects by start and end, and reads back the selection the
    // display has, made from either side.
    void selections_of_every_extent_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("selected");  // of "1234.5"
        QTest::newRow("the first") << 0 << 1 << "1";
        QTest::newRow("inside") << 1 << 3 << "23";
        QTest::newRow("one inside") << 2 << 3 << "3";
        QTest::newRow("to the end") << 2 << 6 << "34.5";
        QTest::newRow("the last") << 5 << 6 << "5";
        QTest::newRow("everything") << 0 << 6 << "1234.5";
    }

    void selections_of_every_extent() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, selected);
        gui::Display display;
        display.setText(QStringLiteral("1234.5"));
        QAccessibleTextInterface* const text = text_interface(display);
        const auto selection_is = [&](int expected_start, int expected_end) {
            int from = -1;
            int to = -1;
            text->selection(0, &from, &to);
            return from == expected_start && to == expected_end;
        };

        // Selected forwards, as a reader's selection grows, the caret at its end.
        text->setSelection(0, start, end);
        QCOMPARE(display.selectedText(), selected);
        QCOMPARE(display.cursorPosition(), end);
        QCOMPARE(text->selectionCount(), 1);
        QVERIFY(selection_is(start, end));
        text->removeSelection(0);
        QVERIFY(!display.hasSelectedText());
        QCOMPARE(text->selectionCount(), 0);
        QVERIFY(selection_is(0, 0));

        text->addSelection(start, end);
        QCOMPARE(display.selectedText(), selected);
        QCOMPARE(display.cursorPosition(), end);
        // The display has one selection: a second is neither read, made nor
        // taken away.
        QVERIFY(selection_is(start, end));
        int from = -1;
        int to = -1;
        text->selection(1, &from, &to);
        QCOMPARE(from, 0);
        QCOMPARE(to, 0);
        text->setSelection(1, 0, 6);
        text->removeSelection(1);
        QCOMPARE(display.selectedText(), selected);
        display.deselect();
        // Dragged from the right: the same stretch.
        display.setSelection(end, start - end);
        QCOMPARE(display.selectedText(), selected);
        QVERIFY(selection_is(start, end));
        QCOMPARE(text->text(start, end), selected);
    }

    // A magnifier shows the box of the character at the caret: as tall as
    // the font's line, the descenders' room included, and as wide as the
    // character, centred on the display's middle as the text is.
    void character_boxes_are_a_line_tall() {
        gui::Display display;
        display.resize(600, 100);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        const QString shown = QStringLiteral("-1,234.5");
        display.setText(shown);
        display.repaint();
        QAccessibleTextInterface* const text = text_interface(display);
        const QFontMetrics metrics(display.font());
        QVERIFY(metrics.height() > metrics.ascent() + 2);  // else the boxes tell nothing
        const QRect inside(display.mapToGlobal(QPoint(0, 0)), display.size());
        for (int offset = 0; offset < shown.size(); ++offset) {
            const QRect at = text->characterRect(offset);
            QCOMPARE(at.height(), metrics.height());
            QCOMPARE(at.width(), metrics.horizontalAdvance(shown.at(offset)));
            QVERIFY2(qAbs(at.center().y() - inside.center().y()) <= 1,
                     qPrintable(QStringLiteral("box %1-%2 in %3-%4")
                                    .arg(at.top())
                                    .arg(at.bottom())
                                    .arg(inside.top())
                                    .arg(inside.bottom())));
        }
    }

    // A reader that moves to a stretch of the text puts the caret at its
    // start, and brings the stretch into view: in an entry wider than the
    // display, its end first, then its start.
    void scrolling_to_a_substring_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("the start") << 0 << 3;
        QTest::newRow("the middle") << 30 << 34;
        QTest::newRow("the end") << 57 << 60;
        QTest::newRow("wider than the display") << 5 << 55;
    }

    void scrolling_to_a_substring() {
        QFETCH(int, start);
        QFETCH(int, end);
        gui::Display display;
        display.resize(300, 100);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        display.setText(QStringLiteral("1234567890").repeated(6));
        QAccessibleTextInterface* const text = text_interface(display);
        const QRect inside(display.mapToGlobal(QPoint(0, 0)), display.size());
        // From the far side of the text, so that the display must scroll.
        display.setCursorPosition(start < 30 ? 60 : 0);
        display.repaint();
        text->scrollToSubstring(start, end);
        display.repaint();
        QCOMPARE(display.cursorPosition(), start);
        QCOMPARE(text->cursorPosition(), start);
        QVERIFY(inside.contains(text->characterRect(start)));
        if (end - start < 10) {
            QVERIFY(inside.contains(text->characterRect(end - 1)));
        }
    }

    // The caret a reader sets is the display's, and the other way round.
    void the_caret() {
        gui::Display display;
        display.setText(QStringLiteral("1234.5"));
        QAccessibleTextInterface* const text = text_interface(display);
        QCOMPARE(text->cursorPosition(), 6);
        for (const int position : {2, 0, 6, 5}) {
            text->setCursorPosition(position);
            QCOMPARE(display.cursorPosition(), position);
        }
        display.setCursorPosition(3);
        QCOMPARE(text->cursorPosition(), 3);
    }

    // Qt's line edit leaves Down to its parent, which the display's own
    // handling of Down relies on (tests/equivalent-mutants.tsv).
    void qt_line_edit_ignores_down() {
        QLineEdit edit;
        edit.setReadOnly(true);
        edit.setText(QStringLiteral("12"));
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&edit, &down);
        QVERIFY(!down.isAccepted());
        QCOMPARE(edit.text(), QStringLiteral("12"));
    }

  private:
    static QAccessibleTextInterface* text_interface(gui::Display& display) {
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&display);
        return accessible != nullptr ? accessible->textInterface() : nullptr;
    }
};

QTEST_MAIN(DisplayTest)
#include "display_test.moc"
