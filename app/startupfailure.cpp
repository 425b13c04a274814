#include "app/startupfailure.h"

#include "app/form1.h"

#include <QMessageBox>

#include <cstdio>

void reportStartupFailure(const QString& message)
{
    std::fprintf(stderr, "krossvord: %s\n", message.toUtf8().constData());
    std::fflush(stderr);
    QMessageBox::critical(nullptr, WindowCaption, message);
}
