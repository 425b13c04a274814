#pragma once

#include <QString>

// A count with its noun in the genitive, as after «после» or «из»: the noun is singular
// after 1, 21, 31… and plural otherwise, 11 included («из 1 буквы», «из 21 буквы»,
// «из 4 букв», «из 11 букв»).
inline QString countedGenitive(qint64 count, const QString& singular, const QString& plural)
{
    const bool takesSingular = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("%1 %2").arg(count).arg(takesSingular ? singular : plural);
}
