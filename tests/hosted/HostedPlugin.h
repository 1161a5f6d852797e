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
        return instantiate (describe (format), sampleRate, blockSize);
    }

    /** An LV2 plug-in installed in the standard folders, by its URI, or nothing. */
    std::unique_ptr<juce::AudioPluginInstance> createInstalledLv2 (const juce::String& uri, double sampleRate, int blockSize)
    {
        juce::OwnedArray<juce::PluginDescription> found;

        if (auto* lv2 = findFormat ("LV2"))
            lv2->findAllTypesForFile (found, uri);

        if (found.isEmpty())
            return {};

        return instantiate (std::make_unique<juce::PluginDescription> (*found.getFirst()), sampleRate, blockSize);
    }

    static const char* name (Format format) { return format == Format::vst3 ? "VST3" : "LV2"; }

    /** The plug-in's own state block inside a host's state data: JUCE's VST3 host keeps the
        component state as Base64 text in an XML block, its LV2 host a Turtle document in which
        the plug-in stored the block's Base64 text. */
    static juce::MemoryBlock ownBlockOf (Format format, const juce::MemoryBlock& hostState)
    {
        juce::MemoryBlock block;

        if (format == Format::vst3)
        {
            if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
                if (const auto* component = xml->getChildByName ("IComponent"))
                    block.fromBase64Encoding (component->getAllSubText());
        }
        else
        {
            const auto [start, end] = lv2StateText (hostState.toString());

            if (start >= 0)
                block.fromBase64Encoding (hostState.toString().substring (start, end));
        }

        return block;
    }

    /** The host's state data with the plug-in's block replaced. */
    static juce::MemoryBlock withOwnBlock (Format format, const juce::MemoryBlock& hostState, const juce::MemoryBlock& own)
    {
        juce::MemoryBlock result;

        if (format == Format::vst3)
        {
            if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
                if (auto* component = xml->getChildByName ("IComponent"))
                {
                    component->deleteAllTextElements();
                    component->addTextElement (own.toBase64Encoding());
                    juce::AudioProcessor::copyXmlToBinary (*xml, result);
                }
        }
        else
        {
            const auto text = hostState.toString();
            const auto [start, end] = lv2StateText (text);

            if (start >= 0)
            {
                const auto replaced = text.substring (0, start) + own.toBase64Encoding() + text.substring (end);
                result.append (replaced.toRawUTF8(), replaced.getNumBytesAsUTF8());
            }
        }

        return result;
    }

private:
    std::unique_ptr<juce::AudioPluginInstance> instantiate (std::unique_ptr<juce::PluginDescription> description, double sampleRate, int blockSize)
    {
        if (description == nullptr)
            return {};

        juce::String error;
        return formats.createPluginInstance (*description, sampleRate, blockSize, error);
    }

    /** Where the Base64 text of the plug-in's block stands in an LV2 state document. */
    static std::pair<int, int> lv2StateText (const juce::String& text)
    {
        const auto property = text.indexOf ("StateString>");
        const auto open = property < 0 ? -1 : text.indexOfChar (property, '"');
        const auto close = open < 0 ? -1 : text.indexOfChar (open + 1, '"');

        if (close < 0)
            return { -1, -1 };

        return { open + 1, close };
    }

    juce::AudioPluginFormat* findFormat (const juce::String& name)
    {
        for (auto* format : formats.getFormats())
            if (format->getName() == name)
                return format;

        return nullptr;
    }

    juce::AudioPluginFormatManager formats;
};
