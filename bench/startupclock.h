#pragma once

// For the start-up benchmark: the harness puts the time it started the process into
// KROSSVORD_BENCH_START_NS (nanoseconds of the realtime clock). reportFirstFrame()
// prints the milliseconds from then to now, the processor time spent so far and the
// process's peak resident memory so far, and a second later, once what follows the first frame has run, the peak again;
// then it ends the program.
void reportFirstFrame();
