/*
 * Builds the init program record from a table of parameter ranges, then wraps it either as one
 * program dump or as a factory image of repeated init records framed by text sections. Each row
 * fills its inclusive id range in layer A and the same ids 512 bytes higher in layer B. Rows run
 * in table order, so a later row overwrites an earlier one. The 16-byte name is written after all
 * rows, so it replaces the blanks a row put over bytes 402..417.
 */
#include "synth/InitProgramTable.h"

#include <cstring>

namespace
{
    // One row sets ids first..last of layer A to one value; layer B gets the same
    // values 512 ids higher. Ids no row names are 0.
    struct Row
    {
        // first and last are inclusive byte indices in layer A; with 512 added they must stay
        // below 1024, and the highest here, 426, lands on byte 938.
        int first;
        int last;
        // Stored as one byte; the largest value in the table is 164.
        int value;
        const char* what;
    };

    // A neutral starting program: one plain sawtooth through an open filter,
    // organ envelope, no modulation, no effects. Every value lies inside the
    // parameter's range.
    const Row initRows[] = {
        //  first  last  value   parameter (value shown)
        {     0,     3,    36,  "Pitch 1-4 (C3)" },
        {     4,     7,    50,  "Fine 1-4 (0)" },
        {     8,     8,   127,  "Level 1" },
        {     9,    11,     0,  "Level 2-4" },
        {    12,    12,     1,  "Shape 1 (Sawtooth)" },
        {    13,    15,     0,  "Shape 2-4 (Off)" },
        {    16,    23,     0,  "Wave L/R 1-4 (Tines)" },
        {    28,    31,    64,  "Shape Mod 1-4 (0)" },
        {    32,    39,     0,  "FM 1-4, AM 1-4" },
        {    40,    40,     0,  "Osc 1 Sub" },
        {    44,    51,     0,  "Slop 1-4, Glide 1-4" },
        {    52,    55,     0,  "Sync 1-4 (OFF)" },
        {    56,    59,     1,  "Key On/Off 1-4 (ON)" },
        {    60,    63,     0,  "Note Reset 1-4 (OFF)" },
        {    72,    73,     0,  "Glide Mode (FixRate), Glide On/Off (OFF)" },
        {    74,    75,     2,  "P. B. Range Up/Dn (2 Semitones)" },
        {    76,    80,     0,  "Air, Girth, Hack, Decimate, Drive" },
        {    85,    85,   164,  "LPF Freq (open)" },
        {    86,    87,     0,  "LPF Reson, LPF Key Amt" },
        {    88,    88,     1,  "LPF 4 Pole (ON)" },
        {    89,    91,     0,  "HPF freq, HPF Reson, HPF Key Amt" },
        {    92,    92,     0,  "Pan Spread" },
        {    93,    93,   127,  "Voice Volume" },
        {    94,    94,   127,  "FeedBk Amount (0)" },
        {    95,    95,     0,  "FeedBk Tune" },
        {    96,   115,     0,  "Dly 1-4 Time, Tm Sync, Amt, Feedbk, Sync" },
        {   116,   119,   127,  "Dly 1-4 LP Freq (open)" },
        {   120,   127,     0,  "Dly 1-4 HP Freq, Filter (Lowpass)" },
        {   128,   131,    80,  "LFO 1-4 Freq" },
        {   132,   163,     0,  "LFO 1-4 Freq Sync, Shape (Triangle), Amount, Dest (Off), Sync, Note Rst, Slew, Phase" },
        {   164,   167,    64,  "Dly Pan 1-4 (centre)" },
        {   168,   171,   127,  "LPF, ENV3, ENV4 Env Amt (0); VCA Env Amt" },
        {   172,   187,     0,  "Vel Amt, Delay, Attack, Decay of the four envelopes" },
        {   188,   191,   127,  "LPF, VCA, ENV3, ENV4 Sustain" },
        {   192,   201,     0,  "Release, ENV3/ENV4 Destination (Off), Repeat (OFF)" },
        {   206,   221,     0,  "Mod 1-16 Src (Off)" },
        {   222,   237,   127,  "Mod 1-16 Amt (0)" },
        {   238,   253,     0,  "Mod 1-16 Dest (Off)" },
        {   254,   254,     0,  "Distor Amt" },
        {   256,   256,   120,  "BPM (120 bpm)" },
        {   257,   257,     0,  "Unison ON (OFF)" },
        {   258,   258,    25,  "Unis Detune" },
        {   259,   259,     0,  "Unis Mode (1 Voice)" },
        {   260,   260,     4,  "Unis Key Ass. (Last Note)" },
        {   294,   297,     0,  "Arp Mode (Up), Range (1 Octave), On/Off (OFF), Auto Latch (OFF)" },
        {   298,   298,     2,  "Arp Clock Devide (1/8)" },
        {   299,   301,     0,  "Arp Repeats, Lock Notes (OFF), Lock Note Count" },
        {   306,   337,     0,  "ArpNote 1-32" },
        {   338,   369,   100,  "ArpVel 1-32" },
        {   370,   423,    32,  "unused text bytes around the name (blank)" },
        {   424,   424,    60,  "Split Point (C5)" },
        {   425,   425,     0,  "A B Mode (Normal)" },
        {   426,   426,     0,  "category (- Not Assigned -)" },
    };

    // 13 characters, which makeRecord pads with 3 blanks to fill the 16 name bytes.
    const char initName[] = "Basic Program";
    constexpr size_t nameOffset = 402;
    constexpr size_t nameLength = 16;
    // Distance from a layer A byte to the same parameter in layer B.
    constexpr size_t layerSize = 512;

    constexpr uint8_t initDevice = 0x29;

    void appendText (std::vector<uint8_t>& out, const char* text)
    {
        // strlen leaves out the terminating zero, so sections join with no byte between them.
        out.insert (out.end(), text, text + std::strlen (text));
    }
}

ProgramPacking::Record InitProgramTable::makeRecord()
{
    ProgramPacking::Record record {};

    // Ids that no row covers stay 0 from the zeroed record. For example, the row 85..85 = 164 sets
    // bytes 85 and 597.
    for (const auto& row : initRows)
        for (int id = row.first; id <= row.last; ++id)
        {
            record[(size_t) id] = (uint8_t) row.value;
            record[(size_t) id + layerSize] = (uint8_t) row.value;
        }

    // The name belongs to the whole program: layer A's text bytes only.
    for (size_t i = 0; i < nameLength; ++i)
        record[nameOffset + i] = (uint8_t) (i < sizeof (initName) - 1 ? initName[i] : ' ');

    return record;
}

std::vector<uint8_t> InitProgramTable::makeDump()
{
    const auto record = makeRecord();
    // Written as a program dump with the device byte initDevice, bank 0 and program 0.
    return ProgramPacking::makeProgramDump (record.data(), record.size(), initDevice, 0, 0);
}

std::vector<uint8_t> InitProgramTable::makeFactoryImage()
{
    const auto record = makeRecord();

    std::vector<uint8_t> image;
    image.reserve (factoryImageSize);
    appendText (image, dataHeader);

    // One identical init record for every slot of every factory bank, placed between the data
    // header and the data trailer.
    for (size_t program = 0; program < factoryBanks * slotsPerBank; ++program)
        image.insert (image.end(), record.begin(), record.end());

    appendText (image, dataTrailer);
    appendText (image, listHeader);
    // The list section between its header and trailer is 320 zero bytes.
    image.insert (image.end(), 320, 0);
    appendText (image, listTrailer);
    return image;
}
