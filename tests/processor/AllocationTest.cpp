// The audio thread must not allocate: every global allocation made by the thread that runs
// processBlock is counted. A separate executable, because it replaces the global operator new.
#include <gtest/gtest.h>

#include "ProcessorTestHelpers.h"
#include "TestEnvironment.h"

#include <cstdlib>
#include <new>

namespace
{
// Both flags are thread_local, so allocations made by other threads never reach the count; only
// the thread that holds a live AllocationCounter adds to its own total.
thread_local bool countingOnThisThread = false;
thread_local long allocationsOnThisThread = 0;

// This is the shared body of the two throwing operator new forms. It counts first, then takes the
// memory from malloc. A request for 0 bytes asks malloc for 1 byte, because operator new must
// return a distinct non-null pointer even for size 0. A failed malloc throws bad_alloc, as the
// throwing forms must.
void* allocate (std::size_t size)
{
    if (countingOnThisThread)
        ++allocationsOnThisThread;

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

/** Counts allocations made on this thread while it lives. */
struct AllocationCounter
{
    // The count is reset before counting is switched on, so a new counter starts at 0 even after
    // an earlier counter on the same thread counted allocations.
    AllocationCounter()
    {
        allocationsOnThisThread = 0;
        countingOnThisThread = true;
    }

    // Counting stops when the counter leaves scope. The total stays readable until the next
    // counter resets it.
    ~AllocationCounter() { countingOnThisThread = false; }

    long count() const { return allocationsOnThisThread; }
};
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms return null on failure instead of throwing. They do not go through allocate,
// so they add nothing to the count.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size == 0 ? 1 : size); }
// Every delete form calls free, which matches the malloc behind every new form above; the sized
// forms ignore the size.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

using namespace ProcessorTestHelpers;

namespace
{
struct Setting
{
    const char* id;
    float value;
};

struct Case
{
    const char* what;
    std::vector<Setting> settings;
};
} // namespace

// In each case the settings are applied after the first block, so the parameter changes take
// effect during the counted blocks rather than before them.
TEST (AudioThread, ProcessesWithoutAllocating)
{
    const Case cases[] = {
        { "Classic", { { "modeParam", 0 }, { "widthParam", 20 } } },
        { "Classic 12 dB with harmonics and a gain ramp", { { "slopeParam", 1 }, { "harmDriveParam", 60 }, { "gainParam", 6 } } },
        { "Flat with a width ramp", { { "modeParam", 1 }, { "widthParam", 0 } } },
        { "Flat, harmonics, Solo, Delta, Side", { { "modeParam", 1 }, { "harmDriveParam", 80 }, { "monFocusParam", 1 }, { "monSourceParam", 2 }, { "monMsParam", 2 } } },
        { "Pre, Mid, input and output gain", { { "monSourceParam", 1 }, { "monMsParam", 1 }, { "inputParam", -6 }, { "outputParam", 3 } } },
        { "bypass fade and fully bypassed", { { "bypassParam", 1 } } },
    };

    juce::Random random (3);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        QenCorvantaAudioProcessor processor;
        prepare (processor, 48000.0, 512);

        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        // This uncounted block lets whatever the processor does on its first block after prepare
        // happen outside the count.
        runBlock (processor, 512); // the first block after preparation

        for (const auto& s : c.settings)
            setParameter (processor, s.id, s.value);

        for (int block = 0; block < 200; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, random.nextFloat() - 0.5f);

            // Every third block is the prepared 512 samples. The others take 1 + block % 300
            // samples, so block 4 runs 5 samples and block 199 runs 200.
            const auto size = block % 3 == 0 ? 512 : 1 + block % 300;
            // The view is built before the counter exists, so whatever its construction does stays
            // outside the count.
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, size);

            // The counter lives for one iteration only, so only the processBlock call is counted.
            // ASSERT_EQ stops the test at the first block that allocates.
            const AllocationCounter counter;
            processor.processBlock (view, midi);
            ASSERT_EQ (counter.count(), 0) << "block " << block << " of " << size << " samples";
        }
    }
}

// The processor is prepared for 64 samples but handed 1000 in one call, which is more than the
// size it was told to expect.
TEST (AudioThread, LongerBlocksThanPreparedDoNotAllocate)
{
    QenCorvantaAudioProcessor processor;
    prepare (processor, 44100.0, 64);
    runBlock (processor, 64);

    juce::AudioBuffer<float> buffer (2, 1000);
    buffer.clear();
    juce::MidiBuffer midi;

    const AllocationCounter counter;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (counter.count(), 0);
}

// main starts a TemporaryHome and a JUCE GUI initialiser before the tests run. Both live until
// RUN_ALL_TESTS returns.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;

    return RUN_ALL_TESTS();
}
