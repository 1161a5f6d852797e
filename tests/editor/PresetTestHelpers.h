#pragma once

#include "EditorTestHelpers.h"

namespace EditorTest
{
/** An editor whose factory and user preset folders lie in a fresh temporary folder. */
class PresetFixture : public EditorFixture
{
protected:
    PresetFixture()
    {
        root.createDirectory();
        processor.settings.factoryPresetDir = factory.getFullPathName();
        processor.settings.userPresetDir = user.getFullPathName();
        processor.settings.latestPresetDir = root.getFullPathName();
    }

    ~PresetFixture() override { root.deleteRecursively (false); }

    /** A small preset naming itself `name` and setting the width. */
    static juce::File writePreset (const juce::File& file, const juce::String& name, float width = 50.0f)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Corvanta PresetName=\"" + name + "\"><PARAM id=\"widthParam\" value=\"" + juce::String (width) + "\"/></Corvanta>\n");
        return file;
    }

    static juce::String stateText (QenCorvantaAudioProcessor& p) { return p.valueTreeState.copyState().toXmlString(); }

    juce::String slotName (int slot) const { return processor.presetSlots.getName (slot); }

    /** Answers the last file dialog the editor opened. */
    void answerDialog (const juce::File& chosen)
    {
        ASSERT_FALSE (fakes.dialogs.empty());
        auto answer = fakes.dialogs.back().answer;
        answer (chosen);
        ControlTest::pumpMessages();
    }

    void click (juce::Button& button)
    {
        button.triggerClick();
        ControlTest::pumpMessages();
    }

    // A name of its own: the test command runs tests of other processes at the same time.
    const juce::File root { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("CorvantaPresets-" + juce::Uuid().toString()) };
    const juce::File factory { root.getChildFile ("Factory") };
    const juce::File user { root.getChildFile ("User") };
};
} // namespace EditorTest
