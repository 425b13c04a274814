#pragma once

// For the start-up benchmark: the harness puts the time it started the process into
// KROSSVORD_BENCH_START_NS (nanoseconds of the realtime clock). reportFirstFrame()
// prints the milliseconds from then to now, and a second later the process's peak
// resident memory, then ends the program.
void reportFirstFrame();
