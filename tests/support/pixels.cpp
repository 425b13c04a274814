#include "support/pixels.h"

QRect cellRect(Cell cell, const BoardGeometry& geometry)
{
    return QRect(geometry.corner(cell), QSize(geometry.cellSize + 1, geometry.cellSize + 1));
}

QRect devicePixels(const QImage& image, const QRect& layoutRect)
{
    const int ratio = qRound(image.devicePixelRatio());
    return QRect(layoutRect.topLeft() * ratio, layoutRect.size() * ratio) & image.rect();
}

bool isLetterInk(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 0 && qBlue(pixel) == 255;
}

bool isNumberInk(QRgb pixel)
{
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 128;
}

int countPixels(const QImage& image, const QRect& layoutRect, bool (*test)(QRgb))
{
    const QRect area = devicePixels(image, layoutRect);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

QRect inkBounds(const QImage& image, const QRect& layoutRect, bool (*test)(QRgb))
{
    const QRect area = devicePixels(image, layoutRect);
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
