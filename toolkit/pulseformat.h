#pragma once

#include <pulse/sample.h>

// What the sound server needs to know of a stream's samples: their type, rate and
// channel count. The one place that names libpulse's own type for it.
using PulseFormat = pa_sample_spec;

inline bool sameFormat(const PulseFormat& a, const PulseFormat& b)
{
    return a.format == b.format && a.rate == b.rate && a.channels == b.channels;
}
