#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Finds and creates the plug-in from the build folder, as a host would. */
class HostedPlugin
{
public:
    enum class Format
    {
        vst3,
        lv2
    };

    HostedPlugin() { formats.addDefaultFormats(); }

    /** The build's own description for the format, or nothing. */
    std::unique_ptr<juce::PluginDescription> describe (Format format)
    {
        juce::OwnedArray<juce::PluginDescription> found;

        if (format == Format::vst3)
        {
            if (auto* vst3 = findFormat ("VST3"))
                vst3->findAllTypesForFile (found, CORVANTA_VST3_BUNDLE);
        }
        else if (auto* lv2 = findFormat ("LV2"))
        {
            // JUCE's LV2 host knows plug-ins only by URI and reads only the standard folders,
            // so the build's bundle folder is loaded first.
            const auto bundleParent = juce::File (CORVANTA_LV2_BUNDLE).getParentDirectory();
            lv2->searchPathsForPlugins (juce::FileSearchPath (bundleParent.getFullPathName()), false, false);
            lv2->findAllTypesForFile (found, CORVANTA_LV2_URI);
        }

        if (found.isEmpty())
            return {};

        return std::make_unique<juce::PluginDescription> (*found.getFirst());
    }

    std::unique_ptr<juce::AudioPluginInstance> create (Format format, double sampleRate, int blockSize)
    {
        const auto description = describe (format);

        if (description == nullptr)
            return {};

        juce::String error;
        return formats.createPluginInstance (*description, sampleRate, blockSize, error);
    }

    static const char* name (Format format) { return format == Format::vst3 ? "VST3" : "LV2"; }

private:
    juce::AudioPluginFormat* findFormat (const juce::String& name)
    {
        for (auto* format : formats.getFormats())
            if (format->getName() == name)
                return format;

        return nullptr;
    }

    juce::AudioPluginFormatManager formats;
};
