#include "toolkit/fonts.h"

#include <QStringList>
#include <QtMath>

void installFontSubstitutions()
{
    // Should the narrow family be missing, a condensed one is the nearest.
    const QStringList substitutes{SubstituteFontFamily, QStringLiteral("DejaVu Sans Condensed"),
                                  QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(DialogFontName, substitutes);
    QFont::insertSubstitutions(SmallFontName, substitutes);
}

int pointsToLayoutPixels(int points)
{
    return qRound(points * 96.0 / 72.0);
}

QFont layoutFont(const QString& name, int points)
{
    QFont font(name);
    font.setPixelSize(pointsToLayoutPixels(points));
    return font;
}
