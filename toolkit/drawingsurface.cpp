#include "toolkit/drawingsurface.h"

#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QFontMetrics>

#include <cstdlib>

DrawingSurface::DrawingSurface(QSize layoutSize, qreal devicePixelRatio, QColor background)
    : picture((QSizeF(layoutSize) * devicePixelRatio).toSize(), QImage::Format_RGB32)
{
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(background);
}

QSize DrawingSurface::layoutSize() const
{
    return (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
}

QPainter& DrawingSurface::painter()
{
    // One painter serves a whole batch of drawing: opening one for each cell would
    // cost more than the drawing itself.
    if (!activePainter) {
        activePainter.emplace(&picture);
        activePainter->setFont(printFont);
    }
    return *activePainter;
}

void DrawingSurface::setPrintColour(int paletteNumber)
{
    printColourNumber = paletteNumber;
}

void DrawingSurface::setFont(const QString& name, int points)
{
    printFont = layoutFont(name, points);
    // Text in the plain print colour, without blended edges: a letter printed again over
    // itself, as where two answers cross, then leaves the same pixels.
    printFont.setStyleStrategy(QFont::NoAntialias);
    if (activePainter)
        activePainter->setFont(printFont);
}

void DrawingSurface::print(const QString& text)
{
    if (text.isEmpty())
        return;
    QPainter& p = painter();
    p.setPen(paletteColour(printColourNumber));
    const QFontMetrics metrics = p.fontMetrics();
    // Qt places text by its baseline; the print head places it by its top-left corner.
    const QPoint baseline = currentPosition + QPoint(0, metrics.ascent());
    p.drawText(baseline, text);
    // Antialiased edges and overhanging glyphs may reach a pixel past the metrics.
    touch(metrics.boundingRect(text).translated(baseline).adjusted(-2, -2, 2, 2));
    touch(QRect(currentPosition, QSize(metrics.horizontalAdvance(text), metrics.height())));
}

void DrawingSurface::printNumber(int number)
{
    const QChar sign = number < 0 ? QLatin1Char('-') : QLatin1Char(' ');
    print(sign + QString::number(std::abs(number)));
}

void DrawingSurface::box(QPoint corner1, QPoint corner2, int paletteNumber, BoxStyle style)
{
    const QRect area = QRect(corner1, corner2).normalized();
    const QColor colour = paletteColour(paletteNumber);
    QPainter& p = painter();
    // Filled rectangles rather than stroked lines: they cover whole pixels at any
    // integer scale, so the lines stay crisp.
    if (style == BoxStyle::Filled) {
        p.fillRect(area, colour);
    } else {
        p.fillRect(QRect(area.left(), area.top(), area.width(), 1), colour);
        p.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), colour);
        p.fillRect(QRect(area.left(), area.top(), 1, area.height()), colour);
        p.fillRect(QRect(area.right(), area.top(), 1, area.height()), colour);
    }
    touch(area);
}

QRect DrawingSurface::commit()
{
    activePainter.reset();
    const QRect result = touched & QRect(QPoint(0, 0), layoutSize());
    touched = QRect();
    return result;
}
