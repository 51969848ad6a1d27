#include "editor/KyrGrid.h"
#include "storage/AppDataFolder.h"
#include "synth/MidiCntrState.h"

#include <benchmark/benchmark.h>

// The program grid computes its rows' texts while painting, from slot copies
// taken under the model's lock, with no cache: these show what a repaint and a
// category refill cost.
namespace
{
    /** The model reads and writes its files in a temporary folder, not the user's. */
    struct ScratchFolder
    {
        ScratchFolder() : folder (juce::File::createTempFile ("quillon-bench")),
                          scopedOverride ((folder.createDirectory(), folder)) {}
        ~ScratchFolder() { folder.deleteRecursively(); }

        juce::File folder;
        AppDataFolder::ScopedOverride scopedOverride;
    };

    std::unique_ptr<KyrGrid> makeGrid (MidiCntrState& state)
    {
        auto grid = std::make_unique<KyrGrid> (&state);
        grid->setColumnWidths ({ 50, 140, 100, 0 });
        grid->setDefaults();
        grid->setDefaultColours();
        grid->setScrollBarWidth (32);
        grid->setList (KyrGrid::bankList, 0);
        grid->setBounds (0, 0, 350, 460);
        return grid;
    }

    void BM_BankGridPaintTenRows (benchmark::State& run)
    {
        ScratchFolder scratch;
        MidiCntrState state;
        auto grid = makeGrid (state);
        grid->setSelectedRow (3);
        juce::Image image (juce::Image::ARGB, 350, 460, true);

        for (auto _ : run)
        {
            juce::Graphics g (image);
            grid->paint (g);
            benchmark::ClobberMemory();
        }
    }

    void BM_BankGridCategoryRefill (benchmark::State& run)
    {
        ScratchFolder scratch;
        MidiCntrState state;
        auto grid = makeGrid (state);

        for (auto _ : run)
        {
            grid->setList (KyrGrid::categoryList, 0);
            benchmark::DoNotOptimize (grid->getRowCount());
        }
    }
}

BENCHMARK (BM_BankGridPaintTenRows)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_BankGridCategoryRefill)->Unit (benchmark::kMicrosecond);
