// SPDX-License-Identifier: MIT
// The button grid: cells, looks, signals and the help box.

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <functional>

#include "gui/buttons.h"
#include "gui/helptext.h"
#include "widget_testing.h"

namespace {

using widget_testing::button_labelled;

const QStringList creation_order{"C", "⌫", "%",  "/",   "7", "8",   "9", "*",   "4",
                                 "5", "6", "-",  "1",   "2", "3",   "+", "e",   "0",
                                 ".", "=", "x!", "x^y", "√", "log", "?", "GCD", "LCM"};

// Runs `inspect` on the help box once it is open, then closes it.
void when_help_opens(std::function<void(QMessageBox*)> inspect) {
    QTimer::singleShot(0, [inspect] {
        // The open box, even where it is not the active modal widget (a box
        // wider than the screen), so that a failing check ends it and fails
        // the test rather than leave it open and the test waiting.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        for (QWidget* const widget : QApplication::topLevelWidgets()) {
            if (box == nullptr && widget->isVisible()) {
                box = qobject_cast<QMessageBox*>(widget);
            }
        }
        QVERIFY(box != nullptr);
        inspect(box);
        box->done(0);
    });
}

QString style_of(const QString& label) {
    if (QStringList{"+", "-", "*", "/", "="}.contains(label)) {
        return "#ff9500 white #ffaa33 #cc7700";
    }
    if (QStringList{"C", "⌫", "%"}.contains(label)) {
        return "#d4d4d2 black #e0e0e0 #b8b8b6";
    }
    if (label == "?") {
        return "#2196F3 white #42A5F5 #1976D2";
    }
    if (QStringList{"x!", "x^y", "√", "log", "GCD", "LCM"}.contains(label)) {
        return "#4a4a4a white #5a5a5a #3a3a3a";
    }
    return "#1c1c1c white #2c2c2c #0c0c0c";
}

QString expected_sheet(const QString& label) {
    const QStringList c = style_of(label).split(' ');
    return QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border: 1px solid #b0b0b0; "
               "margin: 0px; } QPushButton:hover { background-color: %3; } "
               "QPushButton:pressed { background-color: %4; }")
        .arg(c[0], c[1], c[2], c[3]);
}

// Counts the paint events of the widgets it filters.
class PaintCount : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

}  // namespace

class ButtonGridTest : public QObject {
    Q_OBJECT

