// SPDX-License-Identifier: MIT
// The main window: its make-up, the keyboard map and the help box in use.

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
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

// The contrast ratio of two colours from their relative luminance, as WCAG
// defines them.
double contrast_ratio(QRgb a, QRgb b) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](QRgb rgb) {
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) +
               0.0722 * linear(qBlue(rgb));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Change {
    int pixels = 0;
    double least_contrast = 0;
};

// The pixels of two pictures of one widget that differ, and the least
// contrast between the two looks among them.
Change change_between(const QImage& before, const QImage& after) {
    Change change;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            if (a != b) {
                const double ratio = contrast_ratio(a, b);
                change.least_contrast =
                    change.pixels == 0 ? ratio : std::min(change.least_contrast, ratio);
                ++change.pixels;
            }
        }
    }
    return change;
}

QImage look_of(QWidget& widget) {
    return widget.grab().toImage();
}

void press_key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(code), modifiers);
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
        const QIcon icon = window.windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
        // Points of the icon's 64 by 64 drawing, each well inside one shape,
        // and the colour the drawing gives it.
        struct Point {
            double x;
            double y;
            const char* argb;
        };
        const Point points[] = {
            {0, 0, "#00000000"},      // outside the rounded body
            {6, 40, "#ff808080"},     // the body
            {20, 14, "#fff0f0f0"},    // the display
            {50, 29.5, "#ffff9500"},  // an operator key
            {14, 51.5, "#ff2196f3"},  // the help key
            {26, 40, "#ff1c1c1c"},    // a digit key
        };
        for (const int size : {16, 32, 48, 64}) {
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            for (const Point& p : points) {
                const QColor colour = image.pixelColor(static_cast<int>(p.x * size / 64),
                                                       static_cast<int>(p.y * size / 64));
                QCOMPARE(colour.name(QColor::HexArgb), QString::fromLatin1(p.argb));
            }
        }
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
        QTest::newRow("equals key") << "5+3="
                                    << "8.0";
        QTest::newRow("equals key twice") << "5+3=="
                                          << "8.0";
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
                        : c == '=' ? Qt::Key_Equal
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

    // A key's text is typed only when it is one ASCII entry character: not
    // two of them at once, nor a character whose low byte is one.
    void only_single_entry_characters_are_typed() {
        gui::Calculator window;
        for (const QString& text :
             {QStringLiteral("12"), QStringLiteral("5+"), QString(QChar(0x0131)),
              QString(QChar(0x0137)), QString(QChar(0x012E))}) {
            key(window, 0, text);
            QVERIFY2(window.display->text().isEmpty(), qPrintable(text));
        }
        key(window, 0, QStringLiteral("7"));
        QCOMPARE(window.display->text(), QStringLiteral("7"));
    }

    // The keypad's decimal key is the point whatever text the layout gives it.
    void keypad_decimal_key_is_the_point_whatever_its_text() {
        for (const int code : {Qt::Key_Period, Qt::Key_Comma}) {
            gui::Calculator window;
            key(window, Qt::Key_1, QStringLiteral("1"), Qt::KeypadModifier);
            key(window, code, QStringLiteral(","), Qt::KeypadModifier);
            key(window, Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier);
            QCOMPARE(window.display->text(), QStringLiteral("1.5"));
        }
    }

    // The main keyboard's comma is the point where the locale writes a decimal
    // comma, and nothing elsewhere; the keypad's decimal key is the point in
    // every locale.
    void comma_key_follows_the_locale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("entry");
        QTest::newRow("Czech") << "cs_CZ"
                               << "3.0";
        QTest::newRow("German") << "de_DE"
                                << "3.0";
        QTest::newRow("English") << "en_US"
                                 << "30.0";
        QTest::newRow("C") << "C"
                           << "30.0";
    }

    void comma_key_follows_the_locale() {
        QFETCH(QString, locale);
        QFETCH(QString, entry);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        {
            gui::Calculator window;
            key(window, Qt::Key_1, QStringLiteral("1"));
            key(window, Qt::Key_Comma, QStringLiteral(","));
            key(window, Qt::Key_5, QStringLiteral("5"));
            key(window, Qt::Key_Asterisk, QStringLiteral("*"));
            key(window, Qt::Key_2, QStringLiteral("2"));
            key(window, Qt::Key_Equal, QStringLiteral("="));
            QCOMPARE(window.display->text(), entry);
        }
        {
            gui::Calculator window;
            key(window, Qt::Key_1, QStringLiteral("1"), Qt::KeypadModifier);
            key(window, Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
            key(window, Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier);
            QCOMPARE(window.display->text(), QStringLiteral("1.5"));
        }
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
        // With nothing selected, the whole entry.
        window.display->deselect();
        clipboard->clear();
        QTest::keyClick(window.display, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("123"));

        // From a focused button, and Ctrl+Insert, the whole entry.
        clipboard->clear();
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
        // U+2212 MINUS SIGN, as web pages write it, is shown as "-".
        QTest::newRow("a minus sign") << "" << QString::fromUtf8("\u22125") << "-5";
        QTest::newRow("an exponent's minus sign") << "2" << QString::fromUtf8("e\u22123") << "2e-3";
        QTest::newRow("a minus sign after an entry") << "3" << QString::fromUtf8("\u22125") << "3";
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
        // No-break and ideographic spaces are white space too, and do not
        // count: what lands ends at the limit, or would go one over it.
        QTest::newRow("at the limit without Unicode white space")
            << "7" << QString(QChar(0x00A0)) + QString(32766, u'1') + QString(QChar(0x3000))
            << "7" + QString(32766, u'1');
        QTest::newRow("one over the limit without Unicode white space")
            << "7" << QString(QChar(0x00A0)) + QString(32767, u'1') + QString(QChar(0x3000)) << "7";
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

    void context_menu_copies_what_ctrl_c_copies_data() {
        QTest::addColumn<QString>("typed");        // then Return
        QTest::addColumn<int>("selection_start");  // -1: nothing selected
        QTest::addColumn<int>("selection_length");
        QTest::addColumn<QString>("copied");  // empty: nothing to copy
        QTest::newRow("an empty entry") << "" << -1 << 0 << "";
        QTest::newRow("the whole entry") << "12.5" << -1 << 0 << "12.5";
        QTest::newRow("a result") << "7/2" << -1 << 0 << "3.5";
        QTest::newRow("a selection") << "1234" << 1 << 2 << "23";
        QTest::newRow("all selected") << "1234" << 0 << 4 << "1234";
    }

    void context_menu_copies_what_ctrl_c_copies() {
        QFETCH(QString, typed);
        QFETCH(int, selection_start);
        QFETCH(int, selection_length);
        QFETCH(QString, copied);
        gui::Calculator window;
        type(window, typed);
        key(window, Qt::Key_Return, "\r");  // evaluates what is pending
        const QString entry = window.display->text();
        const auto select = [&] {
            if (selection_start >= 0) {
                window.display->setSelection(selection_start, selection_length);
            }
        };
        select();
        const std::unique_ptr<QMenu> menu = window.display->context_menu();
        auto* const copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
        QVERIFY(copy != nullptr);
        QCOMPARE(menu->actions().value(0), copy);
        QCOMPARE(copy->isEnabled(), !copied.isEmpty());
        QClipboard* const clipboard = QGuiApplication::clipboard();
        if (copy->isEnabled()) {
            clipboard->setText(QStringLiteral("before"));
            copy->trigger();
            QCOMPARE(clipboard->text(), copied);
        }
        // Ctrl+C copies the same, and neither changes the entry.
        clipboard->setText(QStringLiteral("before"));
        select();
        QVERIFY(key(window, Qt::Key_C, "\x03", Qt::ControlModifier));
        QCOMPARE(clipboard->text(), copied.isEmpty() ? QString() : copied);
        QCOMPARE(window.display->text(), entry);
    }

    void keyboard_focus_shows_a_ring() {
        gui::Calculator window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.display);
        QPushButton* const clear = button_labelled(*window.button_grid, "C");
        QPushButton* const back = button_labelled(*window.button_grid, "⌫");
        QPushButton* const eight = button_labelled(*window.button_grid, "8");
        // The display focused at the start, the buttons without focus.
        const QImage display_plain = look_of(*window.display);
        QHash<QWidget*, QImage> plain{{window.display, display_plain}};
        for (auto* button : window.button_grid->findChildren<QPushButton*>()) {
            plain.insert(button, look_of(*button));
        }
        const QImage clear_plain = plain.value(clear);
        const QImage back_plain = plain.value(back);
        const QImage eight_plain = plain.value(eight);
        const auto expect_ring = [](QWidget& widget, const QImage& before) {
            QVERIFY(widget.hasFocus());
            const Change change = change_between(before, look_of(widget));
            const QByteArray what = widget.accessibleName().toUtf8() + ": " +
                                    QByteArray::number(change.pixels) + " pixels, contrast " +
                                    QByteArray::number(change.least_contrast);
            // At the least a ring 3 pixels wide round 140 by 60 pixels.
            QVERIFY2(change.pixels >= 1200, what);
            QVERIFY2(change.least_contrast >= 3.0, what);
        };

        // Every button in turn, and round to the display again.
        for (int i = 0; i <= 27; ++i) {
            press_key(Qt::Key_Tab);
            QWidget* const focused = QApplication::focusWidget();
            expect_ring(*focused, plain.value(focused));
        }
        QCOMPARE(QApplication::focusWidget(), window.display);
        QCOMPARE(look_of(*button_labelled(*window.button_grid, "LCM")),
                 plain.value(button_labelled(*window.button_grid, "LCM")));

        press_key(Qt::Key_Tab);
        expect_ring(*clear, clear_plain);
        QCOMPARE(look_of(*window.display), display_plain);
        press_key(Qt::Key_Backtab, Qt::ShiftModifier);
        expect_ring(*window.display, display_plain);
        QCOMPARE(look_of(*clear), clear_plain);
        press_key(Qt::Key_Tab);
        press_key(Qt::Key_Right);
        expect_ring(*back, back_plain);
        QCOMPARE(look_of(*clear), clear_plain);
        press_key(Qt::Key_Down);
        expect_ring(*eight, eight_plain);
        QCOMPARE(look_of(*back), back_plain);
        press_key(Qt::Key_Up);
        expect_ring(*back, back_plain);
        // Another window takes the focus, and the ring goes; it comes back
        // with the window.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(look_of(*back), back_plain);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        expect_ring(*back, back_plain);
        other.hide();

        // The mouse leaves no ring: neither a press on the button that has
        // one, nor focus that a press moves. The pointer then rests on the
        // display, so that no button is hovered.
        QTest::mouseClick(back, Qt::LeftButton);
        QTest::mouseMove(window.display);
        QVERIFY(back->hasFocus());
        QCOMPARE(look_of(*back), back_plain);
        press_key(Qt::Key_Tab);
        QTest::mouseClick(clear, Qt::LeftButton);
        QTest::mouseMove(window.display);
        QVERIFY(clear->hasFocus());
        QCOMPARE(look_of(*clear), clear_plain);
        // Focus that the program moves leaves none either.
        eight->setFocus(Qt::OtherFocusReason);
        QCOMPARE(look_of(*eight), eight_plain);

        // Nor does focus that the program gives the display while the window
        // is inactive, once a click has taken the ring's focus away.
        clear->setFocus(Qt::OtherFocusReason);
        press_key(Qt::Key_Backtab, Qt::ShiftModifier);
        expect_ring(*window.display, display_plain);
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(clear->hasFocus());
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window.display->setFocus(Qt::OtherFocusReason);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.display->hasFocus());
        QCOMPARE(look_of(*window.display), display_plain);
    }

    // The arrows move as on a keypad: to the button above, below, left or
    // right, by the grid's rows and columns; where none lies that way, the
    // focus stays. Down from "log", whose column ends there, and Right from
    // "LCM" reach the nearest button that way.
    void arrows_move_on_the_grid() {
        gui::Calculator window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const struct {
            const char* from;
            const char* up;
            const char* down;
            const char* left;
            const char* right;
        } moves[] = {
            {"C", "C", "7", "C", "⌫"},         {"⌫", "⌫", "8", "C", "%"},
            {"%", "%", "9", "⌫", "/"},         {"/", "/", "*", "%", "/"},
            {"7", "C", "4", "7", "8"},         {"8", "⌫", "5", "7", "9"},
            {"9", "%", "6", "8", "*"},         {"*", "/", "-", "9", "*"},
            {"4", "7", "1", "4", "5"},         {"5", "8", "2", "4", "6"},
            {"6", "9", "3", "5", "-"},         {"-", "*", "+", "6", "-"},
            {"1", "4", "e", "1", "2"},         {"2", "5", "0", "1", "3"},
            {"3", "6", ".", "2", "+"},         {"+", "-", "=", "3", "+"},
            {"e", "1", "x!", "e", "0"},        {"0", "2", "x^y", "e", "."},
            {".", "3", "√", "0", "="},         {"=", "+", "log", ".", "="},
            {"x!", "e", "?", "x!", "x^y"},     {"x^y", "0", "GCD", "x!", "√"},
            {"√", ".", "LCM", "x^y", "log"},   {"log", "=", "LCM", "√", "log"},
            {"?", "x!", "?", "?", "GCD"},      {"GCD", "x^y", "GCD", "?", "LCM"},
            {"LCM", "√", "LCM", "GCD", "log"},
        };
        QCOMPARE(std::size(moves), std::size_t{27});
        window.display->setText(QStringLiteral("12"));
        for (const auto& move : moves) {
            const struct {
                Qt::Key key;
                const char* name;
                const char* to;
            } arrows[] = {
                {Qt::Key_Up, "Up", move.up},
                {Qt::Key_Down, "Down", move.down},
                {Qt::Key_Left, "Left", move.left},
                {Qt::Key_Right, "Right", move.right},
            };
            for (const auto& [arrow, name, to] : arrows) {
                QPushButton* const start = button_labelled(*window.button_grid, move.from);
                QVERIFY(start != nullptr);
                start->setFocus(Qt::TabFocusReason);
                press_key(arrow);
                const auto* const focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
                const QByteArray what =
                    QByteArray(move.from) + " " + name + " reached " +
                    (focused != nullptr ? focused->text().toUtf8() : "no button");
                QVERIFY2(focused != nullptr && focused->text() == QString::fromUtf8(to), what);
            }
        }
        QCOMPARE(window.display->text(), QStringLiteral("12"));

        // Down from the display reaches the top row, where Tab goes; the
        // Tab order itself stays.
        window.display->setFocus(Qt::BacktabFocusReason);
        press_key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), button_labelled(*window.button_grid, "C"));
        press_key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button_labelled(*window.button_grid, "⌫"));
        press_key(Qt::Key_Backtab, Qt::ShiftModifier);
        press_key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), window.display);
        QCOMPARE(window.display->text(), QStringLiteral("12"));
    }

    // The display keeps its line edit's ways: Tab selects what it shows, a
    // click or the focus leaving drops the selection, a click drops the
    // ring, and its menu opens and goes once closed.
    void display_keeps_its_line_edit_ways() {
        gui::Calculator window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPushButton* const clear = button_labelled(*window.button_grid, "C");
        const QImage plain = look_of(*window.display);
        clear->setFocus(Qt::OtherFocusReason);
        press_key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(window.display->hasFocus());
        QVERIFY(look_of(*window.display) != plain);  // the ring
        QTest::mouseClick(window.display, Qt::LeftButton);
        QCOMPARE(look_of(*window.display), plain);

        type(window, "1234");
        press_key(Qt::Key_Tab);
        press_key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window.display->selectedText(), QStringLiteral("1234"));
        press_key(Qt::Key_Tab);
        QVERIFY(!window.display->hasSelectedText());
        press_key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(window.display->hasSelectedText());
        QTest::mouseClick(window.display, Qt::LeftButton);
        QVERIFY(!window.display->hasSelectedText());

        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                window.display->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(window.display, &event);
        const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QVERIFY(menu->findChild<QAction*>(QStringLiteral("edit-paste")) != nullptr);
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(menu.isNull());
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
