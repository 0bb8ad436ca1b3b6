// SPDX-License-Identifier: MIT
// Compares one rectangle of two pictures of the same place: the pixels that
// differ, and the least contrast ratio among them (relative luminance, as
// WCAG defines it), so that a test can tell how far a mark stands out from
// what was there before.
// Usage: contrast BEFORE.png AFTER.png X Y WIDTH HEIGHT
//        prints "CHANGED_PIXELS LEAST_RATIO" (the ratio 0 when none changed)

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb) {
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double ratio(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 7) {
        std::fputs("usage: contrast BEFORE.png AFTER.png X Y WIDTH HEIGHT\n", stderr);
        return 2;
    }
    const QImage before(QString::fromLocal8Bit(argv[1]));
    const QImage after(QString::fromLocal8Bit(argv[2]));
    if (before.isNull() || after.isNull() || before.size() != after.size()) {
        std::fputs("contrast: two pictures of one size are needed\n", stderr);
        return 1;
    }
    const auto number = [&](int i) { return QByteArray(argv[i]).toInt(); };
    const int x0 = number(3);
    const int y0 = number(4);
    long changed = 0;
    double least = 0;
    for (int y = y0; y < y0 + number(6); ++y) {
        for (int x = x0; x < x0 + number(5); ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            if (a != b) {
                const double r = ratio(a, b);
                least = changed == 0 ? r : std::min(least, r);
                ++changed;
            }
        }
    }
    std::printf("%ld %.2f\n", changed, least);
    return 0;
}
