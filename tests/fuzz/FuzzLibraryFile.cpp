#include "FuzzSupport.h"

#include "librarian/KyrFile.h"
#include "librarian/LibraryFile.h"

// The library file readers: the default-file rule, the import rule (duplicates
// dropped; a file that starts with F0 and not with the library header taken as a
// bank of System Exclusive dumps), at any start and any length, and a written
// image read back.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseOnce();
    static auto* list = new KyrFile();

    const auto raw = FuzzSupport::exactCopy (data, size);
    const auto expected = size >= 13 + 1024 ? (int) ((size - 13) / 1024) : 0;

    const auto records = LibraryFile::readRecords (raw);
    if (LibraryFile::getNumRecords (records) != expected || records.size() != (size_t) expected * 1024)
        FuzzSupport::fail ("record count");

    const auto start = size > 0 ? (size_t) data[0] * 7 : 0;
    const auto distinct = LibraryFile::readDistinctRecords (raw.data(), raw.size(), start);
    const auto atStart = LibraryFile::readRecords (raw.data(), raw.size(), start);
    if (distinct.size() % 1024 != 0 || distinct.size() > atStart.size())
        FuzzSupport::fail ("distinct records");

    // Written and read again: the same records, and the same bytes once more.
    const auto image = LibraryFile::buildImage (records);
    if (image.size() != (expected > 0 ? 26 + records.size() : 0) || LibraryFile::readRecords (image) != records)
        FuzzSupport::fail ("round trip");

    list->clearLibrary();
    list->loadFileImage (raw);
    if (list->getNumRecords() != expected || list->getRowCount() != expected)
        FuzzSupport::fail ("default file");

    list->importFileImage (raw);
    if (list->getNumImported() > (raw.empty() || raw[0] != 0xF0 ? expected : 99))
        FuzzSupport::fail ("import size");

    list->mergeImport (size > 1 && (data[1] & 1) != 0);
    int counted = 0;
    for (int c = 0; c < KyrFile::numCounters; ++c)
        counted += list->getCategoryCount (c);
    if (counted > list->getNumRecords())
        FuzzSupport::fail ("category counts");

    return 0;
}
