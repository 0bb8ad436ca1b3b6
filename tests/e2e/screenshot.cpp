// SPDX-License-Identifier: MIT
// Saves a picture of the whole X screen, and optionally lists the runs of one
// colour down a column of it, so that a test can find what is drawn where;
// or saves one rectangle of the screen, for comparing two pictures.
// Usage: screenshot FILE.png [X]   prints "FIRST_Y LAST_Y #rrggbb" per run
//        screenshot FILE.png X Y WIDTH HEIGHT

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2 && argc != 3 && argc != 6) {
        std::fputs("usage: screenshot FILE.png [X] | FILE.png X Y WIDTH HEIGHT\n", stderr);
        return 2;
    }
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const auto number = [&](int i) { return QByteArray(argv[i]).toInt(); };
    const QImage picture =
        argc == 6 ? screen.copy(number(2), number(3), number(4), number(5)) : screen;
    if (!picture.save(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    if (argc == 3) {
        const int x = QByteArray(argv[2]).toInt();
        int start = 0;
        for (int y = 1; y <= picture.height(); ++y) {
            if (y == picture.height() || picture.pixel(x, y) != picture.pixel(x, start)) {
                if (y - start >= 8) {
                    std::printf("%d %d %s\n", start, y - 1,
                                qPrintable(QColor(picture.pixel(x, start)).name()));
                }
                start = y;
            }
        }
    }
    return 0;
}
