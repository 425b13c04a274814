#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// A retained picture in layout pixels that the window paints from. Everything drawn
// stays until it is drawn over; the window never asks its owner to redraw.
//
// Like a print head it keeps a print colour, a font and a current position: print()
// puts the text's top-left corner at the current position, without a background.
// The image has the screen's device pixel ratio, so lines and text are drawn at
// device resolution.
class DrawingSurface
{
public:
    DrawingSurface(QSize layoutSize, qreal devicePixelRatio, QColor background);

    enum class BoxStyle { Outline, Filled };

    void setPrintColour(int paletteNumber);
    void setFont(const QString& name, int points);
    void setCurrentPosition(QPoint position) { currentPosition = position; }

    void print(const QString& text);
    // A number prints with a blank where a minus sign would stand: 12 prints " 12".
    void printNumber(int number);
    // 1-pixel box whose corners, the far one included, are both covered.
    void box(QPoint corner1, QPoint corner2, int paletteNumber, BoxStyle style);

    // Ends the drawing done since the last call and returns the layout rectangle it
    // touched (empty when nothing was drawn), for the window to repaint.
    QRect commit();

    const QImage& image() const { return picture; }
    QSize layoutSize() const;

private:
    QPainter& painter();
    void touch(const QRect& rect) { touched |= rect; }

    QImage picture;
    std::optional<QPainter> activePainter;
    QRect touched;
    int printColourNumber = 0;
    QFont printFont;
    QPoint currentPosition;
};
