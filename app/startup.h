#pragma once

#include <functional>

class QApplication;

// Starts the program in the given application object and runs it until its window is
// closed; returns the exit status. `afterFirstFrame`, when given, runs once after the
// window's first frame has been painted (the start-up benchmark measures with it).
int runKrossvord(QApplication& app, const std::function<void()>& afterFirstFrame = {});
