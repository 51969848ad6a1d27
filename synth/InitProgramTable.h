#pragma once

#include "synth/ProgramPacking.h"

#include <cstdint>
#include <vector>

/** The built-in init program "Basic Program" and the factory bank image made of
    it. The values live in one readable table in InitProgramTable.cpp; the
    generator in tools/progdata writes the two resource files from it, and a
    test checks that the resources still match the table.

    Threads: any; no state.
*/
class InitProgramTable
{
public:
    static constexpr size_t factoryBanks = 4;
    static constexpr size_t slotsPerBank = 99;
    static constexpr size_t bankBytes = slotsPerBank * ProgramPacking::recordSize;   // 101,376
    static constexpr size_t tagSize = 13;
    static constexpr size_t factoryImageSize = tagSize + factoryBanks * bankBytes + tagSize
                                               + tagSize + 320 + tagSize;             // 405,876

    static constexpr const char* dataHeader = "Proph12 Data>";
    static constexpr const char* dataTrailer = "<Proph12 Data";
    static constexpr const char* listHeader = "Proph12pList>";
    static constexpr const char* listTrailer = "<Proph12pList";

    /** The 1024-byte record: name "Basic Program", category 0. */
    static ProgramPacking::Record makeRecord();
    /** The 1178-byte program dump F0 01 29 02 00 00 ... F7 of the record. */
    static std::vector<uint8_t> makeDump();
    /** Four banks of 99 copies of the record, framed as the factory image. */
    static std::vector<uint8_t> makeFactoryImage();
};
