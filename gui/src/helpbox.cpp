// SPDX-License-Identifier: MIT
#include "helpbox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace gui {

namespace {

// Between the button and the box, on whichever side the box stands.
constexpr int gap = 10;

QPoint beside(QRect button) {
    return {button.x() + button.width() + gap, button.y()};
}

// Turns plain text into rich text in which each wrapped line lines up behind
// the indent and list mark that start it. Widths are measured in `metrics`.
QString hanging_indent_html(const QString& text, const QFontMetrics& metrics) {
    QStringList lines = text.split(u'\n');  // one part at least, even of ""
    if (lines.last().isEmpty()) {
        lines.removeLast();  // the break that ends the last line
    }
    QString html;
    for (const QString& line : lines) {
        // An indent, then an optional list mark ("• ", "- ", "1. "). The
        // wrapped rest of the line lines up behind both.
        static const QRegularExpression lead(QStringLiteral("^( *)(• |- |[0-9]+\\. )?"));
        const QRegularExpressionMatch match = lead.match(line);
        const qsizetype indent = match.capturedLength(1);
        const qsizetype hang = match.capturedLength(0);
        const int first_x = metrics.horizontalAdvance(line.left(indent));
        const int rest_x = metrics.horizontalAdvance(line.left(hang));
        html +=
            QStringLiteral(
                "<p style=\"margin: 0; margin-left: %1px; text-indent: %2px; "
                "white-space: pre-wrap;\">%3</p>")
                .arg(rest_x)
                .arg(first_x - rest_x)
                .arg(line.isEmpty() ? QStringLiteral("&nbsp;") : line.mid(indent).toHtmlEscaped());
    }
    return html;
}

}  // namespace

QPoint fitted_position(QRect button, QSize size, QRect available) {
    const QPoint wanted = beside(button);
    int x = wanted.x();
    int y = wanted.y();
    const int right_end = available.x() + available.width();
    const int bottom_end = available.y() + available.height();
    if (x + size.width() > right_end) {
        const int left_of_button = button.x() - gap - size.width();
        x = left_of_button >= available.x() ? left_of_button : right_end - size.width();
    }
    x = std::max(x, available.x());
    y = std::min(y, bottom_end - size.height());
    y = std::max(y, available.y());
    return {x, y};
}

void HelpBox::place_beside(QRect button) {
    move(beside(button));
    button_ = button;
}

// The box's own label stays, hidden, with the plain text that text() gives.
// The label shown in its place draws each wrapped line behind its indent and
// list mark, where plain text would start it at the left edge.
void HelpBox::keep_indents() {
    auto* const plain = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (plain == nullptr || shown_ != nullptr || layout() == nullptr) {
        return;
    }
    const int label_width = plain->width();
    shown_ = new QLabel(this);
    shown_->setObjectName(QStringLiteral("help_text"));
    shown_->setTextFormat(Qt::RichText);
    shown_->setWordWrap(true);
    shown_->setTextInteractionFlags(plain->textInteractionFlags());
    shown_->setAlignment(plain->alignment());
    shown_->setContentsMargins(plain->contentsMargins());
    shown_->setFont(plain->font());
    shown_->setText(hanging_indent_html(text(), QFontMetrics(plain->font())));
    shown_->setMinimumWidth(label_width);
    delete layout()->replaceWidget(plain, shown_);
    plain->hide();
    shown_->show();  // the box has shown its children already
    // The box's own sizing fitted the plain text. Wrapping behind the indents
    // may take a line more, so the box takes the height the text now needs.
    const int wanted_height = layout()->totalHeightForWidth(width());
    if (wanted_height != height()) {
        setFixedSize(width(), wanted_height);
    }
}

void HelpBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // the box takes its final size here
    keep_indents();                 // before the fit, which needs the final size
    if (button_) {
        const QPoint wanted = beside(*button_);
        const QScreen* screen = QGuiApplication::screenAt(wanted);
        if (screen == nullptr) {
            screen = this->screen();
        }
        // Before the box is first mapped its frame is unknown; the geometry is the floor.
        const QSize frame = frameGeometry().size().expandedTo(size());
        move(fitted_position(*button_, frame, screen->availableGeometry()));
    }
}

}  // namespace gui
