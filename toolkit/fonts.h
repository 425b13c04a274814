#pragma once

#include <QFont>
#include <QString>

// The two font names the program asks for. Neither exists on a Linux desktop; both are
// mapped to one Cyrillic-capable sans-serif family by installFontSubstitutions().
inline const QString DialogFontName = QStringLiteral("MS Sans Serif");
inline const QString SmallFontName = QStringLiteral("small fonts");
inline const QString SubstituteFontFamily = QStringLiteral("DejaVu Sans Condensed");

// Must run after the application object exists and before any font is created.
void installFontSubstitutions();

// Font sizes are given in points of a 96-dpi layout and kept as pixel sizes, so text
// keeps its size against the pixel-sized board whatever the screen's DPI.
int pointsToLayoutPixels(int points);
QFont layoutFont(const QString& name, int points);
