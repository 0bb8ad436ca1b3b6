// SPDX-License-Identifier: MIT
// The main window: its make-up, the keyboard map and the help box in use.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <utility>

#include "gui/calculator.h"
#include "gui/identity.h"
#include "widget_testing.h"

namespace {

using widget_testing::button_labelled;

// Sends a key with the given code and text; true when the event was taken.
bool key(gui::Calculator& window, int code, const QString& text = {},
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

void type(gui::Calculator& window, const QString& characters) {
    for (const QChar c : characters) {
        key(window, 0, QString(c));
    }
}

}  // namespace

class CalculatorTest : public QObject {
    Q_OBJECT

  private slots:
    void window_make_up() {
        gui::Calculator window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Calculator"));
        QCOMPARE(window.minimumSize(), QSize(600, 600));
        QCOMPARE(window.maximumSize(), QSize(600, 600));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(600, 600));
        auto* box = qobject_cast<QVBoxLayout*>(window.centralWidget()->layout());
        QVERIFY(box != nullptr);
        QCOMPARE(box->spacing(), 0);
        QCOMPARE(box->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(box->itemAt(0)->widget(), window.display);
        QCOMPARE(box->itemAt(1)->widget(), window.button_grid);
        QCOMPARE(window.display->y(), 0);
        QCOMPARE(window.button_grid->y(), window.display->height());
        QVERIFY(window.menuWidget() == nullptr);
    }

