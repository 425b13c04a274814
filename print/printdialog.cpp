#include "print/printdialog.h"

#include "print/worksheet.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

void printWithDialog(const PrintRequest& request, QWidget* parent)
{
    if (request.crosswords.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request.crosswords.front().title);
    setWorksheetPage(printer);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Печать кроссворда"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&request](QPrinter* target) {
        QPainter painter(target);
        bool first = true;
        for (const Puzzle& puzzle : request.crosswords) {
            if (!first)
                target->newPage();
            first = false;
            paintWorksheet(painter, *target, puzzle);
        }
    });
    preview.exec();
}
