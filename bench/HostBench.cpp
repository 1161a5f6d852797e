// The built Corvanta VST3 and LV2 beside Calf Stereo Tools and Calf Bass Enhancer, all loaded
// through JUCE's plug-in host and fed the same stereo signal block by block. Prints ns per
// stereo frame (median of the passes, CPU time of this thread) and the ratios the performance
// targets are stated in. Run it with bench/host-bench.sh, which installs the Calf plug-ins.
#include "hosted/HostedPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>

namespace
{
using Format = HostedPlugin::Format;

constexpr double sampleRate = 48000.0;
constexpr const char* stereoToolsUri = "http://calf.sourceforge.net/plugins/StereoTools";
constexpr const char* bassEnhancerUri = "http://calf.sourceforge.net/plugins/BassEnhancer";

double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

/** A bass line under broadband noise, different on the two sides and slowly swelling, so that
    every stage (width, meter, levelling and compressors) has something to do. */
juce::AudioBuffer<float> makeSignal (int numFrames)
{
    juce::AudioBuffer<float> signal (2, numFrames);
    juce::Random random (13);
    const auto twoPi = juce::MathConstants<double>::twoPi;

    for (int i = 0; i < numFrames; ++i)
    {
        const auto t = (double) i / sampleRate;
        const auto swell = 0.55 + 0.45 * std::sin (twoPi * 0.25 * t);
        const auto bass = 0.30 * std::sin (twoPi * 55.0 * t) + 0.15 * std::sin (twoPi * 110.0 * t + 0.3);
        const auto wide = 0.10 * std::sin (twoPi * 82.0 * t);
        const auto noiseL = (double) random.nextFloat() - 0.5;
        const auto noiseR = (double) random.nextFloat() - 0.5;
        signal.setSample (0, i, (float) (swell * (bass + wide) + 0.1 * noiseL));
        signal.setSample (1, i, (float) (swell * (bass - wide) + 0.1 * noiseR));
    }

    return signal;
}

/** Corvanta's settings, by the parameter names the host shows, as normalised values. */
struct Setting
{
    const char* name;
    std::vector<std::pair<const char*, float>> values;
    bool bypassed;
};

const std::vector<Setting>& corvantaSettings()
{
    static const std::vector<Setting> list {
        { "defaults", {}, false },
        { "Width 0 Classic", { { "Width", 0.0f } }, false },
        { "Width 0 Flat", { { "Width", 0.0f }, { "Mode", 1.0f } }, false },
        { "heaviest", { { "Mode", 1.0f }, { "Harmonics Amount", 0.5f }, { "Monitor Solo", 1.0f } }, false },
        { "bypassed", {}, true },
    };
    return list;
}

struct Contender
{
    juce::String name;
    std::unique_ptr<juce::AudioPluginInstance> plugin; // none: the copy-in-and-gain floor
    std::vector<double> nsPerFrame;

    double median() const
    {
        auto sorted = nsPerFrame;
        std::sort (sorted.begin(), sorted.end());
        return sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
    }
};

volatile float sink = 0.0f;

/** One pass of the whole signal through a contender, in blocks copied into the work buffer. */
double runPass (Contender& contender, const juce::AudioBuffer<float>& signal, juce::AudioBuffer<float>& work, int numFrames)
{
    const auto blockSize = work.getNumSamples();
    juce::MidiBuffer midi;
    auto checksum = 0.0f;
    const auto start = threadSeconds();

    for (int offset = 0; offset + blockSize <= numFrames; offset += blockSize)
    {
        for (int ch = 0; ch < 2; ++ch)
            work.copyFrom (ch, 0, signal, ch, offset % signal.getNumSamples(), blockSize);

        if (contender.plugin != nullptr)
            contender.plugin->processBlock (work, midi);
        else
            work.applyGain (0.5f);

        checksum += work.getSample (1, blockSize - 1);
    }

    const auto seconds = threadSeconds() - start;
    sink = sink + checksum;
    return seconds * 1.0e9 / (double) numFrames;
}

void setParameter (juce::AudioPluginInstance& plugin, const juce::String& name, float normalised)
{
    for (auto* param : plugin.getParameters())
        if (param->getName (100) == name)
            param->setValueNotifyingHost (normalised);
}

std::unique_ptr<juce::AudioPluginInstance> prepared (std::unique_ptr<juce::AudioPluginInstance> plugin, int blockSize)
{
    if (plugin == nullptr)
        return {};

    plugin->enableAllBuses();
    plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);
    return plugin;
}

