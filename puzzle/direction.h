#pragma once

#include <cstdint>

enum Direction : std::int16_t { Across = 0, Down = 1 };
