#pragma once

#include <QString>
#include <QStringView>

// Text from outside the program (a file's content, a path) as it may be shown: every
// control character made visible as an escape, so that it can neither break the line
// nor act on a terminal, and cannot reorder what is around it. NUL, tab, line feed and
// carriage return become \0, \t, \n, \r; other C0 and C1 controls and DEL become \xHH;
// bidirectional controls and the line and paragraph separators become \uHHHH. Every
// other character, backslashes included, stays as it is.
QString visibleText(QStringView text);

// True for the characters visibleText() escapes.
bool needsEscape(char32_t c);
