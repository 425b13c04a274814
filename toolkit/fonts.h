#pragma once

#include <QFont>
#include <QString>

// The two font names the program asks for. Neither exists on a Linux desktop; both are
// mapped to one Cyrillic-capable sans-serif family by installFontSubstitutions(). It is
// a narrow one: at the clue panel's size the longest words of the clues ("упорядочиванию",
// "идентифициру-") must fit its 153 pixels, and every capital a 30-pixel cell.
inline const QString DialogFontName = QStringLiteral("MS Sans Serif");
inline const QString SmallFontName = QStringLiteral("small fonts");
inline const QString SubstituteFontFamily = QStringLiteral("Liberation Sans Narrow");

// Must run after the application object exists and before any font is created.
void installFontSubstitutions();

// Font sizes are given in points of a 96-dpi layout and kept as pixel sizes, so text
// keeps its size against the pixel-sized board whatever the screen's DPI.
int pointsToLayoutPixels(int points);
QFont layoutFont(const QString& name, int points);