  private slots:
    void buttons_in_their_cells_and_creation_order() {
        gui::ButtonGrid grid;
        const auto buttons = grid.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(buttons.size(), 27);
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->text(), creation_order[i]);
        }
        const QString cells[7][4] = {{"C", "⌫", "%", "/"},   {"7", "8", "9", "*"},
                                     {"4", "5", "6", "-"},   {"1", "2", "3", "+"},
                                     {"e", "0", ".", "="},   {"x!", "x^y", "√", "log"},
                                     {"?", "GCD", "LCM", ""}};
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 4; ++col) {
                QLayoutItem* item = grid.layout->itemAtPosition(row, col);
                if (cells[row][col].isEmpty()) {
                    QVERIFY(item == nullptr);
                    continue;
                }
                auto* button = qobject_cast<QPushButton*>(item->widget());
                QVERIFY(button != nullptr);
                QCOMPARE(button->text(), cells[row][col]);
                int r, c, row_span, col_span;
                grid.layout->getItemPosition(grid.layout->indexOf(button), &r, &c, &row_span,
                                             &col_span);
                QCOMPARE(row_span, 1);
                QCOMPARE(col_span, 1);
            }
        }
    }

    void layout_and_looks() {
        gui::ButtonGrid grid;
        QCOMPARE(static_cast<QWidget&>(grid).layout(), grid.layout);
        QCOMPARE(grid.layout->horizontalSpacing(), 1);
        QCOMPARE(grid.layout->verticalSpacing(), 1);
        QCOMPARE(grid.layout->contentsMargins(), QMargins(1, 1, 1, 1));
        QCOMPARE(
            grid.styleSheet().simplified(),
            QStringLiteral("QWidget { background-color: #808080; border: 1px solid #808080; }"));
        for (auto* button : grid.findChildren<QPushButton*>()) {
            QCOMPARE(button->font().family(), QStringLiteral("Arial"));
            QCOMPARE(button->font().pointSize(), 20);
            QCOMPARE(button->minimumSize(), QSize(150, 80));
            QCOMPARE(button->maximumSize(), QSize(150, 80));
            QCOMPARE(button->styleSheet().simplified(), expected_sheet(button->text()));
            QVERIFY(!button->accessibleName().isEmpty());
            QVERIFY(!button->accessibleDescription().isEmpty());
            QCOMPARE(button->toolTip(), button->accessibleDescription());
        }
        QCOMPARE(button_labelled(grid, "x^y")->toolTip(),
                 QStringLiteral("Raises the number to a whole exponent entered next"));
        QCOMPARE(button_labelled(grid, "0")->toolTip(), QStringLiteral("Enters the digit 0"));
        QCOMPARE(button_labelled(grid, "⌫")->accessibleName(), QStringLiteral("Backspace"));
        QCOMPARE(button_labelled(grid, "√")->accessibleName(), QStringLiteral("Square root"));
        QCOMPARE(grid.sizeHint(), QSize(605, 568));
    }

    // What a screen reader says of each button, and its tooltip, in full.
    void every_button_is_named_and_described() {
        struct Words {
            const char* label;
            const char* name;
            const char* description;
        };
        const Words words[] = {
            {"C", "Clear", "Clears the entry and the pending calculation"},
            {"⌫", "Backspace", "Removes the last character of the entry"},
            {"%", "Modulo", "Remainder of the division, with the sign of the divisor"},
            {"/", "Divide", "Divides the first number by the second"},
            {"*", "Multiply", "Multiplies the two numbers"},
            {"-", "Subtract", "Subtracts the second number from the first"},
            {"+", "Add", "Adds the two numbers"},
            {"e", "Euler's number", "Enters 2.718281828459045"},
            {".", "Decimal point", "Enters a decimal point"},
            {"=", "Equals", "Computes the result"},
            {"x!", "Factorial", "Factorial of the whole part of the number"},
            {"x^y", "Power", "Raises the number to a whole exponent entered next"},
            {"√", "Square root", "Square root of the number"},
            {"log", "Logarithm", "Natural logarithm, or the logarithm to a base entered next"},
            {"?", "Help", "Explains the buttons"},
            {"GCD", "Greatest common divisor",
             "Collects whole numbers for their greatest common divisor"},
            {"LCM", "Least common multiple",
             "Collects whole numbers for their least common multiple"},
            {"0", "0", "Enters the digit 0"},
            {"1", "1", "Enters the digit 1"},
            {"2", "2", "Enters the digit 2"},
            {"3", "3", "Enters the digit 3"},
            {"4", "4", "Enters the digit 4"},
            {"5", "5", "Enters the digit 5"},
            {"6", "6", "Enters the digit 6"},
            {"7", "7", "Enters the digit 7"},
            {"8", "8", "Enters the digit 8"},
            {"9", "9", "Enters the digit 9"},
        };
        gui::ButtonGrid grid;
        QCOMPARE(std::size(words), std::size_t{27});
        for (const Words& w : words) {
            const QPushButton* const button = button_labelled(grid, w.label);
            QVERIFY2(button != nullptr, w.label);
            QCOMPARE(button->accessibleName(), QString::fromUtf8(w.name));
            QCOMPARE(button->accessibleDescription(), QString::fromUtf8(w.description));
            QCOMPARE(button->toolTip(), QString::fromUtf8(w.description));
        }
    }

    void each_click_emits_its_label_once() {
        gui::ButtonGrid grid;
        QSignalSpy spy(&grid, &gui::ButtonGrid::button_clicked);
        for (const QString& label : creation_order) {
            if (label == "?") {
                continue;
            }
            spy.clear();
            button_labelled(grid, label)->click();
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toString(), label);
        }
        spy.clear();
        button_labelled(grid, "⌫")->click();
        QCOMPARE(spy.at(0).at(0).toString(), QString(QChar(0x232B)));
        spy.clear();
        button_labelled(grid, "√")->click();
        QCOMPARE(spy.at(0).at(0).toString(), QString(QChar(0x221A)));
    }

    // A button held down lets go when the focus leaves it: the release that
    // follows is no click.
    void losing_the_focus_lets_a_held_button_go() {
        gui::ButtonGrid grid;
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QSignalSpy spy(&grid, &gui::ButtonGrid::button_clicked);
        QPushButton* const seven = button_labelled(grid, "7");
        QTest::mousePress(seven, Qt::LeftButton);
        QVERIFY(seven->isDown() && seven->hasFocus());
        button_labelled(grid, "8")->setFocus(Qt::TabFocusReason);
        QVERIFY(!seven->isDown());
        QTest::mouseRelease(seven, Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
    }

    // The ring comes back with the window, drawn anew; focus that the
    // program gives while the window is inactive comes back without it.
    void ring_on_the_window_s_return() {
        gui::ButtonGrid grid;
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QPushButton* const back = button_labelled(grid, "⌫");
        const QImage plain = back->grab().toImage();
        button_labelled(grid, "C")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(back->hasFocus());
        QVERIFY(back->grab().toImage() != plain);
        PaintCount paints;
        back->installEventFilter(&paints);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QApplication::processEvents();
        paints.count = 0;
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QVERIFY(back->hasFocus());
        QTRY_VERIFY(paints.count > 0);
        QVERIFY(back->grab().toImage() != plain);

        QTest::mouseClick(button_labelled(grid, "8"), Qt::LeftButton);
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        back->setFocus(Qt::OtherFocusReason);
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QVERIFY(back->hasFocus());
        QCOMPARE(back->grab().toImage(), plain);
    }

    void equal_button_is_the_equals_cell() {
        gui::ButtonGrid grid;
        QCOMPARE(grid.equal_button, grid.layout->itemAtPosition(4, 3)->widget());
        QSignalSpy spy(&grid, &gui::ButtonGrid::button_clicked);
        grid.equal_button->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("="));
    }

    void focus_chain_follows_creation_order() {
        gui::ButtonGrid grid;
        grid.show();
        QWidget* widget = button_labelled(grid, "C");
        for (const QString& label : creation_order) {
            QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), label);
            widget = widget->nextInFocusChain();
        }
    }

    void help_box_beside_the_button() {
        gui::ButtonGrid grid;
        grid.move(40, 30);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy spy(&grid, &gui::ButtonGrid::button_clicked);
        QPushButton* help = button_labelled(grid, "?");
        for (const QPoint& move_to : {QPoint(40, 30), QPoint(120, 90)}) {
            grid.move(move_to);
            QApplication::processEvents();
            const QPoint expected = help->mapToGlobal(QPoint(0, 0)) + QPoint(160, 0);
            bool inspected = false;
            when_help_opens([&](QMessageBox* box) {
                QCOMPARE(box->windowTitle(), QStringLiteral("Nápověda kalkulačky"));
                QCOMPARE(box->text(), gui::help_text.toString());
                QCOMPARE(box->icon(), QMessageBox::Information);
                QCOMPARE(box->pos(), expected);
                QVERIFY(box->parentWidget() == nullptr);
                inspected = true;
            });
            help->click();
            QVERIFY(inspected);
        }
        QCOMPARE(spy.count(), 0);
    }

    // On a 1024 x 768 screen the box beside "?" would run off the bottom (and,
    // with the window at the right edge, off the right): it moves just enough
    // to be whole, beside the button.
    void help_box_fits_a_small_screen_data() {
        QTest::addColumn<QPoint>("grid_at");
        QTest::addColumn<bool>("fits_on_the_right");
        QTest::newRow("bottom left") << QPoint(2560 + 20, 190) << true;
        QTest::newRow("partly off the right") << QPoint(2560 + 1024 - 300, 150) << false;
    }

    void help_box_fits_a_small_screen() {
        QFETCH(QPoint, grid_at);
        QFETCH(bool, fits_on_the_right);
        const QScreen* small = QGuiApplication::screens().at(1);
        QCOMPARE(small->availableGeometry(), QRect(2560, 0, 1024, 768));
        gui::ButtonGrid grid;
        grid.move(grid_at);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QPushButton* help = button_labelled(grid, "?");
        const QPoint button = help->mapToGlobal(QPoint(0, 0));
        bool inspected = false;
        when_help_opens([&](QMessageBox* box) {
            const QRect placed = box->frameGeometry();
            QVERIFY2(small->availableGeometry().contains(placed),
                     qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                    .arg(placed.x())
                                    .arg(placed.y())
                                    .arg(placed.width())
                                    .arg(placed.height())));
            if (fits_on_the_right) {
                QCOMPARE(box->x(), button.x() + 160);
            } else {
                QCOMPARE(placed.right(), button.x() - 10 - 1);
            }
            QVERIFY(box->y() < button.y());  // moved up, no further than needed
            QCOMPARE(placed.bottom(), small->availableGeometry().bottom());
            inspected = true;
        });
        help->click();
        QVERIFY(inspected);
    }

    // The box goes on the screen of the point beside "?"; where that point
    // is on no screen, on the screen that its middle would be on.
    void help_box_on_the_button_s_screen_data() {
        QTest::addColumn<QPoint>("help_at");  // the top left of "?"
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("beside");
        QTest::newRow("beside point on the large screen, near its edge")
            << QPoint(2300, 200) << 0 << false;
        QTest::newRow("beside point above the screens, the middle on the small one")
            << QPoint(2560 + 20, -150) << 1 << true;
    }

    void help_box_on_the_button_s_screen() {
        QFETCH(QPoint, help_at);
        QFETCH(int, screen);
        QFETCH(bool, beside);
        gui::ButtonGrid grid;
        QPushButton* help = button_labelled(grid, "?");
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.move(help_at - help->mapTo(&grid, QPoint(0, 0)));
        QApplication::processEvents();
        const QPoint button = help->mapToGlobal(QPoint(0, 0));
        QVERIFY((button - help_at).manhattanLength() <= 8);  // the frame's width apart
        const QRect available = QGuiApplication::screens().at(screen)->availableGeometry();
        bool inspected = false;
        when_help_opens([&](QMessageBox* box) {
            const QRect placed = box->frameGeometry();
            QVERIFY2(available.contains(placed), qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                                                .arg(placed.x())
                                                                .arg(placed.y())
                                                                .arg(placed.width())
                                                                .arg(placed.height())));
            // Near the edge, where the box goes depends on its width, which
            // differs between Qt releases; that it stays on the screen does not.
            if (beside) {
                QCOMPARE(box->x(), button.x() + 160);
            }
            inspected = true;
        });
        help->click();
        QVERIFY(inspected);
    }

    // The help text shown keeps every line's indent when it wraps: a wrapped
    // line goes on behind its list mark ("• ", "- ", "1. "), or under its
    // own start where it has none; a line indented by two spaces starts
    // further right than one without.
    void help_text_keeps_its_indents_when_it_wraps() {
        gui::ButtonGrid grid;
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QString html;
        QFont font;
        bool whole = false;
        when_help_opens([&](QMessageBox* box) {
            const auto* const shown = box->findChild<QLabel*>(QStringLiteral("help_text"));
            QVERIFY(shown != nullptr && shown->isVisible());
            html = shown->text();
            font = shown->font();
            whole = shown->height() >= shown->heightForWidth(shown->width());
        });
        button_labelled(grid, "?")->click();
        QVERIFY(whole);
        // What a label would take for rich text by itself, too.
        QVERIFY(Qt::mightBeRichText(html));
        QStringList lines = gui::help_text.toString().split(u'\n');
        lines.removeLast();

        for (const int width : {150, 200, 250}) {
            QTextDocument document;
            document.setDefaultFont(font);
            document.setHtml(html);
            document.setTextWidth(width);
            QVERIFY(document.size().height() > 0);  // lays the text out
            QCOMPARE(document.blockCount(), lines.size());
            int wrapped = 0;
            int unindented_x = -1;
            int indented_x = -1;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                const QString line = lines.at(block.blockNumber());
                QCOMPARE(block.text().trimmed(), line.trimmed());
                const QTextLayout* const layout = block.layout();
                const QTextLine first = layout->lineAt(0);
                const int mark = line.trimmed().startsWith(u'•') || line.trimmed().startsWith(u'-')
                                     ? 2
                                     : (line.trimmed().indexOf(QStringLiteral(". ")) == 1 ? 3 : 0);
                const int start = block.text().indexOf(line.trimmed());
                const qreal behind_mark = first.cursorToX(start + mark);
                for (int i = 1; i < layout->lineCount(); ++i) {
                    ++wrapped;
                    QVERIFY2(qAbs(layout->lineAt(i).x() - behind_mark) < 1.0,
                             qPrintable(QStringLiteral("at %1: \"%2\" wraps to x %3, not %4")
                                            .arg(width)
                                            .arg(line)
                                            .arg(layout->lineAt(i).x())
                                            .arg(behind_mark)));
                }
                const int x = qRound(first.cursorToX(start));
                (line.startsWith(QStringLiteral("  ")) ? indented_x : unindented_x) = x;
            }
            QVERIFY(wrapped > 0);
            QVERIFY(indented_x > unindented_x);
        }
    }

    // The text shown in place of the box's own label looks and behaves as
    // that label does, whatever the style and the style sheet make of it:
    // here a style whose message boxes' text is selectable, and a sheet that
    // sets the label's font, alignment and spacing.
    void help_text_takes_the_look_of_the_box_label() {
        class SelectableText : public QProxyStyle {
          public:
            int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returned) const override {
                return hint == SH_MessageBox_TextInteractionFlags
                           ? int(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)
                           : QProxyStyle::styleHint(hint, option, widget, returned);
            }
        };
        const QString sheet = qApp->styleSheet();
        const QString style = qApp->style()->name();
        qApp->setStyle(new SelectableText);  // the application owns its style
        qApp->setStyleSheet(QStringLiteral(
            "QLabel#qt_msgbox_label { font-size: 23px; qproperty-alignment: AlignCenter; "
            "margin: 5px; padding: 3px; }"));
        gui::ButtonGrid grid;
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        bool inspected = false;
        when_help_opens([&](QMessageBox* box) {
            const auto* const shown = box->findChild<QLabel*>(QStringLiteral("help_text"));
            QVERIFY(shown != nullptr);
            QCOMPARE(shown->font().pixelSize(), 23);
            QCOMPARE(shown->alignment(), Qt::AlignCenter);
            QCOMPARE(shown->textInteractionFlags(),
                     Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            QCOMPARE(shown->contentsMargins(), QMargins(8, 8, 8, 8));
            inspected = true;
        });
        button_labelled(grid, "?")->click();
        qApp->setStyleSheet(sheet);
        qApp->setStyle(style);
        QVERIFY(inspected);
    }

    // Shown again, as the window system shows a box restored from being
    // minimised, the box keeps its one text and its size.
    void help_box_shown_again_keeps_its_one_text() {
        gui::ButtonGrid grid;
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        bool inspected = false;
        when_help_opens([&](QMessageBox* box) {
            const QSize size = box->size();
            QShowEvent again;
            QCoreApplication::sendEvent(box, &again);
            QCOMPARE(box->findChildren<QLabel*>(QStringLiteral("help_text")).size(), 1);
            QCOMPARE(box->size(), size);
            inspected = true;
        });
        button_labelled(grid, "?")->click();
        QVERIFY(inspected);
    }

    // What the help box takes from Qt's message box, which Qt documents
    // nowhere: the label of its text, known by the name Qt gives it, in the
    // grid layout the box makes in its constructor and keeps. On a Qt
    // without them the help text would lose its indents.
    void qt_message_box_has_what_the_help_box_takes() {
        QMessageBox box;
        box.setText(gui::help_text.toString());
        for (const bool shown : {false, true}) {
            if (shown) {
                box.show();
                QVERIFY(QTest::qWaitForWindowExposed(&box));
            }
            const auto* const label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), gui::help_text.toString());
            QVERIFY(qobject_cast<QGridLayout*>(box.layout()) != nullptr);
            QVERIFY(box.layout()->indexOf(label) >= 0);
        }
    }

    void help_without_a_sender_opens_without_failing() {
        gui::ButtonGrid grid;
        bool opened = false;
        when_help_opens([&](QMessageBox*) { opened = true; });
        grid.show_help();
        QVERIFY(opened);
    }

    void help_text_is_the_czech_text() {
        QCOMPARE(gui::help_text.size(), 709);
        const QStringList lines = gui::help_text.toString().split('\n');
        QCOMPARE(lines.size(), 30);  // the empty first line, 28 lines, and the end
        QCOMPARE(lines[0], QString());
        QCOMPARE(lines[1], QStringLiteral("Základní operace:"));
        QCOMPARE(lines[5], QStringLiteral("• ⌫ - Smazat poslední znak"));
        QCOMPARE(lines[15],
                 QStringLiteral("  - Bez zadání základu = přirozený logaritmus (základ e)"));
        QCOMPARE(lines[28], QStringLiteral("  4. Stiskněte = pro výpočet"));
        QCOMPARE(lines[29], QString());
        QVERIFY(lines[9].isEmpty() && lines[17].isEmpty() && lines[23].isEmpty());
        QVERIFY(!gui::help_text.contains(u'\t') && !gui::help_text.contains(u'\r'));
        // Every line, each in its place.
        const QStringList expected = {
            QString(),
            QStringLiteral("Základní operace:"),
            QStringLiteral("• +, -, *, / - Základní aritmetické operace"),
            QStringLiteral("• % - Zbytek po dělení (modulo)"),
            QStringLiteral("• C - Vymazat vše"),
            QStringLiteral("• ⌫ - Smazat poslední znak"),
            QStringLiteral("• = - Vypočítat výsledek"),
            QStringLiteral("• . - Desetinná tečka"),
            QStringLiteral("• e - Eulerovo číslo (2.718...)"),
            QString(),
            QStringLiteral("Pokročilé funkce:"),
            QStringLiteral("• x! - Faktoriál čísla"),
            QStringLiteral("• x^y - Umocnění (x na y-tou)"),
            QStringLiteral("• √ - Druhá odmocnina"),
            QStringLiteral("• log - Logaritmus"),
            QStringLiteral("  - Bez zadání základu = přirozený logaritmus (základ e)"),
            QStringLiteral("  - Se zadáním základu = logaritmus o zadaném základu"),
            QString(),
            QStringLiteral("• GCD - Největší společný dělitel"),
            QStringLiteral("  1. Zadejte první číslo"),
            QStringLiteral("  2. Stiskněte GCD"),
            QStringLiteral("  3. Zadejte další čísla"),
            QStringLiteral("  4. Stiskněte = pro výpočet"),
            QString(),
            QStringLiteral("• LCM - Nejmenší společný násobek"),
            QStringLiteral("  1. Zadejte první číslo"),
            QStringLiteral("  2. Stiskněte LCM"),
            QStringLiteral("  3. Zadejte další čísla"),
            QStringLiteral("  4. Stiskněte = pro výpočet"),
            QString(),
        };
        QCOMPARE(lines, expected);
    }
};

QTEST_MAIN(ButtonGridTest)
#include "buttons_test.moc"