    void identity() {
        gui::set_identity(QStringLiteral("org.example.calculator"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.calculator"));
        gui::Calculator window;
        // No theme here holds the icon: the embedded one is drawn.
        const QPixmap icon = window.windowIcon().pixmap(QSize(32, 32));
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY(icon.toImage().pixelColor(16, 16).alpha() > 0);
    }

    void clicks_reach_the_display() {
        gui::Calculator window;
        for (const char* label : {"7", "/", "2", "="}) {
            button_labelled(*window.button_grid, label)->click();
        }
        QCOMPARE(window.display->text(), QStringLiteral("3.5"));
    }

    void keyboard_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("entry");
        // R: Return, N: keypad Enter, B: Backspace, X: Escape, S: Shift alone,
        // A: an arrow, F: a function key; other characters are typed as text.
        QTest::newRow("return") << "7/2R"
                                << "3.5";
        QTest::newRow("keypad enter") << "7/2N"
                                      << "3.5";
        QTest::newRow("caret is power") << "2^10R"
                                        << "1024.0";
        QTest::newRow("bang is factorial") << "5!R"
                                           << "120";
        QTest::newRow("escape keeps the calculation") << "5+3X4R"
                                                      << "9.0";
        QTest::newRow("backspace") << "5+3B4R"
                                   << "9.0";
        QTest::newRow("operators") << "9-4R*3R%4R"
                                   << "3.0";
        QTest::newRow("point") << "1.5+1R"
                               << "2.5";
        QTest::newRow("letters do nothing") << "12cel"
                                            << "12";
        QTest::newRow("keys without text do nothing") << "12SAF"
                                                      << "12";
        QTest::newRow("return with nothing pending") << "42R"
                                                     << "42";
        QTest::newRow("keypad digits") << "K7K+K2N"
                                       << "9.0";
        // The keypad's decimal key gives a comma under some layouts.
        QTest::newRow("keypad comma is the point") << "K1K,K5K+K1N"
                                                   << "2.5";
        QTest::newRow("keypad period is the point") << "1K.5+1R"
                                                    << "2.5";
        QTest::newRow("main keyboard comma does nothing") << "1,5+1R"
                                                          << "16.0";
    }

    void keyboard() {
        QFETCH(QString, keys);
        QFETCH(QString, entry);
        gui::Calculator window;
        bool keypad = false;
        for (const QChar c : keys) {
            const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
            keypad = false;
            switch (c.unicode()) {
                case 'R':
                    key(window, Qt::Key_Return, "\r");
                    break;
                case 'N':
                    key(window, Qt::Key_Enter, "\r", Qt::KeypadModifier);
                    break;
                case 'B':
                    key(window, Qt::Key_Backspace, "\b");
                    break;
                case 'X':
                    key(window, Qt::Key_Escape, "\x1b");
                    break;
                case 'S':
                    key(window, Qt::Key_Shift);
                    break;
                case 'A':
                    key(window, Qt::Key_Left);
                    break;
                case 'F':
                    key(window, Qt::Key_F5);
                    break;
                case 'K':
                    keypad = true;
                    break;
                default:
                    key(window,
                        c == ','   ? Qt::Key_Comma
                        : c == '.' ? Qt::Key_Period
                                   : 0,
                        QString(c), modifiers);
            }
        }
        QCOMPARE(window.display->text(), entry);
    }

    void only_unmapped_text_reaches_the_base_handler() {
        gui::Calculator window;
        for (const char* text : {"c", "e", "l", "a", "?"}) {
            QVERIFY2(!key(window, 0, text), text);  // QMainWindow ignores it
        }
        QVERIFY(key(window, Qt::Key_Shift));
        QVERIFY(key(window, Qt::Key_Control));
        QVERIFY(key(window, Qt::Key_Up));
        QVERIFY(key(window, Qt::Key_F1));
        QVERIFY(key(window, 0, "+"));
        QVERIFY(window.display->text().isEmpty());
    }

    void keys_reach_the_window_from_a_focused_child() {
        gui::Calculator window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.display->setFocus();
        QTest::keyClicks(window.display, "6*7");
        QTest::keyClick(window.display, Qt::Key_Return);
        QCOMPARE(window.display->text(), QStringLiteral("42.0"));
        button_labelled(*window.button_grid, "5")->setFocus();
        QTest::keyClicks(button_labelled(*window.button_grid, "5"), "+1");
        QTest::keyClick(button_labelled(*window.button_grid, "5"), Qt::Key_Enter,
                        Qt::KeypadModifier);
        QCOMPARE(window.display->text(), QStringLiteral("43.0"));
    }

    void editing_keys_from_the_focused_display() {
        gui::Calculator window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.display->setFocus();
        QTest::keyClicks(window.display, "5+123");
        QTest::keyClick(window.display, Qt::Key_Backspace);
        QCOMPARE(window.display->text(), QStringLiteral("12"));
        QTest::keyClick(window.display, Qt::Key_Escape);
        QCOMPARE(window.display->text(), QString());
        QTest::keyClicks(window.display, "4");
        QTest::keyClick(window.display, Qt::Key_Return);
        QCOMPARE(window.display->text(), QStringLiteral("9.0"));
    }

    void copy_takes_the_selection_or_the_whole_entry() {
        gui::Calculator window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        type(window, "5+123");
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        QVERIFY(key(window, Qt::Key_C, "\x03", Qt::ControlModifier));
        QCOMPARE(clipboard->text(), QStringLiteral("123"));

        // Control alone keeps a selection, so Ctrl+C copies just that part.
        window.display->setFocus();
        window.display->setSelection(1, 2);
        QTest::keyPress(window.display, Qt::Key_Control);
        QTest::keyClick(window.display, Qt::Key_C, Qt::ControlModifier);
        QTest::keyRelease(window.display, Qt::Key_Control);
        QCOMPARE(clipboard->text(), QStringLiteral("23"));
        QCOMPARE(window.display->selectedText(), QStringLiteral("23"));

        // From a focused button, and Ctrl+Insert, the whole entry.
        button_labelled(*window.button_grid, "7")->setFocus();
        QTest::keyClick(button_labelled(*window.button_grid, "7"), Qt::Key_Insert,
                        Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("123"));
        // The calculation is as it was.
        key(window, Qt::Key_Return);
        QCOMPARE(window.display->text(), QStringLiteral("128.0"));
    }

    void paste_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("entry");
        QTest::newRow("a number") << ""
                                  << "12.5"
                                  << "12.5";
        QTest::newRow("a negative number") << ""
                                           << "-5"
                                           << "-5";
        QTest::newRow("white space around") << ""
                                            << " \t-1_000e2\n"
                                            << "-1_000e2";
        QTest::newRow("digits onto digits") << "3"
                                            << "14\n"
                                            << "314";
        QTest::newRow("a fraction onto digits") << "2"
                                                << ".5"
                                                << "2.5";
        QTest::newRow("inf") << ""
                             << "inf"
                             << "inf";
        QTest::newRow("a sign after an entry") << "3"
                                               << "-5"
                                               << "3";
        QTest::newRow("a signed number after an entry") << "3"
                                                        << " -1_000e2"
                                                        << "3";
        QTest::newRow("a second point") << "2.5"
                                        << ".5"
                                        << "2.5";
        QTest::newRow("inf after an entry") << "3"
                                            << "inf"
                                            << "3";
        QTest::newRow("no number") << "7"
                                   << "hello"
                                   << "7";
        QTest::newRow("two numbers") << "7"
                                     << "1 2"
                                     << "7";
        QTest::newRow("a comma") << ""
                                 << "1,5"
                                 << "";
        QTest::newRow("empty") << "7"
                               << ""
                               << "7";
        QTest::newRow("white space only") << "7"
                                          << " \n"
                                          << "7";
        QTest::newRow("too long") << "7" << QString(32767, u'1') << "7";
        QTest::newRow("just fits") << "7" << QString(32766, u'1') << "7" + QString(32766, u'1');
        QTest::newRow("fits without its white space") << "7"
                                                      << " " + QString(32766, u'1') + "\n"
                                                      << "7" + QString(32766, u'1');
        // 16 Mi digits: refused by its length, before anything reads it.
        QTest::newRow("far over the limit") << "7" << QString(1 << 24, u'1') << "7";
    }