/** The contenders for one block size: the floor, the two Calf plug-ins, then each Corvanta
    setting in both formats. Each runs one second of the signal so that ramps and fades are over
    (LV2 hosts hand parameter changes over only while running a block). */
std::vector<Contender> makeContenders (HostedPlugin& host, int blockSize, const juce::AudioBuffer<float>& signal, bool& complete)
{
    std::vector<Contender> list;
    list.push_back ({ "floor (copy in, gain)", nullptr, {} });
    list.push_back ({ "Calf Stereo Tools", prepared (host.createInstalledLv2 (stereoToolsUri, sampleRate, blockSize), blockSize), {} });
    list.push_back ({ "Calf Bass Enhancer", prepared (host.createInstalledLv2 (bassEnhancerUri, sampleRate, blockSize), blockSize), {} });

    for (const auto format : { Format::vst3, Format::lv2 })
    {
        for (const auto& setting : corvantaSettings())
        {
            auto plugin = prepared (host.create (format, sampleRate, blockSize), blockSize);

            if (plugin != nullptr)
            {
                for (const auto& [name, value] : setting.values)
                    setParameter (*plugin, name, value);

                if (setting.bypassed)
                    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
            }

            list.push_back ({ juce::String ("Corvanta ") + HostedPlugin::name (format) + " " + setting.name, std::move (plugin), {} });
        }
    }

    juce::AudioBuffer<float> work (2, blockSize);

    for (size_t i = 1; i < list.size(); ++i)
    {
        if (list[i].plugin == nullptr)
        {
            std::printf ("could not load %s\n", list[i].name.toRawUTF8());
            complete = false;
            continue;
        }

        runPass (list[i], signal, work, (int) sampleRate);
    }

    return list;
}

const Contender* find (const std::vector<Contender>& list, const juce::String& name)
{
    for (const auto& contender : list)
        if (contender.name == name && (contender.plugin != nullptr || contender.name.startsWith ("floor")))
            return &contender;

    return nullptr;
}

void printTable (int blockSize, const std::vector<Contender>& list)
{
    const auto* floor = find (list, "floor (copy in, gain)");
    const auto* stereoTools = find (list, "Calf Stereo Tools");
    const auto* bassEnhancer = find (list, "Calf Bass Enhancer");
    const auto ratio = [] (const Contender& c, const Contender* reference)
    { return reference != nullptr && reference->median() > 0.0 ? c.median() / reference->median() : 0.0; };

    std::printf ("\nblock of %d at 48 kHz%34s %9s %12s %14s\n", blockSize, "ns/frame", "x floor", "x St. Tools", "x Bass Enh.");

    for (const auto& contender : list)
    {
        if (contender.nsPerFrame.empty())
            continue;

        std::printf ("%-38s %20.2f %9.2f %12.3f %14.3f\n", contender.name.toRawUTF8(), contender.median(),
            ratio (contender, floor), ratio (contender, stereoTools), ratio (contender, bassEnhancer));
    }
}

struct Check
{
    juce::String what;
    double value, limit;
};

void printTargets (const std::map<int, std::vector<Contender>>& byBlockSize)
{
    std::vector<Check> checks;
    const auto median = [&] (int blockSize, const juce::String& name)
    {
        const auto* c = find (byBlockSize.at (blockSize), name);
        return c != nullptr ? c->median() : 0.0;
    };

    for (const auto format : { Format::vst3, Format::lv2 })
    {
        const auto prefix = juce::String ("Corvanta ") + HostedPlugin::name (format) + " ";

        for (const auto& [blockSize, list] : byBlockSize)
        {
            const auto at = " at " + juce::String (blockSize);
            const auto stereoTools = median (blockSize, "Calf Stereo Tools");
            const auto bassEnhancer = median (blockSize, "Calf Bass Enhancer");

            for (const auto* name : { "defaults", "Width 0 Classic", "Width 0 Flat" })
                checks.push_back ({ prefix + name + " / Stereo Tools" + at, median (blockSize, prefix + name) / stereoTools, 0.25 });

            checks.push_back ({ prefix + "heaviest / Stereo Tools" + at, median (blockSize, prefix + "heaviest") / stereoTools, 1.0 });
            checks.push_back ({ prefix + "heaviest / Bass Enhancer" + at, median (blockSize, prefix + "heaviest") / bassEnhancer, 0.4 });
            checks.push_back ({ prefix + "bypassed / floor" + at, median (blockSize, prefix + "bypassed") / median (blockSize, "floor (copy in, gain)"), 2.0 });
        }

        if (byBlockSize.count (64) != 0 && byBlockSize.count (512) != 0)
            for (const auto& setting : corvantaSettings())
                if (! setting.bypassed)
                    checks.push_back ({ prefix + setting.name + " per frame, 64 / 512", median (64, prefix + setting.name) / median (512, prefix + setting.name), 1.3 });
    }

    std::printf ("\ntargets in this run%44s %8s\n", "ratio", "limit");

    for (const auto& check : checks)
    {
        const auto valid = std::isfinite (check.value) && check.value > 0.0;
        std::printf ("%-62s %8.3f %8.2f  %s\n", check.what.toRawUTF8(), check.value, check.limit,
            ! valid ? "no figure" : check.value <= check.limit ? "met"
                                                               : "MISSED");
    }
}

