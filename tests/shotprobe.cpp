// Reads pixels of a screenshot for the end-to-end tests:
//   shotprobe FILE pixel X Y                      prints "R G B" of one pixel
//   shotprobe FILE count X Y W H R G B            prints how many pixels of the
//                                                 rectangle have exactly that colour
//   shotprobe FILE bounds X Y W H R G B           prints "X Y W H" of the smallest
//                                                 rectangle that holds every pixel of
//                                                 that colour in the rectangle, or
//                                                 "0 0 0 0" for none
//   shotprobe FILE same X Y W H OTHERFILE          prints 1 if the rectangle is the same
//                                                 in both files, else 0
//   shotprobe FILE crisp X Y W H                  prints the share (%) of the 2 x 2 pixel
//                                                 blocks holding ink of the board's text
//                                                 that are all one colour, and how many
//                                                 there are: near 100 when text is
//                                                 pixel-doubled, far less when drawn crisp
//   shotprobe FILE differ X Y W H OTHERFILE        prints the share (%) of the text's ink
//                                                 pixels, in either file, that differ
#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>

namespace {
// Letters of solved words (light magenta) and clue numbers (blue), drawn without
// blended edges.
bool isTextInk(QRgb pixel)
{
    const QRgb rgb = pixel & 0xffffff;
    return rgb == 0xff00ff || rgb == 0x000080;
}
} // namespace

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
    if (a[2] == QLatin1String("bounds") && a.size() == 10) {
        const QColor wanted(number(7), number(8), number(9));
        QRect bounds;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shot.pixelColor(x, y) == wanted)
                    bounds |= QRect(x, y, 1, 1);
        std::printf("%d %d %d %d\n", bounds.x(), bounds.y(), bounds.width(), bounds.height());
        return 0;
    }
    if (a[2] == QLatin1String("same") && a.size() == 8) {
        const QImage other(a[7]);
        const QImage::Format format = QImage::Format_RGB32;
        std::printf("%d\n",
                    shot.convertToFormat(format).copy(area) == other.convertToFormat(format).copy(area) ? 1 : 0);
        return 0;
    }
    if (a[2] == QLatin1String("crisp") && a.size() == 7) {
        const QImage image = shot.convertToFormat(QImage::Format_RGB32);
        int withInk = 0;
        int uniform = 0;
        for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
            for (int x = area.left(); x + 1 <= area.right(); x += 2) {
                const QRgb block[] = {image.pixel(x, y), image.pixel(x + 1, y), image.pixel(x, y + 1),
                                      image.pixel(x + 1, y + 1)};
                if (!std::any_of(std::begin(block), std::end(block), isTextInk))
                    continue;
                ++withInk;
                uniform += std::all_of(std::begin(block), std::end(block), [&](QRgb p) { return p == block[0]; });
            }
        }
        std::printf("%.1f %d\n", withInk ? 100.0 * uniform / withInk : 0.0, withInk);
        return 0;
    }
    if (a[2] == QLatin1String("differ") && a.size() == 8) {
        const QImage mine = shot.convertToFormat(QImage::Format_RGB32);
        const QImage other = QImage(a[7]).convertToFormat(QImage::Format_RGB32);
        int ink = 0;
        int differing = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = mine.pixel(x, y);
                const QRgb q = other.valid(x, y) ? other.pixel(x, y) : 0;
                if (!isTextInk(p) && !isTextInk(q))
                    continue;
                ++ink;
                differing += p != q;
            }
        }
        std::printf("%.1f\n", ink ? 100.0 * differing / ink : 0.0);
        return 0;
    }
    std::fprintf(stderr, "shotprobe: unknown request\n");
    return 2;
}
