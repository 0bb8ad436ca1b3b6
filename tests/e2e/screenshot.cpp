// SPDX-License-Identifier: MIT
// Saves a picture of the whole X screen, and optionally lists the runs of one
// colour down a column of it, so that a test can find what is drawn where.
// Usage: screenshot FILE.png [X]   prints "FIRST_Y LAST_Y #rrggbb" per run

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fputs("usage: screenshot FILE.png [X]\n", stderr);
        return 2;
    }
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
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
