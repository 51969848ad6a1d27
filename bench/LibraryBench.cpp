/*
 * Times a 10,000-program library through reading it from disk, rebuilding its rows under a
 * category filter, saving it, importing it and painting one screen of rows. It also times writing
 * one change to a shared file under the lock, and applying a cleared library. Every case starts
 * from one generated file image that is built once and shared. The "per program" counter uses an
 * invariant rate inverted, so it reports time per program: the total time divided by 10,000 times
 * the number of iterations.
 */
#include "librarian/KyrFile.h"
#include "librarian/LibraryFile.h"
#include "storage/FileData.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

// A library of 10,000 programs: read from its file, filtered by one category,
// written back whole; and the same file imported with the duplicate rule.
namespace
{
    constexpr int libraryPrograms = 10000;

    // The static local is built on the first call only, so every benchmark in the file sees the
    // same bytes without rebuilding 10 MB each time.
    const std::vector<uint8_t>& libraryImage()
    {
        static const auto image = []
        {
            LibraryFile::Block block ((size_t) libraryPrograms * 1024);
            // A fixed seed makes the generated bytes, and so the timings, the same on every run.
            std::mt19937 generator (12);

            for (auto& b : block)
                b = (uint8_t) (generator() & 0x7F);

            // The byte at offset 426 of each 1024-byte program cycles through 0..25. For example,
            // programs 24, 50 and 76 all get 24, the value the filter benchmark asks for.
            for (int i = 0; i < libraryPrograms; ++i)
                block[(size_t) i * 1024 + 426] = (uint8_t) (i % 26);

            return LibraryFile::buildImage (block);
        }();

        return image;
    }

    struct LibraryFileOnDisk
    {
        // createTempFile takes a file ending, so the file gets the .p12l suffix.
        LibraryFileOnDisk() : file (juce::File::createTempFile (".p12l"))
        {
            FileData::writeFileData (file, libraryImage());
        }

        ~LibraryFileOnDisk() { file.deleteFile(); }

        juce::File file;
    };
}

static void libraryLoad (benchmark::State& state)
{
    LibraryFileOnDisk onDisk;
    KyrFile list;

    for (auto _ : state)
    {
        // Each iteration reads the file again, so disk reads count in the time as well as parsing.
        list.loadFileImage (FileData::readFileData (onDisk.file));
        benchmark::DoNotOptimize (list.getRowCount());
    }

    state.counters["per program"] = benchmark::Counter (libraryPrograms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (libraryLoad)->Unit (benchmark::kMillisecond);

static void libraryFilterOneCategory (benchmark::State& state)
{
    KyrFile list;
    // Loading happens once, outside the loop, so only the rebuild of rows is timed.
    list.loadFileImage (libraryImage());
    list.setFilterCategory (24);

    for (auto _ : state)
    {
        list.rebuildRows (1);
        benchmark::DoNotOptimize (list.getRowCount());
    }

    state.counters["per program"] = benchmark::Counter (libraryPrograms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (libraryFilterOneCategory)->Unit (benchmark::kMillisecond);

static void librarySave (benchmark::State& state)
{
    LibraryFileOnDisk onDisk;
    KyrFile list;
    list.loadFileImage (libraryImage());

    // Each save overwrites the same temporary file with the whole list.
    for (auto _ : state)
        benchmark::DoNotOptimize (list.saveToFile (onDisk.file));

    state.counters["per program"] = benchmark::Counter (libraryPrograms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (librarySave)->Unit (benchmark::kMillisecond);

static void libraryImportWithDuplicateRule (benchmark::State& state)
{
    // The list is not recreated between iterations, so every import after the first goes into what
    // the earlier ones left.
    KyrFile list;

    for (auto _ : state)
    {
        list.importFileImage (libraryImage());
        benchmark::DoNotOptimize (list.getNumImported());
    }

    state.counters["per program"] = benchmark::Counter (libraryPrograms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (libraryImportWithDuplicateRule)->Unit (benchmark::kMillisecond);

static void libraryPaintVisibleRows (benchmark::State& state)
{
    KyrFile list;
    list.setDefaultColours();
    list.setDefaultMetrics();
    // 510 matches the image height below, and scrolling to 5000 puts the view in the middle of the
    // 10,000 programs.
    list.setListBounds (510);
    list.loadFileImage (libraryImage());
    list.scrollTo (5000);
    juce::Image image (juce::Image::RGB, 334, 510, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        list.paint (g);
    }
}
BENCHMARK (libraryPaintVisibleRows)->Unit (benchmark::kMillisecond);

// One change of this instance into the shared default file, as the page's write
// does it on the message thread: under the lock, read, apply, write.
namespace
{
    struct DefaultLibraryOnDisk
    {
        DefaultLibraryOnDisk() : folder (juce::File::createTempFile ("quillon-bench"))
        {
            folder.createDirectory();
            FileData::writeFileData (file(), libraryImage());
        }

        ~DefaultLibraryOnDisk() { folder.deleteRecursively(); }

        // The path is computed on each call from the folder, so the constructor and the benchmarks
        // name the same file.
        juce::File file() const { return folder.getChildFile ("p12Lib.p12l"); }

        juce::File folder;
    };
}

static void libraryRenameWritten (benchmark::State& state)
{
    DefaultLibraryOnDisk onDisk;
    KyrFile list;
    list.loadFileImage (libraryImage());
    int changes = 0;

    for (auto _ : state)
    {
        ++changes;
        // Program 5000 is renamed, with the name alternating on each pass so every change differs
        // from the one before. The last argument cycles through 0..25.
        list.renameRecord (libraryPrograms / 2, (changes & 1) != 0 ? "Renamed Once" : "Renamed Twice", changes % 26);
        benchmark::DoNotOptimize (list.getChangeLog().writeTo (onDisk.file(), DataFileLock::Wait::brief));
    }
}
BENCHMARK (libraryRenameWritten)->Unit (benchmark::kMillisecond);

static void libraryAddWritten (benchmark::State& state)
{
    DefaultLibraryOnDisk onDisk;
    KyrFile list;
    list.loadFileImage (libraryImage());
    LibraryFile::Record record {};
    unsigned added = 0;

    for (auto _ : state)
    {
        ++added;
        // Only the first bytes of the zeroed record are overwritten with the counter, so each
        // added record differs from the last: 1, 2, 3 and so on.
        std::memcpy (record.data(), &added, sizeof (added));
        list.addProgram ("Added", record.data(), record.size());
        benchmark::DoNotOptimize (list.getChangeLog().writeTo (onDisk.file(), DataFileLock::Wait::brief));
    }
}
BENCHMARK (libraryAddWritten)->Unit (benchmark::kMillisecond);

static void libraryClearAllApplied (benchmark::State& state)
{
    KyrFile list;
    const auto records = LibraryFile::readRecords (libraryImage());

    for (auto _ : state)
    {
        // Reloading the records is excluded from the time, so only clearing the list and applying
        // its change log are measured.
        state.PauseTiming();
        list.loadLibraryImage (records);
        state.ResumeTiming();
        list.clearLibrary();
        benchmark::DoNotOptimize (list.getChangeLog().applyTo (records));
    }
}
BENCHMARK (libraryClearAllApplied)->Unit (benchmark::kMillisecond);
