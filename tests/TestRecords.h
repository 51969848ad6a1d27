#pragma once

#include "synth/Bank_Program.h"

#include <random>

/** A program record of seeded pseudo-random bytes: every byte position carries
    a value, so a shifted or truncated copy shows. */
inline Bank_Program::Record patternRecord (unsigned seed)
{
    Bank_Program::Record record {};
    std::mt19937 generator (seed);

    for (auto& b : record)
        b = (uint8_t) (generator() & 0xFF);

    return record;
}
