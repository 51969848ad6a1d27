#include "TempDataFolder.h"

#include "plugin/VeltroAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <new>
#include <optional>
#include <thread>

// Counts the allocations of the thread that asks for it; every other thread, and
// this one outside a counted stretch, allocates as usual.
namespace
{
    thread_local bool countAllocations = false;
    thread_local int allocationCount = 0;
}

void* operator new (std::size_t size)
{
    if (countAllocations)
        ++allocationCount;

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }

// processBlock as the host's audio thread runs it: it never waits for the model's
// lock, which the message thread holds across restores and imports, and allocates nothing.
namespace
{
    struct AudioThread : ::testing::Test
    {
        AudioThread()
        {
            processor.setPlayConfigDetails (2, 2, 44100.0, 256);
            processor.prepareToPlay (44100.0, 256);
            midi.ensureSize (1024);
        }

        ~AudioThread() override { processor.releaseResources(); }

        // Host MIDI arrives in every block; the plug-in replaces it.
        void runBlock()
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 3);
            processor.processBlock (buffer, midi);
        }

        // Holds the model's lock on another thread, as a long restore on the message thread does.
        struct LockHolder
        {
            explicit LockHolder (MidiCntrState& model)
                : thread ([this, &model]
                  {
                      const juce::ScopedLock sl (model.getLock());
                      held = true;

                      while (! release.load())
                          std::this_thread::sleep_for (std::chrono::milliseconds (1));
                  })
            {
                while (! held.load())
                    std::this_thread::yield();
            }

            ~LockHolder()
            {
                release = true;
                thread.join();
            }

            std::atomic<bool> held { false }, release { false };
            std::thread thread;
        };

        TempDataFolder folder;
        VeltroAudioProcessor processor;
        juce::AudioBuffer<float> buffer { 2, 256 };
        juce::MidiBuffer midi;
    };
}

TEST_F (AudioThread, BlockGoesOutWhileTheMessageThreadHoldsTheModel)
{
    std::optional<LockHolder> holder;
    holder.emplace (processor.getSynthState());

    auto block = std::async (std::launch::async, [this] { runBlock(); });
    const auto status = block.wait_for (std::chrono::seconds (5));

    // Let a waiting block finish before the future goes, so a failure is not a hang.
    holder.reset();
    block.wait();

    EXPECT_EQ (status, std::future_status::ready) << "the block waited for the lock";
    EXPECT_TRUE (midi.isEmpty());
}

TEST_F (AudioThread, BlocksAllocateNothing)
{
    runBlock();   // anything lazily made on first use is made here

    // Counted on the thread that runs the blocks.
    const auto countedBlocks = [this]
    {
        countAllocations = true;
        allocationCount = 0;

        for (int i = 0; i < 1000; ++i)
            runBlock();

        countAllocations = false;
        return allocationCount;
    };

    EXPECT_EQ (countedBlocks(), 0);

    // The same while the message thread holds the model.
    std::optional<LockHolder> holder;
    holder.emplace (processor.getSynthState());
    auto blocks = std::async (std::launch::async, countedBlocks);
    const auto status = blocks.wait_for (std::chrono::seconds (10));
    holder.reset();

    EXPECT_EQ (status, std::future_status::ready);
    EXPECT_EQ (blocks.get(), 0);
}