    void paste() {
        QFETCH(QString, typed);
        QFETCH(QString, clipboard);
        QFETCH(QString, entry);
        for (const auto& [code, modifiers] : {std::pair{Qt::Key_V, Qt::ControlModifier},
                                              std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
            gui::Calculator window;
            type(window, typed);
            QGuiApplication::clipboard()->setText(clipboard);
            QVERIFY(key(window, code, code == Qt::Key_V ? "\x16" : "", modifiers));
            QCOMPARE(window.display->text(), entry);
        }
    }

    void pasted_digits_count_like_typed_ones() {
        gui::Calculator window;
        type(window, "2*");
        QGuiApplication::clipboard()->setText("21");
        window.display->setFocus();
        QTest::keyClick(window.display, Qt::Key_V, Qt::ControlModifier);
        key(window, Qt::Key_Return);
        QCOMPARE(window.display->text(), QStringLiteral("42.0"));
    }

    void context_menu_pastes() {
        gui::Calculator window;
        type(window, "4");
        const std::unique_ptr<QMenu> menu = window.display->context_menu();
        const auto actions = menu->actions();
        QVERIFY(actions.size() >= 2);
        QVERIFY(actions[0]->text().startsWith("&Copy"));
        QAction* paste = actions[1];
        QCOMPARE(paste->objectName(), QStringLiteral("edit-paste"));
        QCOMPARE(paste->text(), QStringLiteral("&Paste"));
        // The menu names the key that pastes, as it does for Copy.
        QCOMPARE(paste->shortcut(), QKeySequence(QKeySequence::Paste));
        QGuiApplication::clipboard()->setText("2");
        paste->trigger();
        QCOMPARE(window.display->text(), QStringLiteral("42"));
        QGuiApplication::clipboard()->setText("x");
        paste->trigger();
        QCOMPARE(window.display->text(), QStringLiteral("42"));
    }

    void calculation_survives_the_help_box() {
        gui::Calculator window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        type(window, "7+");
        QPushButton* help = button_labelled(*window.button_grid, "?");
        // Closed before anything is compared, so that a failure cannot leave
        // the modal box open.
        std::optional<QPoint> box_pos;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box_pos = box->pos();
                box->done(0);
            }
        });
        help->click();
        QVERIFY(box_pos.has_value());
        QCOMPARE(*box_pos, help->mapToGlobal(QPoint(0, 0)) + QPoint(160, 0));
        QVERIFY(window.display->text().isEmpty());
        type(window, "2");
        key(window, Qt::Key_Return);
        QCOMPARE(window.display->text(), QStringLiteral("9.0"));
    }
};

QTEST_MAIN(CalculatorTest)
#include "calculator_test.moc"
