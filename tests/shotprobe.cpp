// Reads pixels of a screenshot for the end-to-end tests:
//   shotprobe FILE pixel X Y                      prints "R G B" of one pixel
//   shotprobe FILE count X Y W H R G B            prints how many pixels of the
//                                                 rectangle have exactly that colour
//   shotprobe FILE same X Y W H OTHERFILE          prints 1 if the rectangle is the same
//                                                 in both files, else 0
#include <QCoreApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const auto number = [&](int i) { return a.value(i).toInt(); };
    const QImage shot(a.value(1));
    if (shot.isNull() || a.size() < 5) {
        std::fprintf(stderr, "shotprobe: cannot read %s or too few arguments\n", qPrintable(a.value(1)));
        return 2;
    }
    if (a[2] == QLatin1String("pixel")) {
        const QColor c = shot.pixelColor(number(3), number(4));
        std::printf("%d %d %d\n", c.red(), c.green(), c.blue());
        return 0;
    }
    const QRect area = QRect(number(3), number(4), number(5), number(6)) & shot.rect();
    if (a[2] == QLatin1String("count") && a.size() == 10) {
        const QColor wanted(number(7), number(8), number(9));
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += shot.pixelColor(x, y) == wanted ? 1 : 0;
        std::printf("%d\n", count);
        return 0;
    }
    if (a[2] == QLatin1String("same") && a.size() == 8) {
        const QImage other(a[7]);
        const QImage::Format format = QImage::Format_RGB32;
        std::printf("%d\n",
                    shot.convertToFormat(format).copy(area) == other.convertToFormat(format).copy(area) ? 1 : 0);
        return 0;
    }
    std::fprintf(stderr, "shotprobe: unknown request\n");
    return 2;
}