/** An installed Corvanta.lv2 carries the same URI as the build and could be loaded in its place. */
bool installedCorvantaShadowsTheBuild()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".lv2").getFullPathName();

    for (const auto& folder : { home, juce::String ("/usr/lib/lv2"), juce::String ("/usr/local/lib/lv2"), juce::String ("/usr/lib64/lv2"), juce::String ("/usr/local/lib64/lv2") })
    {
        if (juce::File (folder).getChildFile ("Corvanta.lv2").exists())
        {
            std::printf ("An installed Corvanta.lv2 in %s would be loaded in place of the build; "
                         "run bench/host-bench.sh, which uses a temporary home folder.\n",
                folder.toRawUTF8());
            return true;
        }
    }

    return false;
}

int argumentAfter (const juce::StringArray& args, const char* option, int fallback)
{
    const auto index = args.indexOf (option);
    return index >= 0 && index + 1 < args.size() ? juce::jmax (1, args[index + 1].getIntValue()) : fallback;
}

int run (const juce::StringArray& args)
{
    const auto seconds = argumentAfter (args, "--seconds", 20);
    const auto passes = argumentAfter (args, "--passes", 5);

    // For profiling one contender: only those whose name contains this text are timed.
    const auto onlyIndex = args.indexOf ("--only");
    const auto only = onlyIndex >= 0 ? args[onlyIndex + 1] : juce::String();

    if (installedCorvantaShadowsTheBuild())
        return 1;

    // Whole blocks of both sizes fit the signal exactly.
    const auto numFrames = seconds * (int) sampleRate / 512 * 512;
    const auto signal = makeSignal (numFrames);

    HostedPlugin host;
    auto complete = true;
    std::map<int, std::vector<Contender>> byBlockSize;

    for (const int blockSize : { 512, 64 })
        byBlockSize[blockSize] = makeContenders (host, blockSize, signal, complete);

    std::printf ("Corvanta host-level benchmark: 48 kHz, %d s of stereo signal, median of %d passes, CPU time of the calling thread\n",
        seconds, passes);

    // Round-robin: every contender runs once per pass, so a slow drift of the machine's speed
    // reaches them all alike. Each runs the whole signal at a time, which is larger than the
    // caches, so every one reads it from memory alike: in shorter turns the signal would stay in
    // the cache for all but the first, and the floor would no longer be a floor for the others.
    for (int pass = 0; pass < passes; ++pass)
    {
        for (auto& [blockSize, list] : byBlockSize)
        {
            juce::AudioBuffer<float> work (2, blockSize);

            for (auto& contender : list)
                if ((contender.plugin != nullptr || contender.name.startsWith ("floor")) && (only.isEmpty() || contender.name.contains (only)))
                    contender.nsPerFrame.push_back (runPass (contender, signal, work, numFrames));
        }
    }

    for (const auto& [blockSize, list] : byBlockSize)
        printTable (blockSize, list);

    printTargets (byBlockSize);

    for (auto& entry : byBlockSize)
        for (auto& contender : entry.second)
            if (contender.plugin != nullptr)
                contender.plugin->releaseResources();

    return complete ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    if (args.contains ("--help"))
    {
        std::printf ("Usage: CorvantaHostBench [--seconds N] [--passes N] [--only TEXT]\n");
        return 0;
    }

    return run (args);
}
