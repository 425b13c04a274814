#pragma once

#include "print/printrequest.h"

class QWidget;

// Qt's print preview of the worksheet and its answer key, on A4 unless the user picks
// another paper; from it the print dialog sends the pages to one of the system's
// printers or to a PDF file. Each crossword's pages follow the one before. Returns when
// the user closes the preview.
void printWithDialog(const PrintRequest& request, QWidget* parent);
