#include "plugin/VeltroAudioProcessor.h"
#include "storage/AppDataFolder.h"
#include "synth/ProgramPacking.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

// processBlock while the message thread holds the model's lock for long stretches:
// state restores of the full 102,430-byte layout and bank imports, in a loop. The
// figures are the worst and the 99.9th-percentile block over 100,000 blocks; the
// worst must not follow the size of what the other thread does.
namespace
{
    constexpr int numBlocks = 100000;

    struct TempFolder
    {
        TempFolder() : folder (juce::File::createTempFile ("quillon-bench")), scoped ((folder.createDirectory(), folder)) {}
        ~TempFolder() { folder.deleteRecursively(); }

        juce::File folder;
        AppDataFolder::ScopedOverride scoped;
    };

    std::vector<uint8_t> bankOfDumps()
    {
        std::vector<uint8_t> dumps;
        ProgramPacking::Record record {};

        for (int program = 0; program < 99; ++program)
        {
            std::fill (record.begin(), record.end(), (uint8_t) program);
            const auto dump = ProgramPacking::makeProgramDump (record.data(), record.size(), ProgramPacking::keyboardDeviceId, 0, (uint8_t) program);
            dumps.insert (dumps.end(), dump.begin(), dump.end());
        }

        return dumps;
    }

    // Arg: 0 the other thread idles; n > 0 it restores the state and imports n banks per round.
    void BM_ProcessBlockWhileTheModelIsBusy (benchmark::State& state)
    {
        TempFolder folder;
        VeltroAudioProcessor processor;
        processor.setPlayConfigDetails (2, 2, 44100.0, 64);
        processor.prepareToPlay (44100.0, 64);

        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        chunk.setSize (MidiCntrState::bankChunkSize);   // the 102,430-byte layout

        const auto dumps = bankOfDumps();
        const auto banksPerRound = (int) state.range (0);

        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        midi.ensureSize (256);
        std::vector<double> micros ((size_t) numBlocks);

        for (auto _ : state)
        {
            std::atomic<bool> stop { false };
            std::atomic<int> rounds { 0 };

            std::thread busy ([&]
            {
                while (! stop.load())
                {
                    if (banksPerRound == 0)
                    {
                        std::this_thread::sleep_for (std::chrono::milliseconds (1));
                        continue;
                    }

                    // Both hold the lock across their whole work, as on the message thread.
                    auto& model = processor.getSynthState();
                    const juce::ScopedLock sl (model.getLock());
                    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

                    for (int b = 0; b < banksPerRound; ++b)
                        model.importSysexBank (b % MidiCntrState::numBanks, dumps);

                    ++rounds;
                }
            });

            for (int i = 0; i < numBlocks; ++i)
            {
                midi.clear();
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

                const auto start = std::chrono::steady_clock::now();
                processor.processBlock (buffer, midi);
                const auto end = std::chrono::steady_clock::now();
                micros[(size_t) i] = std::chrono::duration<double, std::micro> (end - start).count();
            }

            stop = true;
            busy.join();
            state.counters["busy_rounds"] = (double) rounds.load();
        }

        std::sort (micros.begin(), micros.end());
        state.counters["worst_us"] = micros.back();
        state.counters["p999_us"] = micros[(size_t) (numBlocks * 999 / 1000)];
        state.counters["median_us"] = micros[(size_t) (numBlocks / 2)];

        processor.releaseResources();
    }
}

BENCHMARK (BM_ProcessBlockWhileTheModelIsBusy)->Arg (0)->Arg (1)->Arg (8)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
