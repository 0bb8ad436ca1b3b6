// SPDX-License-Identifier: MIT
// What the display tells besides its text, on a real X server: the bell
// for a paste it refuses, and what a screen reader is given to speak; also
// when an allocation fails on the way.

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QtGlobal>

#include <X11/XKBlib.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "gui/display.h"

#include "failing_allocator.h"

namespace {

// The texts screen readers have been given to speak, in turn.
QStringList spoken;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// What each notice spoken answered when asked for the index of a child, of
// itself and of its parent: it has none, so -1.
QList<int> notice_child_indexes;
#endif

void record(QAccessibleEvent* event) {
    // What the test keeps takes no allocation from the count.
    const auto paused = std::exchange(allocations_until_failure, std::nullopt);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        spoken << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
    }
#else
    // A notification that shows itself, renamed first for readers that keep
    // names.
    static QString renamed;
    QAccessibleInterface* const notice = event->accessibleInterface();
    if (notice != nullptr && notice->role() == QAccessible::Notification) {
        const QString name = notice->text(QAccessible::Name);
        if (event->type() == QAccessible::NameChanged) {
            renamed = name;
        } else if (event->type() == QAccessible::ObjectShow) {
            spoken << (name == renamed ? name : QStringLiteral("not renamed: ") + name);
            renamed.clear();
            notice_child_indexes << notice->indexOfChild(notice)
                                 << notice->indexOfChild(notice->parent());
        }
    }
#endif
    allocations_until_failure = paused;
}

