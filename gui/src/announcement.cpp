// SPDX-License-Identifier: MIT
#include "announcement.h"

#include <QAccessible>
#include <QtGlobal>

#include <exception>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleObject>
#include <QObject>

#include <mutex>
#endif

namespace gui {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void announce(QWidget* source, const QString& text, bool /*returned_into_focus*/) noexcept {
    try {
        QAccessibleAnnouncementEvent event(source, text);
        QAccessible::updateAccessibility(&event);
    } catch (const std::exception&) {
        // Out of memory at worst: the text goes unspoken.
    }
}

#else

namespace {

// Qt before 6.8 has no announcement events, but screen readers speak a
// notification that shows itself, wherever the focus is. The notice has no
// widget, so it takes no room and no focus.
class Notice : public QObject {
  public:
    using QObject::QObject;
    QString text;
};

class AccessibleNotice : public QAccessibleObject {
  public:
    explicit AccessibleNotice(Notice* notice) : QAccessibleObject(notice), notice_(notice) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(notice_->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? notice_->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

  private:
    Notice* notice_;
};

QAccessibleInterface* notice_interface(const QString&, QObject* object) {
    auto* const notice = dynamic_cast<Notice*>(object);
    return notice != nullptr ? new AccessibleNotice(notice) : nullptr;
}

}  // namespace

void announce(QWidget* source, const QString& text, bool returned_into_focus) noexcept {
    // Screen readers of that time (Orca 43) already speak a text that Return
    // puts into the focused line edit, as they speak any completed text, so a
    // notification would make them say it twice. Readers that take
    // announcements (Orca 48) do not speak it on their own.
    if (returned_into_focus || !QAccessible::isActive()) {
        return;
    }
    try {
        static std::once_flag installed;
        std::call_once(installed, [] { QAccessible::installFactory(notice_interface); });
        Notice* notice = nullptr;
        for (QObject* const child : source->children()) {
            if (auto* const found = dynamic_cast<Notice*>(child)) {
                notice = found;
            }
        }
        if (notice == nullptr) {
            notice = new Notice(source);
        }
        notice->text = text;
        // Report the new name first, so that a reader that caches names asks
        // for it again.
        QAccessibleEvent renamed(notice, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleEvent shown(notice, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    } catch (const std::exception&) {
        // Out of memory at worst: the text goes unspoken.
    }
}

#endif

}  // namespace gui
