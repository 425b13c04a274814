// krossvord's start-up, exactly as the program runs it, reporting its first frame.
#include "app/startup.h"
#include "startupclock.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return runKrossvord(app, reportFirstFrame);
}