// The bells the X server rings, as any client may learn of them.
class Bells {
  public:
    Bells() : display_(XOpenDisplay(nullptr), XCloseDisplay) {
        int opcode = 0;
        int error = 0;
        int major = XkbMajorVersion;
        int minor = XkbMinorVersion;
        if (display_ &&
            XkbQueryExtension(display_.get(), &opcode, &event_base_, &error, &major, &minor)) {
            XkbSelectEvents(display_.get(), XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
            XSync(display_.get(), False);
        }
    }

    [[nodiscard]] bool listening() const { return display_ && event_base_ >= 0; }

    // The bells rung since the last call, once the server has gone quiet.
    int rung() {
        int count = 0;
        for (int quiet = 0; quiet < 10; ++quiet) {
            QGuiApplication::processEvents();
            XSync(display_.get(), False);
            while (XPending(display_.get()) > 0) {
                XEvent event;
                XNextEvent(display_.get(), &event);
                if (event.type == event_base_ &&
                    reinterpret_cast<XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify) {
                    ++count;
                    quiet = 0;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return count;
    }

  private:
    std::unique_ptr<Display, decltype(&XCloseDisplay)> display_;
    int event_base_ = -1;
};

}  // namespace

class DisplayFeedbackTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(bells_.listening());
        QAccessible::installUpdateHandler(record);
        QTRY_VERIFY(QAccessible::isActive());
    }

    void a_refused_paste_rings_the_bell() {
        gui::Display display;
        display.update_display(QStringLiteral("7"));
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        (void)bells_.rung();
        display.paste_number();
        QCOMPARE(bells_.rung(), 1);
        QCOMPARE(display.text(), QStringLiteral("7"));
        QGuiApplication::clipboard()->setText(QStringLiteral(" 12 "));
        display.paste_number();
        QCOMPARE(bells_.rung(), 0);
        QCOMPARE(display.text(), QStringLiteral("712"));
    }

    // Each allocation of a paste fails in turn: whenever the paste is then
    // refused, the bell rings once. (A failure in Qt's own work once the
    // text is in leaves the paste in.)
    void a_paste_short_of_memory_rings_the_bell() {
        QGuiApplication::clipboard()->setText(QStringLiteral("123456789012345678901234567890"));
        int refusals = 0;
        for (long n = 0;; ++n) {
            gui::Display display;
            display.update_display(QStringLiteral("7"));
            (void)bells_.rung();
            allocations_until_failure = n;
            display.paste_number();
            const bool failed = !allocations_until_failure;
            allocations_until_failure.reset();
            if (display.text() == QStringLiteral("7")) {
                ++refusals;
                QCOMPARE(bells_.rung(), 1);
                continue;
            }
            QCOMPARE(display.text(), QStringLiteral("7123456789012345678901234567890"));
            const int rung = bells_.rung();
            if (!failed) {
                QCOMPARE(rung, 0);
                break;
            }
        }
        QVERIFY(refusals > 0);
    }

    void results_and_errors_are_spoken_once() {
        gui::Display display;
        spoken.clear();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        notice_child_indexes.clear();
#endif
        // "=" that finds no second operand or exponent ends nothing and says
        // nothing.
        for (const char* label :
             {"9", "*", "9", "=", "=", "5", "+", "=", "C", "2", "x^y", "=", "C", "5", "/", "0", "=",
              // "Error" again, by a backspace, is no outcome; by a
              // function whose operand it is, one.
              "?", "⌫", "x!"}) {
            display.update_display(QString::fromUtf8(label));
        }
        QCOMPARE(spoken, (QStringList{QStringLiteral("81.0"), QStringLiteral("Error"),
                                      QStringLiteral("Error")}));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(notice_child_indexes, (QList<int>{-1, -1, -1, -1, -1, -1}));
#endif
    }

    // What speaks a result is made once: over 10^4 results the display
    // keeps the children it had after the first, and each is spoken.
    void results_spoken_leave_nothing_behind() {
        gui::Display display;
        spoken.clear();
        const auto results = [&](int count) {
            for (int i = 0; i < count; ++i) {
                for (const char* label : {"C", "1", "+", "1", "="}) {
                    display.update_display(QString::fromUtf8(label));
                }
            }
        };
        results(1);
        const auto children = display.findChildren<QObject*>().size();
        results(10000);
        QCOMPARE(display.findChildren<QObject*>().size(), children);
        QCOMPARE(spoken.size(), 10001);
        QCOMPARE(spoken.constLast(), QStringLiteral("2.0"));
    }

    void results_returned_into_the_focused_display_data() {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QStringList>("spoken_before_qt_6_8");  // the reader speaks the rest
        QTest::addColumn<QStringList>("spoken_from_qt_6_8");
        QTest::newRow("a new text") << "2 + 3 =" << QStringList{} << QStringList{"5.0"};
        // Return makes no new text here, so the reader would speak nothing.
        QTest::newRow("the same text") << "0 + 0.0 =" << QStringList{"0.0"} << QStringList{"0.0"};
        // Only "=" is Return's.
        QTest::newRow("an operator's error")
            << "1.2.3 +" << QStringList{"Error"} << QStringList{"Error"};
    }

    void results_returned_into_the_focused_display() {
        QFETCH(QString, presses);
        QFETCH(QStringList, spoken_before_qt_6_8);
        QFETCH(QStringList, spoken_from_qt_6_8);
        gui::Display display;
        display.show();
        display.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&display));
        display.setFocus();
        QTRY_VERIFY(display.hasFocus());
        spoken.clear();
        for (const QString& label : presses.split(u' ')) {
            display.update_display(label);
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(spoken, spoken_from_qt_6_8);
#else
        QCOMPARE(spoken, spoken_before_qt_6_8);
#endif
    }

    // Each allocation of "=" fails in turn: whenever the display then shows
    // Error, that is spoken. (A failure later, in the speaking or in Qt's own
    // work, leaves the result shown; Qt's accessibility may then speak no more.)
    void an_error_short_of_memory_is_spoken() {
        int errors = 0;
        for (long n = 0;; ++n) {
            gui::Display display;
            for (const char* label : {"1", "2", "+", "3"}) {
                display.update_display(QString::fromLatin1(label));
            }
            spoken.clear();
            allocations_until_failure = n;
            display.update_display(QStringLiteral("="));
            const bool failed = !allocations_until_failure;
            allocations_until_failure.reset();
            if (display.text() == QStringLiteral("Error")) {
                ++errors;
                QCOMPARE(spoken, QStringList{QStringLiteral("Error")});
                continue;
            }
            QCOMPARE(display.text(), QStringLiteral("15.0"));
            if (!failed) {
                break;
            }
        }
        QVERIFY(errors > 0);
    }

  private:
    Bells bells_;
};

QTEST_MAIN(DisplayFeedbackTest)
#include "display_feedback_test.moc"
